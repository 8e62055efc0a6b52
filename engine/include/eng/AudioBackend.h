#pragma once
// What the audio engine needs from a sound back-end. The engine keeps the rules (ids, names,
// volumes); a back-end only makes sound. Effects are addressed by the engine's ids.
#include <string>

#include "eng/AudioCall.h"

namespace eng {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // `path` is the resolved file. Returns whether the music started.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // 0..1, applied at once and kept for later music.
    virtual void setMusicVolume(float volume) = 0;

    // Starts effect `id` (new, never used before). Returns whether it started.
    virtual bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // 0..1, applied at once to playing effects and kept for later ones.
    virtual void setEffectsVolume(float volume) = 0;
    // True once effect `id` has played through or was stopped.
    virtual bool isEffectFinished(unsigned id) const = 0;

    // Every call made on the engine, with its result; only the recording back-end keeps them.
    virtual void record(const AudioCall& call) {}
};

}  // namespace eng
