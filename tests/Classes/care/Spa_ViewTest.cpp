// The spa on the virtual clock, played through its touch points: the panel and its pages, the
// picks and their voices, the rubbing checks and their completions, the page reset, the rub
// sounds, the pimples, the nose strip, the cucumbers, the counted tools, cancels, the
// completion and the ways out.
#include "SpaPlay.h"

#include <algorithm>

#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "toolkit/ParticleSetup.h"

namespace spatest {
namespace {

using levelentry::audioMark;
using levelentry::count;
using levelentry::effectsSince;
using levelentry::effectStopped;
using levelentry::lastEffectId;

// Compares contents, not pointers, since `file` is a std::string. Any file of the praise list
// counts, so the tests need not know which one was played.
bool isPraise(const std::string& file) {
    return std::find_if(spa::kPraise.begin(), spa::kPraise.end(), [&](const char* p) { return file == p; }) !=
           spa::kPraise.end();
}
// Takes the effects since a mark; one completed step is expected to add exactly one.
std::size_t praiseCount(const std::vector<std::string>& effects) {
    return static_cast<std::size_t>(std::count_if(effects.begin(), effects.end(), isPraise));
}
// Counts the particle layers alive now. Layers of earlier bursts may still be among them, so the
// tests compare the number before and after a step and not with a fixed value.
std::size_t burstLayers(const levelentry::Harness& h) { return h.findAll<ParticleSetup>().size(); }

// Converts two opposite corners and spans the rectangle between them, so the scales of all parents
// enter the size: a box 100 wide in a layer squeezed to 0.8 comes out 80 wide. This holds as long
// as no parent is rotated.
eng::Rect onWindow(const eng::Node* node) {
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    const Vec2 low = parent->convertToWorldSpace(box.origin);
    const Vec2 high = parent->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    return {low, eng::Size(high.x - low.x, high.y - low.y)};
}

// Where the finger goes for a held tool's working point (its marker) to fall on a place: the
// held sprite is 40 above the finger, and the marker sits where its picture puts it.
// The popper's tip: its top-left corner, 88 left and 142 above the finger.
Vec2 popperFinger(Vec2 pimple) { return pimple - Vec2(-88, 142); }
// The cleaner's, 20 right of that.
Vec2 cleanerFinger(Vec2 pimple) { return pimple - Vec2(-68, 142); }
// The strip's: the centre of its 64 x 44 picture, anchored at (0.8, 0.2): (-19.2, 53.2) from
// the finger.
Vec2 stripFinger() { return spa::kStripPlace - Vec2(-19.2f, 53.2f); }
// A slice's: its centre, 80 above the finger.
Vec2 sliceFinger(Vec2 eye) { return eye - Vec2(0, 80); }

// --- the scene and its panel ---------------------------------------------------------------

TEST_F(SpaTest, OpensOnPageZeroWithTheFaceAndTheHomeButtonAtTheLeftEdge) {
    // An icon of another page is scaled to 0 instead of being made invisible, so the tests read
    // the x scale to tell which icons are shown.
    for (int i = 0; i < spa::kToolCount; ++i)
        EXPECT_EQ(level->icon(i)->getScaleX(), spa::kIcons[static_cast<std::size_t>(i)].page == 0 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(level->blusherPieceNode()->getScaleX(), 0.0f);
    EXPECT_EQ(level->nextButton()->getOpacity(), 255);
    // 150 marks the button that has no page left to turn to; 255 is the usable one.
    EXPECT_EQ(level->prevButton()->getOpacity(), 150);
    EXPECT_TRUE(level->openEyesNode()->isVisible());
    EXPECT_FALSE(level->closedEyesNode()->isVisible());
    EXPECT_TRUE(level->dirtNode()->isVisible());
    EXPECT_FALSE(level->maskLayerNode()->isVisible());
    // (60 - 130, top - 60) in the squeezed layer: 46 from the window's left edge.
    EXPECT_NEAR(onWindow(level->homeButtonNode()).getMidX(), 512 + 0.8f * (-70 - 512), 0.01);
    // The texture has the window's size, so a window point names its texel without any scaling.
    // The pixel tests read the texture on that basis.
    EXPECT_EQ(level->maskTextureNode()->getPixelsWide(), 1024);
    EXPECT_EQ(level->maskTextureNode()->getPixelsHigh(), 768);
    EXPECT_EQ(level->maskTextureNode()->getLocalZOrder(), 7);
    EXPECT_EQ(level->faceDotNodes().size(), 37u);
    EXPECT_EQ(level->dropNodes().size(), 17u);
    EXPECT_EQ(level->eyeDotNodes().size(), 10u);
}

// Every page's pickers lie inside the window and apart from each other, the buttons inside
// the panel, the slices apart on their plate.
TEST_F(SpaTest, EachPagesToolsStandApartInsideTheWindow) {
    for (int page = 0; page < spa::kPageCount; ++page) {
        toPage(page);
        h.advance(0.3);
        std::vector<eng::Node*> shown;
        // Icons at scale 0 are left out: they belong to other pages and may share places with the
        // shown ones.
        for (int i = 0; i < spa::kToolCount; ++i)
            if (level->icon(i)->getScaleX() > 0) shown.push_back(level->icon(i));
        for (eng::Node* n : shown) {
            const eng::Rect r = onWindow(n);
            EXPECT_GE(r.origin.x, 0) << page;
            EXPECT_GE(r.origin.y, 0) << page;
            EXPECT_LE(r.origin.x + r.size.width, 1024) << page;
            EXPECT_LE(r.origin.y + r.size.height, 768) << page;
            for (eng::Node* m : shown)
                if (m != n) {
                    EXPECT_FALSE(onWindow(m).intersectsRect(r)) << page;
                }
        }
    }
    const eng::Rect panel = onWindow(level->panelNode());
    for (eng::Node* button : {static_cast<eng::Node*>(level->nextButton()), static_cast<eng::Node*>(level->prevButton())}) {
        const eng::Rect b = onWindow(button);
        // Both boxes are upright, so two opposite corners inside the panel mean the whole button
        // is inside.
        EXPECT_TRUE(panel.containsPoint(b.origin) && panel.containsPoint(b.origin + Vec2(b.size.width, b.size.height)));
    }
    EXPECT_FALSE(onWindow(level->sliceNode(0)).intersectsRect(onWindow(level->sliceNode(1))));
}

TEST_F(SpaTest, PagesTurnWithinZeroToFourAndShowTheirIcons) {
    // One tap and the state wanted after it: `next` chooses the button, the rest is the page
    // reached and the opacity of both buttons.
    struct Turn {
        bool next;
        int page;
        int nextOpacity, prevOpacity;
    };
    // Two of the taps must turn nothing: the first, back from page 0, and the sixth, on from page
    // 4. The dimmed button is still tapped there, so the range is kept by the page logic and not
    // by hiding the button.
    const Turn turns[] = {{false, 0, 255, 150}, {true, 1, 255, 255}, {true, 2, 255, 255}, {true, 3, 255, 255},
                          {true, 4, 150, 255},  {true, 4, 150, 255}, {false, 3, 255, 255}, {false, 2, 255, 255},
                          {false, 1, 255, 255}, {false, 0, 255, 150}};
    for (const Turn& t : turns) {
        drive->tap(at(t.next ? level->nextButton() : level->prevButton()));
        // Long enough for the bounce to end; a tap made during it would be ignored and the rest of
        // the table would be off by one.
        h.advance(0.5);
        EXPECT_EQ(level->page(), t.page);
        EXPECT_EQ(level->nextButton()->getOpacity(), t.nextOpacity) << t.page;
        EXPECT_EQ(level->prevButton()->getOpacity(), t.prevOpacity) << t.page;
        for (int i = 0; i < spa::kToolCount; ++i)
            EXPECT_EQ(level->icon(i)->getScaleX(), spa::kIcons[static_cast<std::size_t>(i)].page == t.page ? 1.0f : 0.0f)
                << "page " << t.page << " icon " << i;
        EXPECT_EQ(level->blusherPieceNode()->getScaleX(), t.page == spa::kBlusherPage ? 1.0f : 0.0f);
    }
}

TEST_F(SpaTest, ASecondTapDuringTheBounceDoesNothing) {
    drive->tap(at(level->nextButton()));
    // At 0.1 s the bounce still runs, so the next tap is dropped, yet the page already reads 1:
    // the number does not wait for the bounce. After 0.5 s more a tap counts again and gives 2.
    h.advance(0.1);
    drive->tap(at(level->nextButton()));
    EXPECT_EQ(level->page(), 1);
    h.advance(0.5);
    drive->tap(at(level->nextButton()));
    EXPECT_EQ(level->page(), 2);
}

TEST_F(SpaTest, APageChangeStopsTheVoiceAndOpensTheEyes) {
    const unsigned opening = lastEffectId(h, Spa_View::kOpeningVoice);
    // An id of 0 means the voice was not found among the played effects; the stop check below
    // would then say nothing.
    ASSERT_NE(opening, 0u);
    pick(1);
    EXPECT_TRUE(level->closedEyesNode()->isVisible());
    drive->release();
    h.advance(4.5);  // the eyes close by themselves 4 s after they opened
    drive->tap(at(level->nextButton()));
    EXPECT_TRUE(effectStopped(h, opening));
    EXPECT_TRUE(level->openEyesNode()->isVisible());
    EXPECT_FALSE(level->closedEyesNode()->isVisible());
}

// A mask step's completion opens the eyes once, without the timer: they close 4 s later and
// stay closed until the next tool is let go. (While the timer runs, each tick re-arms the
// close without restarting it, so the close falls on a tick: the blink lasts up to 1 s.)
TEST_F(SpaTest, AfterAMaskStepTheEyesOpenOnceAndCloseFourSecondsLater) {
    pick(1);
    stampAll(spa::kFaceDots, 1);
    ASSERT_TRUE(level->stepDone(spa::kHandMaskStep));
    EXPECT_TRUE(level->openEyesNode()->isVisible());
    // 3.9 s and then 0.2 s put the two checks on either side of the 4 s close.
    h.advance(3.9);
    EXPECT_TRUE(level->openEyesNode()->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(level->closedEyesNode()->isVisible());
    // Four more seconds, 8.1 in all, would show a timer that still opened the eyes again.
    h.advance(4.0);
    EXPECT_TRUE(level->closedEyesNode()->isVisible());
    drive->release();  // the hand is empty already: nothing opens them
    EXPECT_TRUE(level->closedEyesNode()->isVisible());
    // A pick followed by a lift is what brings the eyes back, in contrast to the lift with an
    // empty hand just above.
    pick(2);
    drive->release();
    EXPECT_TRUE(level->openEyesNode()->isVisible());
}

TEST_F(SpaTest, AnEyesToolHeldKeepsTheEyesClosed) {
    pick(1);
    // Longer than the 4 s after which open eyes close, so a blink timer left running would have
    // had time to show itself.
    h.advance(6.0);
    EXPECT_TRUE(level->closedEyesNode()->isVisible());
    EXPECT_FALSE(level->openEyesNode()->isVisible());
}

// --- picks -------------------------------------------------------------------------------

TEST_F(SpaTest, EveryToolIsPickedAtItsIconAndGoesBackOnTheLift) {
    for (int number = 1; number <= spa::kToolCount; ++number) {
        // `pick` turns to the tool's page itself, so the loop may take the numbers in order
        // whatever page each one is on.
        pick(number);
        ASSERT_EQ(level->currentTool(), number);
        eng::Sprite* held = level->heldSprite();
        ASSERT_NE(held, nullptr) << number;
        EXPECT_EQ(imageOf(held), spa::tool(number).heldImage) << number;
        EXPECT_EQ(held->getLocalZOrder(), 20) << number;
        // While a tool is held its picker is scaled to 0; it comes back at the lift below, without
        // any time passing.
        EXPECT_EQ(pickerOf(number)->getScaleX(), 0.0f) << number;
        // Just the tools whose table entry sets `eyes` close the eyes; for the others the closed
        // picture has to stay hidden.
        EXPECT_EQ(level->closedEyesNode()->isVisible(), spa::tool(number).eyes) << number;
        // One unit of travel is enough to hide the home button, which returns with the lift.
        drive->moveTo(drive->at() + Vec2(0, 1));
        EXPECT_FALSE(level->homeButtonNode()->isVisible()) << number;
        drive->release();
        EXPECT_EQ(level->currentTool(), 0) << number;
        EXPECT_EQ(level->heldSprite(), nullptr);
        EXPECT_EQ(pickerOf(number)->getScaleX(), 1.0f) << number;
        EXPECT_TRUE(level->openEyesNode()->isVisible()) << number;
        EXPECT_TRUE(level->homeButtonNode()->isVisible()) << number;
    }
}

TEST_F(SpaTest, TheHeldSpriteFollows40AboveTheFinger) {
    pick(8);
    drive->moveTo({500, 300});
    EXPECT_EQ(level->heldSprite()->getPosition(), Vec2(500, 340));
}

TEST_F(SpaTest, APickVoicePlaysOnTheFirstAndEveryFourthPick) {
    std::vector<int> spoken;
    for (int k = 1; k <= 8; ++k) {
        // Marked anew in each round, so the count covers this one pick.
        const auto mark = audioMark(h);
        pick(1);
        if (count(effectsSince(h, mark), "apply another mask.mp3") == 1) spoken.push_back(k);
        drive->release();
    }
    // The rule counts from 1 and speaks on the first pick and on multiples of four. It is not a
    // gap of four after the first, which would give 1 and 5.
    EXPECT_EQ(spoken, (std::vector<int>{1, 4, 8}));
}

TEST_F(SpaTest, BothSlicesShareOneCounterAndTheCleanerAndStripIconSpeakNot) {
    std::vector<int> spoken;
    toPage(1);
    for (int k = 1; k <= 4; ++k) {
        const auto mark = audioMark(h);
        // `k % 2` alternates the slices: 1, 0, 1, 0. With a counter for each slice the voice would
        // come at picks 1 and 2, the first of either; a shared one gives 1 and 4.
        drive->pick(at(level->sliceNode(k % 2)));
        if (count(effectsSince(h, mark), spa::kEyeMaskVoice) == 1) spoken.push_back(k);
        drive->release();
    }
    EXPECT_EQ(spoken, (std::vector<int>{1, 4}));
    toPage(2);
    h.advance(0.3);
    for (int number : {6, 7}) {
        const auto mark = audioMark(h);
        pick(number);
        // This is the first pick of either tool, when the others speak, and no effect of any kind
        // may be played.
        EXPECT_TRUE(effectsSince(h, mark).empty()) << number;
        drive->release();
    }
}

TEST_F(SpaTest, APickStopsTheLastVoice) {
    pick(11);
    // The id is taken before the second pick, which is of another tool: stopping the voice does
    // not depend on picking the same tool again.
    const unsigned voice = lastEffectId(h, "use the mask.mp3");
    drive->release();
    pick(12);
    EXPECT_TRUE(effectStopped(h, voice));
}

// --- rubbing: face dots, drops, eye dots ---------------------------------------------------

TEST_F(SpaTest, AHandMaskOrAMaskBrushOverEveryFaceDotCompletesItsStep) {
    // `dirtGoes` tells the two apart: a finished brush mask takes the dirt's opacity to 0, a
    // finished hand mask leaves it at 255.
    struct Case {
        int tool;
        int step;
        bool dirtGoes;
    };
    // The hand mask has to come first. Once the brush step has removed the dirt it does not come
    // back, and the 255 expected for tool 1 would fail.
    for (const Case c : {Case{1, spa::kHandMaskStep, false}, Case{11, spa::kBrushMaskStep, true}}) {
        pick(c.tool);
        const auto mark = audioMark(h);
        const std::size_t layers = burstLayers(h);
        stampAll(spa::kFaceDots, c.tool);
        EXPECT_TRUE(level->stepDone(c.step)) << c.tool;
        // The finger is still down here: the completion itself empties the hand and gives the icon
        // back, before any lift.
        EXPECT_EQ(level->heldSprite(), nullptr);
        EXPECT_EQ(level->currentTool(), 0);
        EXPECT_EQ(level->icon(c.tool - 1)->getScaleX(), 1.0f);
        // Read before the release, which sets 2.0. In the second round the eraser had already
        // grown to 2.0 at an earlier lift, so 1.5 shows that it was brought back.
        EXPECT_EQ(level->eraserNode()->getScaleX(), 1.5f);
        EXPECT_EQ(level->dirtNode()->getOpacity(), c.dirtGoes ? 0 : 255);
        EXPECT_EQ(burstLayers(h), layers + 1);
        EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u);
        EXPECT_TRUE(level->openEyesNode()->isVisible()) << "opened once";
        // A ticked dot carries tag 10. Back at 1, the dots can be counted again by the next mask.
        for (eng::Sprite* dot : level->faceDotNodes()) EXPECT_EQ(dot->getTag(), 1);
        drive->release();
        h.advance(0.3);
        drive->tap(at(level->nextButton()));
        h.advance(0.5);
    }
}

TEST_F(SpaTest, TheDuplicateFacePlacesTickBothOfTheirDots) {
    pick(1);
    stampAt({484, 548}, {0, 0});
    // Dots 7 and 8 stand on the same place, so one stamp ticks both. The count goes by dots and
    // not by places, and all 37 are needed for a completion.
    EXPECT_EQ(level->dotCount(), 2);
    EXPECT_EQ(level->faceDotNodes()[7]->getTag(), 10);
    EXPECT_EQ(level->faceDotNodes()[8]->getTag(), 10);
    stampAt({416, 458}, {0, 0});  // (414, 458) lies inside the square too
    // Three more from one stamp: the two dots that share (416, 458) and the neighbour at (414,
    // 458), so 2 + 3 = 5.
    EXPECT_EQ(level->dotCount(), 5);
}

TEST_F(SpaTest, ACompletionGoesOnTickingTheDotsLeftInTheSameMove) {
    pick(1);
    // Every dot but dot 3 (577, 583); dot 4 (583, 581) from its right, out of dot 3's reach.
    stampAt({592, 581}, {0, 0});
    // Dot 4 was ticked from (592, 581), which is 9 to its right but 15 from dot 3. The loop leaves
    // both out, and the count of 36 below confirms that dot 3 is the one missing.
    for (std::size_t i = 0; i < spa::kFaceDots.size(); ++i)
        if (i != 3 && i != 4) stampAt(spa::kFaceDots[i], {0, 0});
    ASSERT_EQ(level->dotCount(), 36);
    // This point is 3 across and 1 up or down from dots 3 and 4. Dot 3 brings the count to 37 and
    // completes the step, which puts the tags back to 1 and the count to 0. The same pass then
    // reaches dot 4, finds it unticked and counts it, leaving 1.
    stampAt({580, 582}, {0, 0});
    EXPECT_TRUE(level->stepDone(spa::kHandMaskStep));
    EXPECT_EQ(level->dotCount(), 1) << "dot 4 ticked again after the completion";
    EXPECT_EQ(level->faceDotNodes()[4]->getTag(), 10);
}

TEST_F(SpaTest, StampsFallOnEveryUnitFromTheCurrentPlaceWithTheToolsOffset) {
    pick(1);  // no offset, eraser 1.5 before the first touch end
    const Vec2 start = drive->at();
    const Vec2 startWindow = level->convertToWorldSpace(start);
    drive->moveTo(start);  // no travel: nothing drawn, the eraser stays parked
    // The parked place lies far outside the window, so no check can hit before the first stamp.
    EXPECT_EQ(level->eraserNode()->getPosition(), Vec2(100000, 100000));
    // The step is measured in window units and converted: with the layer squeezed to 0.8 across,
    // half a window unit is 0.625 in the layer.
    const Vec2 half = level->convertToNodeSpace(startWindow + Vec2(0.5f, 0));
    drive->moveTo(half);  // half a unit: one stamp, on the current place
    EXPECT_NEAR(level->eraserNode()->getPosition().distance(startWindow + Vec2(0.5f, 0)), 0, 1e-3);
    drive->moveTo(half);  // no travel again: the checks use the eraser's last place
    EXPECT_NEAR(level->eraserNode()->getPosition().distance(startWindow + Vec2(0.5f, 0)), 0, 1e-3);
    const Vec2 far = level->convertToNodeSpace(startWindow + Vec2(300.5f, 0));
    drive->moveTo(far);  // 300 units: the last stamp within a unit of the previous place
    // The stamps of a long move run from the current place back towards the previous one, and the
    // eraser stays at the last of them. The checks use that place, so after a long move they test
    // its beginning. The half-unit second move in `stampAt` is what brings them to the spot.
    EXPECT_LE(level->eraserNode()->getPosition().distance(startWindow + Vec2(0.5f, 0)), 1.001f);
    EXPECT_EQ(level->eraserNode()->getScaleX(), 1.5f);
    drive->release();
    // A lift enlarges the eraser, so a later tool can start from 2.0 where the first one had 1.5.
    EXPECT_EQ(level->eraserNode()->getScaleX(), 2.0f);
}

TEST_F(SpaTest, AShowerOverEverySeventeenDropsCompletesAndTheDropsFade) {
    struct Case {
        int tool;
        int step;
    };
    for (const Case c : {Case{spa::kFirstShower, spa::kShowerStep}, Case{spa::kSecondShower, spa::kSecondShowerStep}}) {
        pick(c.tool);
        EXPECT_TRUE(level->waterNode()->isVisible()) << "the wet face shows at once";
        // In the second round the drops have already faded to opacity 0 and must count all the
        // same.
        stampAll(spa::kDrops, c.tool);
        EXPECT_TRUE(level->stepDone(c.step)) << c.tool;
        EXPECT_EQ(level->currentTool(), 0);
        // The completion sets the count back, so the other shower starts from nothing.
        EXPECT_EQ(level->dropCount(), 0);
        EXPECT_TRUE(level->openEyesNode()->isVisible());
        // The fade is over within 1.1 s; opacities read right after the completion would still be
        // on their way to 0.
        h.advance(1.1);
        for (eng::Sprite* drop : level->dropNodes()) EXPECT_EQ(drop->getOpacity(), 0);
        drive->release();
    }
}

TEST_F(SpaTest, FadedDropsStayInvisibleOnALaterShowerButStillCount) {
    pick(spa::kFirstShower);
    stampAll(spa::kDrops, spa::kFirstShower);
    drive->release();
    h.advance(1.1);
    // The page change hides the drops through their visible flag and leaves the opacity alone,
    // which is how the next checks can see the two apart.
    drive->tap(at(level->nextButton()));
    h.advance(0.5);
    pick(spa::kSecondShower);
    stampAt(spa::kDrops[0], offsetOf(spa::kSecondShower));
    // Visibility and opacity are separate states: the stamp sets the drop visible again, but
    // nothing undoes the fade, so it shows nothing and still counts. Code that judged a drop by
    // its opacity would make the second shower impossible to finish.
    EXPECT_TRUE(level->dropNodes()[0]->isVisible());
    EXPECT_EQ(level->dropNodes()[0]->getOpacity(), 0);
    stampAll(spa::kDrops, spa::kSecondShower);
    EXPECT_TRUE(level->stepDone(spa::kSecondShowerStep));
}

TEST_F(SpaTest, TheDarkCircleRemoverOverEveryEyeDotCompletesWithAnEraserOfOne) {
    toPage(3);
    h.advance(0.3);
    pick(spa::kDarkCircleTool);
    // This tool works with a smaller eraser than the 1.5 and 2.0 seen with the masks.
    EXPECT_EQ(level->eraserNode()->getScaleX(), 1.0f);
    // The sprites are hidden at the pick because their picture has been drawn into the texture,
    // where the eraser can remove it; a visible sprite would show through the holes.
    EXPECT_FALSE(level->darkCircle(0)->isVisible());
    EXPECT_FALSE(level->darkCircle(1)->isVisible());
    EXPECT_FALSE(level->closedEyesNode()->isVisible()) << "no eyes closed for this tool";
    stampAll(spa::kEyeDots, spa::kDarkCircleTool);
    EXPECT_TRUE(level->stepDone(spa::kDarkCircleStep));
    EXPECT_EQ(level->heldSprite(), nullptr);
    // Eye dots and face dots are read through the same `dotCount`, so a value left over here would
    // reach the next mask.
    EXPECT_EQ(level->dotCount(), 0);
}

TEST_F(SpaTest, APageChangePutsTheCareBackAndKeepsTheRest) {
    pick(11);
    stampAll(spa::kFaceDots, 11);  // step 1 done, dirt gone
    drive->release();
    // Picked without `toPage`, since a page change at this point would itself undo the care. The
    // line relies on the slices being on the page that tool 11 was picked from.
    drive->pick(at(level->sliceNode(0)));
    drive->moveTo(sliceFinger(spa::kLeftEye));
    drive->release();
    ASSERT_TRUE(level->eyeCucumber(0)->isVisible());
    pick(12);
    for (int i = 0; i < 5; ++i) stampAt(spa::kFaceDots[static_cast<std::size_t>(i)], offsetOf(12));
    drive->release();
    // More than 0 and not exactly 5, because one stamp can tick several dots that stand close
    // together.
    ASSERT_GT(level->dotCount(), 0);
    ASSERT_TRUE(level->maskFilled());
    // No time is advanced after this tap: all the state checked below has to be put back at once,
    // not at the end of the bounce.
    drive->tap(at(level->nextButton()));
    EXPECT_EQ(level->dotCount(), 0);
    EXPECT_FALSE(level->maskFilled());
    EXPECT_FALSE(level->showerBaked());
    EXPECT_FALSE(level->maskLayerNode()->isVisible());
    EXPECT_FALSE(level->brushMaskNode()->isVisible());
    for (eng::Sprite* dot : level->faceDotNodes()) EXPECT_EQ(dot->getTag(), 1);
    for (eng::Sprite* drop : level->dropNodes()) EXPECT_FALSE(drop->isVisible());
    EXPECT_FALSE(level->eyeCucumber(0)->isVisible());
    EXPECT_EQ(level->sliceNode(0)->getScaleX(), 1.0f);
    // Finished steps and the removed dirt outlast the page change; just the work in progress is
    // undone.
    EXPECT_TRUE(level->stepDone(spa::kBrushMaskStep));
    EXPECT_EQ(level->dirtNode()->getOpacity(), 0);
    // Still the size given by the last lift: turning the page does not touch the eraser.
    EXPECT_EQ(level->eraserNode()->getScaleX(), 2.0f);
}

// The passes into the textures draw the scene upright; the banner room's squeeze comes back
// after every one of them.
TEST_F(SpaTest, EveryPassGivesTheSceneItsVerticalScaleBack) {
    eng::Node* scene = level->getParent();
    // A value other than 1, so that a pass which put the scale back to 1, and not to what it
    // found, would fail.
    scene->setScaleY(0.9f);
    const auto kept = [&](const char* what) { EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f) << what; };
    pick(1);
    kept("first bake");
    // The eraser's stamps are passes into the texture as well, so they have to restore the scale
    // just like a bake.
    stampAt(spa::kFaceDots[0], offsetOf(1));
    kept("stamps");
    drive->release();
    pick(2);
    kept("hand-mask re-bake");
    drive->release();
    pick(spa::kFirstShower);
    kept("shower bake");
    stampAll(spa::kDrops, spa::kFirstShower);
    kept("the shower's clear");
    drive->release();
    drive->tap(at(level->nextButton()));
    kept("the page's clear");
    h.advance(0.5);
    // Tool 11 is picked and let go without rubbing, so that tool 12's pick finds a brush mask to
    // bake again.
    pick(11);
    drive->release();
    pick(12);
    kept("brush re-bake");
    drive->release();
    toPage(3);
    pick(spa::kDarkCircleTool);
    kept("dark circles");
}

// --- sounds --------------------------------------------------------------------------------

TEST_F(SpaTest, ARubSoundPlaysOncePerItsLengthAndItsPauseOutlastsALift) {
    pick(1);
    auto mark = audioMark(h);
    // Thirty moves are half a second, so a move takes 1/60 s.
    drive->rub({500, 450}, 30);  // half a second
    EXPECT_EQ(count(effectsSince(h, mark), "face mask.mp3"), 1u);
    drive->release();
    // Another tool with the same sound: neither the lift nor the change of tool resets the pause.
    pick(2);
    // The mark is still the first one, so the counts add up. Thirty and 20 moves are about 0.83 s,
    // inside the 1.02 s; 15 more make about 1.08 s and let the second sound through.
    drive->rub({500, 450}, 20);
    EXPECT_EQ(count(effectsSince(h, mark), "face mask.mp3"), 1u) << "the pause runs on after the lift";
    drive->rub({500, 450}, 15);
    EXPECT_EQ(count(effectsSince(h, mark), "face mask.mp3"), 2u) << "1.02 s after the first";
    EXPECT_EQ(level->toolSound(), lastEffectId(h, "face mask.mp3"));
    drive->release();
    EXPECT_TRUE(effectStopped(h, lastEffectId(h, "face mask.mp3")));
}

TEST_F(SpaTest, TheBlusherSharesTheRubbingGate) {
    pick(spa::kBlusherTool);
    // Two moves are enough to start the sound, and with it the pause that the next tool runs into.
    rubFace(2);
    drive->release();
    ASSERT_EQ(count(levelentry::effectsPlayed(h), "blusher.mp3"), 1u);
    const auto mark = audioMark(h);
    pick(1);  // three pages away, well within the blusher's 3.34 s
    drive->rub({500, 450}, 10);
    EXPECT_EQ(count(effectsSince(h, mark), "face mask.mp3"), 0u);
    drive->release();
    // Three page turns of 0.5 s and ten moves came to about 1.7 s, inside the blusher's pause. Two
    // seconds more make about 3.7 s, past 3.34 s, so the mask sounds again.
    h.advance(2.0);
    pick(1);
    drive->rub({500, 450}, 2);
    EXPECT_EQ(count(effectsSince(h, mark), "face mask.mp3"), 1u);
}

// --- pimples ---------------------------------------------------------------------------------


TEST_F(SpaTest, ThePopperPopsEachPimpleOnceAndAllSixCompleteOnce) {
    pick(spa::kPopperTool);
    for (eng::Sprite* ring : level->ringNodes()) EXPECT_TRUE(ring->isVisible());
    auto mark = audioMark(h);
    // One move per pimple is enough, since the tip is tested where the move ends; the way between
    // two pimples need not be rubbed.
    for (Vec2 p : spa::kPimples) drive->moveTo(popperFinger(p));
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(level->pimpleNodes()[i]->getTag(), 10);
        EXPECT_EQ(imageOf(level->pimpleNodes()[i]), "Spa_Pimple_2.png");
        EXPECT_FALSE(level->ringNodes()[i]->isVisible());
    }
    EXPECT_EQ(count(effectsSince(h, mark), "pimple remove.mp3"), 6u);
    EXPECT_EQ(count(effectsSince(h, mark), "ouch.mp3"), 6u);
    EXPECT_TRUE(level->stepDone(spa::kPoppedStep));
    EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u);
    // Unlike a finished mask or shower, which leaves the hand at its completion.
    EXPECT_EQ(level->currentTool(), spa::kPopperTool) << "the popper stays in the hand";
    // Gives the lips time to go back to their normal picture after the last pop.
    h.advance(0.5);
    EXPECT_EQ(imageOf(level->lipsNode()), "Spa_Lip_Normal.png");
    // Moving on over the popped pimples gives no second burst or praise.
    mark = audioMark(h);
    const std::size_t layers = burstLayers(h);
    for (Vec2 p : spa::kPimples) drive->moveTo(popperFinger(p));
    EXPECT_EQ(praiseCount(effectsSince(h, mark)), 0u);
    // The pimples still carry tag 10, so all six are popped during these moves too. The completion
    // must come from a new pop and not from finding them all popped.
    EXPECT_EQ(burstLayers(h), layers);
    drive->release();
    mark = audioMark(h);
    pick(spa::kPopperTool);
    EXPECT_EQ(count(effectsSince(h, mark), "remove all the pimples.mp3"), 0u) << "silent once all are popped";
}

