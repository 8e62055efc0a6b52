#pragma once
// The SDL2_mixer back-end: music streamed from its file, effects on mixer channels (more are
// allocated when all are busy, so no sound ever cuts another), decoded effects cached by path.
// Without a sound device it opens SDL's dummy driver.
#include <memory>

#include "eng/AudioBackend.h"

namespace eng {

// Null when SDL's audio cannot be opened at all, even on the dummy driver (logged).
std::unique_ptr<AudioBackend> createMixerAudioBackend();

}  // namespace eng
