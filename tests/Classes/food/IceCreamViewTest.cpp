/*
 * Plays the ice cream kitchen with a driven finger and a stepped clock, then checks what the
 * stations show, what is held, which step is current and which clips were started. Many tests
 * reach their step through playTo, which replays the recipe up to it, so a change of timing in an
 * early step can fail the tests of later ones. Sounds are pinned by taking a mark before an action
 * and counting the clips started since. Touches that begin while the kitchen is busy take nothing,
 * so a test has to wait out each lock before its next touch.
 */
#include "IceCreamPlay.h"

#include <functional>

#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/BusyLock.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using namespace icecreamplay;
using levelentry::onlyRoundFadeTo;

namespace {

// Compares the straight distance, not each axis: at 0.5 an offset of (0.3, 0.3) passes with about
// 0.42, and (0.4, 0.4) fails with about 0.57.
bool near(Vec2 a, Vec2 b, float tolerance = 0.5f) { return a.distance(b) <= tolerance; }

// The praise clips, any of which may follow a success.
std::size_t praises(const std::vector<std::string>& effects) {
    std::size_t n = 0;
    // Which clip plays is not fixed, so the counts are added up and a test pins only how many
    // praises were started.
    for (const char* clip : kPraise) n += count(effects, clip);
    return n;
}
std::size_t sparkles(const std::vector<std::string>& effects) {
    // The four variants are added together, so an expected 1 means one sparkle of whichever
    // variant.
    std::size_t n = 0;
    for (const char* s : {"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"}) n += count(effects, s);
    return n;
}

}  // namespace

// --- the frame ----------------------------------------------------------------------------

TEST_F(IceCreamTest, EveryStationWaitsOffScreenUntilItsStep) {
    struct Case {
        Station id;
        Vec2 at;
    };
    // Several of these are the later home moved 1000 to one side: the fruit bowl waits at x 1945
    // for its home at 945, and the jug at -305 for 695. A changed home therefore needs its waiting
    // place changed too.
    const Case cases[] = {
        {Board, {516, 165}},         {FruitBowl, {1945, 195}},   {JarBase, {-370, 300}},
        {MixerLid, {-490, 480}},     {Piece1, {1840, 210}},      {Jug, {-305, 265}},
        {MixerGlass, {-650, 235}},   {Stove, {-485, 165}},       {Pan, {-525, 250}},
        {CreamBowl, {1915, 195}},    {Egg3, {1900, 160}},        {Whisk, {1913, 185}},
        {FreezerBody, {-540, 320}},  {FreezeButton, {-324, 173}}, {FreezerBowl, {1926, 170}},
        {ServingBowl, {-740, 250}},  {GlassFront, {-499, 340}},  {Spoon, {1865, 210}},
        {Panel, {512, -925}},        {PanelItem5, {880, -940}},  {Stick, {595, 520}},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(node(c.id)->getPosition(), c.at)) << c.id;
    EXPECT_FALSE(node(Next)->isVisible());
    // The tag of Next holds the decorating phase. It starts at Glass and each accepted press moves
    // it on, which is how the step 7 tests read the phase.
    EXPECT_EQ(node(Next)->getTag(), Glass);
    EXPECT_EQ(static_cast<eng::Label*>(node(Countdown))->getString(), "30");
    EXPECT_EQ(node(Countdown)->getTag(), 30);
    EXPECT_TRUE(near(level->homeButton()->getPosition(), Vec2(-70, 708)));
    EXPECT_EQ(level->homeButton()->getLocalZOrder(), 50);
    EXPECT_EQ(level->currentStep(), 1);
    // The counters start at a base, not at 0, because the count is also the tag given to the
    // newest child: the first roll gets 10001 and the first chocolate 100001.
    EXPECT_EQ(level->toppingCount(CreamRoll), 10000);
    EXPECT_EQ(level->toppingCount(Fruit), 10000000);
}

TEST_F(IceCreamTest, NothingStartsDuringTheOpeningVoices) {
    closeStory(2);
    h.advance(0.1);
    ASSERT_FALSE(effectsPlayed(h).empty());
    EXPECT_EQ(effectsPlayed(h).back(), "can we get fruit ice cream.mp3");
    h.advance(3.1);
    // About 3.2 s have passed, so this touch goes down just inside the lock. It must cut nothing
    // even if its later moves fall after the lock has ended: what counts is when the touch begins.
    cut(kRightCutTop, kRightCutBottom);
    EXPECT_EQ(node(RightFruit)->getTag(), -1) << "the cutting touch began inside the 3.3 s lock";
    h.advance(0.2);
    cut(kRightCutTop, kRightCutBottom);
    EXPECT_EQ(node(RightFruit)->getTag(), kDoneTag);
}

// --- step 1 -------------------------------------------------------------------------------

TEST_F(IceCreamTest, TenDownwardMovesInOneTouchCutAFruitRightFirst) {
    startPlay();
    // The helper makes ten downward moves, enough for a cut, so only the required order keeps the
    // left fruit whole here.
    cut(kLeftCutTop, kLeftCutBottom);
    EXPECT_TRUE(node(LeftFruit)->isVisible()) << "the left fruit waits for the right one";
    drive->pick(kRightCutTop);
    drive->stroke(kRightCutBottom, 9);
    drive->release();
    EXPECT_EQ(node(RightFruit)->getTag(), -1) << "nine moves cut nothing";
    drive->pick(kRightCutTop);
    // If the nine moves before the lift still counted, the first move of this touch would be the
    // tenth and would cut the fruit.
    drive->stroke(kRightCutBottom, 9);
    EXPECT_EQ(level->cutStrokes(), 9) << "counted from 0 again";
    // The nine strokes end at y 150. The next moves go to 150, 160 and 400, level or upwards, so
    // none of them counts. The move to 399.9 is only 0.1 lower than the last one, yet it is the
    // tenth, and x 200 is far left of the right fruit's rectangle.
    for (Vec2 sideways : {Vec2(620, 150), Vec2(640, 160), Vec2(200, 400)}) drive->moveTo(sideways);
    EXPECT_TRUE(node(RightFruit)->isVisible()) << "moves that do not go down never count";
    const auto mark = audioMark(h);
    drive->moveTo(Vec2(200, 399.9f));
    EXPECT_FALSE(node(RightFruit)->isVisible()) << "the tenth downward move, far from the fruit";
    EXPECT_TRUE(node(Half3)->isVisible() && node(Half4)->isVisible());
    EXPECT_FALSE(node(RightIndicator)->isVisible());
    EXPECT_EQ(level->heldItem(), 0);
    const auto after = effectsSince(h, mark);
    EXPECT_EQ(count(after, "fruit cut.mp3"), 1u);
    EXPECT_EQ(praises(after), 1u);
    EXPECT_TRUE(near(node(Knife)->getPosition(), Vec2(480, 245), 5));
    drive->release();
    drive->pick(kRightCutTop);
    EXPECT_EQ(level->heldItem(), 0) << "a cut fruit's rectangle takes no touch";
    drive->release();

    const auto second = audioMark(h);
    cut(kLeftCutTop, kLeftCutBottom);
    EXPECT_FALSE(node(LeftFruit)->isVisible());
    EXPECT_EQ(level->currentStep(), 2);
    EXPECT_EQ(node(Knife)->getPosition(), kFarAway);
    EXPECT_EQ(praises(effectsSince(h, second)), 0u) << "the bowl's voice comes instead";
    EXPECT_TRUE(busy());
    h.advance(0.6);
    EXPECT_EQ(count(effectsSince(h, second), "put it into bowl.mp3"), 1u);
    EXPECT_TRUE(near(node(FruitBowl)->getPosition(), kFruitBowlSlot));
}

