// The image a particle list carries inside itself: base64, usually gzip or zlib compressed.
// stb does the inflating; its functions stay private to this file (the image decoding is the
// render module's).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <limits>
#include <string_view>

#include "eng/ParticleData.h"

namespace eng {

namespace {

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after the padding
        const auto pos = kAlphabet.find(ch);
        if (pos == std::string_view::npos) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(pos);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Six or more bits left over (or too much padding) cannot come from whole bytes.
    if (bits >= 6 || padding > 2) return std::nullopt;
    return out;
}

using Bytes = std::vector<std::uint8_t>;

// A particle's picture is a few kilobytes; a stream inflating past this is refused rather
// than given the memory it asks for.
constexpr std::size_t kMaxInflatedBytes = std::size_t{4} << 20;

// Into a buffer that grows by doubling up to the cap (or is `expected` long when the stream
// says how long it is).
std::optional<Bytes> inflate(const std::uint8_t* data, std::size_t size, bool zlibHeader, std::size_t expected = 0) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    const auto* in = reinterpret_cast<const char*>(data);
    for (std::size_t room = expected ? expected : 16384; room <= kMaxInflatedBytes; room *= 2) {
        Bytes out(room);
        auto* buffer = reinterpret_cast<char*>(out.data());
        const int n = zlibHeader ? stbi_zlib_decode_buffer(buffer, static_cast<int>(room), in, static_cast<int>(size))
                                 : stbi_zlib_decode_noheader_buffer(buffer, static_cast<int>(room), in, static_cast<int>(size));
        if (n >= 0) {
            out.resize(static_cast<std::size_t>(n));
            return out;
        }
        if (expected || std::string_view(stbi_failure_reason()) != "output buffer limit") return std::nullopt;
    }
    return std::nullopt;
}

// gzip: a header (RFC 1952), a raw deflate stream, then CRC-32 and the length modulo 2^32.
std::optional<Bytes> gunzip(const Bytes& in) {
    constexpr std::uint8_t kHcrc = 2, kExtra = 4, kName = 8, kComment = 16;
    if (in.size() < 18 || in[2] != 8) return std::nullopt;
    const std::uint8_t flags = in[3];
    std::size_t pos = 10;
    if (flags & kExtra) {
        if (pos + 2 > in.size()) return std::nullopt;
        pos += 2 + (in[pos] | (in[pos + 1] << 8));
    }
    for (std::uint8_t zeroEnded : {kName, kComment}) {
        if (!(flags & zeroEnded)) continue;
        while (pos < in.size() && in[pos] != 0) ++pos;
        ++pos;
    }
    if (flags & kHcrc) pos += 2;
    if (pos + 8 > in.size()) return std::nullopt;
    const std::size_t t = in.size() - 4;
    const std::uint32_t length = in[t] | (in[t + 1] << 8) | (in[t + 2] << 16) |
                                 (static_cast<std::uint32_t>(in[t + 3]) << 24);
    if (length == 0 || length > kMaxInflatedBytes) return std::nullopt;
    // The trailer stays in the input: stb's inflate reads a little past the last code.
    auto out = inflate(in.data() + pos, in.size() - pos, false, length);
    if (!out || length != static_cast<std::uint32_t>(out->size())) return std::nullopt;
    return out;
}

bool looksLikeZlib(const Bytes& b) {
    return b.size() >= 2 && (b[0] & 0x0F) == 8 && ((b[0] << 8) | b[1]) % 31 == 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeTextureImageData(std::string_view base64) {
    auto bytes = base64Decode(base64);
    if (!bytes || bytes->empty()) return std::nullopt;
    if ((*bytes)[0] == 0x1F && bytes->size() > 1 && (*bytes)[1] == 0x8B) return gunzip(*bytes);
    if (looksLikeZlib(*bytes)) return inflate(bytes->data(), bytes->size(), true);
    return bytes;  // an image file stored as it is
}

}  // namespace eng
