// Outside text quoted in messages: printable, valid UTF-8, short, and unambiguous.
#include "eng/Excerpt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace std::string_literals;

TEST(Excerpt, KeepsPrintableTextAndWritesEveryOtherByteAsItsValue) {
    struct Case {
        std::string text, excerpt;
    };
    const Case cases[] = {
        {"", ""},
        {"Bath_Bg.png", "Bath_Bg.png"},
        {"\xc1: 1", "\\xc1: 1"},                             // a lead byte of no UTF-8 character
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},          // controls
        {"a\0b"s, "a\\x00b"},
        {"\x7f", "\\x7f"},
        {"back\\slash", "back\\\\slash"},                     // so that \x.. reads back unambiguously
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},  // whole characters
        {"\xe2\x82", "\\xe2\\x82"},                           // a character cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                           // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                  // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},         // past U+10FFFF
        {"\xc2\x85", "\\xc2\\x85"},                           // a C1 control
        {"\x80\xbf", "\\x80\\xbf"},                           // continuation bytes alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.excerpt);
        EXPECT_EQ(eng::excerpt(c.text), c.excerpt);
    }
    EXPECT_EQ(eng::quoted("\xc1"), "\"\\xc1\"");
}

TEST(Excerpt, CutsBetweenCharactersAndSaysSo) {
    EXPECT_EQ(eng::excerpt(std::string(50, 'a')), std::string(40, 'a') + "...");
    EXPECT_EQ(eng::excerpt(std::string(40, 'a')), std::string(40, 'a'));
    EXPECT_EQ(eng::excerpt("abcd", 4), "abcd");
    EXPECT_EQ(eng::excerpt("abc\xc3\xa9", 4), "abc...");  // the two-byte character does not fit
    EXPECT_EQ(eng::excerpt("abc\xc3\xa9", 5), "abc\xc3\xa9");
    EXPECT_EQ(eng::excerpt("ab\x01\x02", 3), "ab\\x01...");  // the limit counts bytes of the text
}

// Whatever the bytes, the excerpt holds no control byte, no byte outside a valid character,
// and grows at most fourfold (each byte as \xHH) plus the three dots.
TEST(Excerpt, AnyBytesGiveAPrintableExcerptOfBoundedLength) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    std::uint32_t state = 12345;
    std::string noise;
    for (int i = 0; i < 4096; ++i) {
        state = state * 1664525u + 1013904223u;
        noise += static_cast<char>(state >> 24);
    }
    for (const std::string& text : {everyByte, noise, everyByte + noise}) {
        for (const std::size_t limit : {std::size_t{1}, std::size_t{40}, std::size_t{300}, std::size_t{5000}}) {
            const std::string out = eng::excerpt(text, limit);
            EXPECT_LE(out.size(), 4 * limit + 3);
            for (std::size_t i = 0; i < out.size();) {
                const std::size_t n = eng::utf8CharLength(std::string_view(out).substr(i));
                ASSERT_GT(n, 0u) << "invalid UTF-8 at " << i;
                if (n == 1) ASSERT_TRUE(out[i] >= 0x20 && out[i] < 0x7f) << "control byte at " << i;
                i += n;
            }
        }
    }
}

}  // namespace