TEST_F(IceCreamTest, TheCutRectangleReachesFromItsIndicator) {
    startPlay();
    struct Case {
        Vec2 at;
        bool cuts;
    };
    // Right indicator (625, 205): x 575 to 635, y 105 to 355, edges inside.
    const Case cases[] = {{{575, 105}, true}, {{635, 355}, true}, {{574, 200}, false},
                          {{636, 200}, false}, {{600, 104}, false}, {{600, 356}, false}};
    // The two accepted points are opposite corners; each refused one lies a single unit beyond one
    // edge, with its other coordinate inside. Measured from the indicator, the reach is 50 to the
    // left, 10 to the right, 100 down and 150 up.
    for (const Case& c : cases) {
        drive->pick(c.at);
        EXPECT_EQ(level->heldItem(), c.cuts ? 1 : 0) << c.at.x << "," << c.at.y;
        drive->release();
    }
}

// --- step 2 -------------------------------------------------------------------------------

TEST_F(IceCreamTest, HalvesDropIntoTheBowlDuringTheDragAndTheFullBowlGoesToTheBoard) {
    playTo(2);
    drive->pick(Vec2(400, 195));  // halves 1 and 2 overlap here
    EXPECT_EQ(level->heldItem(), 1) << "the lower number wins";
    EXPECT_FALSE(node(HalfShadow1)->isVisible());
    EXPECT_EQ(node(Half1)->getLocalZOrder(), 5);
    // The arrow is read only after a frame has passed. Its expected place is 80 above the bowl's
    // home at (945, 195).
    h.step();
    EXPECT_TRUE(near(level->hints()->arrow->getPosition(), Vec2(945, 275), 16))
        << level->hints()->arrow->getPositionX() << "," << level->hints()->arrow->getPositionY();
    drive->moveTo(Vec2(600, 300));
    EXPECT_FALSE(level->homeButton()->isVisible()) << "hidden while something is held";
    const auto mark = audioMark(h);
    drive->moveTo(kHalfOverBowl);
    EXPECT_EQ(node(Half1)->getPosition(), kFarAway) << "dropped while the finger still moves";
    EXPECT_TRUE(node(BowlPiece1)->isVisible());
    EXPECT_EQ(level->halvesInBowl(), 1);
    EXPECT_TRUE(level->homeButton()->isVisible());
    // The move away and the lift come after the drop, so they must add nothing: one praise and one
    // sparkle are counted over the drop, the move and the lift together.
    drive->moveTo(Vec2(300, 300));
    drive->release();
    h.step();
    const auto after = effectsSince(h, mark);
    EXPECT_EQ(praises(after), 1u);
    EXPECT_EQ(sparkles(after), 1u);

    drag(kFruitBowlAt, kFruitBowlOverTarget);
    EXPECT_EQ(level->currentStep(), 2) << "the bowl waits for all four halves";
    EXPECT_TRUE(near(node(FruitBowl)->getPosition(), kFruitBowlSlot));
    for (int half = 2; half <= 4; ++half) drag(kHalfAt[half], kHalfOverBowl);
    EXPECT_EQ(level->halvesInBowl(), 4);
    drive->pick(kFruitBowlAt);
    EXPECT_EQ(level->heldItem(), 5);
    EXPECT_FALSE(node(FruitBowlShadow)->isVisible());
    drive->moveTo(kFruitBowlOverTarget);
    EXPECT_EQ(level->currentStep(), 3);
    EXPECT_EQ(node(FruitBowl)->getTag(), kDoneTag);
    drive->release();
    h.advance(0.2);
    // By 0.2 s the clearing may or may not have moved the bowl, so either place passes. After
    // another 0.1 s only the cleared place does.
    EXPECT_TRUE(near(node(FruitBowl)->getPosition(), kFruitBowlTarget, 1) ||
                node(FruitBowl)->getPositionX() >= 1500)
        << "placed, then cleared away with the board";
    h.advance(0.1);
    EXPECT_GE(node(FruitBowl)->getPositionX(), 1500);
    EXPECT_GE(node(Board)->getPositionX(), 1500);
    EXPECT_TRUE(busy()) << "step 3's voice";
}

// --- step 3 and 4 -------------------------------------------------------------------------

