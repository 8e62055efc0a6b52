// A skeleton: atlas text, a NUL, then the skeleton JSON. Read both, then play every animation
// for a few frames and pose the skeleton each frame. What the readers say, and what they log,
// is checked as the trace would write it.
#include <vector>

#include "FuzzSupport.h"
#include "eng/AnimationState.h"
#include "eng/Atlas.h"
#include "eng/Skeleton.h"
#include "eng/SkeletonData.h"
#include "eng/SkeletonJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::serialiseLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [atlasText, json] = fuzz::splitAtNul(fuzz::asText(data, size));
    std::shared_ptr<const eng::Atlas> atlas;
    if (eng::AtlasParseResult parsed = eng::parseAtlas(atlasText); parsed.atlas)
        atlas = std::make_shared<eng::Atlas>(std::move(parsed.atlas));
    else
        fuzz::checkMessage(parsed.error);
    const eng::SkeletonReadResult read = eng::readSkeletonJson(json, atlas);
    if (!read.data) {
        fuzz::checkMessage(read.error);
        return 0;
    }

    eng::Skeleton skeleton(read.data);
    eng::AnimationState state(read.data);
    std::vector<float> vertices;
    for (const auto& skin : read.data->skins) skeleton.setSkin(skin->name());
    for (const auto& animation : read.data->animations) {
        state.setAnimation(0, animation->name(), true);
        state.addAnimation(1, animation->name(), false, 0.1f);
        for (float dt : {0.0f, 1.0f / 60, 0.25f, 1.0f, 1.0f / 60}) {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            for (const eng::Slot& slot : skeleton.slots()) skeleton.computeWorldVertices(slot, vertices);
        }
    }
    state.setAnimation(0, "no such animation", false);
    return 0;
}
