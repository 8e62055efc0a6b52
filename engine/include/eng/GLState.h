#pragma once
// For game code that works on a texture's GL name directly (on the main thread, with the
// context current). The renderer re-binds its own state before every render, so binds made
// here never confuse it.
#include <cstdint>

#include "eng/PixelFormat.h"

namespace eng::glstate {

// Binds the texture to the 2D target, re-specifies its whole level-0 image from the buffer
// (rows packed: unpack alignment 1; RGBA8888 -> RGBA/UNSIGNED_BYTE, RGB565 -> RGB/
// UNSIGNED_SHORT_5_6_5, A8 -> ALPHA/UNSIGNED_BYTE, RGBA4444 -> RGBA/UNSIGNED_SHORT_4_4_4_4,
// RGB5A1 -> RGBA/UNSIGNED_SHORT_5_5_5_1), then binds texture 0. False without GL, for
// texture 0, or when GL reports an error.
bool reuploadTexture(std::uint32_t textureName, PixelFormat format, int pixelsWide, int pixelsHigh, const void* pixels);

// GL state was changed outside the renderer: forget every cached binding.
void invalidateStateCache();

}  // namespace eng::glstate
