// A particle list: read it, decode its embedded texture, and simulate a few frames. What the
// reader says about the list is checked as the trace would write it.
#include "FuzzSupport.h"
#include "eng/Image.h"
#include "eng/ParticleData.h"
#include "eng/ParticleSimulation.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::serialiseLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::ParticleConfigResult result = eng::parseParticleConfig(fuzz::asText(data, size));
    if (!result.config) {
        fuzz::checkMessage(result.error);
        return 0;
    }
    for (const std::string& adjustment : result.adjustments) fuzz::checkMessage(adjustment);
    if (!result.config->textureImageData.empty()) {
        if (const auto bytes = eng::decodeTextureImageData(result.config->textureImageData)) {
            auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
            if (!image->initWithImageData(bytes->data(), bytes->size())) fuzz::checkMessage(image->getError());
        }
    }
    eng::ParticleSimulation simulation(std::move(*result.config));
    const std::size_t capacity = simulation.getCapacity();
    if (capacity > static_cast<std::size_t>(eng::kMaxParticlePool)) __builtin_trap();
    for (float dt : {1.0f / 60, 1.0f / 60, 0.5f, 1.0f / 60, 3.0f, 1.0f / 60}) {
        simulation.update(dt, {10, 20});
        if (simulation.getParticleCount() > capacity) __builtin_trap();
    }
    simulation.stop();
    simulation.update(1.0f / 60);
    simulation.reset();
    simulation.update(1.0f / 60);
    return 0;
}
