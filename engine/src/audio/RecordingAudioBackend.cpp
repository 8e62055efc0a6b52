/*
 * A silent back-end that keeps what was asked of it: the current music, the effects by id and the
 * list of calls. Effects do not end with time; the finish methods end them on request. A path in
 * failing_ is refused, which stands in for a sound that cannot play.
 */
#include "eng/RecordingAudioBackend.h"

namespace eng {

void RecordingAudioBackend::finishEffect(unsigned id) {
    auto it = effects_.find(id);
    // A looping effect has no natural end, so it stays, and an unknown id is ignored.
    if (it != effects_.end() && !it->second.loop) effects_.erase(it);
}

void RecordingAudioBackend::finishNonLoopingEffects() {
    std::erase_if(effects_, [](const auto& entry) { return !entry.second.loop; });
}

bool RecordingAudioBackend::isEffectPlaying(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && !it->second.paused;
}

bool RecordingAudioBackend::isEffectPaused(unsigned id) const {
    auto it = effects_.find(id);
    return it != effects_.end() && it->second.paused;
}

bool RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    // A refusal leaves the current music and the start count untouched.
    if (failing_.contains(path)) return false;
    musicPath_ = path;
    musicLoop_ = loop;
    ++musicStarts_;
    return true;
}

void RecordingAudioBackend::stopMusic() {
    musicPath_.clear();
    musicLoop_ = false;
}

bool RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop, float, float, float) {
    if (failing_.contains(path)) return false;
    effects_[id] = Effect{path, loop, false};
    return true;
}

void RecordingAudioBackend::pauseAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = true;
}

void RecordingAudioBackend::resumeAllEffects() {
    for (auto& [id, effect] : effects_) effect.paused = false;
}

void RecordingAudioBackend::record(const AudioCall& call) {
    calls_.push_back(call);
    // The call is already in calls_ when the listener runs. The listener gets the caller's object,
    // which stays valid even if calls_ grows meanwhile.
    if (listener_) listener_(call);
}

}  // namespace eng
