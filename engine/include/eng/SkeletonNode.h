#pragma once
// A node showing one live skeleton: its own pose and tracks over shared, read-only data.
// Advances before the game's updates while it runs; draws batched triangles per slot.
#include <functional>
#include <memory>
#include <string>

#include "eng/AnimationState.h"
#include "eng/Node.h"
#include "eng/Skeleton.h"
#include "eng/SkeletonData.h"

namespace eng {

class SkeletonNode : public Node {
public:
    // Supplies the data for (JSON path, atlas path, scale); the game's skeleton-data cache
    // installs one so that many nodes share one parsed set. Null when the files are unusable.
    using DataProvider = std::function<std::shared_ptr<const SkeletonData>(const std::string& json,
                                                                           const std::string& atlas, float scale)>;
    // An empty provider restores the default: read the files for each node.
    static void setDataProvider(DataProvider provider);

    // Through the data provider. Unreadable files give an empty node (logged), never null.
    static SkeletonNode* createWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale = 1);
    // Shares the data; the node never owns it alone.
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);

    SkeletonNode();
    bool init() override;
    bool initWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale = 1);
    bool initWithData(std::shared_ptr<const SkeletonData> data);

    // True when the node has no data (no bones, slots or animations).
    bool isEmpty() const { return skeleton_->bones().empty(); }
    const SkeletonData& getSkeletonData() const { return skeleton_->data(); }
    const std::shared_ptr<const SkeletonData>& getSharedData() const { return skeleton_->sharedData(); }
    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    AnimationState& getState() { return *state_; }

    // --- tracks -------------------------------------------------------------------------------
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTracks();
    void clearTrack(int track = 0);
    void setTimeScale(float scale) { state_->timeScale = scale; }
    float getTimeScale() const { return state_->timeScale; }
    // Seconds; 0 when the data has no animation of that exact name.
    float getAnimationDuration(const std::string& name) const;

    // --- slots and bones (null when absent) -------------------------------------------------
    // Bone world x, y are in this node's space; `rotation` is local, counter-clockwise degrees.
    Slot* findSlot(const std::string& name);
    Bone* findBone(const std::string& name);
    void setToSetupPose();
    void updateWorldTransform() { skeleton_->updateWorldTransform(); }

    // --- node ---------------------------------------------------------------------------------
    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;
    // Every slot attachment's vertices in the current pose, whatever the slot alpha, in the
    // parent's space. Empty (no area) for a skeleton that shows nothing.
    Rect getBoundingBox() const override;
    // The vertices' bounds in this node's space.
    Rect getSkeletonBounds() const;

protected:
    ~SkeletonNode() override;

private:
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    // Scratch buffers reused every frame.
    std::vector<float> world_;
};

}  // namespace eng
