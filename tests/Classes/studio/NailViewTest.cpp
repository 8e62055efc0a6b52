// The nail studio played headless: taps at the places a player sees its parts, strokes over a
// zoomed nail, and what the hand shows and the level plays. Painting needs pixels, so these
// tests run the "egl" renderer (without GL a read-back is transparent and nothing paints).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/LevelDriver.h"
#include "../support/LevelHarness.h"
#include "eng/ClippingNode.h"
#include "eng/FileUtils.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/LevelProtocol.h"
#include "shell/Story_view.h"
#include "studio/Clipping_finger.h"
#include "studio/NailView.h"
#include "studio/SpriteFloodFill1.h"
#include "toolkit/ParticleSetup.h"

namespace {

using eng::Color4B;
using eng::Vec2;
using levelentry::Harness;

// The tests launch the nail scene, tap fixed window points through a LevelDriver and move the
// harness clock past the locks that drop taps. They then read the result from the view's nodes,
// the painters' pixels and the harness's record of sounds and transitions. Painting needs an
// order: close the story, zoom onto a finger, wait out the zoom's lock, choose a colour, then
// stroke. The clip array and the Nail_isToolUsed flags sit outside the fixture and are shared with
// the view. NailTest runs without a renderer and checks logic; NailPixels swaps in the drawing one
// for tests that compare pixels.
constexpr Vec2 kHome{60, 705};
constexpr Vec2 kCamera{200, 705};
constexpr Vec2 kApplyAll{670, 705};
// The same point as kHome: zooming in hides the home button and shows the done button in its
// place, so what a tap here does depends on the zoom.
constexpr Vec2 kDone{60, 705};
constexpr Vec2 kUpArrow{812, 708};
constexpr Vec2 kDownArrow{810, 56};
// Entry 0 is a filler, so finger numbers 1 to 5 index the table directly.
constexpr Vec2 kTapHint[6] = {{}, {344, 679}, {528, 676}, {630, 630}, {690, 515}, {610, 245}};
// Buttons count from 1: button 1 lies at y 652 and button 5 at y 100.
constexpr Vec2 categoryButton(int b) { return {959, 790 - 138.0f * b}; }
// Slots count from 0 on the page now showing, not by item number: on the second page slot 1 is
// item 5.
constexpr Vec2 itemSlot(int s) { return {820, 600 - 145.0f * s}; }
// Half of the painter's 340 x 324 canvas.
constexpr Vec2 kCanvasMiddle{170, 162};

// A missing sprite or texture gives an empty name, so a comparison fails instead of crashing.
std::string imageOf(const eng::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getSourceName() : std::string();
}
// The view hides some nodes by a zero scale and others by the visible flag, so both have to be
// tested.
bool shown(const eng::Node* node) { return node->isVisible() && node->getScaleX() != 0 && node->getScaleY() != 0; }
bool rgbEqual(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class NailTest : public ::testing::Test {
protected:
    // SetUp calls this after construction, so a derived fixture's override takes effect.
    virtual const char* renderer() const { return "none"; }
    void SetUp() override {
        levelentry::launchGlobals();
        eng::harness::Options options;
        options.renderer = renderer();
        h = std::make_unique<Harness>(options);
        // The skip returns before nail and drive are set, which is why TearDown can't assume
        // either.
        if (std::string(renderer()) == "egl" && !eng::Renderer::getBackend()) GTEST_SKIP() << "no headless EGL";
        h->runScene(NailView::createScene());
        h->step();
        nail = h->find<NailView>();
        ASSERT_NE(nail, nullptr);
        drive = std::make_unique<leveldriver::LevelDriver>(*h, nail);
    }
    void TearDown() override {
        if (h) {
            // GoogleTest evaluates the streamed text just when the check fails, so front() isn't
            // reached on an empty list.
            EXPECT_TRUE(eng::missingResources().empty()) << eng::missingResources().front();
        }
        // The driver was built on the harness, so it goes first.
        drive.reset();
        h.reset();
    }
    void closeStory() {
        // A failed ASSERT in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(closeStoryOverlay(nail->getChildByTag(kStoryOverlayTag)));
        h->step();
    }
    // Past the opening voice lock, with the story closed.
    void startPlaying() {
        closeStory();
        h->advanceTo(4.6);
    }
    // The default wait outlasts both the 1.0 s zoom lock and the 1.2 s category lock, so the next
    // tap is not dropped.
    void tapAndSettle(Vec2 at, double seconds = 1.6) {
        drive->tap(at);
        h->advance(seconds);
    }
    void zoomOnto(int finger) { tapAndSettle(kTapHint[finger]); }
    // The story closed, the hand zoomed onto the finger and a colour chosen: it paints now
    // (the next tap waits for the colour's 1 s lock).
    void paintOn(int finger, int colourSlot) {
        closeStory();
        drive->tap(kTapHint[finger]);
        // Just past the zoom's 1.0 s lock; a colour tapped earlier would be dropped and the
        // painter would stay off.
        h->advance(1.05);
        drive->tap(itemSlot(colourSlot));
    }
    SpriteFloodFill1* painter(int finger) const { return clip[finger]->painter; }
    // A canvas point of a painter in the layer's (the window's) space.
    Vec2 onScreen(int finger, Vec2 canvas) const {
        // The zoomed hand is scaled and rotated, so a canvas point has to go through world space
        // to find where the finger would touch.
        return nail->convertToNodeSpace(painter(finger)->convertToWorldSpace(canvas));
    }
    // A stroke on a painter's canvas, one move per frame, then a lift.
    void paintStroke(int finger, std::vector<Vec2> canvasPoints) {
        // The first point just puts the finger down; paint comes with the moves that follow, so a
        // list of one point paints nothing.
        drive->pick(onScreen(finger, canvasPoints.front()));
        for (std::size_t i = 1; i < canvasPoints.size(); ++i) drive->moveTo(onScreen(finger, canvasPoints[i]));
        drive->release();
    }
    // Counts pixels of the display texture's CPU copy with any alpha. The mask in displayPixels is
    // opaque from the start and would not tell painted from unpainted.
    int paintedPixels(int finger) const {
        const SpriteFloodFill1& p = *painter(finger);
        int n = 0;
        for (int x = 0; x < p.canvasWidth; ++x)
            for (int y = 0; y < p.canvasHeight; ++y)
                if (p.displayTexture->pixelAt(Vec2(x, y)).a != 0) ++n;
        return n;
    }
    std::vector<std::string> played(std::size_t mark) const { return levelentry::effectsSince(*h, mark); }

    std::unique_ptr<Harness> h;
    NailView* nail = nullptr;
    std::unique_ptr<leveldriver::LevelDriver> drive;
};

// The painter's tests draw: read-backs need GL.
class NailPixels : public NailTest {
    const char* renderer() const override { return "egl"; }
};

// --- set-up ------------------------------------------------------------------------------

TEST_F(NailTest, StartsZoomedOutWithTheShapesOnShowAndEveryNailPlain) {
    EXPECT_EQ(nail->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(nail->handLayer->getScale(), 0.43f);
    // Four items fit a page and the shapes are the opening category, so shapes 0 to 3 are the
    // thumbnails on show.
    for (int c = 0; c < nailview::kCategoryCount; ++c)
        for (int k = 0; k < nailview::kCategories[c].items; ++k)
            EXPECT_EQ(shown(nail->thumbnails[c][k]), c == nailview::kShape && k < 4) << c << " " << k;
    EXPECT_FALSE(nail->bracelet->isVisible());
    for (int r = 1; r <= 5; ++r) EXPECT_FALSE(nail->rings[r]->isVisible());
    EXPECT_FALSE(nail->applyAllButton->isVisible());
    EXPECT_FALSE(nail->doneButton->isVisible());
    EXPECT_TRUE(shown(nail->cameraButton));
    EXPECT_TRUE(shown(nail->homeButton));
    for (int m = 1; m <= 5; ++m) {
        EXPECT_TRUE(shown(nail->tapHints[m]));
        ASSERT_NE(clip[m], nullptr);
        EXPECT_EQ(clip[m]->getParent(), nail->handLayer);
        EXPECT_EQ(imageOf(clip[m]->nailOutline), "Shap_Nail_0.png");
        EXPECT_EQ(clip[m]->nailOutline->getPosition(), Vec2(512, 384));
        EXPECT_FALSE(clip[m]->nailPattern->isVisible());
        EXPECT_EQ(clip[m]->nailPattern->getParent(), clip[m]->nailClip);
        EXPECT_EQ(clip[m]->nailClip->getStencil(), clip[m]->nailOutline);
        EXPECT_FLOAT_EQ(clip[m]->nailClip->getAlphaThreshold(), 0.95f);
        EXPECT_EQ(painter(m)->getParent(), clip[m]->nailClip);
        // The painter's origin is its canvas corner. Adding half the canvas, (170, 162), gives
        // (512, 384), the outline's position, so the canvas is centred under the outline.
        EXPECT_EQ(painter(m)->getPosition(), Vec2(342, 222));
        EXPECT_FALSE(painter(m)->isPainting);
        // kFingers counts from 0 while clip counts from 1, hence m - 1.
        EXPECT_EQ(clip[m]->getScaleX(), 1.0f * nailview::kFingers[m - 1].scale.x);
    }
    // Each finger sends its name after the level's own.
    EXPECT_EQ(h->analyticsScreens(), (std::vector<std::string>{"Ombrevale : NailView", "Quillmere : Story_view",
                                                                "Ombrevale : Clipping_finger", "Ombrevale : Clipping_finger",
                                                                "Ombrevale : Clipping_finger", "Ombrevale : Clipping_finger",
                                                                "Ombrevale : Clipping_finger"}));
}

TEST_F(NailTest, OpensWithItsVoiceAndNoGeneralLineInTheFirstSeconds) {
    // Taken before the story closes, because closing it is what starts the opening voice.
    const auto mark = levelentry::audioMark(*h);
    closeStory();
    EXPECT_EQ(played(mark), (std::vector<std::string>{NailView::kOpeningVoice}));
    // The tap comes at 2.0 s and settles by 3.6 s, still inside the 4.5 s lock.
    h->advanceTo(2.0);
    tapAndSettle(categoryButton(1));
    // Only the category voice: the general lines wait 4.5 s from set-up.
    EXPECT_EQ(played(mark).back(), "select your favourite shape of nail.mp3");
    EXPECT_EQ(levelentry::count(played(mark), "select your favourite one.mp3"), 0u);
}

// --- the painter's pixels ------------------------------------------------------------------

TEST_F(NailPixels, TheBrushIsOneBrightRunPerColumnOfADisc) {
    const SpriteFloodFill1& p = *painter(1);
    ASSERT_EQ(p.brushColumns, 90);  // 60 units at scale 1.5
    EXPECT_FALSE(p.brushSprite->isVisible());
    const int middle = p.brushRunLength[45];
    // A full disc would fill all 90 rows of its middle column; the margin of 4 leaves room for
    // soft edges that don't count as bright.
    EXPECT_GE(middle, 86);
    // Column c is compared with its mirror 89 - c, so half the columns cover the whole brush. A
    // column without bright pixels has length 0 and start -1.
    for (int c = 0; c < 45; ++c) {
        EXPECT_LE(p.brushRunLength[c], p.brushRunLength[c + 1] + 1) << c;  // a disc widens to its middle
        EXPECT_NEAR(p.brushRunLength[c], p.brushRunLength[89 - c], 2) << c;
        if (p.brushRunLength[c] > 0) EXPECT_NEAR(p.brushRunStart[c] + p.brushRunLength[c] / 2, 45, 2) << c;
        else EXPECT_EQ(p.brushRunStart[c], -1);
    }
}

TEST_F(NailPixels, TheMaskIsTheNailPictureAndTheDisplayStartsClear) {
    const SpriteFloodFill1& p = *painter(2);
    ASSERT_EQ(p.canvasWidth, 340);
    ASSERT_EQ(p.canvasHeight, 324);
    EXPECT_EQ(p.canvasRect, eng::Rect(0, 0, 340, 324));
    int nailPixels = 0;
    for (int x = 0; x < p.canvasWidth; ++x)
        for (int y = 0; y < p.canvasHeight; ++y) {
            // displayPixels begins as a mask, opaque white on the nail and clear elsewhere, while
            // the texture on screen begins empty. The two differ until a stroke writes the same
            // colour to both.
            const Color4B m = p.displayPixels.at(x, y);
            ASSERT_TRUE(m == (Color4B{255, 255, 255, 255}) || m == (Color4B{0, 0, 0, 0}));
            nailPixels += m.a != 0;
            ASSERT_EQ(p.displayTexture->pixelAt(Vec2(x, y)).a, 0);
        }
    EXPECT_GT(nailPixels, 340 * 324 / 2);  // the stand-in colour fills its picture
    // The first target is the nail picture itself.
    EXPECT_EQ(p.targetPixels.at(170, 162).a, 255);
    // The target must differ from the white mask, or a stroke here would find nothing to change.
    EXPECT_FALSE(rgbEqual(p.targetPixels.at(170, 162), p.displayPixels.at(170, 162)));
    EXPECT_FALSE(p.pictureTarget->isVisible());
}

TEST_F(NailPixels, AStrokePaintsTheTargetColoursAlongItsPath) {
    paintOn(3, 2);  // colour 2
    SpriteFloodFill1& p = *painter(3);
    ASSERT_TRUE(p.isPainting);
    ASSERT_FALSE(p.isEraser);
    paintStroke(3, {{60, 162}, {280, 162}});
    // The points between the ends show that the stamps along a move leave no gaps in these places.
    // Texture and pixel copy are both checked because a stroke has to keep them in step.
    for (int x : {60, 100, 170, 250, 280}) {
        const Color4B shownPixel = p.displayTexture->pixelAt(Vec2(x, 162));
        EXPECT_EQ(shownPixel, p.targetPixels.at(x, 162)) << x;
        EXPECT_EQ(p.displayPixels.at(x, 162), p.targetPixels.at(x, 162)) << x;
    }
    // The brush reaches 45 to either side of the path, not further.
    EXPECT_NE(p.displayTexture->pixelAt(Vec2(170, 162 + 40)).a, 0);
    EXPECT_EQ(p.displayTexture->pixelAt(Vec2(170, 162 + 50)).a, 0);
    // Only the zoomed nail paints.
    for (int m : {1, 2, 4, 5}) EXPECT_EQ(paintedPixels(m), 0) << m;
}

// The painter's own handlers, with touches at exact canvas points.
TEST_F(NailPixels, ShortMovesPaintNothingAndAMoveOfOneAndAHalfStampsOnceAtItsStart) {
    SpriteFloodFill1& p = *painter(3);
    // Set directly to leave out the taps and locks; the handlers are then called with touches
    // whose canvas positions are known exactly.
    p.isPainting = true;
    auto world = [&p](Vec2 canvas) { return p.convertToWorldSpace(canvas); };
    eng::Touch* touch = eng::Touch::create(0, world(kCanvasMiddle), Vec2());
    ASSERT_TRUE(p.onTouchesBegan(touch, nullptr));
    touch->moveTo(world(kCanvasMiddle + Vec2(0.7f, 0.7f)), Vec2());  // 0.99 units
    p.onTouchesMoved(touch, nullptr);
    EXPECT_EQ(paintedPixels(3), 0);
    // The refused move still shifts the touch, so the next move starts here, at (170.7, 162.7),
    // and not at the canvas middle.
    const Vec2 start = kCanvasMiddle + Vec2(0.7f, 0.7f);
    touch->moveTo(world(start + Vec2(1.5f, 0)), Vec2());
    p.onTouchesMoved(touch, nullptr);
    // One stamp centred on the move's start: columns start - 45 .. start + 44.
    EXPECT_NE(p.displayTexture->pixelAt(start + Vec2(40, 0)).a, 0);
    // Positions are cut to whole pixels: 170.7 + 45.5 gives column 216, past the stamp's last
    // column 214. On the other side 170.7 - 46 gives 124, just before its first column 125.
    EXPECT_EQ(p.displayTexture->pixelAt(start + Vec2(45.5f, 0)).a, 0);
    EXPECT_NE(p.displayTexture->pixelAt(start + Vec2(-40, 0)).a, 0);
    EXPECT_EQ(p.displayTexture->pixelAt(start + Vec2(-46, 0)).a, 0);
}

TEST_F(NailPixels, AStampOverTheEdgePaintsOnlyTheCanvas) {
    paintOn(3, 2);
    SpriteFloodFill1& p = *painter(3);
    // The path runs off the left side and ends near the far corner. Each stamp has to be cut to
    // the canvas, since columns such as -30 have no pixel to write.
    paintStroke(3, {{-30, 2}, {10, 2}, {-30, 300}, {335, 320}});
    EXPECT_NE(p.displayTexture->pixelAt(Vec2(0, 0)).a, 0);
    EXPECT_NE(p.displayTexture->pixelAt(Vec2(339, 323)).a, 0);
    EXPECT_GT(paintedPixels(3), 0);
}

TEST_F(NailPixels, APixelAlreadyInTheTargetColourIsLeftAlone) {
    paintOn(3, 2);
    SpriteFloodFill1& p = *painter(3);
    // A white target pixel over the white mask stays invisible.
    p.targetPixels.at(170, 162) = {255, 255, 255, 255};
    // The stroke compares the target colour with displayPixels. At (170, 162) both are white, so
    // it writes nothing and the texture stays clear there, while the neighbour at 171 takes paint.
    paintStroke(3, {{150, 162}, {190, 162}});
    EXPECT_EQ(p.displayTexture->pixelAt(Vec2(170, 162)).a, 0);
    EXPECT_NE(p.displayTexture->pixelAt(Vec2(171, 162)).a, 0);
}

TEST_F(NailPixels, TheEraserClearsPaintAndALaterStrokePaintsAgain) {
    paintOn(3, 2);
    SpriteFloodFill1& p = *painter(3);
    paintStroke(3, {{60, 162}, {280, 162}});
    // Kept as a copy, because the eraser is about to overwrite this pixel and the last check needs
    // the colour again.
    const Color4B paint = p.displayPixels.at(170, 162);
    // paintOn returns while the colour's 1 s lock still holds; without this wait the eraser tap
    // would be dropped.
    h->advance(1.0);
    tapAndSettle(itemSlot(0));  // the eraser
    ASSERT_TRUE(p.isEraser);
    const auto mark = levelentry::audioMark(*h);
    paintStroke(3, {{120, 162}, {220, 162}});
    // An erased pixel becomes {0, 0, 0, 0}, not the white it began with, and a later stroke still
    // has to be able to paint it.
    EXPECT_EQ(p.displayPixels.at(170, 162), (Color4B{0, 0, 0, 0}));
    EXPECT_EQ(p.displayTexture->pixelAt(Vec2(170, 162)), (Color4B{0, 0, 0, 0}));
    // The eraser reaches 45 beyond its path from 120 to 220, so it clears about 75 to 265 and
    // leaves column 60.
    EXPECT_NE(p.displayTexture->pixelAt(Vec2(60, 162)).a, 0);  // outside the erased stretch
    EXPECT_EQ(played(mark), (std::vector<std::string>{"eraser.mp3"}));
    h->advance(1.0);
    tapAndSettle(itemSlot(2));
    paintStroke(3, {{120, 162}, {220, 162}});
    EXPECT_EQ(p.displayTexture->pixelAt(Vec2(170, 162)), paint);
}

TEST_F(NailTest, ThePaintSoundStartsWhereTheTouchMeetsTheCanvasEvenWithoutAChangedPixel) {
    paintOn(3, 2);
    // The path stays 150 or more from the canvas, far beyond the brush's reach of 45, so neither
    // the sound nor the flag may come.
    paintStroke(3, {{-200, -200}, {-150, -200}});  // away from the canvas
    EXPECT_FALSE(Nail_isToolUsed[1]);
    EXPECT_EQ(levelentry::count(levelentry::effectsPlayed(*h), "nail paint apply.mp3"), 0u);

    // Without GL the brush has no runs: no pixel changes, the sound and the flag still come.
    const auto mark = levelentry::audioMark(*h);
    paintStroke(3, {{60, 162}, {280, 162}});
    EXPECT_EQ(paintedPixels(3), 0);
    EXPECT_EQ(played(mark), (std::vector<std::string>{"nail paint apply.mp3"}));
    EXPECT_TRUE(Nail_isToolUsed[1]);
}

TEST_F(NailTest, TheStrokeSoundRepeatsAtMostOncePerItsLengthAndALiftOnlyStopsIt) {
    paintOn(3, 2);
    SpriteFloodFill1& p = *painter(3);
    const auto mark = levelentry::audioMark(*h);
    drive->pick(onScreen(3, {40, 162}));
    // Twenty moves of 12 units each ask for the sound again and again; the lock lets just the
    // first request through.
    for (int i = 1; i <= 20; ++i) drive->moveTo(onScreen(3, Vec2(40 + 12.0f * i, 162)));  // 20 frames
    EXPECT_EQ(levelentry::count(played(mark), "nail paint apply.mp3"), 1u);
    EXPECT_TRUE(p.isSoundLocked());
    drive->release();
    // The painter keeps the sound's id after the lift, so the id can still be looked up here.
    EXPECT_TRUE(levelentry::effectStopped(*h, p.strokeSound));
    // The lock runs its time out: a new stroke at once stays silent.
    paintStroke(3, {{40, 100}, {200, 100}});
    EXPECT_EQ(levelentry::count(played(mark), "nail paint apply.mp3"), 1u);
    // Long enough for the sound's lock to run out, after which a stroke may be heard again.
    h->advance(0.85);
    EXPECT_FALSE(p.isSoundLocked());
    paintStroke(3, {{40, 100}, {200, 100}});
    EXPECT_EQ(levelentry::count(played(mark), "nail paint apply.mp3"), 2u);
}

TEST_F(NailTest, ACancelledStrokeStopsItsSoundAsALiftDoes) {
    paintOn(3, 2);
    drive->pick(onScreen(3, {40, 162}));
    drive->moveTo(onScreen(3, {200, 162}));
    // Read before the cancel, so the check doesn't depend on what the painter keeps afterwards.
    // The zero test below makes sure a sound had started at all.
    const unsigned sound = painter(3)->strokeSound;
    ASSERT_NE(sound, 0u);
    drive->cancel();
    EXPECT_TRUE(levelentry::effectStopped(*h, sound));
}

TEST_F(NailPixels, NothingPaintsBeforeAColourIsChosenOrAfterTheNextZoom) {
    closeStory();
    zoomOnto(3);
    paintStroke(3, {{60, 162}, {280, 162}});
    EXPECT_EQ(paintedPixels(3), 0);
    tapAndSettle(itemSlot(2));
    // Leaves with a colour chosen but no stroke made, so the colour flag must still be clear at
    // the end.
    tapAndSettle(kDone);
    zoomOnto(2);  // switches every painter off
    for (int m = 1; m <= 5; ++m) EXPECT_FALSE(painter(m)->isPainting);
    paintStroke(2, {{60, 162}, {280, 162}});
    EXPECT_EQ(paintedPixels(2), 0);
    EXPECT_FALSE(Nail_isToolUsed[1]);
}

TEST_F(NailPixels, ANewColourPaintsFromItsOwnPicture) {
    closeStory();
    zoomOnto(3);
    tapAndSettle(itemSlot(3));  // colour 3
    SpriteFloodFill1& p = *painter(3);
    // A copy, because choosing the next colour refills targetPixels in place.
    const Color4B three = p.targetPixels.at(170, 162);
    h->advance(1.0);
    tapAndSettle(itemSlot(1));  // colour 1, a different stand-in colour
    EXPECT_FALSE(rgbEqual(p.targetPixels.at(170, 162), three));
    // The picture sprite is gone once read; the targets stay hidden.
    int sprites = 0;
    // The display and brush sprites stay with the painter and are left out by pointer; any other
    // sprite would be a picture that was read but not removed.
    for (eng::Node* child : p.getChildren())
        if (dynamic_cast<eng::Sprite*>(child) && child != p.displaySprite && child != p.brushSprite) ++sprites;
    EXPECT_EQ(sprites, 0);
}

TEST_F(NailTest, ACanvasOrBrushBeyondThePaintersLimitsIsCutWithALogLine) {
    SpriteFloodFill1* p = SpriteFloodFill1::create();
    nail->addChild(p);
    p->createTexture(eng::Sprite::create("hand.png"), "hand.png");  // 1700 x 1800
    EXPECT_EQ(p->canvasWidth, 770);
    EXPECT_EQ(p->canvasHeight, 1100);
    EXPECT_EQ(p->displayPixels.width(), 770);
    EXPECT_EQ(p->targetPixels.height(), 1100);
    // The brush is 60 units wide at scale 1, so scale 4 asks for 240 columns. The cut to 200 keeps
    // the run tables within their limit.
    p->setBrushSize(4.0f, 1);  // 240 columns
    EXPECT_EQ(p->brushColumns, 200);
    const auto lines = h->debugLines();
    // The whole line has to match, including the wanted and the allowed size.
    for (const char* line : {"nail painter: canvas width of 1700 cut to 770", "nail painter: canvas height of 1800 cut to 1100",
                             "nail painter: brush width of 240 cut to 200"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// --- the finger ----------------------------------------------------------------------------

TEST_F(NailPixels, AFingerShowsTheLastPatternAndKeepsItsPaintThroughAShapeChange) {
    paintOn(3, 2);
    paintStroke(3, {{60, 162}, {280, 162}});
    Clipping_finger& finger = *clip[3];
    // Two patterns in a row: the second has to replace the first on the same sprite.
    finger.createPattern(2);
    finger.createPattern(5);
    EXPECT_EQ(finger.patternNumber, 5);
    EXPECT_EQ(finger.isPatternOn, 1);
    EXPECT_EQ(imageOf(finger.nailPattern), "Nail_Art_usind_Patten_5.png");
    const int painted = paintedPixels(3);
    finger.changeNailShape(1, 4);
    EXPECT_EQ(imageOf(finger.nailOutline), "Shap_Nail_4.png");
    EXPECT_EQ(finger.nailClip->getStencil(), finger.nailOutline);  // the clip follows the outline
    // The count is the same as before the change, so a new outline must not rebuild or clear the
    // canvas.
    EXPECT_EQ(paintedPixels(3), painted);
}

TEST_F(NailTest, ASecondClipLeavesTheFirstInPlace) {
    Clipping_finger& finger = *clip[1];
    eng::ClippingNode* first = finger.nailClip;
    // nailClip moves on to a new node, but the painter stays a child of the first. Code that goes
    // through nailClip after a second call no longer reaches the painter's parent.
    finger.createClipping(nullptr);
    EXPECT_NE(finger.nailClip, first);
    EXPECT_EQ(first->getParent(), &finger);
    EXPECT_EQ(finger.painter->getParent(), first);
    EXPECT_EQ(finger.nailClip->getStencil(), nullptr);
    EXPECT_FLOAT_EQ(finger.nailClip->getAlphaThreshold(), 0.95f);
}

TEST_F(NailTest, TheFingersIgnoreTheBackKey) {
    closeStory();
    // The view ignores the back key in its first second. Waiting past that makes the missing
    // transition the fingers' doing and not the wait's.
    h->advanceTo(1.1);
    for (int m = 1; m <= 5; ++m) clip[m]->onKeyReleased(eng::KeyCode::KEY_BACK, nullptr);
    h->step(2);
    EXPECT_TRUE(h->events("transition").empty());
}

// --- apply-all -----------------------------------------------------------------------------

TEST_F(NailPixels, ApplyAllCopiesOnlyPaintWithFullOpacityAndThePattern) {
    closeStory();
    // The pattern comes before the zoom, because a category button other than colour zooms the
    // hand out again.
    tapAndSettle(categoryButton(3));
    tapAndSettle(itemSlot(2));  // pattern item 2: "Nail_Art_usind_Patten_1.png"
    zoomOnto(3);
    tapAndSettle(itemSlot(2));
    paintStroke(3, {{60, 162}, {280, 162}});
    SpriteFloodFill1& from = *painter(3);
    // Near-black and near-white are not paint.
    from.displayPixels.at(10, 10) = {9, 9, 9, 255};
    from.displayPixels.at(11, 10) = {251, 251, 251, 255};
    // A grey of 9 is too dark and one of 251 too bright to copy, but a red of 10 beside two
    // channels of 251 still counts as paint: a single channel outside the range is enough.
    from.displayPixels.at(12, 10) = {10, 251, 251, 255};
    tapAndSettle(kApplyAll);
    for (int j : {1, 2, 4, 5}) {
        SpriteFloodFill1& to = *painter(j);
        const Color4B c = from.displayPixels.at(170, 162);
        EXPECT_EQ(to.displayTexture->pixelAt(Vec2(170, 162)), (Color4B{c.r, c.g, c.b, 255})) << j;
        // Alpha is left out of this comparison; it is the display texture that must come out fully
        // opaque.
        EXPECT_TRUE(rgbEqual(to.displayPixels.at(170, 162), c)) << j;
        EXPECT_EQ(to.displayTexture->pixelAt(Vec2(10, 10)).a, 0);
        EXPECT_EQ(to.displayTexture->pixelAt(Vec2(11, 10)).a, 0);
        EXPECT_EQ(to.displayTexture->pixelAt(Vec2(12, 10)).a, 255);
        // Row 30 is 132 below the stroke at row 162, far past the brush's reach of 45. The source
        // still holds the white mask here, which must not be copied as paint.
        EXPECT_EQ(to.displayTexture->pixelAt(Vec2(170, 30)).a, 0);  // unpainted stays clear
        EXPECT_TRUE(clip[j]->nailPattern->isVisible());
        EXPECT_EQ(imageOf(clip[j]->nailPattern), "Nail_Art_usind_Patten_1.png");
    }
    // Apply-all zooms out.
    EXPECT_FALSE(nail->applyAllButton->isVisible());
    EXPECT_FLOAT_EQ(nail->handLayer->getScale(), 0.43f);
}

TEST_F(NailPixels, ApplyAllFromAnUnpaintedNailClearsTheOthersAndAClearedPainterIsAsNew) {
    paintOn(3, 2);
    paintStroke(3, {{60, 162}, {280, 162}});
    h->advance(1.0);  // the colour's lock
    tapAndSettle(kDone);
    // Without paint on finger 3 first, the zero counts below would prove nothing.
    ASSERT_GT(paintedPixels(3), 0);
    zoomOnto(5);
    tapAndSettle(kApplyAll);
    for (int j : {1, 2, 3, 4}) {
        EXPECT_EQ(paintedPixels(j), 0) << j;
        // Back to the opaque white mask of a new painter, so a later stroke finds a nail to paint.
        EXPECT_EQ(painter(j)->displayPixels.at(170, 162), (Color4B{255, 255, 255, 255})) << j;
    }
}

// --- the dispatcher ------------------------------------------------------------------------

struct ZoomCase {
    int finger;
    float rotation;
    // Where the hand layer ends up at scale 2, which brings the finger into the window.
    Vec2 position;
};

TEST_F(NailTest, EachTapHintZoomsTheHandOntoItsFinger) {
    startPlaying();
    const ZoomCase cases[] = {{1, -20, {1022, -800}}, {2, -34, {519, -1150}}, {3, -40, {110, -1300}},
                              {4, -45, {-300, -1000}}, {5, -75, {-850, -230}}};
    for (const ZoomCase& c : cases) {
        const auto mark = levelentry::audioMark(*h);
        drive->tap(kTapHint[c.finger]);
        EXPECT_TRUE(nail->isZoomedIn);
        EXPECT_EQ(nail->selectedFinger, c.finger);
        // Hidden at once, before the zoom has finished, since the done button takes the same
        // place.
        EXPECT_EQ(nail->homeButton->getScaleX(), 0);
        h->advance(1.0);  // the zoom takes 0.5 s, its lock 1.0 s
        EXPECT_FLOAT_EQ(nail->handLayer->getScale(), 2.0f) << c.finger;
        EXPECT_FLOAT_EQ(nail->handLayer->getRotation(), c.rotation) << c.finger;
        EXPECT_EQ(nail->handLayer->getPosition(), c.position) << c.finger;
        EXPECT_TRUE(nail->applyAllButton->isVisible());
        EXPECT_TRUE(nail->doneButton->isVisible());
        EXPECT_FALSE(nail->cameraButton->isVisible());
        for (int i = 1; i <= 5; ++i) EXPECT_FALSE(nail->tapHints[i]->isVisible());
        // Tag 2 marks the hint as used; zooming out brings back the hints without it.
        EXPECT_EQ(nail->tapHints[c.finger]->getTag(), 2);
        EXPECT_EQ(nail->nailCategory, nailview::kColour);
        EXPECT_TRUE(shown(nail->thumbnails[nailview::kColour][0]));
        EXPECT_FALSE(isIdle(nail->categoryButtons[2]));  // the colour button wobbles
        EXPECT_EQ(levelentry::count(played(mark), "other button.mp3"), 1u);
        // Zooms out again, so the next case starts from the whole hand.
        tapAndSettle(kDone);
    }
}

TEST_F(NailTest, TheZoomInLineWaitsForTheVoiceLock) {
    closeStory();
    h->advanceTo(1.0);
    auto mark = levelentry::audioMark(*h);
    // Tapped at 1.0 s and settled by 2.6 s. With the zoom-out the clock stands near 4.2 s, so the
    // jump to 5.0 s below still moves forward and passes the lock.
    zoomOnto(1);  // within 4.5 s of set-up
    EXPECT_EQ(levelentry::count(played(mark), "lets paint the nails .mp3"), 0u);
    tapAndSettle(kDone);
    h->advanceTo(5.0);
    mark = levelentry::audioMark(*h);
    zoomOnto(2);
    EXPECT_EQ(levelentry::count(played(mark), "lets paint the nails .mp3"), 1u);
}

TEST_F(NailTest, ZoomingOutBringsBackTheUnusedTapHintsAndTheHomeButtonAfterASecond) {
    startPlaying();
    zoomOnto(2);
    drive->tap(kDone);
    // Long enough for the hand's move to end but not for the return of the home button: at 0.6 s
    // the hints are still hidden, and at 1.1 s they and the button are back.
    h->advance(0.6);
    EXPECT_FLOAT_EQ(nail->handLayer->getScale(), 0.43f);
    EXPECT_EQ(nail->handLayer->getRotation(), 0);
    EXPECT_EQ(nail->handLayer->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(nail->cameraButton->isVisible());
    EXPECT_FALSE(nail->tapHints[1]->isVisible());
    h->advance(0.5);
    EXPECT_FALSE(nail->isZoomedIn);
    EXPECT_EQ(nail->homeButton->getScaleX(), 0.8f);
    // Finger 2's hint was used up by the zoom, so it stays hidden while the other four return.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(nail->tapHints[i]->isVisible(), i != 2) << i;
    h->advance(0.5);  // the zoom-out's lock
    // The used mark, hidden, still zooms onto its finger.
    zoomOnto(2);
    EXPECT_TRUE(nail->isZoomedIn);
    EXPECT_EQ(nail->selectedFinger, 2);
}

TEST_F(NailTest, TapsDuringALockAreDropped) {
    startPlaying();
    drive->tap(categoryButton(3));
    h->advance(1.0);  // the 1.2 s lock still holds
    // This tap falls inside the pattern button's lock and is lost, not queued; the same tap works
    // 0.3 s later.
    drive->tap(categoryButton(1));
    EXPECT_EQ(nail->nailCategory, nailview::kPattern);
    h->advance(0.3);
    drive->tap(categoryButton(1));
    EXPECT_EQ(nail->nailCategory, nailview::kShape);
}

// The zoom-in shows apply-all, and the rest of the dispatcher runs for the same touch: no
// corner of a mark may lie under apply-all, or the tap would zoom in, copy that nail over the
// other four and zoom out again.
TEST_F(NailTest, ATapAnywhereOnATapHintZoomsInAndStaysZoomed) {
    startPlaying();
    // Offsets to the corners of a hint, 48 units from its middle each way.
    const Vec2 corners[] = {{-48, -48}, {48, -48}, {-48, 48}, {48, 48}};
    for (int finger = 1; finger <= 5; ++finger)
        for (Vec2 corner : corners) {
            drive->tap(kTapHint[finger] + corner);
            h->advance(1.1);
            EXPECT_TRUE(nail->applyAllButton->isVisible()) << finger << " at " << corner.x << "," << corner.y;
            EXPECT_FLOAT_EQ(nail->handLayer->getScale(), 2.0f) << finger << " at " << corner.x << "," << corner.y;
            EXPECT_EQ(nail->selectedFinger, finger);
            tapAndSettle(kDone);
        }
}

TEST_F(NailTest, ACategoryButtonOtherThanColourZoomsOutAndColourDoesNotReactWhileZoomed) {
    startPlaying();
    zoomOnto(4);
    // Zooming in already selected colour and set its button wobbling, and a wobbling button takes
    // no tap.
    tapAndSettle(categoryButton(2));  // it wobbles: no reaction
    EXPECT_TRUE(nail->isZoomedIn);
    tapAndSettle(categoryButton(5));
    EXPECT_FALSE(nail->isZoomedIn);
    EXPECT_FALSE(nail->applyAllButton->isVisible());
    EXPECT_FLOAT_EQ(nail->handLayer->getScale(), 0.43f);
    EXPECT_EQ(nail->nailCategory, nailview::kRing);
}

TEST_F(NailTest, CategoryVoicesPlayOnceAVisitAndGeneralLinesFollowTheLock) {
    startPlaying();
    auto mark = levelentry::audioMark(*h);
    tapAndSettle(categoryButton(3), 1.3);
    EXPECT_EQ(played(mark), (std::vector<std::string>{"other button.mp3", "choose your favourite decorative items.mp3",
                                                      "choose a great patterm.mp3"}));
    mark = levelentry::audioMark(*h);
    // About 1.3 s after the first tap, so the general line is still held back and just the
    // bracelet voice plays. The tap also cuts off the voice of the category it leaves.
    tapAndSettle(categoryButton(4), 1.3);  // within 2 s of the last general line
    EXPECT_EQ(played(mark), (std::vector<std::string>{"other button.mp3", "select a nice bracelet.mp3"}));
    EXPECT_TRUE(levelentry::effectStopped(*h, levelentry::lastEffectId(*h, "choose a great patterm.mp3")));
    mark = levelentry::audioMark(*h);
    // About 2.6 s after the first tap the general line is due again, but the pattern voice has
    // been used up for this visit.
    tapAndSettle(categoryButton(3), 1.3);
    EXPECT_EQ(played(mark), (std::vector<std::string>{"other button.mp3", "choose your favourite decorative items.mp3"}));
}

TEST_F(NailTest, PagesShowFourItemsAndTheShapesSecondPageTwo) {
    startPlaying();
    drive->tap(kUpArrow);  // on page 0 it redraws page 0
    h->advance(0.9);
    EXPECT_EQ(nail->page, 0);
    tapAndSettle(kDownArrow, 0.9);
    EXPECT_EQ(nail->page, 1);
    // The six shapes fill page 0 with items 0 to 3 and leave items 4 and 5 for page 1.
    EXPECT_TRUE(shown(nail->thumbnails[nailview::kShape][4]));
    EXPECT_TRUE(shown(nail->thumbnails[nailview::kShape][5]));
    // Positions start over on each page: item 4 takes slot 0.
    EXPECT_EQ(nail->thumbnails[nailview::kShape][4]->getPosition(), itemSlot(0));
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(shown(nail->thumbnails[nailview::kShape][k]));
    // On the last page the down arrow is dimmed, and the tap on it below changes nothing.
    EXPECT_EQ(nail->downArrow->getOpacity(), 150);
    EXPECT_EQ(nail->upArrow->getOpacity(), 255);
    tapAndSettle(kDownArrow, 0.9);  // nothing on page 1
    EXPECT_EQ(nail->page, 1);
    tapAndSettle(kUpArrow, 0.9);
    EXPECT_EQ(nail->page, 0);
    EXPECT_TRUE(shown(nail->thumbnails[nailview::kShape][0]));
}

TEST_F(NailTest, ShapesAndPatternsGoOnEveryNail) {
    startPlaying();
    tapAndSettle(itemSlot(3));  // shape 3
    for (int m = 1; m <= 5; ++m) EXPECT_EQ(imageOf(clip[m]->nailOutline), "Shap_Nail_3.png");
    EXPECT_FALSE(isIdle(nail->thumbnails[nailview::kShape][3]));  // marked
    EXPECT_TRUE(Nail_isToolUsed[0]);
    // A second tap on the marked item must leave things as they are; the test goes on to check
    // patterns from there.
    tapAndSettle(itemSlot(3));  // the marked item does not react
    tapAndSettle(categoryButton(3));
    tapAndSettle(itemSlot(1));
    for (int m = 1; m <= 5; ++m) {
        EXPECT_TRUE(clip[m]->nailPattern->isVisible());
        // Item 0 means no pattern, so item n shows picture n - 1: item 1 gives pattern number 0.
        EXPECT_EQ(clip[m]->patternNumber, 0);
        EXPECT_EQ(clip[m]->nailPattern->getLocalZOrder(), 4);
        EXPECT_EQ(imageOf(clip[m]->nailPattern), "Nail_Art_usind_Patten_0.png");
    }
    tapAndSettle(itemSlot(0));  // no pattern: no mark, tappable again after the lock
    for (int m = 1; m <= 5; ++m) EXPECT_FALSE(clip[m]->nailPattern->isVisible());
    EXPECT_TRUE(isIdle(nail->thumbnails[nailview::kPattern][0]));
    EXPECT_TRUE(isIdle(nail->thumbnails[nailview::kPattern][1]));  // the mark moved off
    EXPECT_TRUE(Nail_isToolUsed[2]);
}

TEST_F(NailTest, BraceletsAndRingsGoOnTheZoomedOutHandWithABurst) {
    startPlaying();
    tapAndSettle(categoryButton(4));
    auto mark = levelentry::audioMark(*h);
    tapAndSettle(itemSlot(3));
    EXPECT_TRUE(nail->bracelet->isVisible());
    // The same shift as for patterns: item 3 shows picture 2.
    EXPECT_EQ(imageOf(nail->bracelet), "Nail_Art_usind_Bracket_2.png");
    const std::vector<std::string> sounds = played(mark);
    EXPECT_EQ(sounds.front(), "ring and bracelet put sound.mp3");
    // Matched by the start of the name, so any of the sparkle sounds will do.
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& f) { return f.rfind("Sparkle ", 0) == 0; }));
    EXPECT_TRUE(Nail_isToolUsed[3]);
    tapAndSettle(categoryButton(5));
    tapAndSettle(kDownArrow, 0.9);
    // Slot 1 on page 1 is item 4 + 1 = 5, which shows ring picture 4.
    tapAndSettle(itemSlot(1));  // ring item 5
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(nail->rings[r]->isVisible());
        EXPECT_EQ(imageOf(nail->rings[r]), "Nail_Art_usind_Ring_4.png");
    }
    // The item that takes the rings off is item 0, so page 0 has to be showing again.
    tapAndSettle(kUpArrow, 0.9);
    tapAndSettle(itemSlot(0));
    for (int r = 1; r <= 5; ++r) EXPECT_FALSE(nail->rings[r]->isVisible());
    EXPECT_TRUE(Nail_isToolUsed[4]);
}

TEST_F(NailTest, AColourTapBeforeAnyZoomDoesNothing) {
    startPlaying();
    tapAndSettle(categoryButton(2));
    const auto mark = levelentry::audioMark(*h);
    drive->tap(itemSlot(1));
    EXPECT_TRUE(played(mark).empty());
    EXPECT_TRUE(isIdle(nail->background));
    for (int m = 1; m <= 5; ++m) EXPECT_FALSE(painter(m)->isPainting);
}

// --- completion ----------------------------------------------------------------------------

TEST_F(NailTest, ColourTapsAloneNeverComplete) {
    startPlaying();
    // Colour, category 2, is left out of the loop. Its flag comes from a stroke that meets the
    // canvas, not from a tap, so choosing a colour afterwards does not finish the set.
    for (int c : {1, 3, 4, 5}) {
        tapAndSettle(categoryButton(c));
        tapAndSettle(itemSlot(1));
    }
    zoomOnto(1);
    tapAndSettle(itemSlot(2));
    h->advance(3);
    EXPECT_FALSE(Nail_isToolUsed[7]);
    // One ParticleSetup is there without a celebration; the celebration adds the second.
    EXPECT_EQ(h->findAll<ParticleSetup>().size(), 1u);
}

TEST_F(NailTest, EveryCategoryUsedCelebratesOnceAndThePulsingHomeShowsEvenZoomedIn) {
    startPlaying();
    for (int c : {1, 3, 4, 5}) {
        tapAndSettle(categoryButton(c));
        tapAndSettle(itemSlot(1));
    }
    zoomOnto(3);
    tapAndSettle(itemSlot(2));
    EXPECT_FALSE(Nail_isToolUsed[7]);
    const auto mark = levelentry::audioMark(*h);
    // Runs without GL, so no pixel changes. Meeting the canvas is enough to set the colour flag,
    // the last one missing.
    paintStroke(3, {{60, 162}, {280, 162}});
    EXPECT_TRUE(Nail_isToolUsed[7]);
    EXPECT_EQ(h->findAll<ParticleSetup>().size(), 2u);
    // The sound comes about a second after the stroke: not yet at 0.9 s, but there by 1.1 s.
    h->advance(0.9);
    EXPECT_EQ(levelentry::count(played(mark), "Tool Complete 1.mp3"), 0u);
    h->advance(0.2);
    EXPECT_EQ(levelentry::count(played(mark), "Tool Complete 1.mp3"), 1u);
    EXPECT_GT(nail->homeButton->getScaleX(), 0.5f);  // pulsing over the done button
    // Five more seconds with the full set still in use must not start a second celebration.
    h->advance(5);
    EXPECT_EQ(levelentry::count(played(mark), "Tool Complete 1.mp3"), 1u);
    EXPECT_EQ(h->findAll<ParticleSetup>().size(), 2u);
    EXPECT_TRUE(h->events("transition").empty());
    // The pulsing home button lies over the done button: one tap zooms out and leaves.
    drive->tap(kDone);
    // Apply-all disappears with the zoom-out, which shows that the done button took the tap as
    // well as the home button.
    EXPECT_FALSE(nail->applyAllButton->isVisible());
    h->advance(0.6);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(*h, 1.0, "LevelScreen"));
}

// --- photo and exits -----------------------------------------------------------------------

TEST_F(NailTest, ThePhotoSavesTheHandAndPanelAndHandsItToTheGallery) {
    startPlaying();
    const std::string file = eng::FileUtils::getInstance()->getWritablePath() + "Image_Save.png";
    drive->tap(kCamera);
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto bridge = h->events("bridge");
    ASSERT_FALSE(bridge.empty());
    // The gallery is given the bare file name, not the full path.
    EXPECT_EQ(bridge.back().fields["args"], nlohmann::ordered_json::array({"Image_Save.png"}));
    // Taking the photo leaves the hand at 0.48 instead of its usual zoomed-out 0.43.
    EXPECT_FLOAT_EQ(nail->handLayer->getScale(), 0.48f);
    // The camera pulses but a second photo is not blocked.
    std::filesystem::remove(file);
    // The file was just deleted, so finding it again means a second photo was taken.
    drive->tap(kCamera);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(NailTest, TheHomeButtonLeavesHalfASecondLaterThroughOneRoundFade) {
    startPlaying();
    drive->tap(kHome);
    EXPECT_TRUE(h->events("transition").empty());
    // A tap on shape 2 during the half second before leaving; the outline must stay at shape 0.
    drive->tap(itemSlot(2));  // the layer's own listener is off
    EXPECT_EQ(imageOf(clip[1]->nailOutline), "Shap_Nail_0.png");
    h->advance(0.5);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(*h, 1.0, "LevelScreen"));
    // The extra time would reveal a second transition started by a late callback.
    h->advance(2);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(*h, 1.0, "LevelScreen"));
}

TEST_F(NailTest, TheBackKeyAfterAHomePressLeavesOnce) {
    startPlaying();
    drive->tap(kHome);
    // Still inside the home button's half second. The back key may leave first, and the pending
    // exit must then not add another transition.
    h->advance(0.2);
    h->keyBack();
    h->step(2);
    h->advance(1.5);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(*h, 1.0, "LevelScreen"));
}

