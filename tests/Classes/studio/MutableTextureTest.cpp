// The CPU-side texture: pixels by position in each format, the bounds, and a texture with no
// buffer staying inert.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "eng/Harness.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"
#include "studio/MutableTexture.h"

namespace {

using eng::Color4B;
using eng::PixelFormat;
using eng::Vec2;

// The tests write and read single pixels of a CPU texture and compare them with the colour the
// format can hold. The two texture helpers build one over a zeroed buffer and pass that buffer to
// initWithData; the test that makes set-up fail frees its buffer itself. Later tests probe
// positions against the content size and the pixel size, and a texture that has no buffer. The
// last fixture draws the texture through a sprite into a render target, so it needs a working
// backend and skips without one.
eng::RefPtr<MutableTexture> texture(PixelFormat format, int width, int height, eng::Size content) {
    auto t = eng::RefPtr<MutableTexture>::adopt(new MutableTexture());
    void* buffer = std::calloc(static_cast<std::size_t>(width) * height, eng::bytesPerPixel(format));
    EXPECT_TRUE(t->initWithData(buffer, format, width, height, content));
    return t;
}
// The content size defaults to the pixel size, so each pixel can be addressed. Five rows are
// needed because the round trip writes at (2, 3) and looks at row 4 as a neighbour.
eng::RefPtr<MutableTexture> texture(PixelFormat format, int width = 4, int height = 5) {
    return texture(format, width, height, eng::Size(static_cast<float>(width), static_cast<float>(height)));
}

struct RoundTrip {
    std::string name;
    PixelFormat format;
    Color4B written;
    Color4B read;
};

// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// print as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class MutableTextureRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MutableTextureRoundTrip, ReadsBackWhatTheFormatKeeps) {
    const RoundTrip& c = GetParam();
    // Declared before the texture, so the texture is released while the harness still stands.
    eng::harness::Harness h;
    auto t = texture(c.format);
    EXPECT_TRUE(t->setPixelAt(Vec2(2, 3), c.written));
    const Color4B got = t->pixelAt(Vec2(2, 3));
    EXPECT_EQ(got, c.read) << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    // Its neighbours stay as they were.
    EXPECT_EQ(t->pixelAt(Vec2(1, 3)), t->pixelAt(Vec2(3, 3)));
    EXPECT_EQ(t->pixelAt(Vec2(2, 2)), t->pixelAt(Vec2(2, 4)));
}

// Narrow fields keep their top bits. Four-bit channels repeat them: 0x7F keeps 7 and reads 0x77.
// Five- and six-bit channels fill with zeros: 0x84 in five bits reads 0x80, and 0xFF in six bits
// reads 0xFC.
INSTANTIATE_TEST_SUITE_P(
    Formats, MutableTextureRoundTrip,
    ::testing::Values(RoundTrip{"rgba8888", PixelFormat::RGBA8888, {1, 2, 3, 4}, {1, 2, 3, 4}},
                      RoundTrip{"rgba4444_repeats_nibbles", PixelFormat::RGBA4444, {0x7F, 0x80, 0xFF, 0x10}, {0x77, 0x88, 0xFF, 0x11}},
                      RoundTrip{"rgb5a1_alpha_1_is_opaque", PixelFormat::RGB5A1, {0xFF, 0x84, 0x0F, 1}, {0xF8, 0x80, 0x08, 255}},
                      RoundTrip{"rgb5a1_alpha_0_is_clear", PixelFormat::RGB5A1, {0x10, 0x20, 0x30, 0}, {0x10, 0x20, 0x30, 0}},
                      RoundTrip{"rgb565_drops_alpha", PixelFormat::RGB565, {0xFF, 0xFF, 0x0F, 0}, {0xF8, 0xFC, 0x08, 255}},
                      RoundTrip{"a8_reads_white", PixelFormat::A8, {10, 20, 30, 99}, {255, 255, 255, 99}}),
    [](const auto& info) { return info.param.name; });

