/*
 * Gives each audio operation its two names, one for the engine's method and one for the trace,
 * from a single table. Both lookups use the enum value as a bounds-checked index, which a
 * compile-time check of the row order makes valid.
 */
#include "eng/AudioCall.h"

#include <array>
#include <cstddef>

namespace eng {
namespace {

struct AudioOpNames {
    AudioOp op;
    const char* method;  // the audio engine's method
    const char* trace;   // the harness trace's name
};

// In the enum's order.
constexpr std::array<AudioOpNames, 9> kNames = {{
    {AudioOp::PlayMusic, "playBackgroundMusic", "playMusic"},
    {AudioOp::StopMusic, "stopBackgroundMusic", "stopMusic"},
    {AudioOp::SetMusicVolume, "setBackgroundMusicVolume", "setMusicVolume"},
    {AudioOp::PlayEffect, "playEffect", "playEffect"},
    {AudioOp::StopEffect, "stopEffect", "stopEffect"},
    {AudioOp::StopAllEffects, "stopAllEffects", "stopAllEffects"},
    {AudioOp::PauseAllEffects, "pauseAllEffects", "pauseAllEffects"},
    {AudioOp::ResumeAllEffects, "resumeAllEffects", "resumeAllEffects"},
    {AudioOp::SetEffectsVolume, "setEffectsVolume", "setEffectsVolume"},
}};

// Row i must hold enum value i, so a reordered enum or table stops the build instead of yielding a
// wrong name.
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (static_cast<std::size_t>(kNames[i].op) != i) return false;
    return true;
}
static_assert(inEnumOrder());

// Null for a value past the table, which both callers turn into "?".
const AudioOpNames* find(AudioOp op) {
    const auto i = static_cast<std::size_t>(op);
    return i < kNames.size() ? &kNames[i] : nullptr;
}

}  // namespace

const char* audioOpName(AudioOp op) {
    const AudioOpNames* names = find(op);
    return names ? names->method : "?";
}

const char* audioOpTraceName(AudioOp op) {
    const AudioOpNames* names = find(op);
    return names ? names->trace : "?";
}

}  // namespace eng
