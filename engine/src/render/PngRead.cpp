/*
 * Checks a PNG's header, hands the bytes to the chosen decoder and compares the decoded size with
 * the header's. The choice is one atomic shared by the whole process, which read() loads once per
 * picture. A failure comes back as Pixels without a buffer and with a reason.
 */
#include "PngRead.h"

#include <atomic>
#include <cstring>

#include "eng/PngReader.h"

namespace eng {
namespace {

std::atomic<PngReader>& chosenReader() {
    // Built on first use, so it is ready even for a call made while other statics are being
    // initialised.
    static std::atomic<PngReader> reader{PngReader::Libpng};
    return reader;
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

void setPngReader(PngReader reader) { chosenReader() = reader; }
PngReader pngReader() { return chosenReader(); }

namespace png {

// width and height are written only on success, when the returned string is empty.
std::string checkHeader(const std::uint8_t* data, std::size_t length, int maxSide, int& width, int& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (length < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return "not a PNG";
    // The header chunk comes first: its length (13), its type, then width and height.
    if (length < 8 + 8 + 13 || bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return "corrupt PNG: no header chunk first";
    const std::uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    // Compared as unsigned, so a side of 0x80000000 or more is refused as too large instead of
    // turning negative in the cast to int.
    const auto limit = static_cast<std::uint32_t>(maxSide);
    if (w > limit || h > limit)
        return std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than the " + std::to_string(maxSide) +
               " x " + std::to_string(maxSide) + " limit";
    if (w == 0 || h == 0) return "corrupt PNG: " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return {};
}

Pixels read(const std::uint8_t* data, std::size_t length, int maxSide) {
    int width = 0, height = 0;
    if (std::string why = checkHeader(data, length, maxSide, width, height); !why.empty()) return refused(std::move(why));
    Pixels pixels = pngReader() == PngReader::Libpng ? readWithLibpng(data, length) : readWithStbImage(data, length);
    // Either reader reads the size the header gave: anything else is no picture of ours.
    if (pixels.rgba && (pixels.width != width || pixels.height != height))
        return refused("corrupt PNG: decoded at another size than its header's");
    return pixels;
}

}  // namespace png
}  // namespace eng
