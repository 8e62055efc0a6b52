// The hue-shifted sprite: the rotation matrix about the grey axis, its upkeep as the opacity
// changes (fades included), and known colours turned by known angles, drawn headless.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../../engine/gl/GlPixelFixture.h"
#include "eng/ActionInterval.h"
#include "eng/GLProgramCache.h"
#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "shell/Globals.h"
#include "toolkit/SpriteWithHue.h"

using eng::harness::Harness;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Floats without clamping, since a turned colour can leave the range: half a turn of red has -1/3
// in its red channel.
struct Rgb {
    float r, g, b;
};

// Output channel j = sum over i of c_i * M[i][j], as the shader computes it.
Rgb turn(const float m[3][3], Rgb c) {
    const float in[3] = {c.r, c.g, c.b};
    float out[3] = {0, 0, 0};
    // The colour is a row vector, so column j feeds channel j. Red (1, 0, 0) therefore reads out
    // row 0 of the matrix.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) out[j] += in[i] * m[i][j];
    return {out[0], out[1], out[2]};
}

::testing::AssertionResult near(Rgb got, Rgb want, float tolerance = 1e-5f) {
    // Each channel has to lie within the tolerance by itself; errors are not summed.
    if (std::fabs(got.r - want.r) <= tolerance && std::fabs(got.g - want.g) <= tolerance &&
        std::fabs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

TEST(HueMatrix, RotationsAndProductsByRows) {
    float x[3][3], y[3][3], z[3][3];
    // The arguments are sine, then cosine. 0.6 and 0.8 fit together because 0.36 + 0.64 = 1, which
    // gives a real rotation with short expected entries.
    xRotateMat(x, 0.6f, 0.8f);
    yRotateMat(y, 0.6f, 0.8f);
    zRotateMat(z, 0.6f, 0.8f);
    // With row vectors the positive sine stands above the diagonal for x and z, and below it for
    // y. A swapped sign would turn hues the other way.
    const float wantX[3][3] = {{1, 0, 0}, {0, 0.8f, 0.6f}, {0, -0.6f, 0.8f}};
    const float wantY[3][3] = {{0.8f, 0, -0.6f}, {0, 1, 0}, {0.6f, 0, 0.8f}};
    const float wantZ[3][3] = {{0.8f, 0.6f, 0}, {-0.6f, 0.8f, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(x[i][j], wantX[i][j]);
            EXPECT_FLOAT_EQ(y[i][j], wantY[i][j]);
            EXPECT_FLOAT_EQ(z[i][j], wantZ[i][j]);
        }
    // c = b times a, also into b itself.
    const float a[3][3] = {{1, 2, 0}, {0, 1, 0}, {0, 0, 1}};
    float b[3][3] = {{1, 0, 0}, {3, 1, 0}, {0, 0, 2}};
    float c[3][3];
    // Row 1 is 3 * (1, 2, 0) + 1 * (0, 1, 0) = (3, 7, 0). The product in the other order would
    // start with the row (7, 2, 0), so the expected values also fix the order of the operands.
    matrixMult(a, b, c);
    const float want[3][3] = {{1, 2, 0}, {3, 7, 0}, {0, 0, 2}};
    // Here the output is an operand too. A product written straight into it would overwrite
    // entries of b that later sums still need.
    matrixMult(a, b, b);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(c[i][j], want[i][j]) << i << j;
            EXPECT_FLOAT_EQ(b[i][j], want[i][j]) << i << j;
        }
    float m[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // Scaling covers the whole matrix; the two opposite corners are checked, 1 * 0.5 and 9 * 0.5.
    premultiplyAlpha(m, 0.5f);
    EXPECT_FLOAT_EQ(m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(m[2][2], 4.5f);
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct TurnCase {
    const char* name;
    float hue;
    Rgb in, out;
};

class HueTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(HueTurns, KnownColoursByKnownAngles) {
    const TurnCase& c = GetParam();
    float m[3][3];
    hueMatrix(m, c.hue);
    EXPECT_TRUE(near(turn(m, c.in), c.out)) << c.name;
}

// A third of a turn about the grey axis passes red to green, green to blue and blue to red. Half a
// turn maps a colour to twice its mean minus itself: red has the mean 1/3, so its channels become
// 2/3 - 1 = -1/3, 2/3 and 2/3. Grey lies on the axis, so no angle moves it.
INSTANTIATE_TEST_SUITE_P(
    Angles, HueTurns,
    ::testing::Values(TurnCase{"zero_keeps_red", 0, {1, 0, 0}, {1, 0, 0}},
                      TurnCase{"zero_keeps_a_mix", 0, {0.8f, 0.4f, 0.2f}, {0.8f, 0.4f, 0.2f}},
                      TurnCase{"third_red_to_green", 2 * kPi / 3, {1, 0, 0}, {0, 1, 0}},
                      TurnCase{"third_green_to_blue", 2 * kPi / 3, {0, 1, 0}, {0, 0, 1}},
                      TurnCase{"third_blue_to_red", 2 * kPi / 3, {0, 0, 1}, {1, 0, 0}},
                      TurnCase{"half_red", kPi, {1, 0, 0}, {-1.0f / 3, 2.0f / 3, 2.0f / 3}},
                      TurnCase{"grey_stays", 1.234f, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HueMatrix, MoreThanAFullTurnWrapsAround) {
    float over[3][3], wrapped[3][3];
    hueMatrix(over, 6.8f);
    // 6.8 is more than 2 pi, about 6.283, and leaves about 0.517.
    hueMatrix(wrapped, 6.8f - 2 * kPi);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(over[i][j], wrapped[i][j], 1e-5f);
}

// Without GL: the program is shared through the cache, the matrix follows hue and opacity.
class HueSprite : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        eng::Scene* scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
        h.step();
    }
    // The expected matrix is the pure hue matrix times the opacity factor, so the sprite must hold
    // it already premultiplied. hueMatrix itself is checked by the tests above.
    static void expectMatrix(const SpriteWithHue* s, float hue, float opacityFactor) {
        float want[3][3];
        hueMatrix(want, hue);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(s->getColorMatrix()[i][j], want[i][j] * opacityFactor, 1e-6f) << i << j;
    }
    Harness h;
    eng::Layer* layer = nullptr;
};

TEST_F(HueSprite, SpritesShareTheCachedProgramEachWithItsOwnState) {
    SpriteWithHue* a = SpriteWithHue::create("Common_ArrowIndication.png");
    SpriteWithHue* b = SpriteWithHue::create("Common_Indication_Hand.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    eng::GLProgram* cached = eng::GLProgramCache::getInstance()->getGLProgram("hue_program");
    ASSERT_NE(cached, nullptr);
    ASSERT_NE(a->getGLProgramState(), nullptr);
    ASSERT_NE(b->getGLProgramState(), nullptr);
    EXPECT_EQ(a->getGLProgramState()->getGLProgram(), cached);
    EXPECT_EQ(b->getGLProgramState()->getGLProgram(), cached);
    // The matrix differs from sprite to sprite, so the program may be shared but its state may
    // not: with one state, the hue set last would colour both.
    EXPECT_NE(a->getGLProgramState(), b->getGLProgramState());
    EXPECT_FLOAT_EQ(a->getHue(), 0);
    expectMatrix(a, 0, 1);
    // A width above zero shows that the image was really loaded.
    EXPECT_GT(a->getContentSize().width, 0);
}

TEST_F(HueSprite, MatrixFollowsHueAndOpacity) {
    SpriteWithHue* s = SpriteWithHue::create("Common_ArrowIndication.png");
    ASSERT_NE(s, nullptr);
    s->setHue(2.0f);
    expectMatrix(s, 2.0f, 1);
    // Each setter has to keep what the other one set: the opacity change keeps hue 2.0, and the
    // later hue change keeps the factor 128 / 255, about 0.502.
    s->setOpacity(128);
    expectMatrix(s, 2.0f, 128 / 255.0f);
    s->setHue(0.5f);
    expectMatrix(s, 0.5f, 128 / 255.0f);
    // The tint changes nothing of it.
    s->setColor({10, 20, 30});
    expectMatrix(s, 0.5f, 128 / 255.0f);
}

TEST_F(HueSprite, AFadeDarkensTheMatrixFrameByFrame) {
    SpriteWithHue* s = SpriteWithHue::create("Common_ArrowIndication.png");
    ASSERT_NE(s, nullptr);
    layer->addChild(s);
    s->setHue(1.0f);
    s->runAction(eng::FadeOut::create(1.0f));
    // The loop runs past the end of the one-second fade, as the zero opacity after it shows.
    for (int frame = 0; frame < 70; ++frame) {
        h.step();
        // Opacity and matrix are read after the same step, so an update that came one frame late
        // would fail here.
        expectMatrix(s, 1.0f, s->getDisplayedOpacity() / 255.0f);
    }
    EXPECT_EQ(s->getOpacity(), 0);
    expectMatrix(s, 1.0f, 0);
    s->runAction(eng::FadeIn::create(0.5f));
    // 0.3 of 0.5 seconds stops partway through the fade, where the factor is neither 0 nor 1. The
    // next advance passes its end.
    h.advance(0.3);
    EXPECT_GT(s->getOpacity(), 0);
    EXPECT_LT(s->getOpacity(), 255);
    expectMatrix(s, 1.0f, s->getOpacity() / 255.0f);
    h.advance(0.5);
    expectMatrix(s, 1.0f, 1);
}

// Drawn headless through the shader.
class HuePixels : public test::GlPixelTest {
protected:
    // The colour is given with straight alpha. The anchor in the corner makes the 16 by 16 square
    // cover the whole target, so the pixel read at (8, 8) lies well inside it.
    SpriteWithHue* square(test::Rgba straight) {
        auto* s = new SpriteWithHue();
        EXPECT_TRUE(s->initWithTexture(test::solidTexture(16, 16, straight)));
        s->autorelease();
        s->setAnchorPoint(eng::Vec2(0, 0));
        return s;
    }
    test::Rgba drawn(SpriteWithHue* s) { return test::pixel(drawInto(16, 16, {s}), 8, 8); }
};

// The input has straight alpha but the output is premultiplied: white at opacity 128 is expected
// as 128 in all four channels.
struct PixelCase {
    const char* name;
    test::Rgba in;
    float hue;
    std::uint8_t opacity;
    test::Rgba out;
};

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class HuePixelTurns : public HuePixels, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(HuePixelTurns, DrawsTheTurnedColour) {
    const PixelCase& c = GetParam();
    SpriteWithHue* s = square(c.in);
    s->setHue(c.hue);
    s->setOpacity(c.opacity);
    EXPECT_TRUE(test::near(drawn(s), c.out)) << c.name;
}

// 2.094 is just under a third of a turn, 2.0944, so the results are exact only to within rounding.
// In the half turn -1/3 is cut to 0 and 2/3 * 255 gives 170. At opacity 128 a full channel becomes
// 255 * 128 / 255 = 128.
INSTANTIATE_TEST_SUITE_P(
    Colours, HuePixelTurns,
    ::testing::Values(PixelCase{"unchanged_at_zero", {200, 100, 50, 255}, 0, 255, {200, 100, 50, 255}},
                      PixelCase{"red_to_green", {255, 0, 0, 255}, 2.094f, 255, {0, 255, 0, 255}},
                      PixelCase{"green_to_blue", {0, 255, 0, 255}, 2.094f, 255, {0, 0, 255, 255}},
                      PixelCase{"blue_to_red", {0, 0, 255, 255}, 2.094f, 255, {255, 0, 0, 255}},
                      // (-1/3, 2/3, 2/3), clamped.
                      PixelCase{"red_half_turn", {255, 0, 0, 255}, kPi, 255, {0, 170, 170, 255}},
                      PixelCase{"grey_stays_grey", {128, 128, 128, 255}, 4.0f, 255, {128, 128, 128, 255}},
                      PixelCase{"white_at_half_opacity", {255, 255, 255, 255}, 0, 128, {128, 128, 128, 128}},
                      PixelCase{"turned_at_half_opacity", {255, 0, 0, 255}, 2.094f, 128, {0, 128, 0, 128}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HuePixels, SliderMaximumDrawsLikeItsWrappedAngle) {
    SpriteWithHue* over = square({220, 60, 30, 255});
    over->setHue(6.8f);
    SpriteWithHue* wrapped = square({220, 60, 30, 255});
    wrapped->setHue(6.8f - 2 * kPi);
    const test::Rgba a = drawn(over);
    EXPECT_TRUE(test::near(a, drawn(wrapped)));
    // And it is a real turn, not the identity.
    EXPECT_FALSE(test::near(a, {220, 60, 30, 255}, 10));
}

TEST_F(HuePixels, ANewImageKeepsTheHue) {
    SpriteWithHue* s = square({255, 0, 0, 255});
    s->setHue(2.094f);
    eng::GLProgramState* state = s->getGLProgramState();
    // The new image is green, which the kept hue turns to blue. Blue in the result thus proves
    // both the new texture and the old hue; the first image would have given green.
    s->setTexture(test::solidTexture(16, 16, {0, 255, 0, 255}));
    EXPECT_EQ(s->getGLProgramState(), state);
    EXPECT_FLOAT_EQ(s->getHue(), 2.094f);
    EXPECT_TRUE(test::near(drawn(s), {0, 0, 255, 255}));
}

TEST_F(HuePixels, TheTintIsNotUsed) {
    SpriteWithHue* s = square({255, 255, 255, 255});
    // A black tint would turn the square black if the shader multiplied by it.
    s->setColor({0, 0, 0});
    EXPECT_TRUE(test::near(drawn(s), {255, 255, 255, 255}));
}

TEST_F(HuePixels, AFadeDarkensColourAndAlphaTogether) {
    SpriteWithHue* s = square({0, 255, 0, 255});
    s->setHue(2.094f);
    s->setOpacity(64);
    EXPECT_TRUE(test::near(drawn(s), {0, 0, 64, 64}));
    s->setOpacity(0);
    EXPECT_TRUE(test::near(drawn(s), {0, 0, 0, 0}));
    // Full colour must return after zero. This needs a matrix built again from the hue, because
    // scaling the all-zero one could never bring it back.
    s->setOpacity(255);
    EXPECT_TRUE(test::near(drawn(s), {0, 0, 255, 255}));
}

}  // namespace
