// The popcorn scene on the virtual clock, played through its touch points: the machine's On
// button and drop part, the pop steps into the bucket, the flavour machine, the bucket's drag
// and drop, Next, and the ways out.
#include "../support/LevelFixture.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/FileUtils.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "eng/Sprite.h"
#include "food/PopCorn_Icecream_EatView.h"
#include "food/PopupCornView.h"
#include "food/PopupCornViewTables.h"
#include "shell/LevelScreen.h"
#include "toolkit/HintAnimation.h"

namespace popcorntest {
namespace {

using eng::Vec2;
using levelentry::count;
using levelentry::effectsPlayed;
using levelentry::effectsSince;
using namespace popcorn;

// Both points are in the level's own coordinates, like the node positions the tests pass to drive;
// onScreen maps such a point to the window.
constexpr Vec2 kOnButtonPoint{525, 256};
constexpr Vec2 kDropPartPoint{714, 494};

// Flavours count from 1 but the table from 0, so j = 1 reads kFlavours[0]. j must lie in 1 to
// kFlavourCount: a 0 would turn into a huge index in the cast.
Vec2 dispenserAt(int j) { return kFlavours[static_cast<std::size_t>(j - 1)].dispenser; }
// The finger point that drops the bucket under dispenser j: the middle of its rectangle.
Vec2 dropPoint(int j) { return dispenserAt(j) + Vec2(0, -225); }

// The helpers build on one another: choose calls toFlavours, which calls start. A test calls just
// the one that takes it far enough, since calling two would play the opening steps twice. An
// ASSERT that fails inside a helper ends that helper, not the test that called it.
class PopcornTest : public levelentry::LevelTest<PopupCornView> {
protected:
    // The story closed and the first second's input lock over.
    void start() {
        closeStory();
        // advanceTo takes a time on the clock, while advance takes a wait from now. Set-up turns
        // input off for 1.0 s, so 1.1 leaves a margin of 0.1 s before the first tap.
        h.advanceTo(1.1);
    }
    // Phase 1 skipped by the drop part: phase 2 built, its input lock over.
    void toFlavours() {
        start();
        drive->tap(kDropPartPoint);
        // Phase 2 is built 5.95 s after the tap: the last pop step comes at 5.15 s and the change
        // 0.8 s later. Input is then off for 2.0 s more, and 0.1 s is margin, 8.05 s in all.
        h.advance(5.95 + 2.1);
        ASSERT_NE(level->flavourLayerNode(), nullptr);
        ASSERT_EQ(level->machineLayerNode(), nullptr);
    }
    // A flavour chosen and the bucket at home, input on again.
    void choose(int j) {
        toFlavours();
        drive->tap(dispenserAt(j));
        // A choice turns input off for 1.0 s while the bucket is carried in. Without this wait a
        // pick of the bucket would be ignored.
        h.advance(1.1);
    }
    // The hand counts as hidden in two ways: fully transparent, or moved to x 2000 or beyond.
    // Scale is not looked at, so a hand shrunk to 0 still counts as shown here; tests that care
    // check the scale themselves.
    bool hintHandShown() const {
        const eng::Sprite* hand = level->hintLayerNode()->hand;
        return hand->getOpacity() > 0 && hand->getPosition().x < 2000;
    }
};

// --- set-up -------------------------------------------------------------------------------

TEST_F(PopcornTest, SetUpBuildsTheMachineUnderTheStoryWithItsVoice) {
    // The two layer pointers tell the phases apart: in phase 1 the flavour layer is still null.
    // The story has not been closed here, so the voice counted below plays while the overlay is
    // up.
    ASSERT_NE(level->machineLayerNode(), nullptr);
    EXPECT_EQ(level->flavourLayerNode(), nullptr);
    EXPECT_EQ(count(effectsPlayed(h), "It's time to make some popcorn.mp3"), 1u);
    EXPECT_NE(level->getChildByTag(kStoryOverlayTag), nullptr);
    for (int p = 0; p < kPartCount; ++p) {
        EXPECT_EQ(level->part(p)->getPosition(), kParts[static_cast<std::size_t>(p)].position) << p;
        EXPECT_EQ(level->part(p)->getLocalZOrder(), kParts[static_cast<std::size_t>(p)].zOrder) << p;
    }
    // The pieces' start places are checked against a box, 120 wide and 20 high, not against a
    // table as the parts are. Its top, y 470, is the limit used later for pieces that have not
    // popped.
    for (int k = 1; k <= kPieceCount; ++k) {
        const Vec2 at = level->piece(k)->getPosition();
        EXPECT_TRUE(at.x >= 400 && at.x <= 520 && at.y >= 450 && at.y <= 470) << k;
    }
    // The heap pieces exist from the start but have no width; the pop steps make them grow one at
    // a time.
    for (int k = 1; k <= kHeapCount; ++k) EXPECT_EQ(level->heapPiece(k)->getScaleX(), 0) << k;
    // The bucket waits 900 to the right of x 892, at 1792, until the drop part brings it in.
    EXPECT_FLOAT_EQ(level->machineBucket()->getPositionX(), 892 + 900);
    EXPECT_FALSE(level->nextButtonNode()->isVisible());
    EXPECT_EQ(level->nextButtonNode()->getTag(), 1);
    EXPECT_FLOAT_EQ(level->homeButtonNode()->getPositionX(), -70);
    // At a scale of 0.8 the 1024 wide window spans 1280 units of the level, so an x outside 0 to
    // 1024, such as the home button's -70, can still be touched.
    EXPECT_FLOAT_EQ(level->getScaleX(), 0.8f);
}

// Set-up switches the whole dispatch off for 1.0 s (a scene change that ends later, such as
// the round fade in, switches it on at its own end).
TEST_F(PopcornTest, SetUpSwitchesInputOffForOneSecond) {
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // Creating the scene is enough to turn the dispatch off; it is never run here, so the RefPtr
    // holds it for the length of the test. The checks at 0.9 s and 1.1 s bracket the 1.0 s lock.
    eng::RefPtr<eng::Scene> another(PopupCornView::createScene());
    EXPECT_FALSE(events->isEnabled());
    h.advance(0.9);
    EXPECT_FALSE(events->isEnabled());
    h.advance(0.2);
    EXPECT_TRUE(events->isEnabled());
}

TEST_F(PopcornTest, TheStoryEndsWithTheOpeningVoiceOnTheNextFrame) {
    // audioMark notes a place in the sound log and effectsSince returns what was played after it,
    // so sounds from set-up do not count.
    const auto mark = levelentry::audioMark(h);
    ASSERT_TRUE(closeStoryOverlay(level->getChildByTag(kStoryOverlayTag)));
    // Closing the story does not play the voice within the same call; it needs the frames stepped
    // below.
    EXPECT_EQ(count(effectsSince(h, mark), PopupCornView::kOpeningVoice), 0u);
    h.step(2);
    EXPECT_EQ(count(effectsSince(h, mark), PopupCornView::kOpeningVoice), 1u);
}

// The stand-ins keep apart what the touches tell apart, and the eating scene finds every
// flavour's heap.
TEST_F(PopcornTest, TheStandInsKeepTheButtonsAndDispensersApart) {
    // If the two boxes met, one touch could land on both buttons, and the tests that tap them in
    // turn would no longer tell which one answered.
    EXPECT_FALSE(level->part(kOnButton)->getBoundingBox().intersectsRect(level->part(kDropPart)->getBoundingBox()));
    toFlavours();
    for (int j = 1; j <= kFlavourCount; ++j) {
        EXPECT_FLOAT_EQ(level->dispenser(j)->getBoundingBox().size.width, 90) << j;
        // Each dispenser is compared with the one before it, so the check starts at the second.
        if (j > 1)
            EXPECT_FALSE(level->dispenser(j)->getBoundingBox().intersectsRect(level->dispenser(j - 1)->getBoundingBox()))
                << j;
        // The flavour number is put into the file name pattern, so a missing picture for any one
        // flavour fails here with its number.
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(getFormatedString(kFlavouredPopcorn, j))) << j;
    }
    // The bucket's home and every drop rectangle lie on the window.
    for (Vec2 p : {kBucketHome, dropPoint(1), dropPoint(6)}) {
        // The level is scaled, so its coordinates are mapped to the 1024 by 768 window before they
        // are compared with its edges.
        const Vec2 onScreen = drive->onScreen(p);
        EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 1024 && onScreen.y > 0 && onScreen.y < 768) << p.x;
    }
}