TEST_F(SpaTest, TheCleanerCleansOnlyPoppedPimplesAndACleanedOneCanBePoppedAgain) {
    pick(6);
    for (Vec2 p : spa::kPimples) drive->moveTo(cleanerFinger(p));
    // Tag 10 means popped and 20 cleaned. The cleaner passes over every pimple here while none is
    // popped, so none may reach 20.
    for (eng::Sprite* pimple : level->pimpleNodes()) EXPECT_NE(pimple->getTag(), 20);
    drive->release();
    pick(spa::kPopperTool);
    for (Vec2 p : spa::kPimples) drive->moveTo(popperFinger(p));
    drive->release();
    pick(6);
    auto mark = audioMark(h);
    for (Vec2 p : spa::kPimples) drive->moveTo(cleanerFinger(p));
    for (eng::Sprite* pimple : level->pimpleNodes()) {
        EXPECT_EQ(pimple->getTag(), 20);
        // Cleaning scales the pimple to 0 but keeps its node in the list, so it can be brought
        // back and popped again.
        EXPECT_EQ(pimple->getScaleX(), 0.0f);
    }
    EXPECT_TRUE(level->stepDone(spa::kCleanedStep));
    EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u);
    EXPECT_EQ(count(effectsSince(h, mark), "pimple remove.mp3"), 0u);
    drive->release();
    // Popped again, all six complete the popping step again.
    pick(spa::kPopperTool);
    mark = audioMark(h);
    for (Vec2 p : spa::kPimples) drive->moveTo(popperFinger(p));
    // The step was already done, yet the praise comes again: it follows from all six tags going
    // from 20 back to 10, not from the step's flag.
    EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u);
    for (eng::Sprite* pimple : level->pimpleNodes()) EXPECT_EQ(pimple->getTag(), 10);
}

