#pragma once
// One live pose of shared skeleton data: bones with local and world transforms, slots with
// colour, attachment and deform, the draw order, and world vertices of attachments.
#include <memory>
#include <string_view>
#include <vector>

#include "eng/SkeletonData.h"
#include "eng/Types.h"

namespace eng {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose, degrees counter-clockwise relative to the parent.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World 2x2 (columns: the bone's x and y axes) and position, in skeleton space.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void setToSetupPose();
    Vec2 localToWorld(Vec2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
    // Counter-clockwise degrees of the bone's x axis in the world.
    float worldRotationX() const;
};

struct Slot {
    const SlotData* data = nullptr;
    Color4F color;
    const Attachment* attachment = nullptr;
    std::vector<float> deform;  // offsets added to the attachment's vertices; empty = none

    void setAttachment(const Attachment* a);
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Slot indices, first drawn first.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    Bone* findBone(std::string_view name);
    Slot* findSlot(std::string_view name);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // Attachment lookup: the active skin first, then the default skin.
    const Attachment* getAttachment(int slot, std::string_view key) const;
    // False when no skin has the named skin (the current one stays).
    bool setSkin(std::string_view name);
    const Skin* skin() const { return skin_; }

    void updateWorldTransform();

    // Root placement and scale (negative flips).
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    Color4F color;

    // The slot attachment's vertices in skeleton space (deform applied), as x, y pairs; empty
    // for attachments without geometry. A region gives its four corners.
    void computeWorldVertices(const Slot& slot, std::vector<float>& out) const;

private:
    void updateBone(Bone& bone);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
    // World 2x2 and position of each bone before the skeleton's placement and scale, which
    // the inherit modes work in.
    struct Unscaled {
        float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
    };
    std::vector<Unscaled> unscaled_;
};

}  // namespace eng
