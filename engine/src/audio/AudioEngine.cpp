/*
 * Passes music and effect calls to a replaceable back-end: file names are resolved, volumes
 * clamped, and each call is also recorded there. The back-end is made on first use. The engine
 * keeps the volumes and hands them to a new back-end, while the effect ids in live_ belong to one
 * back-end and are dropped with it.
 */
#include "eng/AudioEngine.h"

#include <algorithm>
#include <iterator>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/MixerAudioBackend.h"
#include "eng/RecordingAudioBackend.h"

namespace eng {
namespace {

std::unique_ptr<AudioEngine>& instance() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& engine = instance();
    if (!engine) engine.reset(new AudioEngine());
    return engine.get();
}

// Destroying the engine also silences its back-end. Pointers from an earlier getInstance() dangle
// afterwards; the next call makes a fresh engine.
void AudioEngine::resetInstance() { instance().reset(); }

AudioEngine::~AudioEngine() {
    if (!backend_) return;
    backend_->stopAllEffects();
    backend_->stopMusic();
}

// Null is accepted: the old back-end is silenced and dropped, and the next call that needs one
// makes the default.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    if (backend_) {
        backend_->stopAllEffects();
        backend_->stopMusic();
    }
    // These ids were started on the old back-end and mean nothing to the new one.
    live_.clear();
    backend_ = std::move(backend);
    if (!backend_) return;
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

// The playing, stopping and volume methods begin here, so backend_ is set before they use it.
// Going through setBackend gives a late-made back-end the stored volumes.
AudioBackend& AudioEngine::backend() {
    if (!backend_) {
        auto mixer = createMixerAudioBackend();
        // No audio at all: keep going silently.
        setBackend(mixer ? std::move(mixer) : std::make_unique<RecordingAudioBackend>());
    }
    return *backend_;
}

std::string AudioEngine::resolve(const std::string& file, const char* what) {
    if (file.empty()) {
        // insert tells whether the entry is new, so a method called repeatedly with an empty name
        // logs it once.
        if (emptyNameLogged_.insert(what).second) log("%s: empty file name", what);
        return {};
    }
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) reportMissingResource(file);
    return path;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioBackend& out = backend();
    // Recorded before the lookup, so a missing file still shows up in the record. Such a call
    // returns before stopMusic, and music already playing goes on.
    out.record(audioCall(AudioOp::PlayMusic, file, loop));
    const std::string path = resolve(file, "playBackgroundMusic");
    if (path.empty()) return;
    // A fresh start also when the same file is playing.
    out.stopMusic();
    if (!out.playMusic(path, loop)) log("playBackgroundMusic: cannot play %s", file.c_str());
}

void AudioEngine::stopBackgroundMusic() {
    AudioBackend& out = backend();
    out.record(audioCall(AudioOp::StopMusic));
    out.stopMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    AudioBackend& out = backend();
    // The record gets the volume as asked and the back-end the clamped one: 1.5 is recorded as 1.5
    // and plays at 1.
    out.record(audioCall(AudioOp::SetMusicVolume, {}, false, 0, volume));
    musicVolume_ = clampVolume(volume);
    out.setMusicVolume(musicVolume_);
}

// Run at each playEffect so that live_ does not keep the ids of sounds that ended by themselves.
// It uses backend_ unchecked, so backend() must have been called before.
void AudioEngine::forgetFinished() {
    std::erase_if(live_, [this](unsigned id) { return backend_->isEffectFinished(id); });
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    AudioBackend& out = backend();
    forgetFinished();
    unsigned id = 0;
    const std::string path = resolve(file, "playEffect");
    if (!path.empty()) {
        // The id is used up only when the sound starts; after a failure the next effect tries the
        // same number.
        if (out.playEffect(nextId_, path, loop, pitch, pan, gain)) {
            id = nextId_++;
            live_.insert(id);
        } else {
            log("playEffect: cannot play %s", file.c_str());
        }
    }
    // Recorded last because the record carries the id, known only now; 0 stands for a sound that
    // did not start.
    AudioCall call = audioCall(AudioOp::PlayEffect, file, loop, id);
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    out.record(call);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    AudioBackend& out = backend();
    out.record(audioCall(AudioOp::StopEffect, {}, false, id));
    // An id that is unknown or already stopped goes no further than the record.
    auto it = live_.find(id);
    if (it == live_.end()) return;
    live_.erase(it);
    // The effect may have ended since live_ was last cleared of finished ids.
    if (!out.isEffectFinished(id)) out.stopEffect(id);
}

void AudioEngine::stopAllEffects() {
    AudioBackend& out = backend();
    out.record(audioCall(AudioOp::StopAllEffects));
    out.stopAllEffects();
    live_.clear();
}

void AudioEngine::pauseAllEffects() {
    AudioBackend& out = backend();
    out.record(audioCall(AudioOp::PauseAllEffects));
    out.pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    AudioBackend& out = backend();
    out.record(audioCall(AudioOp::ResumeAllEffects));
    out.resumeAllEffects();
}

void AudioEngine::setEffectsVolume(float volume) {
    AudioBackend& out = backend();
    out.record(audioCall(AudioOp::SetEffectsVolume, {}, false, 0, volume));
    effectsVolume_ = clampVolume(volume);
    out.setEffectsVolume(effectsVolume_);
}

}  // namespace eng
