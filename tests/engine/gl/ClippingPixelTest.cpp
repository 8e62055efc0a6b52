// Clipping through the stencil: alpha threshold, inverted, no stencil, nested, on screen.
#include "GlPixelFixture.h"

#include "eng/ClippingNode.h"
#include "eng/Scene.h"
#include "eng/ScreenCapture.h"

namespace {

using test::near;
using test::pixel;
using test::Rgba;

// Draws a red sprite through a clipping node and compares single pixels of the result with the
// expected colours. The fixture builds a stencil that is opaque on the left and translucent on the
// right, plus a clip around it. Most tests pass these to drawInto, which renders them into a
// cleared target and reads the picture back. The parameterised cases vary the threshold, the
// inversion and whether there is a stencil at all; the last test runs a frame by hand and reads
// the screen instead.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kClear{0, 0, 0, 0};

class Clipping : public test::GlPixelTest {
protected:
    // 32 x 16 stencil: the left half opaque, the right half at alpha 200 (below 0.95).
    eng::Sprite* stencilSprite() {
        // Filling with 255 makes the whole sprite opaque white, so the loop only has to lower the
        // columns from 16 on.
        std::vector<std::uint8_t> pixels(32 * 16 * 4, 255);
        for (int y = 0; y < 16; ++y)
            for (int x = 16; x < 32; ++x) {
                std::uint8_t* p = &pixels[(y * 32 + x) * 4];
                // Colour equals alpha because the texture is marked premultiplied: this is white
                // at 200 / 255 = 0.78, between the thresholds 0.5 and 0.95 used below.
                p[0] = p[1] = p[2] = p[3] = 200;
            }
        auto* texture = new eng::Texture2D();
        texture->initWithData(pixels.data(), eng::PixelFormat::RGBA8888, 32, 16, eng::Size(32, 16));
        texture->setPremultipliedAlpha(true);
        // Hands the reference from new over to the pool, which the fixture drains in TearDown.
        texture->autorelease();
        eng::Sprite* s = eng::Sprite::createWithTexture(texture);
        s->setAnchorPoint(eng::Vec2(0, 0));
        return s;
    }
    eng::Sprite* redContent() {
        eng::Sprite* s = eng::Sprite::createWithTexture(test::solidTexture(32, 16, kRed));
        s->setAnchorPoint(eng::Vec2(0, 0));
        return s;
    }
    // The content is as large as the stencil and the target, so any red that is missing was cut by
    // the clip. A null stencil is passed on as it is, which the cases without a stencil depend on.
    eng::ClippingNode* clip(eng::Node* stencil, float threshold, bool inverted) {
        eng::ClippingNode* c = eng::ClippingNode::create(stencil);
        c->setAlphaThreshold(threshold);
        c->setInverted(inverted);
        c->addChild(redContent());
        return c;
    }
    // (left half, right half) of a 32 x 16 picture.
    std::pair<Rgba, Rgba> halves(eng::Image* image) { return {pixel(image, 8, 8), pixel(image, 24, 8)}; }
};

// left and right are the colours expected at (8, 8) and (24, 8), the middles of the two halves and
// well away from the edge at x = 16.
struct ClipCase {
    const char* name;
    bool withStencil;
    float threshold;
    bool inverted;
    Rgba left, right;
};

// gtest finds this by argument lookup and prints the case name on a failure instead of the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ClipCase& c) { return out << c.name; }

class ClippingCases : public Clipping, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippingCases, ContentShowsWhereTheStencilLetsItThrough) {
    const ClipCase& c = GetParam();
    eng::Image* image = drawInto(32, 16, {clip(c.withStencil ? stencilSprite() : nullptr, c.threshold, c.inverted)});
    const auto [left, right] = halves(image);
    EXPECT_TRUE(near(left, c.left)) << c.name << " left";
    EXPECT_TRUE(near(right, c.right)) << c.name << " right";
}