TEST_F(NailTest, TheBackKeyWaitsASecondThenClosesTheStoryBeforeLeaving) {
    // Pressed right after set-up, inside the first second, so the story has to stay open.
    h->keyBack();
    h->step();
    EXPECT_NE(nail->getChildByTag(kStoryOverlayTag), nullptr);
    h->advanceTo(1.1);
    const auto mark = levelentry::audioMark(*h);
    // The first press that counts closes the story and starts the opening voice, as closing it any
    // other way does; leaving takes another press.
    h->keyBack();
    h->step(2);
    EXPECT_EQ(nail->getChildByTag(kStoryOverlayTag), nullptr);
    EXPECT_EQ(levelentry::count(played(mark), NailView::kOpeningVoice), 1u);
    EXPECT_TRUE(h->events("transition").empty());
    h->keyBack();
    h->step(2);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(*h, 1.0, "LevelScreen"));
}

// Without GL the read-backs are transparent: the brush has no runs and nothing paints.
TEST_F(NailTest, WithoutGLTheBrushHasNoRunsAndStrokesPaintNothing) {
    // The column count comes from the brush size alone, 60 * 1.5 = 90, while the runs come from
    // pixels that read back transparent here.
    EXPECT_EQ(painter(1)->brushColumns, 90);
    for (int c = 0; c < 90; ++c) EXPECT_EQ(painter(1)->brushRunLength[c], 0);
    paintOn(3, 2);
    paintStroke(3, {{60, 162}, {280, 162}});
    EXPECT_EQ(paintedPixels(3), 0);
}

}  // namespace
