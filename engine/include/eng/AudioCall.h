#pragma once
// One call made on the audio engine, as the recording back-end keeps it.
#include <string>
#include <utility>

namespace eng {

enum class AudioOp {
    PlayMusic,
    StopMusic,
    SetMusicVolume,
    PlayEffect,
    StopEffect,
    StopAllEffects,
    PauseAllEffects,
    ResumeAllEffects,
    SetEffectsVolume,
};

// The audio engine's method the call was made through ("playBackgroundMusic").
const char* audioOpName(AudioOp op);
// The name the harness trace gives it ("playMusic").
const char* audioOpTraceName(AudioOp op);

struct AudioCall {
    AudioOp op = AudioOp::PlayEffect;
    std::string file;       // the name as the caller gave it (PlayMusic, PlayEffect)
    bool loop = false;      // PlayMusic, PlayEffect
    unsigned id = 0;        // PlayEffect: the id returned (0: not played); StopEffect: the id asked
    float volume = 0;       // SetMusicVolume, SetEffectsVolume: the value asked
    float pitch = 1, pan = 0, gain = 1;  // PlayEffect
    bool operator==(const AudioCall&) const = default;
};

inline AudioCall audioCall(AudioOp op, std::string file = {}, bool loop = false, unsigned id = 0, float volume = 0) {
    AudioCall call;
    call.op = op;
    call.file = std::move(file);
    call.loop = loop;
    call.id = id;
    call.volume = volume;
    return call;
}

}  // namespace eng