// --- the nose strip ------------------------------------------------------------------------


class SpaStripTest : public SpaTest {
protected:
    // Leaves the finger down: the strip is laid by the move, not by the lift, so the caller has to
    // release before the next pick.
    void layStrip() {
        pick(7);
        drive->moveTo(stripFinger());
    }
};

TEST_F(SpaStripTest, LaidOnTheNoseTheStripBlinksAfterThreeSeconds) {
    pick(7);
    EXPECT_EQ(level->noseStripNode()->getScaleX(), 1.0f);
    // From the pick on, the strip on the nose has its full scale but opacity 0. It is there to be
    // laid or let go, though not yet seen.
    EXPECT_EQ(level->noseStripNode()->getOpacity(), 0);
    const auto mark = audioMark(h);
    drive->moveTo(stripFinger());
    EXPECT_EQ(count(effectsSince(h, mark), "blackhead tape apply.mp3"), 1u);
    // Laying the strip empties the hand while the finger is still down.
    EXPECT_EQ(level->currentTool(), 0);
    EXPECT_EQ(level->heldSprite(), nullptr);
    EXPECT_EQ(imageOf(level->noseStripNode()), "Spa_Tool_7_2.png");
    EXPECT_EQ(level->noseStripNode()->getOpacity(), 255);
    drive->release();
    EXPECT_EQ(level->icon(spa::kStripIcon)->getScaleX(), 0.0f) << "hidden while the strip lies on the nose";
    // Just past the three seconds, inside the blink's first fade, where the opacity has left 255.
    h.advance(3.05);
    EXPECT_LT(level->noseStripNode()->getOpacity(), 255);
}

