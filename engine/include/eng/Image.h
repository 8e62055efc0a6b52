#pragma once
// A decoded picture in CPU memory: RGBA8888 rows, row 0 the top. The buffer comes from
// malloc, so it can be handed to anything that frees it with free().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "eng/Ref.h"

namespace eng {

class Image : public Ref {
public:
    Image();

    // A PNG by resource name, or from encoded bytes. Colours are premultiplied by alpha when
    // the picture has an alpha channel. A picture wider or higher than maxSide() is refused
    // from its header, before any decoding. On failure getError() says why.
    bool initWithImageFile(const std::string& name);
    bool initWithImageData(const std::uint8_t* data, std::size_t length);
    const std::string& getError() const { return error_; }
    // The largest side a texture may have: the back-end's limit, 4096 with no back-end.
    static int maxSide();
    // Raw RGBA8888 pixels, copied.
    bool initWithRawData(const std::uint8_t* rgba, int width, int height, bool premultiplied);
    // Takes over a malloc'ed RGBA8888 buffer.
    bool initWithMallocedData(std::uint8_t* rgba, int width, int height, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::uint8_t* getData() const { return data_.get(); }
    std::size_t getDataLen() const { return static_cast<std::size_t>(width_) * height_ * 4; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    bool hasAlpha() const { return hasAlpha_; }
    // RGBA of one pixel, (0, 0) the top-left; out-of-range gives transparent black.
    std::uint32_t pixelAt(int x, int y) const;

    // A copy of the pixels; the image keeps its own.
    std::vector<std::uint8_t> copyData() const;
    // Hands over the malloc'ed buffer (free it with std::free); the image is then empty.
    std::uint8_t* releaseData();

    // Writes a PNG (RGB when withoutAlpha, else RGBA), replacing any earlier file; colours are
    // written as stored. True only when the whole file was written.
    bool saveToFile(const std::string& path, bool withoutAlpha = true) const;

protected:
    ~Image() override;

private:
    bool fail(std::string reason);

    struct FreeDeleter {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t, FreeDeleter> data_;
    int width_ = 0, height_ = 0;
    bool premultiplied_ = false;
    bool hasAlpha_ = true;
    std::string error_;
};

}  // namespace eng