TEST(MutableTexture, PacksSixteenBitWordsAsTheFormatsLayOut) {
    // Read from raw words: each field where its table puts it.
    struct Word {
        PixelFormat format;
        std::uint16_t word;
        Color4B read;
    };
    // The fields of each word differ, so swapped channels would show. In the RGB5A1 word red is
    // 16, green 8 and blue 4; shifted left by 3 they read 0x80, 0x40 and 0x20, and the last bit
    // gives alpha 255.
    for (const Word& w : {Word{PixelFormat::RGBA4444, 0x1234, {0x11, 0x22, 0x33, 0x44}},
                          Word{PixelFormat::RGB5A1, 0b10000'01000'00100'1, {0x80, 0x40, 0x20, 255}},
                          Word{PixelFormat::RGB565, 0b10000'010000'00100, {0x80, 0x40, 0x20, 255}}}) {
        eng::harness::Harness h;
        auto t = eng::RefPtr<MutableTexture>::adopt(new MutableTexture());
        auto* buffer = static_cast<std::uint16_t*>(std::calloc(2, 2));
        // The word goes into the second pixel, so the read also proves that x advances by one
        // 16-bit word.
        buffer[1] = w.word;
        ASSERT_TRUE(t->initWithData(buffer, w.format, 2, 1, eng::Size(2, 1)));
        EXPECT_EQ(t->pixelAt(Vec2(1, 0)), w.read);
        EXPECT_EQ(t->pixelAt(Vec2(0, 0)).r, 0);
    }
}

TEST(MutableTexture, PositionsTruncateAndStopAtTheContentSize) {
    eng::harness::Harness h;
    // Rows are the width in pixels apart; the content size only bounds positions.
    auto t = texture(PixelFormat::RGBA8888, 8, 6, eng::Size(5, 4));
    // The fractions are cut, not rounded: (2.9, 3.7) lands on pixel (2, 3).
    ASSERT_TRUE(t->setPixelAt(Vec2(2.9f, 3.7f), {9, 9, 9, 9}));
    EXPECT_EQ(t->pixelAt(Vec2(2, 3)), (Color4B{9, 9, 9, 9}));
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The upper bounds are exclusive. -0.1 would truncate to 0, so the sign has to be tested
    // before the cut, and NaN or infinity has no defined integer conversion.
    for (Vec2 off : {Vec2(5, 0), Vec2(0, 4), Vec2(-0.1f, 0), Vec2(0, -0.1f), Vec2(nan, 0), Vec2(0, inf), Vec2(-inf, 0)}) {
        EXPECT_FALSE(t->setPixelAt(off, {1, 1, 1, 1})) << off.x << "," << off.y;
        EXPECT_EQ(t->pixelAt(off), (Color4B{0, 0, 0, 0}));
    }
    EXPECT_TRUE(t->setPixelAt(Vec2(4.99f, 3.99f), {1, 1, 1, 1}));
}

TEST(MutableTexture, AContentSizeBeyondTheBufferNeverReachesPastIt) {
    eng::harness::Harness h;
    auto t = texture(PixelFormat::RGBA8888, 2, 2, eng::Size(10, 10));
    // Column 2 is inside the content size but outside the two-pixel row; unchecked, its index 0 *
    // 2 + 2 would hit pixel (0, 1) instead.
    EXPECT_FALSE(t->setPixelAt(Vec2(2, 0), {1, 1, 1, 1}));
    EXPECT_FALSE(t->setPixelAt(Vec2(0, 5), {1, 1, 1, 1}));
    EXPECT_TRUE(t->setPixelAt(Vec2(1, 1), {1, 1, 1, 1}));
}

TEST(MutableTexture, WithoutABufferItIsInert) {
    eng::harness::Harness h;
    auto never = eng::RefPtr<MutableTexture>::adopt(new MutableTexture());
    EXPECT_FALSE(never->hasBuffer());
    EXPECT_EQ(never->pixelAt(Vec2(0, 0)), (Color4B{0, 0, 0, 0}));
    EXPECT_FALSE(never->setPixelAt(Vec2(0, 0), {1, 1, 1, 1}));
    // There is nothing to compare here: the call just has to return without a buffer to upload.
    never->apply();

    // A failed set-up leaves the buffer with the caller.
    auto failed = eng::RefPtr<MutableTexture>::adopt(new MutableTexture());
    void* buffer = std::malloc(16);
    EXPECT_FALSE(failed->initWithData(buffer, PixelFormat::RGBA8888, 0, 2, eng::Size(0, 2)));
    EXPECT_FALSE(failed->hasBuffer());
    EXPECT_FALSE(failed->setPixelAt(Vec2(0, 0), {1, 1, 1, 1}));
    std::free(buffer);
}

// On the GPU: a sprite shows the upload, not the CPU copy, until apply.
class MutableTexturePixels : public ::testing::Test {
protected:
    void SetUp() override {
        eng::harness::Options options;
        options.renderer = "egl";
        h = std::make_unique<eng::harness::Harness>(options);
        // A skip in SetUp also keeps the test body from running.
        if (!eng::Renderer::getBackend()) GTEST_SKIP() << "no headless EGL";
    }
    Color4B shown(MutableTexture* t) {
        auto* target = eng::RenderTexture::create(4, 4);
        eng::Sprite* sprite = eng::Sprite::createWithTexture(t);
        // With the anchor at its corner the sprite starts at the target's origin and covers the
        // sampled pixel (1, 1). The target is cleared to transparent, so alpha 0 means the sprite
        // added nothing.
        sprite->setAnchorPoint(Vec2(0, 0));
        target->beginWithClear(0, 0, 0, 0);
        target->visitNode(sprite);
        target->end();
        // The packed value holds red in its top byte and alpha in its lowest.
        const std::uint32_t rgba = target->newImage(true)->pixelAt(1, 1);
        return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    }
    std::unique_ptr<eng::harness::Harness> h;
};

TEST_F(MutableTexturePixels, WritesShowOnlyAfterApply) {
    auto t = texture(PixelFormat::RGBA8888, 4, 4);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) t->setPixelAt(Vec2(x, y), {0, 0, 255, 255});
    // The upload still holds the zeroed buffer from set-up, although the CPU copy is already blue.
    EXPECT_EQ(shown(t.get()).a, 0);
    t->apply();
    EXPECT_EQ(shown(t.get()), (Color4B{0, 0, 255, 255}));
}

}  // namespace
