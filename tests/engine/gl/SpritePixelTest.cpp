// Sprite colour, opacity and blend functions, drawn headless and read back.
#include "GlPixelFixture.h"

#include "eng/BlendFunc.h"

namespace {

using eng::BlendFunc;
using test::near;
using test::pixel;
using test::Rgba;

class SpritePixels : public test::GlPixelTest {
protected:
    // A 16 x 16 sprite of one colour with its lower-left corner at the origin.
    eng::Sprite* square(Rgba straight) {
        eng::Sprite* s = eng::Sprite::createWithTexture(test::solidTexture(16, 16, straight));
        s->setAnchorPoint(eng::Vec2(0, 0));
        return s;
    }
};

TEST_F(SpritePixels, OpaqueSpriteShowsItsColours) {
    eng::Image* image = drawInto(16, 16, {square({200, 100, 50, 255})});
    EXPECT_TRUE(near(pixel(image, 8, 8), {200, 100, 50, 255}));
}

TEST_F(SpritePixels, TintMultipliesTheTexture) {
    eng::Sprite* s = square({200, 100, 50, 255});
    s->setColor({255, 128, 0});
    eng::Image* image = drawInto(16, 16, {s});
    EXPECT_TRUE(near(pixel(image, 8, 8), {200, 50, 0, 255}));
}

TEST_F(SpritePixels, OpacityScalesColourAndAlphaTogether) {
    eng::Sprite* s = square({200, 100, 50, 255});
    s->setOpacity(128);
    // Over transparent black: premultiplied result.
    eng::Image* image = drawInto(16, 16, {s});
    EXPECT_TRUE(near(pixel(image, 8, 8), {100, 50, 25, 128}));
    // Over opaque white: mixed half and half.
    eng::Sprite* t = square({200, 100, 50, 255});
    t->setOpacity(128);
    eng::Image* overWhite = drawInto(16, 16, {t}, {1, 1, 1, 1});
    EXPECT_TRUE(near(pixel(overWhite, 8, 8), {228, 177, 152, 255}));
}

TEST_F(SpritePixels, SpriteCoversItsBoxOnly) {
    eng::Sprite* s = square({255, 0, 0, 255});
    s->setPosition(eng::Vec2(8, 8));
    eng::Image* image = drawInto(32, 32, {s});
    // Row 0 is the top: the sprite fills x 8..23, y 8..23 counted from the bottom.
    EXPECT_TRUE(near(pixel(image, 12, 31 - 12), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(image, 4, 31 - 12), {0, 0, 0, 0}));
    EXPECT_TRUE(near(pixel(image, 12, 31 - 28), {0, 0, 0, 0}));
}

struct BlendCase {
    const char* name;
    BlendFunc blend;
    Rgba source;      // straight
    std::uint8_t opacity;
    eng::Color4F target;
    Rgba expected;
};

std::ostream& operator<<(std::ostream& out, const BlendCase& c) { return out << c.name; }

class BlendFunctions : public SpritePixels, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendFunctions, ResultMatchesTheBlendEquation) {
    const BlendCase& c = GetParam();
    eng::Sprite* s = square(c.source);
    s->setOpacity(c.opacity);
    s->setBlendFunc(c.blend);
    eng::Image* image = drawInto(16, 16, {s}, c.target);
    EXPECT_TRUE(near(pixel(image, 8, 8), c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, BlendFunctions,
    ::testing::Values(
        // (ONE, ONE_MINUS_SRC_ALPHA): premultiplied source over the target.
        BlendCase{"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, {255, 0, 0, 128}, 255, {0, 0, 1, 1}, {128, 0, 127, 255}},
        // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) on a premultiplied texture darkens it twice.
        BlendCase{"straight alpha", BlendFunc::ALPHA_NON_PREMULTIPLIED, {255, 0, 0, 128}, 255, {0, 0, 1, 1}, {64, 0, 127, 191}},
        // The eraser (ZERO, ONE_MINUS_SRC_ALPHA): an opaque dot clears the target ...
        BlendCase{"eraser opaque", {eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA}, {255, 255, 255, 255}, 255, {0.2f, 0.4f, 0.6f, 1}, {0, 0, 0, 0}},
        // ... a half-transparent one halves colour and alpha, and its colour adds nothing.
        BlendCase{"eraser half", {eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA}, {255, 0, 0, 128}, 255, {0.2f, 0.4f, 0.6f, 1}, {26, 51, 76, 127}},
        // An eraser at opacity 0 leaves the target as it was.
        BlendCase{"eraser invisible", {eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA}, {255, 255, 255, 255}, 0, {0.2f, 0.4f, 0.6f, 1}, {51, 102, 153, 255}},
        // Additive (SRC_ALPHA, ONE), used by particles.
        BlendCase{"additive", BlendFunc::ADDITIVE, {0, 255, 0, 255}, 255, {0.5f, 0, 0, 1}, {128, 255, 0, 255}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ') ch = '_';
        return name;
    });

}  // namespace