TEST_F(SpaStripTest, PeelingNeedsMoreThanThirtyUnits) {
    layStrip();
    drive->release();
    // The limit is strict: 30 puts the strip back and 31 peels it. The order matters, since after
    // a peel there is no strip left on the nose for another try.
    for (float distance : {30.0f, 31.0f}) {
        const auto mark = audioMark(h);
        drive->pick(spa::kStripPlace);
        // Tag 10 marks the strip as held; it is 1 again once let go, whichever way the pull ended.
        EXPECT_EQ(level->noseStripNode()->getTag(), 10);
        drive->moveTo(spa::kStripPlace + Vec2(0, distance));
        // The held strip follows 40 above the finger like any held tool, so a pull of 30 shows it
        // at 70. The pull is judged by the finger's 30, not by that 70.
        EXPECT_EQ(level->noseStripNode()->getPosition(), spa::kStripPlace + Vec2(0, distance + 40));
        drive->release();
        const bool peeled = distance > 30;
        EXPECT_EQ(level->stepDone(spa::kStripStep), peeled) << distance;
        // The node returns to its place even when peeled; the peel shows in its scale of 0, and
        // the node is ready to be laid again.
        EXPECT_EQ(level->noseStripNode()->getPosition(), spa::kStripPlace);
        EXPECT_EQ(level->noseStripNode()->getTag(), 1);
        EXPECT_EQ(level->noseStripNode()->getScaleX(), peeled ? 0.0f : 1.0f) << distance;
        EXPECT_EQ(praiseCount(effectsSince(h, mark)), peeled ? 1u : 0u);
        EXPECT_EQ(level->icon(spa::kStripIcon)->getScaleX(), peeled ? 1.0f : 0.0f) << distance;
        if (peeled) {
            // The picture goes back as well, so the next pick does not start with the laid strip's
            // picture.
            EXPECT_EQ(imageOf(level->noseStripNode()), "nose-mask-indicator.png");
        }
    }
}