// The right half has alpha 0.78, so it fails 0.95 and passes 0.5. It would fail 1.0 too, yet red
// is expected there: a threshold of 1 has to mean no alpha test. Without a stencil nothing shows,
// or everything when inverted.
INSTANTIATE_TEST_SUITE_P(
    Stencil, ClippingCases,
    ::testing::Values(ClipCase{"threshold_0_95", true, 0.95f, false, kRed, kClear},
                      ClipCase{"threshold_0_95_inverted", true, 0.95f, true, kClear, kRed},
                      ClipCase{"no_alpha_test", true, 1.0f, false, kRed, kRed},
                      ClipCase{"low_threshold", true, 0.5f, false, kRed, kRed},
                      ClipCase{"no_stencil", false, 0.95f, false, kClear, kClear},
                      ClipCase{"no_stencil_inverted", false, 0.95f, true, kRed, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

// Expects the same result as having no stencil; a visible one would leave red on the left at this
// threshold.
TEST_F(Clipping, HiddenStencilDrawsNothingOfTheChildren) {
    eng::Sprite* stencil = stencilSprite();
    stencil->setVisible(false);
    const auto [left, right] = halves(drawInto(32, 16, {clip(stencil, 0.95f, false)}));
    EXPECT_TRUE(near(left, kClear));
    EXPECT_TRUE(near(right, kClear));
}

TEST_F(Clipping, StencilThatIsAlsoAVisibleChildDrawsInBothRoles) {
    // The stencil is the clipping node's sibling under one parent; the clip draws blue content.
    eng::Node* parent = eng::Node::create();
    eng::Sprite* stencil = stencilSprite();
    parent->addChild(stencil);
    eng::ClippingNode* c = eng::ClippingNode::create(stencil);
    c->setAlphaThreshold(0.95f);
    eng::Sprite* blue = eng::Sprite::createWithTexture(test::solidTexture(32, 16, {0, 0, 255, 255}));
    blue->setAnchorPoint(eng::Vec2(0, 0));
    c->addChild(blue);
    // Order 1 draws the clip after the stencil sprite, so the blue lands on top of the stencil's
    // own white left half.
    parent->addChild(c, 1);
    const auto [left, right] = halves(drawInto(32, 16, {parent}));
    EXPECT_TRUE(near(left, {0, 0, 255, 255}));     // clipped content over the stencil
    EXPECT_TRUE(near(right, {200, 200, 200, 200}));  // the stencil itself shows
}

TEST_F(Clipping, StencilFollowsTheClippingNodesTransform) {
    eng::ClippingNode* c = clip(stencilSprite(), 0.95f, false);
    eng::Node* holder = eng::Node::create();
    holder->addChild(c);
    // The content moves too and starts at x = 16. Had the stencil stayed behind, only its
    // translucent half would lie under the content and (24, 8) would be clear.
    c->setPosition(eng::Vec2(16, 0));  // the stencil's opaque half now covers x 16..31
    const auto [left, right] = halves(drawInto(32, 16, {holder}));
    EXPECT_TRUE(near(left, kClear));
    EXPECT_TRUE(near(right, kRed));
}

TEST_F(Clipping, NestedClipsIntersect) {
    // Outer: the opaque left half. Inner, inverted: everything but the left quarter.
    eng::ClippingNode* outer = eng::ClippingNode::create(stencilSprite());
    outer->setAlphaThreshold(0.95f);
    eng::Sprite* quarter = eng::Sprite::createWithTexture(test::solidTexture(8, 16, kRed));
    quarter->setAnchorPoint(eng::Vec2(0, 0));
    // The solid stencil covers x 0..7, so the inverted clip lets 8..31 through. The outer clip
    // keeps 0..15, which leaves red in 8..15 alone.
    eng::ClippingNode* inner = clip(quarter, 1, true);
    outer->addChild(inner);
    eng::Image* image = drawInto(32, 16, {outer});
    EXPECT_TRUE(near(pixel(image, 4, 8), kClear));   // cut by the inner clip
    EXPECT_TRUE(near(pixel(image, 12, 8), kRed));    // inside both
    EXPECT_TRUE(near(pixel(image, 24, 8), kClear));  // cut by the outer clip
    // Content drawn after the nested group is not clipped by it.
    EXPECT_TRUE(near(halves(drawInto(32, 16, {redContent()})).second, kRed));
}

TEST_F(Clipping, WorksOnTheScreenThroughTheDirector) {
    eng::Scene* scene = eng::Scene::create();
    eng::ClippingNode* c = clip(stencilSprite(), 0.95f, false);
    scene->addChild(c);
    eng::Renderer& r = renderer();
    r.beginFrame();
    scene->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    eng::Image* frame = eng::captureScreen();
    ASSERT_EQ(frame->getWidth(), 1024);
    ASSERT_EQ(frame->getHeight(), 768);
    // Design point (8, 8) is image row 767 - 8.
    EXPECT_TRUE(near(pixel(frame, 8, 767 - 8), kRed));
    // Outside the clip the screen shows its opaque black background, not the alpha 0 that drawInto
    // clears to.
    EXPECT_TRUE(near(pixel(frame, 24, 767 - 8), {0, 0, 0, 255}));
}

}  // namespace