// Fisher-Yates over the seeded draws: always a permutation, not always the same one.
TEST(PopcornOrder, ThePopOrderIsAPermutationOfTheFortyPieces) {
    // A plain TEST, because each seed needs a harness of its own. A set keeps equal orders once,
    // so its size is the number of different orders seen.
    std::set<std::vector<int>> orders;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        levelentry::launchGlobals();
        eng::harness::Options options;
        options.seed = seed;
        eng::harness::Harness h(options);
        h.runScene(PopupCornView::createScene());
        h.step();
        auto* level = h.find<PopupCornView>();
        ASSERT_NE(level, nullptr);
        std::vector<int> order;
        for (int i = 1; i <= kPieceCount; ++i) order.push_back(level->popOrder(i));
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(kPieceCount);
        std::iota(all.begin(), all.end(), 1);
        // Comparing the sorted order with 1 to 40 catches a piece that is left out as well as one
        // that comes twice.
        EXPECT_EQ(sorted, all) << "seed " << seed;
        orders.insert(order);
    }
    // Two different orders among the six seeds are enough; an order that ignored the seed would
    // leave the set with one entry.
    EXPECT_GT(orders.size(), 1u);
}

// --- phase 1: the On button -----------------------------------------------------------------

TEST_F(PopcornTest, TheOnButtonPopsEveryPieceOntoItsOwnTargetInTheShuffledOrder) {
    start();
    drive->pick(kOnButtonPoint);
    // The clock is read between the press and the lift, so the times below count from the press.
    const double tapped = h.now();
    drive->release();
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 1u);
    // Pop i starts its jump 0.2 i s after the tap; the pieces in line after it still wait.
    const int first = level->popOrder(1);
    // The first pop is due at 0.2 s and the second at 0.4 s. At 0.18 s the first piece is still in
    // place; at 0.3 s it has left and the second has not.
    const int second = level->popOrder(2);
    const Vec2 firstStart = level->piece(first)->getPosition();
    const Vec2 secondStart = level->piece(second)->getPosition();
    h.advanceTo(tapped + 0.18);
    EXPECT_EQ(level->piece(first)->getPosition(), firstStart);
    h.advanceTo(tapped + 0.3);
    EXPECT_NE(level->piece(first)->getPosition(), firstStart);
    EXPECT_EQ(level->piece(second)->getPosition(), secondStart);
    EXPECT_LT(level->piece(first)->getLocalZOrder(), 5);
    // The first jump starts at 0.2 s and the piece comes to the front 0.2 s into it, at 0.4 s, so
    // 0.45 s is just past the change.
    h.advanceTo(tapped + 0.45);
    EXPECT_EQ(level->piece(first)->getLocalZOrder(), 5) << "in front of the bowl 0.2 s into its jump";
    // The fortieth pop starts at 40 x 0.2 = 8.0 s, which leaves 1.0 s for the last jump to land.
    // Targets go by piece number k, not by the place in the shuffled order.
    h.advanceTo(tapped + 9.0);
    for (int k = 1; k <= kPieceCount; ++k) {
        EXPECT_EQ(level->piece(k)->getPosition(), kTargets[static_cast<std::size_t>(k - 1)]) << k;
        EXPECT_EQ(level->piece(k)->getLocalZOrder(), 5) << k;
    }
    EXPECT_EQ(count(effectsPlayed(h), "Popcorn Pop1.mp3"), 40u);
    EXPECT_EQ(count(effectsPlayed(h), "Whoo,Poping Sound.mp3"), 1u);
}