TEST_F(SpaStripTest, APeelOnAnotherPageLeavesTheStripIconForItsOwnPage) {
    // The icon picked and let go anywhere: the strip lies on the nose, unseen, and stays
    // through page changes.
    pick(7);
    // Far from the nose, so the strip is not laid by the move and keeps its opacity of 0.
    drive->moveTo({300, 600});
    drive->release();
    toPage(3);
    h.advance(0.3);
    ASSERT_EQ(level->noseStripNode()->getScaleX(), 1.0f);
    drive->pick(spa::kStripPlace);
    drive->moveTo(spa::kStripPlace + Vec2(0, 100));
    drive->release();
    ASSERT_TRUE(level->stepDone(spa::kStripStep));
    // Page 3 is showing, and the strip's icon belongs to page 2. Giving it back at the peel would
    // put it among another page's tools, so it waits for its own page.
    EXPECT_EQ(level->icon(spa::kStripIcon)->getScaleX(), 0.0f);
    toPage(2);
    h.advance(0.3);
    EXPECT_EQ(level->icon(spa::kStripIcon)->getScaleX(), 1.0f);
}

TEST_F(SpaStripTest, ThePopperMakesALyingStripFallOffUnlessItIsMidBlink) {
    layStrip();
    drive->release();
    pick(spa::kPopperTool);
    drive->release();
    // Time for the strip to fall off; after that its scale is 0 and its icon is back.
    h.advance(0.3);
    EXPECT_EQ(level->noseStripNode()->getScaleX(), 0.0f);
    EXPECT_EQ(level->icon(spa::kStripIcon)->getScaleX(), 1.0f);
    // Again, picked during a blink's fade: the strip stays.
    layStrip();
    drive->release();
    h.advance(3.05);
    // Makes sure the popper is picked in the middle of a fade; at full opacity the strip would
    // fall off as above.
    ASSERT_LT(level->noseStripNode()->getOpacity(), 255);
    pick(spa::kPopperTool);
    drive->release();
    EXPECT_EQ(level->noseStripNode()->getScaleX(), 1.0f);
}

