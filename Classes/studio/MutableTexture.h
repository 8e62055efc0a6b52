#pragma once
// A texture that keeps the CPU copy of its pixels as the master: single pixels are read and
// written by position, and apply() uploads the whole image again. The painter reads its
// offscreen renderings through it and paints its display into one.
#include <cstddef>

#include "eng/PixelFormat.h"
#include "eng/Texture2D.h"
#include "eng/Types.h"

class MutableTexture : public eng::Texture2D {
public:
    MutableTexture();

    // Uploads the buffer once and keeps it (no copy): from here on the texture owns it and
    // frees it with std::free, so it must come from the C allocator (a copy, or an image's
    // buffer taken with Image::releaseData). On failure the buffer stays with the caller.
    bool initWithData(void* buffer, eng::PixelFormat format, int pixelsWide, int pixelsHigh,
                      const eng::Size& contentSize);

    // Transparent black without a buffer or off the picture.
    eng::Color4B pixelAt(const eng::Vec2& position) const;
    // Writes the CPU copy only; false, with nothing written, without a buffer or off the picture.
    bool setPixelAt(const eng::Vec2& position, const eng::Color4B& colour);
    // Re-uploads the whole buffer; nothing without one.
    void apply();

    bool hasBuffer() const { return buffer_ != nullptr; }

protected:
    ~MutableTexture() override;

private:
    // The element of a position, or false when it lies off the picture.
    bool elementAt(const eng::Vec2& position, std::size_t& element) const;

    void* buffer_ = nullptr;
};
