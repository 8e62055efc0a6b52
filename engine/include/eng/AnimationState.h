#pragma once
// The animation tracks of one skeleton: a current entry per track and a queue behind it. Entries
// switch without mixing; a queued entry with no delay starts once the entry before it has
// played one full duration.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/SkeletonAnimation.h"

namespace eng {

class Skeleton;
struct SkeletonData;

class TrackEntry {
public:
    const SkeletonAnimation* getAnimation() const { return animation_; }
    const std::string& getAnimationName() const { return animation_->name(); }
    bool getLoop() const { return loop_; }
    int getTrackIndex() const { return track_; }
    // Seconds since the entry became current (or, queued, the time it has been given).
    float getTrackTime() const { return trackTime_; }
    // The time within the animation (wrapped for a looping one, held at the end otherwise).
    float getAnimationTime() const;
    // Seconds after the previous entry became current at which this one starts.
    float getDelay() const { return delay_; }
    TrackEntry* next() const { return next_.get(); }
    float timeScale = 1;

private:
    friend class AnimationState;
    const SkeletonAnimation* animation_ = nullptr;
    bool loop_ = false;
    int track_ = 0;
    float trackTime_ = 0, lastTime_ = -1, delay_ = 0;
    std::unique_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();

    // Null when the data has no such animation (logged). Replaces the track's current entry
    // and discards its queue.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    // Queues behind the track's last entry; on an empty track the entry becomes current now.
    // delay <= 0: the previous entry's duration plus delay after that entry became current;
    // delay > 0: that many seconds after it became current.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    // The pose stays as it is until an animation applies again.
    void clearTrack(int track);
    void clearTracks();

    // Advances every track and starts queued entries that are due. A non-looping entry that
    // has played through with nothing queued is cleared from its track; its last pose is
    // still applied once by the next apply().
    void update(float dt);
    // Poses the skeleton from every track, track 0 first. Returns the events fired.
    std::vector<SkeletonEvent> apply(Skeleton& skeleton);

    float timeScale = 1;
    const std::vector<std::unique_ptr<TrackEntry>>& tracks() const { return tracks_; }

private:
    std::unique_ptr<TrackEntry> makeEntry(int track, const SkeletonAnimation* animation, bool loop);
    void setCurrent(int track, std::unique_ptr<TrackEntry> entry);
    std::unique_ptr<TrackEntry>& slotFor(int track);
    void reportMissingAnimation(std::string_view name);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::set<std::string, std::less<>> missingLogged_;
    // Entries that played through this update, applied once more at their end time.
    std::vector<std::unique_ptr<TrackEntry>> ended_;
    // Animations replaced without mixing, by track: what they keyed returns to the setup pose.
    std::vector<std::pair<int, const SkeletonAnimation*>> replaced_;
};

}  // namespace eng