TEST_F(IceCreamTest, PiecesJumpBehindTheJarFrontAndTheFourthClosesTheLid) {
    playTo(3);
    EXPECT_TRUE(near(node(MixerLid)->getPosition(), Vec2(175, 150)));
    drive->tap(kSwitchAt);
    EXPECT_FALSE(node(MixerSwitch)->isVisible()) << "no blend before four pieces";
    drive->pick(Vec2(800, 207));  // pieces 2, 3 and 4 and 1 overlap
    EXPECT_EQ(level->heldItem(), 1);
    drive->release();
    h.advance(0.3);
    const auto mark = audioMark(h);
    drive->pick(kPieceAt[1]);
    drive->moveTo(Vec2(700, 300));
    EXPECT_EQ(node(Piece1)->getLocalZOrder(), 10) << "dragged over the whole station";
    drive->moveTo(kPieceOverJar);
    drive->release();
    EXPECT_EQ(node(Piece1)->getTag(), kDoneTag);
    EXPECT_EQ(praises(effectsSince(h, mark)), 1u);
    // The drop is checked in stages: the done tag and the praise are there by the lift, the order
    // has fallen from 10 to 2 by 0.3 s, and the sparkle has come by 0.6 s.
    h.advance(0.3);
    EXPECT_EQ(node(Piece1)->getLocalZOrder(), 2) << "behind the jar front";
    h.advance(0.3);
    EXPECT_EQ(sparkles(effectsSince(h, mark)), 1u);
    EXPECT_NEAR(node(Piece1)->getPositionY(), 290, 0.5);
    // The landing height is fixed, but x is only held to a range from 470 to 560, so the test does
    // not depend on where across the jar the piece comes down.
    EXPECT_GE(node(Piece1)->getPositionX(), 470);
    EXPECT_LE(node(Piece1)->getPositionX(), 560);
    drive->pick(kPieceAt[1]);
    // The check is not for 0, because another piece may lie under the same point and be taken;
    // only piece 1 is ruled out.
    EXPECT_NE(level->heldItem(), 1) << "a piece in the jar stays there";
    drive->release();
    // Piece 4 has to go last: the others overlap it around x 800 and the lowest number wins a
    // touch, so they must be in the jar before it can be picked there.
    for (int piece : {3, 2}) drag(kPieceAt[piece], kPieceOverJar);
    const auto fourth = audioMark(h);
    drag(kPieceAt[4], kPieceOverJar);
    EXPECT_EQ(level->jarPieces(), 4);
    EXPECT_EQ(praises(effectsSince(h, fourth)), 0u);
    h.advance(0.6);
    EXPECT_TRUE(near(node(MixerLid)->getPosition(), kLidHome));
    EXPECT_EQ(count(effectsSince(h, fourth), "Mixer lid close.mp3"), 1u);
    h.advance(0.4);
    EXPECT_EQ(count(effectsSince(h, fourth), "switch it on.mp3"), 1u);
    EXPECT_GE(node(PieceBowlFront)->getPositionX(), 1500);
}

TEST_F(IceCreamTest, TheSwitchAnswersWithinItsReachAndBlendsOnce) {
    playTo(3);
    dropPieces(4);
    h.advance(1.0);
    const Vec2 anchor = at(MixerSwitch);
    EXPECT_TRUE(near(anchor, kSwitchAt));
    // The reach is 25 on each axis, edges included. These three fail by one unit on one axis. The
    // tap at (-25, 25) below is about 35 away from the anchor and still works, so the area is a
    // square and not a circle.
    for (Vec2 off : {Vec2(26, 0), Vec2(0, -26), Vec2(-26, 25)}) {
        drive->tap(anchor + off);
        EXPECT_FALSE(node(MixerSwitch)->isVisible()) << off.x << "," << off.y;
    }
    const auto mark = audioMark(h);
    drive->tap(anchor + Vec2(-25, 25));
    EXPECT_TRUE(node(MixerSwitch)->isVisible());
    EXPECT_EQ(count(effectsSince(h, mark), "mixer run.mp3"), 1u);
    // Counted from the tap, the checks fall at about 1.1 s, 3.9 s, 4.1 s and 5.8 s. At the last
    // one step 4 is already current, but the 6.0 s lock still holds, so the tap on the jug takes
    // nothing.
    h.advance(1.1);
    EXPECT_EQ(node(Piece1)->getOpacity(), 0);
    EXPECT_EQ(node(JarLiquid)->getOpacity(), 255);
    h.advance(2.8);
    EXPECT_EQ(level->currentStep(), 3);
    h.advance(0.2);
    EXPECT_EQ(level->currentStep(), 4) << "4.0 s after the tap";
    EXPECT_FALSE(node(MixerSwitch)->isVisible());
    h.advance(1.7);
    EXPECT_TRUE(busy()) << "the 6.0 s lock, then step 4's voice";
    drive->tap(kJugAt);
    EXPECT_EQ(level->heldItem(), 0);
    waitUntilFree();
    EXPECT_EQ(count(effectsSince(h, mark), "mixer run.mp3"), 1u);
}

TEST_F(IceCreamTest, TheJugPoursIntoTheGlassAndStepFiveComes) {
    playTo(4);
    auto* fill = static_cast<eng::ProgressTimer*>(node(MixerGlassFill));
    drive->pick(kJugAt);
    EXPECT_EQ(node(Jug)->getLocalZOrder(), 2);
    EXPECT_FALSE(node(JugShadow)->isVisible());
    drive->moveTo(kJugOverPour);
    EXPECT_EQ(node(Jug)->getLocalZOrder(), 0) << "behind the glass";
    drive->release();
    // Counted from the lift, the jug is tilted and streaming at 0.3 s, the glass is full at 2.3 s,
    // step 5 is current at 3.0 s and touches are taken again by 4.1 s. The step therefore changes
    // about a second before the kitchen is free.
    h.advance(0.3);
    EXPECT_NEAR(node(Jug)->getRotation(), -70, 0.01);
    EXPECT_TRUE(static_cast<eng::ParticleSystem*>(node(JuiceStream))->isActive());
    h.advance(2.0);
    EXPECT_FLOAT_EQ(fill->getPercentage(), 100);
    EXPECT_FALSE(static_cast<eng::ParticleSystem*>(node(JuiceStream))->isActive());
    h.advance(0.7);
    EXPECT_EQ(level->currentStep(), 5);
    EXPECT_TRUE(node(JugShadow)->isVisible());
    EXPECT_TRUE(busy()) << "the 4.0 s lock";
    h.advance(1.1);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(near(node(CreamBowl)->getPosition(), Vec2(915, 195)));
}

// --- step 5 -------------------------------------------------------------------------------

TEST_F(IceCreamTest, IngredientsComeOneByOneInTheirOnlyOrder) {
    playTo(5);
    // The order must match kIngredients entry by entry, since the index i below picks both the
    // station and the touch points that pour it.
    const Station order[] = {CreamBowl, JuiceGlass, SugarBowl, Egg1, Egg2, Egg3, Milk, Vanilla};
    drive->tap(kKnobAt);
    EXPECT_FALSE(node(StoveKnob)->isVisible()) << "the knob waits for the vanilla";
    for (int i = 0; i < 8; ++i) {
        // Before item i is poured, each later one must still be off screen at x 1500 or more.
        for (int later = i + 1; later < 8; ++later)
            EXPECT_GE(node(order[later])->getPositionX(), 1500) << i << " " << later;
        const auto mark = audioMark(h);
        drag(kIngredients[i].at, kIngredients[i].over);
        EXPECT_EQ(level->heldItem(), 0) << i;
        h.advance(kIngredients[i].wait);
        EXPECT_EQ(node(order[i])->getPosition(), kFarAway) << i;
        const bool egg = i >= 3 && i <= 5;
        EXPECT_EQ(sparkles(effectsSince(h, mark)), 1u) << i;
        // The first two eggs, i = 3 and 4, each bring a praise; the third egg and the other items
        // bring none.
        EXPECT_EQ(praises(effectsSince(h, mark)), (i == 3 || i == 4) ? 1u : 0u) << i;
        if (egg) {
            // This arithmetic needs the three egg layers to stand next to each other in the enum:
            // i = 5 gives PanEgg1 + 2.
            EXPECT_EQ(node(static_cast<Station>(PanEgg1 + i - 3))->getOpacity(), 255);
        }
    }
    for (Station layer : {PanCream, PanJuice, PanSugar, PanMilk, PanVanilla}) EXPECT_EQ(node(layer)->getOpacity(), 255);
    // On the knob, kDoneTag means ready, not used up. It is there once the pours are over and gone
    // after the first tap, which goes with the second tap doing nothing.
    EXPECT_EQ(node(StoveKnob)->getTag(), kDoneTag);
    drag(kPanAt, kPanToBowl);
    EXPECT_GE(node(CreamBowl)->getPositionX(), 1500) << "the pan waits for the stirring";
    drive->tap(kKnobAt);
    EXPECT_TRUE(node(StoveKnob)->isVisible());
    EXPECT_NE(node(StoveKnob)->getTag(), kDoneTag);
    EXPECT_EQ(count(effectsPlayed(h), "stove sound.mp3"), 1u);
    h.advance(0.9);
    drive->tap(kKnobAt);
    EXPECT_EQ(count(effectsPlayed(h), "stove on off.mp3"), 1u) << "a second tap does nothing";
}

