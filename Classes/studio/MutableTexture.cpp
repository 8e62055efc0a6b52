/*
 * Keeps an image's pixels in CPU memory, lets callers read and change single pixels there, and
 * uploads the whole image on request. Every pixel access goes through one bounds check that turns
 * a position into an element index, then branches on the pixel format to unpack or pack it. Writes
 * collect in the buffer and reach the uploaded image only when apply() runs, so callers batch
 * their writes and call it once at the end.
 */
#include "studio/MutableTexture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using eng::Color4B;
using eng::PixelFormat;

namespace {

// Goes through memcpy because the buffer is untyped: a cast to a 16-bit pointer could break
// alignment and aliasing rules. The element counts pixels, not bytes.
std::uint16_t word(const void* buffer, std::size_t element) {
    std::uint16_t v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(buffer) + element * 2, 2);
    return v;
}

void putWord(void* buffer, std::size_t element, std::uint16_t v) {
    std::memcpy(static_cast<std::uint8_t*>(buffer) + element * 2, &v, 2);
}

// Shifts the field down to bit 0 and masks off its neighbours: field(0xF840, 8, 4) gives 8. With
// at most 8 bits the result fits the return type.
std::uint8_t field(std::uint16_t v, int shift, int bits) {
    return static_cast<std::uint8_t>((v >> shift) & ((1 << bits) - 1));
}

}  // namespace

MutableTexture::MutableTexture() = default;

MutableTexture::~MutableTexture() { std::free(buffer_); }

bool MutableTexture::initWithData(void* buffer, PixelFormat format, int pixelsWide, int pixelsHigh,
                                  const eng::Size& contentSize) {
    if (!Texture2D::initWithData(buffer, format, pixelsWide, pixelsHigh, contentSize)) return false;
    // The old buffer goes only after the base class has accepted the new one, so a failed call
    // leaves the previous pixels in place.
    std::free(buffer_);
    buffer_ = buffer;
    return true;
}

bool MutableTexture::elementAt(const eng::Vec2& position, std::size_t& element) const {
    if (!buffer_) return false;
    const float x = position.x, y = position.y;
    // NaN, infinity and negatives must be rejected before the casts below, since converting them
    // to unsigned is undefined.
    if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0) return false;
    const eng::Size& content = getContentSize();
    if (x >= content.width || y >= content.height) return false;
    const auto column = static_cast<unsigned>(x), row = static_cast<unsigned>(y);
    // The content size may exceed the buffer; the buffer's own size bounds it too.
    if (column >= static_cast<unsigned>(getPixelsWide()) || row >= static_cast<unsigned>(getPixelsHigh())) return false;
    // Rows are stored one after another: position (3.7, 2.2) in a picture 100 wide is column 3,
    // row 2, element 203.
    element = static_cast<std::size_t>(row) * static_cast<std::size_t>(getPixelsWide()) + column;
    return true;
}

Color4B MutableTexture::pixelAt(const eng::Vec2& position) const {
    std::size_t e = 0;
    if (!elementAt(position, e)) return {0, 0, 0, 0};
    switch (getPixelFormat()) {
        case PixelFormat::RGBA8888: {
            const auto* p = static_cast<const std::uint8_t*>(buffer_) + e * 4;
            return {p[0], p[1], p[2], p[3]};
        }
        case PixelFormat::RGBA4444: {
            const std::uint16_t v = word(buffer_, e);
            // Multiplying by 17 repeats the nibble, so 15 becomes 255 and 8 becomes 136, covering
            // the full range.
            auto nibble = [v](int shift) { return static_cast<std::uint8_t>(field(v, shift, 4) * 17); };
            return {nibble(12), nibble(8), nibble(4), nibble(0)};
        }
        case PixelFormat::RGB5A1: {
            const std::uint16_t v = word(buffer_, e);
            // The shift leaves the low bits zero, so full red reads back as 31 << 3 = 248, not
            // 255.
            return {static_cast<std::uint8_t>(field(v, 11, 5) << 3), static_cast<std::uint8_t>(field(v, 6, 5) << 3),
                    static_cast<std::uint8_t>(field(v, 1, 5) << 3), static_cast<std::uint8_t>((v & 1) ? 255 : 0)};
        }
        case PixelFormat::RGB565: {
            const std::uint16_t v = word(buffer_, e);
            return {static_cast<std::uint8_t>(field(v, 11, 5) << 3), static_cast<std::uint8_t>(field(v, 5, 6) << 2),
                    static_cast<std::uint8_t>(field(v, 0, 5) << 3), 255};
        }
        case PixelFormat::A8: return {255, 255, 255, static_cast<const std::uint8_t*>(buffer_)[e]};
    }
    return {0, 0, 0, 0};
}

bool MutableTexture::setPixelAt(const eng::Vec2& position, const Color4B& c) {
    std::size_t e = 0;
    if (!elementAt(position, e)) return false;
    switch (getPixelFormat()) {
        case PixelFormat::RGBA8888: {
            auto* p = static_cast<std::uint8_t*>(buffer_) + e * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            return true;
        }
        case PixelFormat::RGBA4444:
            // Blue's high nibble already sits in bits 4 to 7, so it is masked rather than shifted:
            // {255, 128, 64, 0} packs to 0xF840.
            putWord(buffer_, e, static_cast<std::uint16_t>((c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b & 0xF0) | (c.a >> 4)));
            return true;
        case PixelFormat::RGB5A1:
            // The single alpha bit is set for any nonzero alpha, so a value written with alpha 1
            // reads back with alpha 255.
            putWord(buffer_, e,
                    static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 3) << 6 | (c.b >> 3) << 1 | (c.a != 0 ? 1 : 0)));
            return true;
        case PixelFormat::RGB565:
            putWord(buffer_, e, static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3)));
            return true;
        case PixelFormat::A8: static_cast<std::uint8_t*>(buffer_)[e] = c.a; return true;
    }
    return false;
}

void MutableTexture::apply() {
    if (!buffer_) return;
    updateWithData(buffer_, getPixelFormat(), getPixelsWide(), getPixelsHigh());
}