TEST_F(SpaStripTest, TakenAndLetGoWithoutAMoveTheStripKeepsItsOpacity) {
    layStrip();
    drive->release();
    h.advance(3.05);
    const auto opacity = level->noseStripNode()->getOpacity();
    ASSERT_LT(opacity, 255);
    // A touch and a lift with no move between them. The touch stops the blink and the lift does
    // not start it again, so the opacity stays wherever the fade had got to.
    drive->tap(spa::kStripPlace);
    h.advance(2.0);
    EXPECT_EQ(level->noseStripNode()->getOpacity(), opacity);
}

// --- cucumbers -----------------------------------------------------------------------------


TEST_F(SpaTest, SlicesOnBothEyesCompleteAndTheSecondShowerWashesThemOff) {
    toPage(1);
    h.advance(0.3);
    drive->pick(at(level->sliceNode(0)));
    // `heldSlice` numbers the slices 1 and 2 and uses 0 for an empty hand, while `sliceNode`
    // counts from 0.
    EXPECT_EQ(level->heldSlice(), 1);
    drive->moveTo(sliceFinger(spa::kLeftEye));
    EXPECT_TRUE(level->eyeCucumber(0)->isVisible());
    EXPECT_TRUE(level->closedEyesNode()->isVisible());
    // The slice leaves the hand when it reaches the eye, before the lift.
    EXPECT_EQ(level->heldSlice(), 0);
    drive->release();
    EXPECT_EQ(level->sliceNode(0)->getScaleX(), 0.0f) << "the slice lies on the eye";
    // Slice 2 over the left eye again: not laid there, still in the hand.
    drive->pick(at(level->sliceNode(1)));
    drive->moveTo(sliceFinger(spa::kLeftEye));
    // An eye that already has a slice takes no second one, and the same touch can carry the slice
    // on to the free eye.
    EXPECT_EQ(level->heldSlice(), 2);
    const auto mark = audioMark(h);
    drive->moveTo(sliceFinger(spa::kRightEye));
    EXPECT_TRUE(level->stepDone(spa::kCucumberStep));
    EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u);
    drive->release();
    // Longer than the 4 s after which open eyes close, and than any blink, so the eyes are not
    // just closed between two openings.
    h.advance(6.0);
    EXPECT_TRUE(level->closedEyesNode()->isVisible()) << "closed until the next tool is let go";
    pick(spa::kSecondShower);
    for (Vec2 eye : {spa::kLeftEye, spa::kRightEye}) stampAt(eye, offsetOf(spa::kSecondShower));
    h.advance(0.3);
    EXPECT_FALSE(level->eyeCucumber(0)->isVisible());
    EXPECT_FALSE(level->eyeCucumber(1)->isVisible());
    // The cucumber is back on its eye although hidden, so a slice laid later appears in the right
    // place.
    EXPECT_EQ(level->eyeCucumber(0)->getPosition(), spa::kLeftEye);
    EXPECT_EQ(level->sliceNode(0)->getScaleX(), 1.0f);
    EXPECT_EQ(level->sliceNode(1)->getScaleX(), 1.0f);
}