// Each pour keeps new touches out for its own time, from the moment it begins mid-drag.
TEST_F(IceCreamTest, EachPourLocksTheKitchenForItsTime) {
    playTo(5);
    // Each lock is no longer than the wait that kIngredients gives the same item, such as 2.5
    // against 2.6 or 1.1 against 1.6. A longer lock here needs a longer wait there, or playStep5
    // touches the next item too early.
    const double locks[] = {2.5, 3.5, 2.0, 1.1, 1.1, 1.1, 3.0, 2.0};
    for (int i = 0; i < 8; ++i) {
        drive->pick(kIngredients[i].at);
        drive->moveTo(kIngredients[i].over);
        // The clock is read before the lift, as the pour has begun during the move. A lock that
        // started again at the lift would come out too long.
        const double start = h.now();
        drive->release();
        waitUntilFree();
        EXPECT_NEAR(h.now() - start, locks[i], 1.5 / 60) << i;
        // Waits until the next item has arrived, plus a margin: after the juice that is 3.6 - 3.5
        // + 0.1 = 0.2 s, after an egg 1.6 - 1.1 + 0.1 = 0.6 s.
        h.advance(kIngredients[i].wait - locks[i] + 0.1);
    }
    // The stove switched on, the stirring done and the pan poured lock it too.
    const auto lockOf = [this](const std::function<void()>& act) {
        act();
        // The clock is read after the act, whose own frames may already have used up a little of
        // the lock. The tolerance of one and a half frames, 0.025 s, leaves room for that.
        const double start = h.now();
        waitUntilFree();
        return h.now() - start;
    };
    // A pick is used and not a tap, so that the time is taken from the touch going down and not
    // from its lift.
    EXPECT_NEAR(lockOf([this] { drive->pick(kKnobAt); }), 0.8, 1.5 / 60);
    drive->release();
    h.advance(0.1);
    drive->pick(kWhiskAt);
    drive->moveTo(kWhiskOverPan);
    // The move onto the pan is the first stirring step and the rub adds 124, which makes 125. The
    // single move timed next is the 126th, the one that ends the stirring.
    drive->rub(kWhiskOverPan, 124);
    EXPECT_NEAR(lockOf([this] { drive->moveTo(kWhiskOverPan + Vec2(1, 0)); }), 1.0, 1.5 / 60);
    drive->release();
    h.advance(0.2);
    drive->pick(kPanAt);
    EXPECT_NEAR(lockOf([this] { drive->moveTo(kPanToBowl); }), 3.0, 1.5 / 60);
    drive->release();
}

TEST_F(IceCreamTest, StirringLowersTheLayersUntilTheHundredAndTwentySixthStep) {
    playTo(5);
    pourIngredients(8);
    drive->tap(kKnobAt);
    h.advance(0.9);
    // The id of this one effect is kept, so the later checks can tell that the stove's own sound
    // was stopped and not some other clip.
    const unsigned stove = levelentry::lastEffectId(h, "stove sound.mp3");
    drive->pick(kWhiskAt);
    EXPECT_EQ(image(Whisk), "IceCream_Pan_Mixer_Tool2.png");
    drive->moveTo(Vec2(800, 500));
    EXPECT_EQ(node(PanJuice)->getOpacity(), 255) << "away from the pan nothing changes";
    const auto mark = audioMark(h);
    drive->moveTo(kWhiskOverPan);
    // Each step over the pan takes 2 off the opacity, so n steps leave 255 - 2n: 253 after the
    // first, 151 after 52, 149 after 53 and 5 after 125.
    EXPECT_EQ(node(PanJuice)->getOpacity(), 253);
    EXPECT_EQ(node(PanVanilla)->getOpacity(), 253);
    EXPECT_EQ(node(PanCream)->getOpacity(), 255) << "the cream layer is not stirred";
    drive->rub(kWhiskOverPan, 51);
    EXPECT_EQ(node(PanJuice)->getOpacity(), 151);
    EXPECT_FALSE(isBusy(node(PanCream))) << "no mix animation before opacity 149";
    drive->rub(kWhiskOverPan, 1);
    EXPECT_EQ(node(PanJuice)->getOpacity(), 149);
    EXPECT_TRUE(isBusy(node(PanCream))) << "the 53rd step starts it";
    // 53 steps in 54 frames: the stir sound came at most once every 0.5 s.
    EXPECT_LE(count(effectsSince(h, mark), "stir.mp3"), 2u);
    EXPECT_GE(count(effectsSince(h, mark), "stir.mp3"), 1u);
    // The total is 125 steps here, counting the first move onto the pan, so the finish is still
    // one step away.
    drive->rub(kWhiskOverPan, 125 - 53);
    EXPECT_EQ(node(PanJuice)->getOpacity(), 5);
    EXPECT_EQ(level->heldItem(), 9);
    EXPECT_FALSE(levelentry::effectStopped(h, stove));
    drive->rub(kWhiskOverPan, 1);
    EXPECT_EQ(level->heldItem(), 0) << "the 126th step finishes";
    EXPECT_TRUE(levelentry::effectStopped(h, stove));
    // Another subtraction of 2 would leave 3, so the 0 shows that the finish clears the layer
    // outright.
    EXPECT_EQ(node(PanJuice)->getOpacity(), 0);
    EXPECT_EQ(node(PanMix)->getOpacity(), 255);
    EXPECT_EQ(node(CreamBowl)->getTag(), kDoneTag);
    drive->release();
    h.advance(1.0);
    EXPECT_EQ(node(Whisk)->getPosition(), kFarAway);
    EXPECT_TRUE(near(node(CreamBowl)->getPosition(), Vec2(915, 195), 1));
    // The bowl is back at the place where it was first picked, but it now carries the done tag, so
    // a touch there must not pick it up again.
    drive->tap(Vec2(915, 195));
    EXPECT_EQ(level->heldItem(), 0) << "the emptied bowl is the pan's target now";
}

