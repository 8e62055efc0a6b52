#include "eng/Excerpt.h"

#include <cstdint>

namespace eng {

std::size_t utf8CharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    // The range of the second byte narrows for the leads that could otherwise spell an
    // overlong form, a surrogate or a value past U+10FFFF.
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

namespace {

// C1 controls (U+0080 to U+009F) are valid UTF-8 but no more printable than C0 ones.
bool isC1Control(std::string_view character) {
    return character.size() == 2 && static_cast<std::uint8_t>(character[0]) == 0xC2 &&
           static_cast<std::uint8_t>(character[1]) < 0xA0;
}

void appendEscaped(std::string& out, std::uint8_t b) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        const auto b = static_cast<std::uint8_t>(rest[0]);
        const std::size_t length = utf8CharLength(rest);
        const bool printable = length > 1 ? !isC1Control(rest.substr(0, length)) : b >= 0x20 && b < 0x7F;
        const std::size_t taken = printable ? length : 1;  // an unprintable byte goes alone
        if (at + taken > limit) break;
        if (!printable) appendEscaped(out, b);
        else if (b == '\\') out += "\\\\";
        else out.append(rest.substr(0, taken));
        at += taken;
    }
    if (at < text.size()) out += "...";
    return out;
}

std::string quoted(std::string_view text, std::size_t limit) { return "\"" + excerpt(text, limit) + "\""; }

}  // namespace eng
