#pragma once
// A sprite stuck to one bone of a skeleton node: a child of that node that copies, every
// frame, the bone's position and its own (local) rotation, each switchable, plus offsets.
#include <string>

#include "eng/Sprite.h"

namespace eng {
class SkeletonNode;
struct Bone;
}

class SkeletonSprite : public eng::Sprite {
public:
    // Added to `skeleton` as a child; null when the sprite cannot be set up.
    static SkeletonSprite* create(const std::string& file, eng::SkeletonNode* skeleton);
    virtual bool initWithFile(const std::string& file, eng::SkeletonNode* skeleton);

    // A bone the skeleton lacks is logged and nothing is followed.
    void AttachBone(const std::string& bone, float offX, float offY);
    void CanUpdatePosition(bool on) { followPosition_ = on; }
    void CanUpdateRotation(bool on) { followRotation_ = on; }
    void CanUpdateScaling(bool on) { followScaling_ = on; }

    void update(float dt) override;

protected:
    ~SkeletonSprite() override;

private:
    eng::SkeletonNode* skeleton_ = nullptr;  // not owned: it owns this sprite
    std::string boneName_;
    float offsetX_ = 0, offsetY_ = 0;
    float offsetScaleX_ = 0, offsetScaleY_ = 0;
    float offsetRotation_ = 0;
    bool followScaling_ = true;
    bool followRotation_ = true;
    bool followPosition_ = true;
    const eng::Bone* bone_ = nullptr;  // in the skeleton's pose, which lives as long as it does
};