TEST_F(IceCreamTest, ThePanPoursIntoTheBowlWithItsStreamMovingWithIt) {
    // Playing up to step 6 includes the pour from the pan, so the checks below read what it leaves
    // behind: a full bowl, an empty pan, the stream parked, and both stations off screen.
    playTo(6);
    auto* cream = static_cast<eng::ParticleSystem*>(node(CreamParticle));
    EXPECT_EQ(cream->getPositionType(), eng::ParticleSystem::PositionType::GROUPED);
    EXPECT_FLOAT_EQ(static_cast<eng::ProgressTimer*>(node(CreamBowlFill))->getPercentage(), 100);
    EXPECT_EQ(node(PanMix)->getOpacity(), 0);
    EXPECT_EQ(cream->getPosition(), kFarAway);
    EXPECT_GE(node(CreamBowl)->getPositionX(), 1500);
    EXPECT_LE(node(Pan)->getPositionX(), -500);
}

// --- step 6 -------------------------------------------------------------------------------

TEST_F(IceCreamTest, TheFreezerOpensTakesTheBowlClosesOverTheCountdownAndOpens) {
    playTo(6);
    drag(kFreezerBowlAt, kFreezerSlotAt);
    // The position is read without any wait, so a bowl that had been carried off and was still on
    // its way home would fail here.
    EXPECT_TRUE(near(node(FreezerBowl)->getPosition(), kFreezerBowlAt, 1)) << "the door is closed";
    // doorStage goes to 1 when the door opens, to 2 when it closes over the bowl and to 3 when it
    // opens again, one tap for each change. A tap made at the wrong time has to leave it as it is.
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 1);
    EXPECT_TRUE(node(OpenDoor)->isVisible());
    EXPECT_FALSE(node(ClosedDoor)->isVisible());
    EXPECT_EQ(image(FreezeButton), "IceCream_Freeze_Off.png");
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 1) << "locked until the bowl is in";
    drag(kFreezerBowlAt, kFreezerSlotAt);
    EXPECT_EQ(node(FreezerBowl)->getLocalZOrder(), 2);
    h.advance(0.3);
    EXPECT_TRUE(near(node(FreezerBowl)->getPosition(), kFreezerSlot));
    EXPECT_EQ(count(effectsPlayed(h), "close the door.mp3"), 1u);
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 2);
    EXPECT_TRUE(node(TimerPopup)->isVisible());
    auto* label = static_cast<eng::Label*>(node(Countdown));
    std::vector<std::string> shown{label->getString()};
    // These 240 frames cover 4 s, more than the 3.1 s the countdown needs. A frame is much shorter
    // than a tick of 0.1 s, so looking once a frame misses no value; 30 down to 0 makes 31
    // entries, the first of them stored before the loop.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        h.step();
        if (label->getString() != shown.back()) shown.push_back(label->getString());
    }
    ASSERT_EQ(shown.size(), 31u);
    for (int i = 0; i <= 30; ++i) EXPECT_EQ(shown[i], std::to_string(30 - i));
    drag(kFreezerSlotAt, kFreezerBowlAt);
    EXPECT_TRUE(near(node(FreezerBowl)->getPosition(), kFreezerSlot)) << "the door is closed over it";
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 3);
    h.advance(0.3);
    EXPECT_EQ(level->currentStep(), 7);
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 3);
}

TEST_F(IceCreamTest, TheButtonIsLockedDuringTheCountdownAndOpensAtItsEnd) {
    playTo(6);
    drive->tap(kFreezeButtonAt);
    drag(kFreezerBowlAt, kFreezerSlotAt);
    h.advance(0.3);
    drive->tap(kFreezeButtonAt);
    // At 3.05 s thirty ticks of 0.1 s are over and the one that unlocks the button is still to
    // come. The further 0.1 s takes the clock to at least 3.15 s, past that tick.
    h.advance(3.05);
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 2) << "the 31st tick, 3.1 s after closing, unlocks it";
    h.advance(0.1);
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 3);
}

// The bowl can be taken out of the slot while the door is open; a tap sends it home beside
// the freezer, and the door still closes.
TEST_F(IceCreamTest, ABowlTappedInTheSlotGoesHomeAndTheDoorStillCloses) {
    playTo(6);
    drive->tap(kFreezeButtonAt);
    drag(kFreezerBowlAt, kFreezerSlotAt);
    h.advance(0.3);
    // The voice has already played for the bowl going in, so the count taken here shows whether
    // the trip home starts it again.
    const std::size_t closeVoices = played("close the door.mp3");
    drive->tap(kFreezerSlotAt);
    h.advance(0.3);
    EXPECT_TRUE(near(node(FreezerBowl)->getPosition(), kFreezerBowlAt));
    EXPECT_EQ(played("close the door.mp3"), closeVoices);
    drive->tap(kFreezeButtonAt);
    EXPECT_EQ(level->doorStage(), 2);
    EXPECT_TRUE(node(ClosedDoor)->isVisible());
}

// --- step 7 -------------------------------------------------------------------------------

