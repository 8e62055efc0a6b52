#pragma once
// The last frame drawn on the screen, read back as an upright RGBA8888 image.
#include "eng/Image.h"

namespace eng {

// Renders what is queued first. Autoreleased; transparent (at the screen's size) without GL.
Image* captureScreen();

}  // namespace eng