// Either slice may lie on either eye; a page change gives back the slice that lay there.
TEST_F(SpaTest, APageChangeGivesBackTheSliceThatLayOnTheEye) {
    // `slice` is an index for `sliceNode`, so `slice + 1` in the messages is the number that
    // `heldSlice` uses.
    struct Case {
        int slice;  // 0 or 1
        Vec2 eye;
    };
    // The first two cases cross slice and eye. If the eye decided which slice to give back, the
    // first would restore slice 1, already on the plate, and leave slice 2 at scale 0.
    for (const Case c : {Case{1, spa::kLeftEye}, Case{0, spa::kRightEye}, Case{0, spa::kLeftEye}}) {
        toPage(1);
        h.advance(0.3);
        drive->pick(at(level->sliceNode(c.slice)));
        drive->moveTo(sliceFinger(c.eye));
        drive->release();
        ASSERT_EQ(level->sliceNode(c.slice)->getScaleX(), 0.0f);
        drive->tap(at(level->nextButton()));
        h.advance(0.5);
        EXPECT_FALSE(level->eyeCucumber(0)->isVisible());
        EXPECT_FALSE(level->eyeCucumber(1)->isVisible());
        EXPECT_EQ(level->sliceNode(0)->getScaleX(), 1.0f) << "slice " << c.slice + 1;
        EXPECT_EQ(level->sliceNode(1)->getScaleX(), 1.0f) << "slice " << c.slice + 1;
    }
}

TEST_F(SpaTest, ASliceLetGoElsewhereReturnsToThePlate) {
    toPage(1);
    h.advance(0.3);
    drive->pick(at(level->sliceNode(1)));
    drive->moveTo({300, 300});
    drive->release();
    EXPECT_EQ(level->sliceNode(1)->getScaleX(), 1.0f);
    EXPECT_EQ(level->heldSlice(), 0);
}

// --- counted tools -------------------------------------------------------------------------

TEST_F(SpaTest, CountedToolsCompleteAtTheHundredthMoveOverTheFaceAndTheCountsSurvivePages) {
    // `counter` is the tool's index for `moveCount`, unrelated to its number: tool 8 counts in 0,
    // tool 16 in 2.
    struct Case {
        int tool;
        int step;
        int counter;
    };
    const Case cases[] = {{8, spa::kSteamerStep, 0}, {spa::kBlusherTool, spa::kBlusherStep, 1},
                          {16, spa::kSpray1Step, 2}, {17, spa::kSpray2Step, 3}, {18, spa::kSpray3Step, 4}};
    for (const Case& c : cases) {
        pick(c.tool);
        drive->rub({100, 600}, 5);  // outside the face: not counted
        EXPECT_EQ(level->moveCount(c.counter), 0) << c.tool;
        rubFace(60);
        drive->release();
        // Goes to page 3 from page 4 and to page 4 from any other, so at least one page change
        // lies between the two halves of the count.
        toPage(pageOf(c.tool) == 4 ? 3 : 4);
        pick(c.tool);
        const auto mark = audioMark(h);
        // 60 moves before the page change and 39 now make 99, one short; the single move after
        // them is the hundredth.
        rubFace(39);
        EXPECT_FALSE(level->stepDone(c.step)) << c.tool;
        rubFace(1);
        EXPECT_TRUE(level->stepDone(c.step)) << c.tool;
        EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u);
        EXPECT_EQ(level->currentTool(), c.tool) << "stays in the hand";
        // The count runs past 100 here, so the completion has to be tied to reaching the number
        // and not to being above it.
        rubFace(50);
        EXPECT_EQ(praiseCount(effectsSince(h, mark)), 1u) << "once per visit";
        drive->release();
    }
}

TEST_F(SpaTest, TheSteamerLoopsItsSoundUntilTheLift) {
    toPage(3);
    h.advance(0.3);
    pick(8);
    const unsigned steam = lastEffectId(h, "steam machine.mp3");
    ASSERT_NE(steam, 0u);
    // The loop has to go on through the rubbing; it is the lift that ends it.
    rubFace(10);
    EXPECT_FALSE(effectStopped(h, steam));
    drive->release();
    EXPECT_TRUE(effectStopped(h, steam));
}

