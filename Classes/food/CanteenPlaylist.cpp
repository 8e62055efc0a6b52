/*
 * Queues animation names on one skeleton and starts a matching sound for the one now playing. A
 * call to run tops up the track, voices an animation that was already current on the call before
 * if no hold is active, and then records the name for the next call.
 */
#include "food/CanteenPlaylist.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/SkeletonNode.h"
#include "food/Canteen_viewTables.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"

namespace {

constexpr float kGuitarBeat = 4.004f;
constexpr unsigned kForever = 4294967295u;

// Only the first %s is replaced: "Girl_%s.mp3" with "2_Hi" gives "Girl_2_Hi.mp3". A pattern
// without one comes back unchanged.
std::string withName(std::string pattern, const std::string& name) {
    const std::size_t at = pattern.find("%s");
    if (at != std::string::npos) pattern.replace(at, 2, name);
    return pattern;
}

}  // namespace

void CanteenPlaylist::run(eng::SkeletonNode* skeleton) {
    if (!skeleton) return;
    refill(skeleton);
    const eng::TrackEntry* entry = skeleton->getCurrent(canteen::kTrack);
    const std::string current = entry ? entry->getAnimationName() : std::string();
    // voice() reads remembered_ as the name to play, so it has to run before the assignment below.
    if (!current.empty() && remembered_ == current && !isBusy(skeleton)) voice(skeleton);
    remembered_ = current;
}

// The whole list behind the current entry once nothing is queued after it.
void CanteenPlaylist::refill(eng::SkeletonNode* skeleton) const {
    const eng::TrackEntry* entry = skeleton->getCurrent(canteen::kTrack);
    // While the last queued animation plays, next() is null and the list is appended again.
    if (entry && entry->next()) return;
    for (const char* name : row_.names) skeleton->addAnimation(canteen::kTrack, name, false, 0);
}

void CanteenPlaylist::voice(eng::SkeletonNode* skeleton) {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    if (row_.guitar) {
        skeleton->runAction(eng::Repeat::create(eng::DelayTime::create(kGuitarBeat), kForever));
        audio->stopEffect(voiceId_);
        voiceId_ = audio->playEffect(row_.voice, true, 1.0f, 0.0f, 1.0f);
        return;
    }
    holdBusy(skeleton, GetAnimationDuration(skeleton, remembered_));
    audio->stopEffect(voiceId_);
    voiceId_ = playOnce(withName(row_.voice, remembered_));
}