TEST_F(IceCreamTest, TheSpoonLoadsOverTheScoopZoneAndLeavesARollBesideIt) {
    playTo(7);
    // This path stays away from the scoop zone, so the spoon is let go empty and must come home
    // without leaving a roll.
    drag(kSpoonAt, Vec2(600, 500));
    h.advance(0.3);
    EXPECT_FALSE(node(Next)->isVisible()) << "an empty spoon makes no roll";
    EXPECT_TRUE(near(node(Spoon)->getPosition(), kSpoonAt));
    tapPanel(3);
    EXPECT_EQ(image(GlassBack), "IceCream_Deco_Use_Glass3_1.png");
    EXPECT_EQ(image(GlassFront), "IceCream_Deco_Use_Glass3_2.png");
    EXPECT_FALSE(node(Next)->isVisible()) << "a glass shows no Next";
    drive->pick(kSpoonAt);
    drive->moveTo(kSpoonOverScoop);
    EXPECT_EQ(node(SpoonCream)->getOpacity(), 255);
    h.step();
    EXPECT_TRUE(near(level->hints()->arrow->getPosition(), Vec2(501, 490), 16)) << "the arrow over the glass";
    // This second move is still inside the scoop zone, where a spoon that loaded on every move
    // would play its sound again.
    drive->moveTo(kSpoonOverScoop + Vec2(2, 0));
    EXPECT_EQ(count(effectsPlayed(h), "ice cream scoop.mp3"), 1u) << "loaded once";
    drive->moveTo(Vec2(700, 600));
    // The place is read before the lift, because the spoon then travels home while the roll stays.
    // The roll must appear 100 to the left of this point.
    const Vec2 spoonAt = node(Spoon)->getPosition();
    drive->release();
    auto* roll = level->getChildByTag(10001);
    ASSERT_NE(roll, nullptr);
    EXPECT_TRUE(near(roll->getPosition(), spoonAt + Vec2(-100, 0)));
    EXPECT_EQ(roll->getLocalZOrder(), 2);
    EXPECT_EQ(node(SpoonCream)->getOpacity(), 0);
    EXPECT_TRUE(node(Next)->isVisible());
    EXPECT_GE(level->hints()->arrow->getPositionX(), 5000) << "the roll takes the arrow away";
    h.advance(0.3);
    EXPECT_TRUE(near(node(Spoon)->getPosition(), kSpoonAt));
    EXPECT_TRUE(node(SpoonShadow)->isVisible());
}

TEST_F(IceCreamTest, RollsAndToppingsCountFromTheirBasesAndPraiseOnTheirMultiples) {
    playTo(7);
    std::vector<std::size_t> rollPraise;
    for (int i = 0; i < 5; ++i) {
        const auto mark = audioMark(h);
        // Each roll is let go 10 further to the right, from x 500 to 540.
        scoopRoll(Vec2(500 + 10 * i, 500));
        rollPraise.push_back(praises(effectsSince(h, mark)));
    }
    // The base is part of the number that is tested: 10002 is 3 x 3334 and 10005 is 3 x 3335, so
    // the first praise comes with the second roll and not the third. For the chocolates below,
    // 100004 is 4 x 25001, which makes it the fourth. Changing a base would move the praises.
    EXPECT_EQ(rollPraise, (std::vector<std::size_t>{0, 1, 0, 0, 1})) << "the 2nd and 5th: 10002, 10005";
    EXPECT_EQ(level->toppingCount(CreamRoll), 10005);
    pressNext();
    EXPECT_EQ(node(Spoon)->getPosition(), kFarAway);
    EXPECT_EQ(node(ServingBowl)->getPosition(), kFarAway);
    EXPECT_EQ(image(PanelItem1), "IceCream_Panel_Chocolate1.png");
    EXPECT_EQ(count(effectsPlayed(h), "add your favourtie toppings.mp3"), 1u);
    std::vector<std::size_t> chocolatePraise;
    for (int i = 0; i < 4; ++i) {
        const auto mark = audioMark(h);
        tapPanel(2);
        chocolatePraise.push_back(praises(effectsSince(h, mark)));
    }
    EXPECT_EQ(chocolatePraise, (std::vector<std::size_t>{0, 0, 0, 1}));
    for (int tag = 100001; tag <= 100004; ++tag) {
        ASSERT_NE(level->getChildByTag(tag), nullptr);
        EXPECT_TRUE(near(level->getChildByTag(tag)->getPosition(), kToppingPoint));
    }
    // All four chocolates lie on the same point, so this drag also settles which one of a stack a
    // touch takes. Only tag 100001 may move.
    drag(kToppingPoint, Vec2(200, 600));
    EXPECT_TRUE(near(level->getChildByTag(100001)->getPosition(), Vec2(200, 600))) << "the lowest tag is taken";
    // Once Next has been pressed, the items of the phase before it stay where they are. The same
    // rule is checked for the chocolates after the next press.
    drag(Vec2(500, 500), Vec2(300, 650));
    EXPECT_FALSE(near(level->getChildByTag(10001)->getPosition(), Vec2(300, 650))) << "rolls are done with";
    pressNext();
    EXPECT_EQ(node(Next)->getTag(), Flowers);
    drag(Vec2(200, 600), Vec2(250, 650));
    EXPECT_TRUE(near(level->getChildByTag(100001)->getPosition(), Vec2(200, 600))) << "chocolates are done with";
}

TEST_F(IceCreamTest, NextPressesOnlyWhenShownAndUnlockedAndLooksPressed) {
    playTo(7);
    drive->tap(kNextAt);
    EXPECT_EQ(node(Next)->getTag(), Glass) << "hidden";
    scoopRoll();
    drive->tap(kNextAt);
    // The press shows in two parts: the opacity drops to 250 and the phase moves on at once, then
    // within 0.3 s the button is hidden and its opacity is back at 255 for the next time it is
    // shown.
    EXPECT_EQ(node(Next)->getOpacity(), 250);
    EXPECT_EQ(node(Next)->getTag(), Chocolates);
    h.advance(0.3);
    EXPECT_FALSE(node(Next)->isVisible());
    EXPECT_EQ(node(Next)->getOpacity(), 255);
    EXPECT_TRUE(busy()) << "the panel's voice";
    waitUntilFree();
    // The finger taps directly here because tapPanel waits 0.4 s afterwards, which would outlast
    // the 0.3 s lock that this test needs to hit.
    drive->tap(kPanelSlots[1]);
    EXPECT_TRUE(node(Next)->isVisible());
    drive->tap(kNextAt);
    EXPECT_EQ(node(Next)->getTag(), Chocolates) << "inside the 0.3 s after a panel tap";
    h.advance(0.3);
    drive->tap(kNextAt);
    EXPECT_EQ(node(Next)->getTag(), Flowers);
}

TEST_F(IceCreamTest, TheWholeRecipeEndsInTheEatingSceneWithIceCream) {
    playTo(7);
    scoopRoll();
    pressNext();
    for (int phase = Chocolates; phase <= Sticks; ++phase) {
        ASSERT_EQ(node(Next)->getTag(), phase);
        // The slot follows the phase, so a different panel item is tapped in each one. In the last
        // phase slot 5 is tapped as well, to match the image checked below.
        tapPanel(phase - 1);
        if (phase == Sticks) {
            tapPanel(5);
            EXPECT_TRUE(node(Stick)->isVisible());
            EXPECT_EQ(image(Stick), "IceCream_Deco_Use_Stick5.png");
        }
        // The last press is made by hand further down: pressNext would go on to ask the kitchen
        // whether it is busy, after that press has already replaced the scene.
        if (phase < Sticks) pressNext();
    }
    // The flag is set to 1 first, so the 2 expected later can only come from leaving the kitchen.
    Is_Popcorn_Or_Icecream = 1;
    // The kitchen is gone at once: the finger lifts where it was, in window coordinates.
    const Vec2 next = drive->onScreen(kNextAt);
    h.touchDown(0, next);
    h.step();
    EXPECT_EQ(Is_Popcorn_Or_Icecream, 2);
    h.touchUp(0, next);
    h.step(2);
    EXPECT_NE(levelentry::findClass(h, "PopCorn_Icecream_EatView"), nullptr);
    EXPECT_TRUE(h.events("transition").empty()) << "replaced at once";
}