// Three taps cover the button's states: the first starts it, the one 4 s later finds it busy, and
// the one after 8.2 s finds it tagged as spent. The click sound, counted once, shows that the last
// two were refused.
TEST_F(PopcornTest, TheOnButtonRunsOnceAndIsSpentAfterEightSeconds) {
    start();
    drive->tap(kOnButtonPoint);
    eng::Sprite* on = level->part(kOnButton);
    eng::Sprite* bowl = level->part(kBowl);
    EXPECT_TRUE(bowl->getNumberOfRunningActions() > 0);
    EXPECT_TRUE(level->part(kBowlHandle)->getNumberOfRunningActions() > 0);
    h.advance(4.0);
    drive->tap(kOnButtonPoint);  // busy
    h.advance(4.2);
    EXPECT_EQ(on->getTag(), static_cast<int>(kSpentTag));
    drive->tap(kOnButtonPoint);  // spent
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 1u);
    h.advance(1.0);
    EXPECT_EQ(count(effectsPlayed(h), "Popcorn Pop1.mp3"), 40u);
    EXPECT_EQ(bowl->getNumberOfRunningActions(), 0u);
    // This compares texture pointers, so it relies on a second load of the same file giving the
    // same texture object.
    EXPECT_EQ(bowl->getTexture(), eng::Sprite::create(kBowlFrames.back())->getTexture()) << "the bowl rests on frame 1";
}

// The tap moves the hand to the drop part at once, but it stays at scale 0 until the 8 s are over.
// The checks at 7.5 s and 8.5 s therefore read its scale, not its place.
TEST_F(PopcornTest, TheOnButtonsBlinkMovesToTheDropPartEightSecondsLater) {
    start();
    eng::Sprite* hand = level->hintLayerNode()->hand;
    EXPECT_EQ(hand->getPosition(), kParts[kOnButton].position + kOnHintOffset);
    drive->tap(kOnButtonPoint);
    EXPECT_EQ(hand->getPosition(), kDropHint);
    h.advance(7.5);
    EXPECT_EQ(hand->getScaleX(), 0) << "still waiting";
    h.advance(1.0);
    EXPECT_GT(hand->getScaleX(), 0);
}

// --- phase 1: the drop part and the pop steps -------------------------------------------------

struct StepSeen {
    // The value of popCount just after the step, so the first entry holds 1.
    int count;
    // Whether the bucket sound was played once since the step before.
    bool sound;
    // The index of the flying piece after the step; it runs 1, 2, 3 and then returns to 0.
    int flying;
    int heapShown;  // heap pieces tagged so far
};

