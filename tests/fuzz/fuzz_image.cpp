// Encoded picture bytes through the image decoder: refused or decoded, within the size limit.
#include <cstdlib>

#include "FuzzSupport.h"
#include "eng/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::serialiseLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    if (image->initWithImageData(data, size)) {
        const int limit = eng::Image::maxSide();
        if (image->getWidth() > limit || image->getHeight() > limit) std::abort();
        (void)image->pixelAt(image->getWidth() - 1, image->getHeight() - 1);
    } else if (image->getError().empty()) {
        std::abort();  // a refusal always says why
    } else {
        fuzz::checkMessage(image->getError());  // and says it in a line fit for the trace
    }
    return 0;
}
