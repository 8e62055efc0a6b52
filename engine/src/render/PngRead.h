#pragma once
// A PNG file's bytes to RGBA8888 rows (row 0 the top, colours as stored), through either
// reader. Both take the picture's size from its header chunk and refuse a side above the
// limit before anything else of the file is read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace eng::png {

struct FreeBuffer {
    void operator()(std::uint8_t* p) const { std::free(p); }
};

struct Pixels {
    std::unique_ptr<std::uint8_t, FreeBuffer> rgba;  // malloc'ed, so an Image can take it over
    int width = 0, height = 0;
    bool alpha = false;  // an alpha channel, or a colour marked transparent
    std::string error;   // why there are no pixels
};

// The signature, the header chunk first, and no side above maxSide: empty when all hold.
std::string checkHeader(const std::uint8_t* data, std::size_t length, int maxSide, int& width, int& height);

// Through the reader setPngReader chose.
Pixels read(const std::uint8_t* data, std::size_t length, int maxSide);

// The readers themselves, called once checkHeader passed.
Pixels readWithLibpng(const std::uint8_t* data, std::size_t length);
Pixels readWithStbImage(const std::uint8_t* data, std::size_t length);

// A refusal: no pixels, and why.
inline Pixels refused(std::string why) {
    Pixels p;
    p.error = std::move(why);
    return p;
}

}  // namespace eng::png
