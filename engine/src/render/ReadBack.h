#pragma once
// Reading a framebuffer back into an image.
#include <cstdint>

#include "eng/Image.h"

namespace eng {

// The screen (screen = true) or a target's framebuffer, width x height RGBA8888, upright
// (row 0 the top) or in GL's order. Autoreleased; transparent when nothing can be read.
Image* readBackImage(bool screen, std::uint32_t framebuffer, int width, int height, bool upright);

}  // namespace eng
