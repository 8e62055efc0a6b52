// The spa's render textures on pixels, with headless GL: what each pick bakes into the mask and
// dark-circle textures, and what the eraser's stamps take away. Without GL the pictures read
// back transparent, so these tests skip.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "SpaPlay.h"
#include "eng/Image.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"

namespace spatest {
namespace {

// Channels run from 0 to 255. They are plain ints, so `near` can take signed differences and a
// test can write a computed product straight into the braces.
struct Rgba {
    int r, g, b, a;
};

// The texel under window point (x, y) of an upright read-back.
Rgba texel(eng::RenderTexture* texture, Vec2 at) {
    eng::Image* image = texture->newImage(true);
    // Image rows count from the top and window y from the bottom, so the row is flipped: in a
    // texture 768 high, y = 500 reads row 267. Fractions of the point are cut off.
    const std::uint32_t p = image->pixelAt(static_cast<int>(at.x), image->getHeight() - 1 - static_cast<int>(at.y));
    // Red sits in the top byte and alpha in the lowest: 0x8a7050ff unpacks to 138, 112, 80, 255.
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

class SpaPixelTest : public ::testing::Test, public SpaMoves<SpaPixelTest> {
    friend class SpaMoves<SpaPixelTest>;

protected:
    // Static, because `h` is initialised with its result while the fixture is still being
    // constructed; choosing the renderer in SetUp would come too late.
    static eng::harness::Options withGl() {
        eng::harness::Options options;
        options.renderer = "egl";
        return options;
    }
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no body meets the null
        // `level`.
        if (!eng::Renderer::getBackend()) GTEST_SKIP() << "no headless EGL";
        levelentry::launchGlobals();
        h.runScene(Spa_View::createScene());
        h.step();
        level = h.find<Spa_View>();
        ASSERT_NE(level, nullptr);
        drive = std::make_unique<leveldriver::LevelDriver>(h, level);
        ASSERT_TRUE(closeStoryOverlay(level->getChildByTag(kStoryOverlayTag)));
        h.step();
    }

    // Declared before `drive`, which is built on it: members are destroyed in reverse order, so
    // the driver goes before the harness.
    eng::harness::Harness h{withGl()};
    Spa_View* level = nullptr;
    std::unique_ptr<leveldriver::LevelDriver> drive;
};

::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3) {
    // The bound is inclusive and holds per channel, alpha too: a difference of 3 passes, 4 fails.
    // A tint product cut from 180.4 to 180 therefore still matches.
    const bool ok = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << "), want (" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ")";
}

// The stand-in pictures' colours.
constexpr Rgba kDirt{0x8a, 0x70, 0x50, 255};
// Seen where tool 1 has rubbed; `kWash2` is the same for tool 2.
constexpr Rgba kWash1{0x81, 0xdc, 0xea, 255};
constexpr Rgba kWash2{0xea, 0x81, 0xea, 255};
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kLeftCircle{0x8d, 0xea, 0x81, 255};
constexpr Rgba kRightCircle{0x81, 0xea, 0xcf, 255};

// Window points over the face (and the dirt).
constexpr Vec2 kS{600, 500};
// The three points lie at least 134 apart, so a stamp on one leaves the other two as they were.
constexpr Vec2 kT{531, 300};
constexpr Vec2 kU{480, 560};

TEST_F(SpaPixelTest, AFirstMaskBakesTheFaceAndDirtAndAStampWipesItAtTheToolsOffset) {
    // One hand mask and one mask brush. The page change that ends the first round empties the
    // texture, so tool 11's bake is a first one too.
    for (int number : {1, 11}) {
        pick(number);
        eng::RenderTexture* mask = level->maskTextureNode();
        EXPECT_TRUE(near(texel(mask, kS), kDirt)) << number;
        EXPECT_TRUE(near(texel(mask, {100, 700}), kClear)) << "outside the face";
        stampAt(kS, offsetOf(number));
        EXPECT_TRUE(near(texel(mask, kS), kClear)) << number;
        EXPECT_TRUE(near(texel(mask, kS + Vec2(0, 25)), kDirt)) << "beyond the dot's reach";
        drive->release();
        drive->tap(at(level->nextButton()));
        h.advance(0.5);
        EXPECT_TRUE(near(texel(mask, kT), kClear)) << "a page change clears it";
    }
}

TEST_F(SpaPixelTest, AShowerBeforeAnyMaskLeavesTheTextureEmptyAndTheWaterShows) {
    pick(spa::kFirstShower);
    // With no mask laid there is nothing to bake: the texel stays clear although the shower counts
    // as baked.
    EXPECT_TRUE(near(texel(level->maskTextureNode(), kS), kClear));
    EXPECT_TRUE(level->waterNode()->isVisible());
    EXPECT_TRUE(level->showerBaked());
}

// Each pick bakes what is seen: the wash shown under the unrubbed rest; after a shower, the
// face and dirt where the shower rubbed.
TEST_F(SpaPixelTest, ReBakesKeepWhatIsSeenAndAfterAShowerStartFromTheDirt) {
    // Taken once and read after every later pick, so the bakes have to draw into this same texture
    // and not replace it.
    eng::RenderTexture* mask = level->maskTextureNode();
    pick(1);
    stampAt(kS, {0, 0});
    drive->release();
    pick(2);
    EXPECT_TRUE(level->maskFilled());
    EXPECT_TRUE(near(texel(mask, kS), kWash1));
    EXPECT_TRUE(near(texel(mask, kT), kDirt));
    stampAt(kU, {0, 0});
    drive->release();
    pick(spa::kFirstShower);
    // Both washes are now in one texture: tool 2's at `kU`, and tool 1's at `kS`, carried over
    // from the bake before.
    EXPECT_TRUE(near(texel(mask, kU), kWash2));
    EXPECT_TRUE(near(texel(mask, kS), kWash1));
    EXPECT_TRUE(level->waterNode()->isVisible());
    EXPECT_FALSE(level->maskLayerNode()->isVisible());
    stampAt(kU, offsetOf(spa::kFirstShower));
    EXPECT_TRUE(near(texel(mask, kU), kClear));
    drive->release();
    pick(3);
    EXPECT_FALSE(level->showerBaked());
    // The shower cleared `kU`, so this bake finds neither wash there and starts again from the
    // dirt. `kS` was not showered and keeps tool 1's wash.
    EXPECT_TRUE(near(texel(mask, kU), kDirt)) << "not the wet face";
    EXPECT_TRUE(near(texel(mask, kS), kWash1));
    EXPECT_FALSE(level->waterNode()->isVisible());
    EXPECT_TRUE(level->maskLayerNode()->isVisible());
}

TEST_F(SpaPixelTest, ABrushReBakeShowsTheLastTintWhereItWasRubbed) {
    pick(11);
    stampAt(kS, offsetOf(11));
    drive->release();
    // Channel times tint over 255 gives the texel wanted below: 230 * 200 / 255 = 180, 230 * 80 /
    // 255 = 72 and 230.
    pick(12);
    // "Spa_wash-10.png" (e6e6e6) tinted (200, 80, 255).
    EXPECT_TRUE(near(texel(level->maskTextureNode(), kS), {0xe6 * 200 / 255, 0xe6 * 80 / 255, 0xe6, 255}));
    EXPECT_TRUE(near(texel(level->maskTextureNode(), kT), kDirt));
    // This is already tool 12's colour, while the texel at `kS` holds the tint before it. The pick
    // must therefore bake before it recolours the node.
    EXPECT_EQ(level->brushMaskNode()->getColor(), (eng::Color3B{220, 92, 146}));
}

TEST_F(SpaPixelTest, TheDarkCirclesAreBakedOnceAndClearedByTheCompletion) {
    pick(spa::kDarkCircleTool);
    eng::RenderTexture* circles = level->darkCircleTextureNode();
    EXPECT_TRUE(near(texel(circles, {451, 440}), kLeftCircle));
    EXPECT_TRUE(near(texel(circles, {612, 440}), kRightCircle));
    stampAt({451, 440}, offsetOf(spa::kDarkCircleTool));
    EXPECT_TRUE(near(texel(circles, {451, 440}), kClear)) << "an eraser of 1.0 still covers the centre";
    stampAll(spa::kEyeDots, spa::kDarkCircleTool);
    ASSERT_TRUE(level->stepDone(spa::kDarkCircleStep));
    // The right circle is read after the last dot: the completion empties the whole texture, not
    // just the stamped places.
    EXPECT_TRUE(near(texel(circles, {612, 440}), kClear));
    drive->release();
    // Picked again, the hidden circles add nothing.
    pick(spa::kDarkCircleTool);
    EXPECT_TRUE(near(texel(circles, {612, 440}), kClear));
}

TEST_F(SpaPixelTest, ACompletedShowerClearsTheMaskTexture) {
    pick(1);
    drive->release();
    pick(spa::kFirstShower);
    // Makes sure there is dirt left to clear at `kT`; otherwise the clear texel at the end would
    // prove nothing.
    ASSERT_TRUE(near(texel(level->maskTextureNode(), kT), kDirt));
    stampAll(spa::kDrops, spa::kFirstShower);
    ASSERT_TRUE(level->stepDone(spa::kShowerStep));
    EXPECT_TRUE(near(texel(level->maskTextureNode(), kT), kClear));
}

}  // namespace
}  // namespace spatest