// The loop steps frame by frame and takes one record each time popCount changes; the checks then
// read the list of records. Looking at each frame is what gives the order of the heap and the
// times of the sounds.
TEST_F(PopcornTest, ThePopStepsFillTheBucketFromPieceTenDown) {
    start();
    drive->tap(kDropPartPoint);
    EXPECT_EQ(count(effectsPlayed(h), "tool entry.mp3"), 1u);
    const double tapped = h.now();
    std::vector<StepSeen> steps;
    std::vector<double> soundTimes;
    std::vector<int> heapOrder;
    std::size_t mark = levelentry::audioMark(h);
    // The 10 s limit ends the loop if the steps stall, and the size check below then fails instead
    // of the test hanging.
    while (level->popCount() < kLastPopStep && h.now() < tapped + 10) {
        const int before = level->popCount();
        h.step();
        // Most frames bring no step and are passed over. Two steps in one frame would give a
        // single record, and the count of 32 would show it.
        if (level->popCount() == before) continue;
        const auto sounds = effectsSince(h, mark);
        // The mark moves on with each step, so a sound is credited to one record and not counted
        // again in the next.
        mark = levelentry::audioMark(h);
        const bool sound = count(sounds, kBucketSound.file) == 1;
        if (sound) soundTimes.push_back(h.now());
        int shown = 0;
        // A heap piece is tagged as spent when it is grown. heapOrder takes each piece the first
        // time its tag is seen, which gives the order in which the heap fills.
        for (int k = kHeapCount; k >= 1; --k)
            if (level->heapPiece(k)->getTag() == static_cast<int>(kSpentTag)) {
                ++shown;
                if (std::find(heapOrder.begin(), heapOrder.end(), k) == heapOrder.end()) heapOrder.push_back(k);
            }
        steps.push_back({level->popCount(), sound, level->flyingIndexNow(), shown});
    }
    ASSERT_EQ(steps.size(), 32u);
    // The 0.02 s allows for steps falling on frame boundaries.
    EXPECT_NEAR(h.now() - tapped, 5.15, 0.02);
    EXPECT_EQ(heapOrder, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    const int flyingAfter[] = {1, 2, 3, 0, 1, 2, 3, 0, 1, 2};  // index 4 returns to 0 at once
    for (const StepSeen& s : steps) {
        // A piece is launched at each third step up to the thirtieth. Step 12 reads entry 12 / 3 -
        // 1 = 3, which is 0: the index has reached 4 and wrapped. Step 30 reads entry 9, which is
        // 2.
        if (s.count % 3 == 0 && s.count <= 30) EXPECT_EQ(s.flying, flyingAfter[s.count / 3 - 1]) << s.count;
        // The division rounds down: after step 5 one piece is grown, after step 30 all ten, and
        // steps 31 and 32 add none.
        EXPECT_EQ(s.heapShown, std::min(s.count / 3, 10)) << s.count;
    }
    EXPECT_TRUE(steps.front().sound) << "the first step plays the bucket sound";
    for (std::size_t i = 1; i < soundTimes.size(); ++i) {
        // The sound can start again only at a pop step, so its wait of 1.25 s is stretched to the
        // next one. With 0.15 s between steps, eight steps are too short at 1.20 s and the ninth
        // plays it at 1.35 s.
        EXPECT_GE(soundTimes[i] - soundTimes[i - 1], 1.25 - 1e-6);
        EXPECT_LE(soundTimes[i] - soundTimes[i - 1], 1.25 + 0.15 + 1e-6) << "the next step after the wait plays it";
    }
    EXPECT_EQ(steps.back().heapShown, 10) << "the 32nd step grows no piece";
    // The bucket leaves with its heap 0.2 s after the last step, phase 2 0.8 s after it.
    const float beside = level->machineBucket()->getPositionX();
    EXPECT_FLOAT_EQ(beside, kBucketBeside.x);
    // At 0.75 s the bucket has finished its trip and phase 2 is not there yet; 0.1 s later, past
    // the 0.8 s mark, it is.
    h.advance(0.75);
    EXPECT_EQ(level->flavourLayerNode(), nullptr);
    EXPECT_FLOAT_EQ(level->machineBucket()->getPositionX(), kBucketBeside.x + kBucketTrip);
    h.advance(0.1);
    EXPECT_NE(level->flavourLayerNode(), nullptr);
}

TEST_F(PopcornTest, AFlyingPieceTravelsFromTheChuteIntoTheBucketEveryThirdStep) {
    start();
    drive->tap(kDropPartPoint);
    while (level->popCount() < 3) h.step();
    // The flying index becomes 1 at the third step and 2 only at the sixth, so piece 1 is the one
    // in the air now.
    eng::Sprite* fly = level->flyingPiece(1);
    EXPECT_TRUE(fly->isVisible());
    h.advance(0.45);
    EXPECT_EQ(fly->getPosition(), kFlyTo);
    EXPECT_FALSE(fly->isVisible());
}

struct Order {
    const char* name;
    bool onButtonFirst;
};
// The parameter says which button is tapped first; the expected results are the same for both
// orders.
class ButtonOrderTest : public PopcornTest, public ::testing::WithParamInterface<Order> {};

// The two buttons do not consult each other; the drop part takes one tap.
TEST_P(ButtonOrderTest, BothButtonsWorkOnceInEitherOrder) {
    start();
    const Vec2 first = GetParam().onButtonFirst ? kOnButtonPoint : kDropPartPoint;
    const Vec2 second = GetParam().onButtonFirst ? kDropPartPoint : kOnButtonPoint;
    drive->tap(first);
    h.advance(0.3);
    drive->tap(second);
    h.advance(0.3);
    // In both orders this is the second tap on the drop part. It must add nothing, so the click is
    // counted twice, once for each button, and the entry sound once.
    drive->tap(kDropPartPoint);
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 2u);
    EXPECT_EQ(count(effectsPlayed(h), "tool entry.mp3"), 1u);
    EXPECT_EQ(level->part(kDropPart)->getTag(), static_cast<int>(kSpentTag));
    // The drop part was tapped 5.3 s or 5.6 s ago by now, past the last step at 5.15 s but before
    // phase 2 at 5.95 s.
    h.advance(5.0);
    EXPECT_EQ(level->popCount(), kLastPopStep);
    // If the On button came second it has had about 5.3 s, time for some 26 pops at 0.2 s each, so
    // 20 holds in either order.
    EXPECT_GE(count(effectsPlayed(h), "Popcorn Pop1.mp3"), 20u);
}

