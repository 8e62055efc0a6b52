#pragma once
// A texture: an image uploaded to the back-end. Made from a PNG file (through an Image, with
// colours premultiplied by alpha on load) or from a CPU buffer. Buffer row 0 shows at the top
// of an unflipped sprite. Filtering is linear, edges clamp.
#include <cstdint>
#include <string>

#include "eng/PixelFormat.h"
#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Image;

class Texture2D : public Ref {
public:
    Texture2D();

    // Uploads the buffer (pixelsWide x pixelsHigh in the format, rows packed) once; the
    // texture does not keep it. False (and no texture) on a bad size or an upload failure.
    // contentSize is the size the texture shows at, in design units.
    virtual bool initWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh,
                              const Size& contentSize);
    // From a decoded image (RGBA8888, premultiplied when it has alpha).
    bool initWithImage(const Image* image);
    // A 0 x 0 texture with nothing uploaded: what a missing file gives.
    bool initEmpty();

    PixelFormat getPixelFormat() const { return format_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    const Size& getContentSize() const { return contentSize_; }
    // The GL texture name (0 without GL, for an empty texture, or after the back-end changed).
    std::uint32_t getName() const;
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool premultiplied) { premultiplied_ = premultiplied; }
    // The resource name it was loaded from through the cache (scene dumps show it); empty otherwise.
    const std::string& getSourceName() const { return sourceName_; }
    void setSourceName(std::string name) { sourceName_ = std::move(name); }
    bool isEmpty() const { return pixelsWide_ == 0 || pixelsHigh_ == 0; }

    // Re-specifies the whole image from the buffer (same layout rules as initWithData).
    bool updateWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh);

protected:
    // Subclasses free their own data first; this then frees the GL texture.
    ~Texture2D() override;
    // Adopts an existing back-end texture (render targets make their own).
    void adoptName(std::uint32_t name, PixelFormat format, int pixelsWide, int pixelsHigh, const Size& contentSize);

private:
    void releaseName();

    std::uint32_t name_ = 0;
    std::uint64_t generation_ = 0;   // the back-end that made name_
    PixelFormat format_ = PixelFormat::RGBA8888;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    Size contentSize_;
    bool premultiplied_ = false;
    std::string sourceName_;
};

}  // namespace eng
