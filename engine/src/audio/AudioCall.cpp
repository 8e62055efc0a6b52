#include "eng/AudioCall.h"

namespace eng {

const char* audioOpName(AudioOp op) {
    switch (op) {
    case AudioOp::PlayMusic: return "playBackgroundMusic";
    case AudioOp::StopMusic: return "stopBackgroundMusic";
    case AudioOp::SetMusicVolume: return "setBackgroundMusicVolume";
    case AudioOp::PlayEffect: return "playEffect";
    case AudioOp::StopEffect: return "stopEffect";
    case AudioOp::StopAllEffects: return "stopAllEffects";
    case AudioOp::PauseAllEffects: return "pauseAllEffects";
    case AudioOp::ResumeAllEffects: return "resumeAllEffects";
    case AudioOp::SetEffectsVolume: return "setEffectsVolume";
    }
    return "?";
}

}  // namespace eng