TEST_F(SpaTest, ASprayPuffsEverySevenTenthsOfASecond) {
    pick(16);
    const auto mark = audioMark(h);
    // The puffs come at 0.7, 1.4 and 2.1 s, three in 2.2 s, with the finger at rest: they follow
    // the clock and not the moves.
    h.advance(2.2);
    EXPECT_EQ(count(effectsSince(h, mark), "Spray.mp3"), 3u);
    drive->release();
    // Two seconds would bring at least two more puffs if the lift did not stop them.
    h.advance(2.0);
    EXPECT_EQ(count(effectsSince(h, mark), "Spray.mp3"), 3u);
}

// --- cancels -------------------------------------------------------------------------------

// A touch the system cancels ends as the lift would, for every kind of held work.
TEST_F(SpaTest, ACancelEndsEveryHeldKindAsALift) {
    struct Case {
        const char* name;
        int tool;
    };
    for (const Case c : {Case{"rubbing", 1}, Case{"steamer", 8}, Case{"slice", spa::kSliceTool}}) {
        toPage(pageOf(c.tool));
        h.advance(0.3);
        drive->pick(at(pickerOf(c.tool)));
        drive->rub({520, 420}, 3);
        // Read before the cancel, while the tool is still held. A value of 0 means there is no
        // tool sound, and the stop check is left out.
        const unsigned sound = level->toolSound();
        drive->cancel();
        EXPECT_EQ(level->currentTool(), 0) << c.name;
        EXPECT_EQ(level->heldSprite(), nullptr) << c.name;
        EXPECT_EQ(pickerOf(c.tool)->getScaleX(), 1.0f) << c.name;
        EXPECT_TRUE(level->homeButtonNode()->isVisible()) << c.name;
        EXPECT_TRUE(level->openEyesNode()->isVisible()) << c.name;
        if (sound) {
            EXPECT_TRUE(effectStopped(h, sound)) << c.name;
        }
    }
    // A held strip goes back to the nose, or is peeled beyond 30 units.
    pick(7);
    drive->moveTo(stripFinger());
    drive->release();
    // The short pull comes first, because the 60 peels the strip and leaves nothing to take hold
    // of.
    for (float distance : {10.0f, 60.0f}) {
        drive->pick(spa::kStripPlace);
        drive->moveTo(spa::kStripPlace + Vec2(0, distance));
        drive->cancel();
        EXPECT_EQ(level->noseStripNode()->getPosition(), spa::kStripPlace);
        EXPECT_EQ(level->stepDone(spa::kStripStep), distance > 30) << distance;
    }
}

// --- completion and exits ------------------------------------------------------------------

TEST_F(SpaTest, TheFourteenthStepGivesTheBigBurstAndThePulseOnce) {
    pick(1);
    stampAll(spa::kFaceDots, 1);
    drive->release();
    pick(spa::kFirstShower);
    stampAll(spa::kDrops, spa::kFirstShower);
    drive->release();
    pick(11);
    stampAll(spa::kFaceDots, 11);
    drive->release();
    pick(spa::kSecondShower);
    stampAll(spa::kDrops, spa::kSecondShower);
    drive->release();
    toPage(1);
    h.advance(0.3);
    for (int s = 0; s < 2; ++s) {
        drive->pick(at(level->sliceNode(s)));
        drive->moveTo(sliceFinger(s == 0 ? spa::kLeftEye : spa::kRightEye));
        drive->release();
    }
    pick(spa::kPopperTool);
    for (Vec2 p : spa::kPimples) drive->moveTo(popperFinger(p));
    drive->release();
    // After the popper, as the cleaner works on popped pimples alone.
    pick(6);
    for (Vec2 p : spa::kPimples) drive->moveTo(cleanerFinger(p));
    drive->release();
    pick(7);
    drive->moveTo(stripFinger());
    drive->release();
    drive->pick(spa::kStripPlace);
    drive->moveTo(spa::kStripPlace + Vec2(0, 100));
    drive->release();
    // The counted tools reach their hundred in a single visit here; the dark circle remover goes
    // by its eye dots instead.
    for (int number : {8, spa::kDarkCircleTool, spa::kBlusherTool, 16, 17}) {
        pick(number);
        if (number == spa::kDarkCircleTool) stampAll(spa::kEyeDots, number);
        else rubFace(100);
        drive->release();
    }
    // Thirteen steps are done: two masks, two showers, cucumbers, popping, cleaning, the strip,
    // the steamer, dark circles, the blusher and two sprays. The third spray is the last.
    EXPECT_FALSE(level->completionShown());
    pick(18);
    rubFace(100);
    drive->release();
    EXPECT_TRUE(level->completionShown());
    for (int flag = 1; flag <= spa::kStepCount; ++flag) EXPECT_TRUE(level->stepDone(flag)) << flag;
    h.advance(0.2);
    EXPECT_GT(level->homeButtonNode()->getNumberOfRunningActions(), 0u);
    const auto mark = audioMark(h);
    const std::size_t layers = burstLayers(h);
    // Repeats a step that is already done, to show that the finished total does not set off the
    // big completion again.
    pick(1);
    stampAll(spa::kFaceDots, 1);
    drive->release();
    h.advance(0.5);
    EXPECT_EQ(burstLayers(h), layers + 1) << "a small burst only";
    EXPECT_EQ(count(effectsSince(h, mark), ParticleSetup::kBigSound), 0u);
}

TEST_F(SpaTest, TheHomeButtonLeavesOnceThroughThePlainFade) {
    h.advance(3.0);
    const auto mark = audioMark(h);
    drive->tap(at(level->homeButtonNode()));
    EXPECT_EQ(count(effectsSince(h, mark), "other button.mp3"), 1u);
    // The back key asks to leave a second time while the first exit is under way; the single
    // transition below shows that it is ignored.
    h.keyBack();
    h.step();
    h.advance(0.3);
    EXPECT_NEAR(level->homeButtonNode()->getScaleX(), 0.95f, 0.02);
    // With the 0.3 s above this is about 0.7 s after the tap, by which time the scene change has
    // been asked for.
    h.advance(0.4);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["kind"], "fade");
    EXPECT_EQ(t[0].fields["duration"], 0.5);
    EXPECT_EQ(t[0].fields["to"], nlohmann::ordered_json::array({"LevelScreen"}));
}

TEST_F(SpaTest, DuringADragTheHomeButtonIsHiddenAndCannotBeHit) {
    pick(8);
    drive->moveTo({500, 400});
    EXPECT_FALSE(level->homeButtonNode()->isVisible());
    drive->release();
    EXPECT_TRUE(level->homeButtonNode()->isVisible());
}

TEST_F(SpaTest, EveryTouchEndLogsItsPoint) {
    // The point is logged in the layer's coordinates, the same that `tap` takes. In the window its
    // x would be 512 + 0.8 * (300 - 512) = 342.4, and the text would not match.
    drive->tap({300, 300});
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Vec2(300,300)"), lines.end());
}

}  // namespace
}  // namespace spatest