// The name field becomes the end of the test's name. Googletest wants it unique within the list
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Popcorn, ButtonOrderTest,
                         ::testing::Values(Order{"OnButtonFirst", true}, Order{"DropPartFirst", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the On button the pieces behind the bowl stay there while phase 2 arrives, and the
// On button still answers until the machine goes.
TEST_F(PopcornTest, TheDropPartBeforeTheOnButtonLeavesThePiecesBehindTheBowl) {
    start();
    drive->tap(kDropPartPoint);
    // At this moment both layers exist: the flavour machine has just been built and the popcorn
    // machine stays until it has slid over.
    h.advance(5.95);
    ASSERT_NE(level->flavourLayerNode(), nullptr);
    ASSERT_NE(level->machineLayerNode(), nullptr);
    // 470 is the top of the box where the pieces start, so a piece at or below it has not been
    // thrown up to the heap.
    for (int k = 11; k <= kPieceCount; ++k) EXPECT_LE(level->piece(k)->getPositionY(), 470) << k;
    h.advance(1.6);
    EXPECT_EQ(level->machineLayerNode(), nullptr);
}

// The drop part within 8 s of the On button stops the On button's delayed blink before it has
// shown; the hand of phase 2 must still show.
TEST_F(PopcornTest, TheHintHandShowsInPhaseTwoAfterACancelledDelayedBlink) {
    // The drop part is tapped 1 s after the On button, when the blink for it still has about 7 s
    // to wait and the hand is at scale 0.
    start();
    drive->tap(kOnButtonPoint);
    h.advance(1.0);
    drive->tap(kDropPartPoint);
    h.advance(5.95 + 2.1);
    drive->tap(dispenserAt(4));
    h.advance(1.5);
    eng::Sprite* hand = level->hintLayerNode()->hand;
    EXPECT_TRUE(hintHandShown());
    // hintHandShown does not look at the scale, so a hand left at 0 by the stopped blink would
    // pass it; these two checks catch that.
    EXPECT_GT(hand->getScaleX(), 0.5f);
    EXPECT_GT(hand->getScaleY(), 0.5f);
}

// --- phase 2: the flavour machine -------------------------------------------------------------

TEST_F(PopcornTest, TheFlavourMachineSlidesInAndTakesOverFromTheMachine) {
    start();
    drive->tap(kDropPartPoint);
    while (!level->flavourLayerNode()) h.step();
    eng::Layer* flavours = level->flavourLayerNode();
    // The layer is first seen at the end of a frame, when its slide may already have begun, hence
    // the tolerance of 30.
    EXPECT_NEAR(flavours->getPositionX(), 1300, 30);
    EXPECT_EQ(Which_Popcorn_Flavor_Selected, 0);
    EXPECT_FLOAT_EQ(level->titleNode()->getPercentage(), 0);
    // This tap falls within the 2.0 s input lock. The one click counted is the drop part's.
    drive->tap(dispenserAt(1));
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 1u) << "input is off for 2.0 s";
    h.advance(1.0);
    EXPECT_EQ(flavours->getPosition(), Vec2());
    // The slide is over after 1.0 s but the machine is still there behind it; it is removed within
    // the next 0.55 s.
    EXPECT_NE(level->machineLayerNode(), nullptr);
    h.advance(0.55);
    EXPECT_EQ(level->machineLayerNode(), nullptr);
    for (int j = 1; j <= kFlavourCount; ++j) {
        const Vec2 arrow = level->arrow(j)->getPosition();
        EXPECT_NEAR(arrow.x, dispenserAt(j).x, 0.01) << j;
        // The arrows bob up and down by as much as 10, so y gets that much room while x must
        // match.
        EXPECT_NEAR(arrow.y, dispenserAt(j).y + kArrowAbove, 10.01) << j;
    }
    // Arrow 7 has no dispenser and stays parked.
    EXPECT_EQ(level->arrow(7)->getPosition().x, kParked.x);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(level->titleNode()->getPercentage(), 100);
    EXPECT_EQ(count(effectsPlayed(h), "choose your favourite flavour.mp3"), 1u);
}

class FlavourTest : public PopcornTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlavourTest, ADispenserChoosesItsFlavourOnceAndTheBucketIsCarriedIn) {
    const int j = GetParam();
    toFlavours();
    drive->tap(dispenserAt(j));
    EXPECT_EQ(Which_Popcorn_Flavor_Selected, j);
    EXPECT_EQ(level->flavourBackgroundNode()->getTag(), static_cast<int>(kChosenTag));
    for (int k = 1; k <= kFlavourCount; ++k) {
        // Parking moves the arrows away without stopping their bob, so x is exact and y has a
        // tolerance of 10.
        EXPECT_EQ(level->arrow(k)->getPositionX(), kParked.x) << k;
        EXPECT_NEAR(level->arrow(k)->getPositionY(), kParked.y, 10.01) << k;  // bobbing on
    }
    EXPECT_FALSE(eng::Director::getInstance()->getEventDispatcher()->isEnabled()) << "input off for 1.0 s";
    // Input must still be off while the hands stand beside the bucket: at 0.85 s it has arrived,
    // and at 1.05 s the lock is over.
    h.advance(0.85);
    // The hands have brought the bucket in; they wait beside it, then go back.
    EXPECT_EQ(level->flavourBucket()->getPosition(), kBucketHome);
    for (int k : {1, 2})
        EXPECT_EQ(level->flavourHand(k)->getPosition(), kBucketHome + Vec2(kFlavourHandsX, kFlavourHandsDrop)) << k;
    EXPECT_FALSE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    h.advance(0.2);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    h.advance(0.8);
    for (int k : {1, 2}) EXPECT_GT(level->flavourHand(k)->getPositionX(), 1500) << k;
    // Any other dispenser, later, changes nothing.
    const int other = j == 1 ? 6 : 1;
    // The tap is made with input on again, so it is the chosen tag that refuses it and not the
    // input lock.
    drive->tap(dispenserAt(other));
    EXPECT_EQ(Which_Popcorn_Flavor_Selected, j);
    EXPECT_EQ(count(effectsPlayed(h), "tool entry.mp3"), 2u) << "the drop part's and this choice's";
    EXPECT_TRUE(hintHandShown());
}

// Range leaves out its end, so this gives flavours 1 to 6.
INSTANTIATE_TEST_SUITE_P(Popcorn, FlavourTest, ::testing::Range(1, kFlavourCount + 1),
                         [](const auto& info) { return "Flavour" + std::to_string(info.param); });

