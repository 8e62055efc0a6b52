#pragma once
// Pixel layouts a texture can be uploaded from.
#include <cstddef>

namespace eng {

enum class PixelFormat { RGBA8888, RGBA4444, RGB5A1, RGB565, A8 };

// Bytes per pixel of a format (the packed 16-bit formats take 2).
constexpr std::size_t bytesPerPixel(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return 4;
        case PixelFormat::A8: return 1;
        default: return 2;
    }
}

}  // namespace eng
