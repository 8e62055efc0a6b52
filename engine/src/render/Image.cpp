/*
 * Holds one picture of four bytes a pixel in a malloc'ed buffer, filled from a PNG or from raw
 * pixels and saved as PNG. A PNG goes through png::read, then premultiply() if it has alpha, and
 * only then replaces data_, so a failed load leaves the earlier picture in place and sets error_.
 * Raw pixels are copied and passed to initWithMallocedData(), which takes the buffer over.
 */
#include "eng/Image.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "eng/FileUtils.h"
#include "eng/RenderBackend.h"
#include "eng/Renderer.h"

// stb writes the PNG files the game saves (its own pictures); reading goes through PngRead.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include "PngRead.h"

namespace eng {
namespace {

// The alpha bytes of eight pixels from p: whether all are 255, and whether all are 0.
struct RunAlpha {
    bool opaque, clear;
};
RunAlpha runAlpha(const std::uint8_t* p) {
    // Each word holds two pixels, with alpha the last byte of each in memory: the high byte of
    // each half on little endian, the low byte on big endian. ANDing the words keeps the mask
    // whole only if every alpha is 255, and ORing them gives 0 only if every alpha is 0.
    constexpr std::uint64_t kAlphas = std::endian::native == std::endian::little ? 0xff000000ff000000ull : 0x000000ff000000ffull;
    std::uint64_t w[4];
    std::memcpy(w, p, sizeof w);
    return {(w[0] & w[1] & w[2] & w[3] & kAlphas) == kAlphas, ((w[0] | w[1] | w[2] | w[3]) & kAlphas) == 0};
}

// c * a / 255 rounded to nearest, as (c * a + 127) / 255 gives it, without the division.
std::uint8_t scaleByAlpha(unsigned c, unsigned a) {
    // For c = 200 and a = 128: t = 25728, t >> 8 = 100, and 25828 >> 8 = 100, the nearest to
    // 100.39. For 255 and 255 it gives 255 exactly.
    const unsigned t = c * a + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

// Opaque pixels are left as they are and clear ones become 0, eight at a time where they come
// in runs (most pictures are opaque or clear almost everywhere).
void premultiply(std::uint8_t* rgba, std::size_t pixels) {
    std::size_t i = 0;
    while (i < pixels) {
        // runAlpha reads 32 bytes, so it needs eight whole pixels left. A mixed block falls
        // through to the loop below for those eight only, then runs are tried again. Of 20 pixels,
        // the last four are always done one by one.
        if (i + 8 <= pixels) {
            const RunAlpha run = runAlpha(rgba);
            if (run.opaque || run.clear) {
                if (run.clear) std::memset(rgba, 0, 32);
                i += 8;
                rgba += 32;
                continue;
            }
        }
        const std::size_t end = std::min(pixels, i + 8);
        for (; i < end; ++i, rgba += 4) {
            const unsigned a = rgba[3];
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) rgba[c] = scaleByAlpha(rgba[c], a);
        }
    }
}

constexpr int kMaxSideWithoutBackend = 4096;

// Appends instead of assigning, so the output is whole however many pieces the writer delivers.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// Pairs with malloc: a buffer made with new[] must not reach data_.
void Image::FreeDeleter::operator()(std::uint8_t* p) const { std::free(p); }

Image::Image() = default;
Image::~Image() = default;

int Image::maxSide() {
    const RenderBackend* backend = Renderer::getBackend();
    return backend ? backend->maxTextureSize() : kMaxSideWithoutBackend;
}

bool Image::initWithImageFile(const std::string& name) {
    const auto bytes = FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes) {
        error_ = "no such file";
        return false;
    }
    return initWithImageData(bytes->data(), bytes->size());
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t length) {
    if (!data || length == 0) return fail("empty file");
    // Keeps the length within int, which readWithStbImage casts it to.
    if (length > 0x7fffffff) return fail("larger than 2 GB");
    png::Pixels png = png::read(data, length, maxSide());
    if (!png.rgba) return fail(std::move(png.error));
    error_.clear();
    if (png.alpha) premultiply(png.rgba.get(), static_cast<std::size_t>(png.width) * png.height);
    // Ownership moves between two deleter types, which works because both call std::free.
    data_.reset(png.rgba.release());
    width_ = png.width;
    height_ = png.height;
    premultiplied_ = true;
    hasAlpha_ = png.alpha;
    return true;
}

bool Image::fail(std::string reason) {
    error_ = std::move(reason);
    return false;
}

bool Image::initWithRawData(const std::uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) return false;
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
    auto* copy = static_cast<std::uint8_t*>(std::malloc(bytes));
    if (!copy) return false;
    std::memcpy(copy, rgba, bytes);
    return initWithMallocedData(copy, width, height, premultiplied);
}

// Takes ownership of rgba only when it returns true; on false the caller still has to free it. The
// pixels are not scanned, so hasAlpha_ is set even for an opaque picture.
bool Image::initWithMallocedData(std::uint8_t* rgba, int width, int height, bool premultiplied) {
    if (!rgba || width <= 0 || height <= 0) return false;
    data_.reset(rgba);
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    hasAlpha_ = true;
    return true;
}

// Packs red into the highest byte and alpha into the lowest, so opaque red is 0xff0000ff. A
// position outside the picture gives 0, the same as a clear pixel.
std::uint32_t Image::pixelAt(int x, int y) const {
    if (!data_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = data_.get() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::vector<std::uint8_t> Image::copyData() const {
    if (!data_) return {};
    return {data_.get(), data_.get() + getDataLen()};
}

// The caller now owns the buffer and must release it with std::free; the size goes to 0 to match
// the empty picture.
std::uint8_t* Image::releaseData() {
    width_ = height_ = 0;
    return data_.release();
}

bool Image::saveToFile(const std::string& path, bool withoutAlpha) const {
    if (!data_ || width_ <= 0 || height_ <= 0 || path.empty()) return false;
    const int channels = withoutAlpha ? 3 : 4;
    std::vector<std::uint8_t> pixels;
    const std::uint8_t* source = data_.get();
    // Packs four bytes a pixel into three, matching the row stride of width_ * channels passed to
    // the writer. With alpha kept, data_ is written directly without a copy.
    if (withoutAlpha) {
        pixels.resize(static_cast<std::size_t>(width_) * height_ * 3);
        for (std::size_t i = 0, n = static_cast<std::size_t>(width_) * height_; i < n; ++i)
            std::memcpy(&pixels[i * 3], source + i * 4, 3);
        source = pixels.data();
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(appendBytes, &png, width_, height_, channels, source, width_ * channels)) return false;
    return FileUtils::getInstance()->writeDataToFile(png, path);
}

}  // namespace eng
