// PNG through stb_image, the reader libpng replaced; kept for side-by-side measurement. Its
// inflate sizes its buffer from what the chunks claim and grows with the stream, so the
// chunks are checked against the file first.
#include <cctype>
#include <cstring>

#include "PngRead.h"
#include "eng/Excerpt.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace eng::png {
namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Every chunk's length against the bytes the file really has: the decoder sizes its buffer
// from the lengths the chunks claim. Also an empty IDAT before any image data, which the
// decoder copies into a buffer it has not made yet. Empty when all is well, else why not.
std::string chunkError(const std::uint8_t* data, std::size_t length) {
    std::size_t at = 8;
    bool imageData = false;
    while (length - at >= 12) {
        const std::uint32_t size = bigEndian32(data + at);
        std::string type(reinterpret_cast<const char*>(data + at + 4), 4);
        for (char& c : type)
            if (!std::isalpha(static_cast<unsigned char>(c))) c = '?';
        if (size > length - at - 12)
            return "truncated PNG: chunk " + type + " claims " + std::to_string(size) + " bytes, " +
                   std::to_string(length - at - 12) + " are left";
        if (type == "IEND") return {};
        if (type == "IDAT") {
            if (size == 0 && !imageData) return "corrupt PNG: empty IDAT chunk before the image data";
            imageData = true;
        }
        at += 12 + std::size_t{size};
    }
    return "truncated PNG: no end chunk";
}

}  // namespace

Pixels readWithStbImage(const std::uint8_t* data, std::size_t length) {
    if (std::string why = chunkError(data, length); !why.empty()) return refused(std::move(why));
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(length), &w, &h, &channels, 4);
    // The reason can quote a chunk type, four bytes of the file.
    if (!rgba) return refused("corrupt PNG (" + excerpt(stbi_failure_reason()) + ")");
    Pixels pixels;
    pixels.rgba.reset(rgba);  // stb allocates with malloc
    pixels.width = w;
    pixels.height = h;
    pixels.alpha = channels == 2 || channels == 4;
    return pixels;
}

}  // namespace eng::png
