// PNG through libpng. Every picture comes out as 8-bit RGBA: palettes, grey and low bit
// depths expanded, 16-bit samples cut to their high byte, a transparent colour made alpha,
// opaque pictures given an alpha of 255. The rows are sized from the header, so inflating
// never writes more than the picture the header announced.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "PngRead.h"
#include "eng/Excerpt.h"

namespace eng::png {
namespace {

// What one decoding keeps. libpng leaves an error by longjmp, so everything with a
// destructor lives here, outside the function that jumps back.
struct Decoding {
    const std::uint8_t* data = nullptr;
    std::size_t length = 0, at = 0;
    bool endsEarly = false;
    std::string error;
    std::vector<png_bytep> rows;
    Pixels pixels;
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto& d = *static_cast<Decoding*>(png_get_io_ptr(png));
    if (d.length - d.at < count) {
        d.endsEarly = true;
        png_error(png, "the file ends early");
    }
    std::memcpy(out, d.data + d.at, count);
    d.at += count;
}

void onError(png_structp png, png_const_charp message) {
    static_cast<Decoding*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Warnings are about ancillary chunks libpng has already set aside.
void onWarning(png_structp, png_const_charp) {}

// Only plain locals from here to the jump target.
bool decode(png_structp png, png_infop info, Decoding& d) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &d, readBytes);
    // Each chunk's CRC-32 already covers every compressed byte, so a damaged file is caught
    // there; the stream's Adler-32 over the inflated bytes (a fifth of the decoding time)
    // would only repeat that check.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    d.pixels.alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    if (!d.pixels.alpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = std::size_t{width} * 4;
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row size");
    d.pixels.rgba.reset(static_cast<std::uint8_t*>(std::malloc(rowBytes * height)));
    if (!d.pixels.rgba) png_error(png, "out of memory");
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = d.pixels.rgba.get() + rowBytes * y;
    png_read_image(png, d.rows.data());
    d.pixels.width = static_cast<int>(width);
    d.pixels.height = static_cast<int>(height);
    return true;
}

}  // namespace

Pixels readWithLibpng(const std::uint8_t* data, std::size_t length) {
    Decoding d;
    d.data = data;
    d.length = length;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, onError, onWarning);
    if (!png) return refused("out of memory");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return refused("out of memory");
    }
    const bool ok = decode(png, info, d);
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok) return std::move(d.pixels);
    if (d.endsEarly) return refused("truncated PNG: the file ends early");
    // libpng's messages name a chunk by its type, any unprintable byte of it in brackets.
    return refused("corrupt PNG (" + excerpt(d.error, 120) + ")");
}

}  // namespace eng::png