// --- lifts and cancels --------------------------------------------------------------------

// What a lift gives back, by step and held item; a cancel ends the same way.
TEST_F(IceCreamTest, ALiftOrACancelGivesTheItemBackHome) {
    // What the step has done before the item is taken.
    enum Before { Nothing, HalvesIn, OnePoured, TwoPoured, ThreePoured, FivePoured, SixPoured, SevenPoured, StoveOn,
                  Stirred, DoorOpen };
    struct Case {
        int step;
        Before before;
        Vec2 pick;
        Station item;
        Vec2 home;
        int zAfter;
        const char* imageAfter;
        int shadow;
    };
    // The pick point is where the finger goes down and home is the station's own position, so the
    // two may differ: half 1 is picked at (470, 195) and rests at (430, 195). A null image or
    // kNoNode means that there is nothing of that kind to check.
    const Case cases[] = {
        {2, Nothing, kHalfAt[1], Half1, {430, 195}, 5, nullptr, HalfShadow1},
        {2, HalvesIn, kFruitBowlAt, FruitBowl, {945, 195}, 0, nullptr, FruitBowlShadow},
        {3, Nothing, kPieceAt[2], Piece2, {770, 205}, 2, nullptr, kNoNode},
        {4, Nothing, kJugAt, Jug, {695, 265}, 2, nullptr, JugShadow},
        {5, Nothing, kIngredients[0].at, CreamBowl, {915, 195}, 5, nullptr, CreamBowlShadow},
        {5, OnePoured, kIngredients[1].at, JuiceGlass, {925, 225}, 6, nullptr, JuiceGlassShadow},
        {5, TwoPoured, kIngredients[2].at, SugarBowl, {915, 220}, 6, nullptr, SugarShadow},
        {5, ThreePoured, kIngredients[3].at, Egg1, {900, 160}, 6, "IceCream_Egg.png", kNoNode},
        {5, FivePoured, kIngredients[5].at, Egg3, {900, 160}, 6, "IceCream_Egg.png", kNoNode},
        {5, SixPoured, kIngredients[6].at, Milk, {915, 205}, 6, "IceCream_Milk_Bottle.png", MilkShadow},
        {5, SevenPoured, kIngredients[7].at, Vanilla, {915, 200}, 6, nullptr, VanillaShadow},
        {5, StoveOn, kWhiskAt, Whisk, {913, 185}, 6, "IceCream_Pan_Mixer_Tool1.png", kNoNode},
        {5, Stirred, kPanAt, Pan, {475, 250}, 2, nullptr, kNoNode},
        {6, DoorOpen, kFreezerBowlAt, FreezerBowl, {926, 170}, 5, nullptr, FreezerBowlShadow},
        {7, Nothing, kSpoonAt, Spoon, {865, 210}, 12, nullptr, SpoonShadow},
    };
    for (bool cancel : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "step " << c.step << " item " << c.item
                                            << (cancel ? " cancel" : " lift"));
            // The 15 cases run twice, for a lift and for a cancel, inside one test, so the level
            // is rebuilt by hand for each run. Tearing down first keeps the calls paired with the
            // set-up before the test body and the tear-down after it.
            TearDown();
            SetUp();
            playTo(c.step);
            switch (c.before) {
            case HalvesIn:
                for (int half = 1; half <= 4; ++half) drag(kHalfAt[half], kHalfOverBowl);
                break;
            case OnePoured: pourIngredients(1); break;
            case TwoPoured: pourIngredients(2); break;
            case ThreePoured: pourIngredients(3); break;
            case FivePoured: pourIngredients(5); break;
            case SixPoured: pourIngredients(6); break;
            case SevenPoured: pourIngredients(7); break;
            case StoveOn:
            // Both cases share the pours and the stove, and Stirred adds the stirring on top,
            // because the pan can be picked only once that is finished.
            case Stirred:
                pourIngredients(8);
                drive->tap(kKnobAt);
                h.advance(0.9);
                if (c.before == Stirred) {
                    // With the move onto the pan this makes 131 moves where 126 finish the job, so
                    // the last five find nothing in the hand.
                    stir(130);
                    h.advance(1.1);
                }
                break;
            case DoorOpen: drive->tap(kFreezeButtonAt); break;
            case Nothing: break;
            }
            drive->pick(c.pick);
            // Without this check, a pick that missed would leave the item at home and let the
            // position check below pass for nothing.
            ASSERT_NE(level->heldItem(), 0);
            drive->moveTo(kNowhere);
            EXPECT_FALSE(level->homeButton()->isVisible());
            if (c.shadow != kNoNode) {
                EXPECT_FALSE(node(static_cast<Station>(c.shadow))->isVisible());
            }
            cancel ? drive->cancel() : drive->release();
            EXPECT_EQ(level->heldItem(), 0);
            EXPECT_TRUE(level->homeButton()->isVisible());
            if (c.step == 2 && c.item == Half1) {
                EXPECT_GE(level->hints()->arrow->getPositionX(), 5000) << "a lifted half takes the arrow away";
            }
            // The trip home has to be over within 0.25 s, and so does the egg's change back to its
            // first image, since that comes only after the trip.
            h.advance(0.25);
            EXPECT_TRUE(near(node(c.item)->getPosition(), c.home));
            EXPECT_EQ(node(c.item)->getLocalZOrder(), c.zAfter);
            if (c.imageAfter) {
                EXPECT_EQ(image(c.item), c.imageAfter);
            }
            if (c.shadow != kNoNode) {
                EXPECT_TRUE(node(static_cast<Station>(c.shadow))->isVisible());
            }
        }
    }
}

TEST_F(IceCreamTest, TheMilkShowsItsImageBeforeItsTripAndAnEggAfterIt) {
    playTo(5);
    // Three pours leave the first egg as the next item, so the image checks start with it.
    pourIngredients(3);
    drive->pick(kIngredients[3].at);
    EXPECT_EQ(image(Egg1), "IceCream_Egg2.png");
    drive->moveTo(kNowhere);
    drive->release();
    EXPECT_EQ(image(Egg1), "IceCream_Egg2.png") << "still on its way";
    h.advance(0.35);
    EXPECT_EQ(image(Egg1), "IceCream_Egg.png");
    // The helper starts again from the first ingredient, so the places of the three items already
    // poured are dragged over once more before the eggs' own turns.
    pourIngredients(6);
    drive->pick(kIngredients[6].at);
    EXPECT_EQ(image(Milk), "IceCream_Milk_Bottle2.png");
    drive->moveTo(kNowhere);
    drive->release();
    EXPECT_EQ(image(Milk), "IceCream_Milk_Bottle.png") << "at once";
}