// The first tap finds no bucket at its home, since it is carried in only after a choice. The pick
// 0.4 s after the choice aims at the bucket on its way, while input is still off.
TEST_F(PopcornTest, TheBucketCannotBeReachedBeforeAFlavourOrWhileItMoves) {
    toFlavours();
    const auto mark = levelentry::audioMark(h);
    drive->tap(kBucketHome);
    EXPECT_EQ(count(effectsSince(h, mark), "other button.mp3"), 0u);
    drive->tap(dispenserAt(2));
    h.advance(0.4);
    drive->pick(level->flavourBucket()->getPosition());
    EXPECT_FALSE(level->holdingBucket());
    drive->release();
}

// The drop counts at the finger, for the chosen dispenser's rectangle only, edges included.
struct DropCase {
    const char* name;
    // The cases mark out a rectangle from -20 to 20 across and from -250 to -200 up, edges
    // included, with dropPoint at its middle.
    Vec2 offset;  // from the chosen dispenser
    bool drops;
};
class DropZoneTest : public PopcornTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropZoneTest, TheFingerMustBeInTheChosenDispensersRectangle) {
    choose(3);
    drive->pick(kBucketHome);
    ASSERT_TRUE(level->holdingBucket());
    // A stroke goes to its end in several moves. This one takes the bucket well away from its home
    // first, to show that dragging alone does not drop it.
    drive->stroke(Vec2(700, 250), 3);
    ASSERT_TRUE(level->holdingBucket()) << "away from any rectangle";
    // One direct move, because the drop happens during a move and not at the lift: a stroke could
    // cross the rectangle on its way to a point outside it.
    drive->moveTo(dispenserAt(3) + GetParam().offset);
    EXPECT_EQ(level->holdingBucket(), !GetParam().drops);
    EXPECT_EQ(level->flavourBucket()->getTag(), GetParam().drops ? static_cast<int>(kRestTag)
                                                                   : static_cast<int>(kHeldTag));
    if (!GetParam().drops)
        EXPECT_EQ(level->flavourBucket()->getPosition(), dispenserAt(3) + GetParam().offset + kBucketHold);
    drive->release();
}

