// Tracks, queues and their timing.
#include "eng/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "eng/Log.h"
#include "eng/Skeleton.h"
#include "eng/SkeletonData.h"

namespace eng {
namespace {

// Far more tracks than any skeleton plays; guards against a runaway index.
constexpr int kMaxTracks = 64;

}  // namespace

// Brings the running track clock into the animation's own range. With a duration of 2 and a
// trackTime_ of 5, a looping entry gives 1 and a one-shot gives 2. trackTime_ is negative while a
// delay runs and fmod keeps the sign, so it is raised to 0 first; a zero duration is answered
// before fmod could return NaN.
float TrackEntry::getAnimationTime() const {
    const float duration = animation_->duration();
    if (loop_) return duration > 0 ? std::fmod(std::max(trackTime_, 0.0f), duration) : 0;
    return std::clamp(trackTime_, 0.0f, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

// The entry holds a bare pointer to the animation. The skeleton data behind data_ owns it, so the
// entry must not outlive that data.
std::unique_ptr<TrackEntry> AnimationState::makeEntry(int track, const SkeletonAnimation* animation, bool loop) {
    auto e = std::make_unique<TrackEntry>();
    e->animation_ = animation;
    e->loop_ = loop;
    e->track_ = track;
    return e;
}

void AnimationState::reportMissingAnimation(std::string_view name) {
    // Games ask for the same animation every frame; once per name is enough.
    if (!missingLogged_.emplace(name).second) return;
    log("skeleton: animation \"%.*s\" not found", static_cast<int>(name.size()), name.data());
}

// Grows tracks_ up to the index, leaving empty slots in between. Callers check the range first,
// since a negative index would cast to a huge size. A later call that grows the vector invalidates
// the returned reference.
std::unique_ptr<TrackEntry>& AnimationState::slotFor(int track) {
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::setCurrent(int track, std::unique_ptr<TrackEntry> entry) {
    auto& slot = slotFor(track);
    // The assignment below destroys the old entry, so its animation is noted here for apply() to
    // return to setup.
    if (slot) replaced_.emplace_back(track, slot->animation_);
    slot = std::move(entry);
}

// A bad track or an unknown name returns null and leaves the track as it was. On success the old
// entry goes together with everything queued behind it. The track owns the returned entry, so the
// pointer is good only until that entry is replaced, cleared or finished.
TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    if (track < 0 || track >= kMaxTracks) {
        log("skeleton: track %d is out of range", track);
        return nullptr;
    }
    const SkeletonAnimation* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        reportMissingAnimation(name);
        return nullptr;
    }
    setCurrent(track, makeEntry(track, animation, loop));
    return getCurrent(track);
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0 || track >= kMaxTracks) {
        log("skeleton: track %d is out of range", track);
        return nullptr;
    }
    const SkeletonAnimation* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        reportMissingAnimation(name);
        return nullptr;
    }
    auto entry = makeEntry(track, animation, loop);
    TrackEntry* out = entry.get();
    auto& slot = slotFor(track);
    if (!slot) {
        // Becomes current at once; a positive delay holds it back that long.
        entry->trackTime_ = -std::max(delay, 0.0f);
        slot = std::move(entry);
        return out;
    }
    TrackEntry* last = slot.get();
    while (last->next_) last = last->next_.get();
    // The start time is measured on the clock of the entry before it. If that one lasts 2, a delay
    // of -0.5 becomes 1.5, half a second before its end, while a delay of 3 is used as given.
    entry->delay_ = delay <= 0 ? last->animation_->duration() + delay : delay;
    last->next_ = std::move(entry);
    return out;
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    tracks_[static_cast<std::size_t>(track)].reset();
    // Dropping the pending resets too means that clearing a track does not send its bones and
    // slots back to setup.
    std::erase_if(replaced_, [track](const auto& r) { return r.first == track; });
}

void AnimationState::clearTracks() {
    tracks_.clear();
    replaced_.clear();
}

void AnimationState::update(float dt) {
    dt *= timeScale;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* current = tracks_[i].get();
        if (!current) continue;
        const float step = dt * current->timeScale;
        current->trackTime_ += step;
        // Start queued entries that are due. Time past the switch within this step carries
        // over; an entry queued after its start time had passed starts from 0.
        while (current->next_ && current->trackTime_ >= current->next_->delay_) {
            const float over = std::min(current->trackTime_ - current->next_->delay_, step);
            // Taken out of the current entry first, because setCurrent() destroys that entry and
            // would delete its successor with it.
            std::unique_ptr<TrackEntry> next = std::move(current->next_);
            next->trackTime_ = over;
            setCurrent(static_cast<int>(i), std::move(next));
            current = tracks_[i].get();
        }
        // A one-shot with a successor stays current past its end until the successor is due.
        // Without one it moves to ended_, where apply() still gives it a last pose, and the
        // emptied slot makes getCurrent() return null.
        if (!current->loop_ && !current->next_ && current->trackTime_ >= current->animation_->duration())
            ended_.push_back(std::move(tracks_[i]));
    }
}

std::vector<SkeletonEvent> AnimationState::apply(Skeleton& skeleton) {
    std::vector<SkeletonEvent> events;
    // All resets run before any pose is applied, so undoing a replaced animation cannot wipe out
    // what its replacement sets.
    for (const auto& [track, animation] : replaced_) animation->setToSetup(skeleton);
    replaced_.clear();
    // Entries that played through get their last pose, which then stays.
    for (const auto& e : ended_) e->animation_->apply(skeleton, e->lastTime_, e->animation_->duration(), false, &events);
    ended_.clear();
    for (const auto& e : tracks_) {
        // A negative clock means the entry is still waiting out its delay and must not touch the
        // pose yet.
        if (!e || e->trackTime_ < 0) continue;
        e->animation_->apply(skeleton, e->lastTime_, e->trackTime_, e->loop_, &events);
        e->lastTime_ = e->trackTime_;
    }
    return events;
}

}  // namespace eng