TEST_F(IceCreamTest, AnItemPickedAgainOnItsWayHomeStaysInHand) {
    playTo(2);
    drive->pick(kHalfAt[1]);
    drive->moveTo(kNowhere);
    drive->release();
    // After 0.1 s the half is still travelling, so it is picked up from wherever it is at that
    // moment.
    h.advance(0.1);
    const Vec2 midway = node(Half1)->getPosition();
    drive->pick(midway);
    ASSERT_EQ(level->heldItem(), 1);
    drive->moveTo(Vec2(300, 500));
    // This is longer than a trip home takes, so a trip that was not stopped would have carried the
    // half back to (430, 195). It stays 50 above the finger instead, at y 550 for a finger at 500.
    h.advance(0.3);
    EXPECT_TRUE(near(node(Half1)->getPosition(), Vec2(300, 550))) << "the trip home stopped";
}

TEST_F(IceCreamTest, LiftingARollDuringTheSpoonsTripLeavesTheSpoonAtHome) {
    playTo(7);
    scoopRoll(Vec2(700, 500));
    auto* roll = level->getChildByTag(10001);
    // The roll's position is read below, so a missing roll has to end the test here.
    ASSERT_NE(roll, nullptr);
    drive->tap(kSpoonAt);  // the empty spoon, lifted at once
    // The drag starts while the spoon is still on its way home. Letting go of the roll must not
    // stop that trip or change where it ends.
    drag(roll->getPosition(), Vec2(400, 600));
    h.advance(0.5);
    EXPECT_TRUE(near(node(Spoon)->getPosition(), kSpoonAt));
}

// --- step changes, locks, exits -----------------------------------------------------------

TEST_F(IceCreamTest, AStepChangeOutsideThreeToSevenChangesNothing) {
    startPlay();
    level->change_IceCream_Step();
    h.step();
    // A slide would show as an action running on the jar's base, so a count of 0 means that no
    // station was sent for. The same call is tried at step 1 here and at step 2 after the cuts.
    EXPECT_EQ(node(JarBase)->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(near(node(Board)->getPosition(), Vec2(516, 165)));
    playStep1();
    level->change_IceCream_Step();
    h.step();
    EXPECT_EQ(node(JarBase)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(level->currentStep(), 2);
}

TEST_F(IceCreamTest, EachStepsSetUpSlidesItsStationsInWithItsVoiceAndHint) {
    struct Case {
        int step;
        Station arrives;
        Vec2 home;
        const char* voice;
    };
    const Case cases[] = {
        {3, JarFront, {630, 300}, "add it into the mixer jar.mp3"},
        {4, Jug, {695, 265}, "pour it into the glass.mp3"},
        {5, CreamBowl, {915, 195}, "pour the cream.mp3"},
        {6, FreezeButton, {676, 173}, "put ice cream into glass.mp3"},
        {7, Spoon, {865, 210}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TearDown();
        SetUp();
        playTo(c.step);
        EXPECT_TRUE(near(node(c.arrives)->getPosition(), c.home));
        // The count runs from the launch, so the voice must have been heard once in the whole
        // recipe so far. A null voice leaves this check out.
        if (c.voice) {
            EXPECT_EQ(played(c.voice), 1u);
        }
    }
}

TEST_F(IceCreamTest, TheHomeButtonLocksBouncesAndLeavesOnce) {
    startPlay();
    const auto mark = audioMark(h);
    drive->tap(level->homeButton()->getPosition());
    // The opacity of 254 marks the button as pressed. A second tap comes while the press still
    // locks the kitchen, and it must add no sound.
    EXPECT_EQ(level->homeButton()->getOpacity(), 254);
    EXPECT_EQ(count(effectsSince(h, mark), "other button.mp3"), 1u);
    EXPECT_TRUE(busy());
    drive->tap(level->homeButton()->getPosition());
    EXPECT_EQ(count(effectsSince(h, mark), "other button.mp3"), 1u) << "the lock keeps a second press out";
    h.advance(0.1);
    EXPECT_TRUE(h.events("transition").empty());
    // This takes the wait to 0.3 s after the press. Leaving is delayed, so no transition may exist
    // at 0.1 s, and by now there must be exactly one.
    h.advance(0.2);
    EXPECT_TRUE(onlyRoundFadeTo(h, 0.5, "LevelScreen"));
}

TEST_F(IceCreamTest, ABackKeyDuringTheHomePressLeavesThroughItsOwnFadeOnly) {
    // The back key does nothing during the first 2.0 s, so the test has to wait past that before
    // the key can compete with the home button.
    h.advance(2.1);
    closeStory(2);
    drive->tap(level->homeButton()->getPosition());
    h.keyBack();
    h.step();
    // This is longer than the delay of the home press, so a second fade from it would have shown
    // by now. The length tells the two ways out apart: 0.5 s belongs to the button and 1.0 s to
    // the back key.
    h.advance(0.5);
    EXPECT_TRUE(onlyRoundFadeTo(h, 1.0, "LevelScreen"));
}

TEST_F(IceCreamTest, TheBackKeyWaitsTwoSecondsThenClosesTheStoryThenLeaves) {
    h.keyBack();
    h.step();
    EXPECT_NE(level->getChildByTag(kStoryOverlayTag), nullptr) << "off for the first 2.0 s";
    // The same key now has two meanings in turn: while the story is open it closes only the story,
    // with no transition, and the next press leaves the level.
    h.advance(2.0);
    h.keyBack();
    h.step(2);
    EXPECT_EQ(level->getChildByTag(kStoryOverlayTag), nullptr);
    EXPECT_TRUE(h.events("transition").empty());
    h.advance(1.0);
    playStep1();
    h.keyBack();
    h.step();
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

TEST_F(IceCreamTest, APraiseStopsTheOneBeforeIt) {
    startPlay();
    level->appreciation_Vocal();
    const auto audio = h.events("audio");
    // The id is taken before the second praise starts, while the newest audio event still belongs
    // to the first one. Both praises must be counted as started, and only the earlier id is
    // checked as stopped.
    const unsigned first = audio.back().fields["id"];
    level->appreciation_Vocal();
    EXPECT_TRUE(levelentry::effectStopped(h, first));
    EXPECT_EQ(praises(effectsPlayed(h)), 2u);
}