INSTANTIATE_TEST_SUITE_P(
    Popcorn, DropZoneTest,
    ::testing::Values(DropCase{"Middle", {0, -225}, true}, DropCase{"LowerLeftCorner", {-20, -250}, true},
                      DropCase{"UpperRightCorner", {20, -200}, true}, DropCase{"RightOfIt", {21, -225}, false},
                      DropCase{"Below", {0, -251}, false}, DropCase{"Above", {0, -199}, false},
                      DropCase{"WhereTheBucketHangsOverIt", {0, -155}, false},
                      DropCase{"UnderTheNextDispenser", {100, -225}, false},
                      DropCase{"UnderTheOneBefore", {-100, -225}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The pick hides the hint, and the first move hides the shadow and the home button. The last check
// shows the hold offset: a finger 30 left of home puts the bucket 30 left and 70 up.
TEST_F(PopcornTest, TheBucketShadowHidesAtTheFirstMoveNotAtThePick) {
    choose(4);
    drive->pick(kBucketHome);
    EXPECT_TRUE(level->flavourBucketShadow()->isVisible());
    EXPECT_FALSE(hintHandShown());
    drive->moveTo(kBucketHome + Vec2(-30, 0));
    EXPECT_FALSE(level->flavourBucketShadow()->isVisible());
    EXPECT_FALSE(level->homeButtonNode()->isVisible());
    EXPECT_EQ(level->flavourBucket()->getPosition(), kBucketHome + Vec2(-30, 70));
    drive->release();
}

// TapInPlace is a press and a lift with no move between them; it must end like a real drag, with
// the sound and the return of the hint.
enum class LetGo { Lift, Cancel, TapInPlace };
struct LetGoCase {
    const char* name;
    LetGo how;
};
class LetGoTest : public PopcornTest, public ::testing::WithParamInterface<LetGoCase> {};

// A lift or a cancel away from the rectangle: home in 0.2 s with its sound, the shadow after
// 0.2 s, the drag hint again after 0.3 s.
TEST_P(LetGoTest, TheBucketGoesHomeAndTheHintComesBack) {
    choose(2);
    const auto mark = levelentry::audioMark(h);
    drive->pick(kBucketHome);
    if (GetParam().how != LetGo::TapInPlace) drive->stroke(Vec2(600, 200), 4);
    if (GetParam().how == LetGo::Cancel) drive->cancel();
    else drive->release();
    EXPECT_FALSE(level->holdingBucket());
    EXPECT_EQ(level->flavourBucket()->getTag(), static_cast<int>(kRestTag));
    EXPECT_TRUE(level->homeButtonNode()->isVisible());
    EXPECT_EQ(count(effectsSince(h, mark), "object go to its place.mp3"), 1u);
    EXPECT_EQ(level->flavourBucket()->getLocalZOrder(), kBucketZOrder);
    // At 0.25 s the bucket is home and its shadow is back, but the hint waits for 0.3 s; the check
    // at 0.35 s sees it.
    h.advance(0.25);
    EXPECT_EQ(level->flavourBucket()->getPosition(), kBucketHome);
    EXPECT_TRUE(level->flavourBucketShadow()->isVisible());
    EXPECT_FALSE(hintHandShown());
    h.advance(0.1);
    EXPECT_TRUE(hintHandShown());
    // And it can be picked again.
    drive->pick(kBucketHome);
    EXPECT_TRUE(level->holdingBucket());
    drive->release();
}

INSTANTIATE_TEST_SUITE_P(Popcorn, LetGoTest,
                         ::testing::Values(LetGoCase{"Lift", LetGo::Lift}, LetGoCase{"Cancel", LetGo::Cancel},
                                           LetGoCase{"TapInPlace", LetGo::TapInPlace}),
                         [](const auto& info) { return std::string(info.param.name); });

// Times are counted from the drop: the bucket and sprinkle are in place by 0.3 s, the new popcorn
// is half faded in at 1.2 s, the pouring is over by 2.4 s and Next shows at 3.5 s.
TEST_F(PopcornTest, TheDropPoursTheFlavourAndTheBucketLeavesBeforeNextShows) {
    choose(5);
    drive->pick(kBucketHome);
    // The mark is set after the pick, so the sounds below belong to the drop and what follows it.
    const auto mark = levelentry::audioMark(h);
    drive->moveTo(dropPoint(5));
    ASSERT_FALSE(level->holdingBucket());
    const double dropped = h.now();
    EXPECT_TRUE(level->homeButtonNode()->isVisible());
    EXPECT_EQ(count(effectsSince(h, mark), "object place in tray.mp3"), 1u);
    ASSERT_NE(level->sprinkleNode(), nullptr);
    EXPECT_EQ(level->sprinkleNode()->getPosition(), kParked);
    // Further moves and the lift do nothing to the bucket.
    drive->moveTo(dropPoint(5) + Vec2(50, 0));
    drive->release();
    h.advanceTo(dropped + 0.3);
    EXPECT_EQ(level->flavourBucket()->getPosition(), dispenserAt(5) + Vec2(0, kUnderDispenser));
    EXPECT_EQ(level->sprinkleNode()->getPosition(), dispenserAt(5) + Vec2(0, kSprinkleBelow));
    EXPECT_EQ(level->dispenser(5)->getTexture(),
              eng::Sprite::create("Flavor_Machine_Flavor5_2.png")->getTexture());
    EXPECT_EQ(level->flavouredPopcornNode()->getTexture(),
              eng::Sprite::create("Flavor_Machine_Flavor_Popcorn5.png")->getTexture());
    h.advanceTo(dropped + 1.2);
    // The opacity is checked within a range because the fade is under way; a popcorn shown all at
    // once would already be at 255.
    EXPECT_GT(level->flavouredPopcornNode()->getOpacity(), 100);
    EXPECT_LT(level->flavouredPopcornNode()->getOpacity(), 200);
    h.advanceTo(dropped + 2.4);
    EXPECT_EQ(level->sprinkleNode()->getPosition(), kParked);
    EXPECT_EQ(level->dispenser(5)->getTexture(), eng::Sprite::create("Flavor_Machine_Flavor5_1.png")->getTexture());
    EXPECT_EQ(level->flavouredPopcornNode()->getOpacity(), 255);
    // The pouring is over but the bucket is leaving, so a touch on it must not start a new drag.
    drive->tap(level->flavourBucket()->getPosition());
    EXPECT_FALSE(level->holdingBucket()) << "on its way";
    h.advanceTo(dropped + 3.45);
    EXPECT_FALSE(level->nextButtonNode()->isVisible());
    h.advanceTo(dropped + 3.55);
    EXPECT_TRUE(level->nextButtonNode()->isVisible());
    EXPECT_EQ(level->flavourBucket()->getPosition(), kBucketHome + Vec2(kFlavourTrip, 0));
    const auto sounds = effectsSince(h, mark);
    EXPECT_EQ(count(sounds, "flavour sprinkle .mp3"), 4u);
    EXPECT_EQ(count(sounds, "your popcorn is ready.mp3"), 1u);
    EXPECT_EQ(count(sounds, "object go to its place.mp3"), 2u);
    // The sprinkle is parked after use, not removed, and still belongs to the flavour layer.
    EXPECT_EQ(level->sprinkleNode()->getParent(), level->flavourLayerNode());
}

// Flavour 5 pours the onion sprinkle, like flavour 3.
TEST_F(PopcornTest, FlavourFivePoursTheOnionSprinkle) {
    choose(5);
    drive->pick(kBucketHome);
    drive->moveTo(dropPoint(5));
    drive->release();
    // The sprinkle is created at the drop itself, so no wait is needed before looking at it.
    ASSERT_NE(level->sprinkleNode(), nullptr);
    EXPECT_EQ(level->sprinkleNode()->getPlistFile(), "Onion_Popcorn.plist");
}

// --- Next and the ways out --------------------------------------------------------------------

class NextTest : public PopcornTest {
protected:
    // The bucket dropped under flavour 6 and Next shown.
    void toNext() {
        choose(6);
        drive->pick(kBucketHome);
        drive->moveTo(dropPoint(6));
        drive->release();
        // Next appears 3.5 s after the drop; 0.1 s is margin.
        h.advance(3.6);
        ASSERT_TRUE(level->nextButtonNode()->isVisible());
    }
};

TEST_F(NextTest, NextOpensTheEatingSceneOnceWithNoTransition) {
    toNext();
    // Set to another value first, so that the 1 read below can only come from the tap on Next.
    Is_Popcorn_Or_Icecream = 2;
    drive->tap(level->nextButtonNode()->getPosition());
    EXPECT_EQ(Is_Popcorn_Or_Icecream, 1);
    EXPECT_EQ(level->nextButtonNode()->getTag(), static_cast<int>(kNextPressedTag));
    EXPECT_EQ(count(effectsPlayed(h), "Tap button.mp3"), 1u);
    // Next is tagged as pressed by now, and that first press has to win over a second tap, the
    // home button and the back key during its bounce.
    drive->tap(level->nextButtonNode()->getPosition());
    drive->tap(level->homeButtonNode()->getPosition());
    h.keyBack();
    h.advance(0.3);
    EXPECT_EQ(count(effectsPlayed(h), "Tap button.mp3"), 1u);
    EXPECT_TRUE(h.events("transition").empty());
    EXPECT_NE(h.find<PopCorn_Icecream_EatView>(), nullptr);
    EXPECT_EQ(Which_Popcorn_Flavor_Selected, 6);
    EXPECT_EQ(h.findAll<PopCorn_Icecream_EatView>().size(), 1u);
}

// The flavour is chosen but the bucket not dropped, so the button exists and is hidden. The tap
// lands right on it and must still do nothing.
TEST_F(NextTest, NextIsIgnoredWhileHidden) {
    choose(1);
    drive->tap(level->nextButtonNode()->getPosition());
    h.advance(0.5);
    EXPECT_EQ(count(effectsPlayed(h), "Tap button.mp3"), 0u);
    EXPECT_EQ(h.find<PopCorn_Icecream_EatView>(), nullptr);
}

TEST_F(NextTest, AHomeTapDuringNextsBounceAsksForNothing) {
    toNext();
    drive->tap(level->nextButtonNode()->getPosition());
    drive->tap(level->homeButtonNode()->getPosition());
    // The three clicks are those of the drop part, the dispenser and the pick of the bucket; an
    // accepted home tap would make four.
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 3u) << "the choice, the bucket and nothing for home";
    h.advance(1.0);
    EXPECT_TRUE(h.events("transition").empty());
    EXPECT_NE(h.find<PopCorn_Icecream_EatView>(), nullptr);
}

TEST_F(NextTest, TheBackKeyDuringNextsBounceAsksForNothing) {
    toNext();
    drive->tap(level->nextButtonNode()->getPosition());
    h.keyBack();
    h.advance(1.5);
    EXPECT_TRUE(h.events("transition").empty());
    EXPECT_NE(h.find<PopCorn_Icecream_EatView>(), nullptr);
}

// The reverse of the tests above: here home is pressed first, so Next must neither click nor take
// its pressed tag, and the map is where the scene ends up.
TEST_F(NextTest, NextDuringTheHomePressAsksForNothing) {
    toNext();
    drive->tap(level->homeButtonNode()->getPosition());
    drive->tap(level->nextButtonNode()->getPosition());
    EXPECT_EQ(count(effectsPlayed(h), "Tap button.mp3"), 0u);
    EXPECT_NE(level->nextButtonNode()->getTag(), static_cast<int>(kNextPressedTag));
    h.advance(1.5);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    EXPECT_EQ(h.find<PopCorn_Icecream_EatView>(), nullptr);
}

struct Phase {
    const char* name;
    // 1 stays at the popcorn machine; the other value goes on to the flavour machine with flavour
    // 3 chosen.
    int phase;
};
class HomeTest : public PopcornTest, public ::testing::WithParamInterface<Phase> {};

// In either phase: the tap sound, the pressed look, a bounce and one 0.5 s round fade; a
// second tap, a back key and Next during the press ask for nothing.
TEST_P(HomeTest, TheHomeButtonLeavesOnceForTheMap) {
    if (GetParam().phase == 1) start();
    else choose(3);
    // Reaching phase 2 plays the same click sound, so the count starts from here.
    const auto mark = levelentry::audioMark(h);
    // The place is read once, before the press starts the bounce, and used for both taps.
    const Vec2 home = level->homeButtonNode()->getPosition();
    drive->tap(home);
    EXPECT_EQ(count(effectsSince(h, mark), "other button.mp3"), 1u);
    EXPECT_TRUE(isState(level->homeButtonNode(), ToolState::Pressed));
    drive->tap(home);
    h.keyBack();
    h.advance(1.5);
    EXPECT_EQ(count(effectsSince(h, mark), "other button.mp3"), 1u);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Popcorn, HomeTest,
                         ::testing::Values(Phase{"Machine", 1}, Phase{"Flavours", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopcornTest, TheBackKeyClosesTheStoryFirstThenLeavesOnce) {
    // The back key does nothing in the first 2 s, so the test waits until just after that.
    h.advanceTo(2.1);
    h.keyBack();
    h.step();
    EXPECT_EQ(level->getChildByTag(kStoryOverlayTag), nullptr);
    EXPECT_TRUE(h.events("transition").empty());
    // With the story gone this press leaves the scene; the home tap and the third press that
    // follow must not ask for a second change.
    h.keyBack();
    h.step();
    drive->tap(level->homeButtonNode()->getPosition());
    h.keyBack();
    h.advance(1.5);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

TEST_F(PopcornTest, TheBackKeyDoesNothingInTheFirstTwoSeconds) {
    closeStory();
    h.advanceTo(1.9);
    h.keyBack();
    // The wait runs on to 2.9 s to show that the early press is dropped and not kept until the key
    // starts to work.
    h.advance(1.0);
    EXPECT_TRUE(h.events("transition").empty());
}

// The home button is hidden during a drag, so the back key is the way out here. The finger is
// never lifted: leaving must work without a drop or a return home first.
TEST_F(PopcornTest, TheBackKeyLeavesFromPhaseTwoWithTheBucketInHand) {
    choose(1);
    drive->pick(kBucketHome);
    drive->moveTo(Vec2(600, 200));
    h.keyBack();
    h.advance(1.5);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

}  // namespace
}  // namespace popcorntest
