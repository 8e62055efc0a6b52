// The hair treatment on the virtual clock, played through its touch points: the tray, the
// shampoo, shower and blower rules, the comb and its germ popup, the colour tubes, the step
// end, the girl's playlist and voices, and the ways out.
#include "HairDriver.h"

#include <algorithm>
#include <set>

#include "eng/Action.h"
#include "eng/EventListener.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "shell/LevelScreen.h"
#include "toolkit/ParticleSetup.h"

namespace hairtest {
namespace {

// Files of the logged audio events with this op, in log order. An event without a file still adds
// an empty string, so the result's size is the number of such events (the home button test counts
// stopAllEffects this way).
std::vector<std::string> audioOps(const Harness& h, const std::string& op) {
    std::vector<std::string> out;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == op) out.push_back(e.fields.contains("file") ? std::string(e.fields["file"]) : "");
    return out;
}

// An exact match against the hair::kPraise list, so any one of the praise voices will do and the
// tests need not know which was drawn.
bool isPraise(const std::string& file) {
    for (const char* p : hair::kPraise)
        if (file == p) return true;
    return false;
}

// Counts over the whole log, so praise from earlier steps stays in the number. After a played
// shampoo and shower it is 2; a test that starts further on keeps the count from before and
// compares with that.
std::size_t praiseCount(const Harness& h) {
    std::size_t n = 0;
    for (const auto& f : effectsPlayed(h)) n += isPraise(f);
    return n;
}

using levelentry::effectStopped;
using levelentry::lastEffectId;

// Particle systems now in the tree under root. The burst tests take a count first and look for the
// increase, because sparkles of earlier steps may still be there.
std::size_t particles(const Harness& h, eng::Node* root) { return h.findAll<eng::ParticleSystem>(root).size(); }


// --- the tray and the step start -------------------------------------------------------------

TEST_F(HairTest, StoryEndStartsTheShampooWithItsVoiceAndBottles) {
    d.startLevel();  // story closed, then 3.7 s
    const auto played = effectsPlayed(h);
    EXPECT_EQ(count(played, Hair_view::kOpeningVoice), 1u);
    // The step starts about 3.0 s after the story closes, so its line is due at about 4.0 s: the
    // 3.7 s of startLevel fall short of it and the next 0.4 s pass it.
    EXPECT_EQ(count(played, "apply the shampoo.mp3"), 0u) << "the shampoo's line waits 1.0 s";
    h.advance(0.4);
    EXPECT_EQ(count(effectsPlayed(h), "apply the shampoo.mp3"), 1u);
    // The opening voice is cut at the step start.
    EXPECT_TRUE(effectStopped(h, lastEffectId(h, Hair_view::kOpeningVoice)));
    for (int k = 0; k < 11; ++k)
        EXPECT_FLOAT_EQ(level->traySprite(k)->getScaleY(), k <= 2 ? 1.0f : 0.0f) << "tool " << k;
}

// Each step's start: the tray cleared at once, the step's voice (the shampoo's 1.0 s later),
// and only the step's tools popping in: 0.3 s wait, a jump to 1.1, a back-out ease to 1.0.
struct StepStartCase {
    int step;
    const char* voice;
    // Seconds from the step's start to its voice; with 0 the voice must be heard by the next
    // frame.
    double voiceAfter;
    std::vector<int> tools;
};

// Starts each step by a direct call instead of playing up to it, so the tools of the step before
// are still on the tray when the next call has to clear them.
TEST_F(HairTest, EachStepSaysItsLineAndPopsInOnlyItsTools) {
    const StepStartCase cases[] = {
        {hair::kShampoo, "apply the shampoo.mp3", 1.0, {0, 1, 2}},
        {hair::kShower, "shower time.mp3", 0, {3}},
        {hair::kBlower, "wipe it well.mp3", 0, {4}},
        {hair::kComb, "comb the hair.mp3", 0, {5}},
        {hair::kColour, "choose your favourite colour for hair.mp3", 0, {6, 7, 8, 9, 10}},
    };
    d.startLevel();
    // Lets the shampoo line of the real step start be heard first. Otherwise it could fall into
    // the first case and be counted as that case's voice.
    h.advance(1.0);
    for (const StepStartCase& c : cases) {
        // The shampoo line has already been said once by now, so the checks below look for one
        // more than this, not for a fixed count.
        const std::size_t said = count(effectsPlayed(h), c.voice);
        level->Choise_tool_Work(c.step);
        // Read before a frame has run: the call itself must set the scale to 0, not an action that
        // starts later.
        for (int k = 0; k < 11; ++k) EXPECT_FLOAT_EQ(level->traySprite(k)->getScaleX(), 0.0f) << c.step << " " << k;
        h.step();
        EXPECT_EQ(count(effectsPlayed(h), c.voice), said + (c.voiceAfter > 0 ? 0 : 1)) << c.voice;
        // One frame plus 0.25 s is about 0.27 s, still inside the 0.3 s wait.
        h.advance(0.25);
        for (int k : c.tools) EXPECT_FLOAT_EQ(level->traySprite(k)->getScaleX(), 0.0f) << "still waiting: " << k;
        // Now about 0.34 s, just after the jump to 1.1 and early in the ease, so the scale has not
        // yet come back below 1.05.
        h.advance(0.07);
        for (int k : c.tools) EXPECT_GT(level->traySprite(k)->getScaleX(), 1.05f) << "overshot: " << k;
        // About 0.74 s after the call the pop-in is at rest: exactly 1 for the step's tools and 0
        // for the rest.
        h.advance(0.4);
        for (int k = 0; k < 11; ++k) {
            const bool shown = std::find(c.tools.begin(), c.tools.end(), k) != c.tools.end();
            EXPECT_FLOAT_EQ(level->traySprite(k)->getScaleY(), shown ? 1.0f : 0.0f) << c.step << " " << k;
        }
        // About 1.14 s in all, past the shampoo's 1.0 s delay. For the other steps this checks
        // that the voice did not come a second time.
        h.advance(0.4);
        EXPECT_EQ(count(effectsPlayed(h), c.voice), said + 1) << c.voice;
    }
}

TEST_F(HairTest, OnlyTheCurrentStepsToolsCanBePicked) {
    d.startLevel();
    d.tap(pickPoint(hair::kCombTool));  // the comb sits at scale 0 now
    // A lifted copy needs 0.1 s to go home, so a pick made by this tap would still show here.
    EXPECT_EQ(d.copy(), nullptr);
    d.playShampoo();
    for (int k : {0, 1, 2}) {
        d.tap(pickPoint(k));
        h.advance(0.2);
        EXPECT_EQ(d.copy(), nullptr) << "bottle " << k << " after the tray was cleared";
    }
    d.pick(hair::kShowerTool);
    ASSERT_NE(d.copy(), nullptr);
    EXPECT_EQ(level->heldToolIndex(), hair::kShowerTool);
}

// Walks through the whole treatment once and tries each tool in the step that owns it. The touch
// points must not overlap: a pick at tool k's point has to hold tool k, also when its neighbours
// of the same step are on show.
TEST_F(HairTest, EveryToolIsPickedAtItsHomeAndNotAnother) {
    d.startLevel();
    // The steps must run in order, because each branch plays only the step just before s and
    // relies on the earlier rounds for the rest. The picks below do no work on the hair, so they
    // leave the step unfinished.
    for (int s = hair::kShampoo; s < hair::kStepCount; ++s) {
        if (s == hair::kShower) d.playShampoo();
        if (s == hair::kBlower) d.playShower();
        if (s == hair::kComb) d.playBlower();
        if (s == hair::kColour) {
            d.openGerms();
            d.tapAllGerms();
        }
        for (int k = 0; k < 11; ++k) {
            if (hair::kTools[k].step != s) continue;
            d.down(pickPoint(k));
            ASSERT_NE(d.copy(), nullptr) << "tool " << k;
            EXPECT_EQ(level->heldToolIndex(), k);
            // The copy stands in for the tray art while the tool is held, and the home button is
            // hidden for the same time. Both come back after the release.
            EXPECT_FALSE(level->traySprite(k)->isVisible());
            EXPECT_FALSE(level->homeButtonSprite()->isVisible());
            d.up();
            // Longer than the copy's 0.1 s trip home. Without this wait the next tool's pick would
            // find the old copy and pick nothing.
            h.advance(0.2);
            EXPECT_EQ(d.copy(), nullptr);
            EXPECT_TRUE(level->traySprite(k)->isVisible());
            EXPECT_TRUE(level->homeButtonSprite()->isVisible());
        }
    }
}

TEST_F(HairTest, APickWhileACopyExistsPicksNothing) {
    d.startLevel();
    d.pick(0);
    eng::Node* first = d.copy();
    ASSERT_NE(first, nullptr);
    // Lifted and touched again within the copy's 0.1 s trip home: the copy is still there.
    d.up();
    ASSERT_NE(d.copy(), nullptr) << "the copy is on its way home";
    d.down(pickPoint(1));
    // The same node as before, so the second touch neither made a new copy nor replaced the one on
    // its way.
    EXPECT_EQ(d.copy(), first);
    // The index still names bottle 0 although the finger has left it and now rests on bottle 1.
    EXPECT_EQ(level->heldToolIndex(), 0);
    EXPECT_TRUE(level->traySprite(1)->isVisible());
    d.up();
    h.advance(0.2);
    EXPECT_EQ(d.copy(), nullptr);
}

TEST_F(HairTest, PickingStopsThePopInOfTheOtherTools) {
    d.startLevel();
    // Calls the colour step directly: it has five tools that pop in together, so one can be picked
    // while another is still growing.
    level->Choise_tool_Work(hair::kColour);
    h.advance(0.3 + 0.1);  // the tubes are on their way up
    const float reached = level->traySprite(7)->getScaleX();
    d.pick(6);
    // Long enough for the pop-in to come to rest at 1.0 if it still ran. The scale must instead
    // stay at the value read just before the pick.
    h.advance(0.5);
    EXPECT_FLOAT_EQ(level->traySprite(7)->getScaleX(), reached);
}

// --- shampoo -------------------------------------------------------------------------------------

TEST_F(HairTest, ABubbleFillsOnItsNinthHitWithOneScrubSound) {
    d.startLevel();
    d.pick(1);
    d.rub(shampooPoint(1), 8);
    EXPECT_LT(d.bubble(1), 1.0f);
    EXPECT_EQ(level->progress(), 0);
    d.move(shampooPoint(1));
    EXPECT_EQ(d.bubble(1), 1.0f);
    EXPECT_EQ(level->progress(), 1);
    // Fourteen moves at one a frame take about 0.23 s, well inside the 1.54 s before the scrub
    // sound may play again, so there is still one sound.
    d.rub(shampooPoint(1), 5);
    EXPECT_EQ(level->progress(), 1) << "a full bubble counts once";
    EXPECT_EQ(count(effectsPlayed(h), hair::kShampooSound), 1u);
    // Past the 1.54 s, but time alone plays nothing: it takes the next move over a bubble to start
    // the sound again.
    h.advance(1.6);
    d.move(shampooPoint(2));
    EXPECT_EQ(count(effectsPlayed(h), hair::kShampooSound), 2u) << "the scrub sound again after 1.54 s";
}

// Each move works on the first bubble in list order that the square touches, even if that one is
// full already. This is why shampooPoint takes bubble 7 from 29 units lower: from its own point
// bubble 6 would take the hits.
TEST_F(HairTest, AFullBubbleListedFirstShieldsALaterOne) {
    d.startLevel();
    d.pick(0);
    d.rub(hair::kBubblePoints[5], 9);  // bubble 6 full
    ASSERT_EQ(d.bubble(6), 1.0f);
    const Vec2 both{430, 225};  // bubbles 6 and 7 both in the square
    // Twelve moves are three more than a bubble needs, so bubble 7 would be full if even the moves
    // after the ninth reached it.
    d.rub(both, 12);
    EXPECT_EQ(d.bubble(7), 0.0f);
    EXPECT_EQ(level->progress(), 1);
}

// The hits belong to the bubble, not to the bottle or the touch: 5 with bottle 0 and 3 with bottle
// 2 make 8, and the next move is the ninth.
TEST_F(HairTest, ShampooProgressOutlivesAReleaseAndAnotherBottle) {
    d.startLevel();
    d.pick(0);
    d.rub(shampooPoint(3), 5);
    d.up();
    // Waits until the first copy is gone; while it exists the second bottle cannot be picked.
    h.advance(0.2);
    d.pick(2);
    d.rub(shampooPoint(3), 3);
    EXPECT_LT(d.bubble(3), 1.0f);
    d.move(shampooPoint(3));
    EXPECT_EQ(d.bubble(3), 1.0f);
}

// --- step end ------------------------------------------------------------------------------------

TEST_F(HairTest, EightBubblesEndTheShampooStep) {
    d.startLevel();
    d.pick(0);
    for (int k = 1; k <= 7; ++k) d.rub(shampooPoint(k), 9);
    // 7 x 9 + 8 = 71 moves, one short of the step's end, so there is no praise yet and the dust
    // still shows.
    d.rub(shampooPoint(8), 8);
    EXPECT_EQ(praiseCount(h), 0u);
    EXPECT_FLOAT_EQ(d.slotAlpha("Dust_1"), 1.0f);
    d.move(shampooPoint(8));
    EXPECT_EQ(level->progress(), 8);
    // The dust goes in the same move that fills the last bubble. No frame is run between the move
    // and these checks.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.slotAlpha("Dust_" + std::to_string(k)), 0.0f);
    EXPECT_EQ(praiseCount(h), 1u);
    // The step end takes the bottle out of the hand although the finger is still down, so the rest
    // of this touch must do nothing.
    EXPECT_FALSE(level->holding());
    EXPECT_EQ(d.girlClip(), "Laugh");
    EXPECT_TRUE(level->homeButtonSprite()->isVisible()) << "shown again at the step end";

    // Input is off for 2.0 s.
    EXPECT_FALSE(level->touchInputOn());
    // More moves of the same touch while input is off; they must not bring the copy back or
    // disturb the step end.
    d.rub(shampooPoint(8), 3);
    d.up();
    h.advance(0.4);
    EXPECT_EQ(d.copy(), nullptr);
    EXPECT_TRUE(level->traySprite(0)->isVisible());
    EXPECT_FLOAT_EQ(level->traySprite(0)->getPositionY(), hair::kTools[0].home.y - 300) << "slid away";
    // Bottle 2 was not the one held and still slides: the end of the shampoo takes all three
    // bottles away, while later steps take only their held tool.
    EXPECT_FLOAT_EQ(level->traySprite(2)->getPositionY(), hair::kTools[2].home.y - 300);
    // The step index moves on ahead of the tools: it names the shower already, though the shower's
    // voice and pop-in come more than a second later.
    EXPECT_EQ(level->currentStep(), hair::kShower);

    // Keeps the id of the latest praise. Effects are stopped by id, so the check below speaks of
    // this very playback and not of another one of the same file.
    unsigned praise = 0;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && isPraise(e.fields["file"])) praise = e.fields["id"];
    h.advance(1.3);  // the shower starts 1.6 s after the copy is home, cutting the praise
    EXPECT_EQ(count(effectsPlayed(h), "shower time.mp3"), 1u);
    EXPECT_TRUE(effectStopped(h, praise));
    EXPECT_FALSE(level->touchInputOn()) << "1.8 s after the step end";
    // Now about 2.1 s after the step end, past the 2.0 s of switched-off input. The shower has
    // been in its place since shortly before, so it can be picked at once.
    h.advance(0.3);
    EXPECT_TRUE(level->touchInputOn());
    d.pick(hair::kShowerTool);
    EXPECT_NE(d.copy(), nullptr);
}

// --- shower --------------------------------------------------------------------------------------

TEST_F(HairTest, TheShowerWashesBubblesOffInNineHitsAndShowsADropEverySecondOne) {
    d.startLevel();
    d.playShampoo();
    ASSERT_EQ(level->currentStep(), hair::kShower);
    d.pick(hair::kShowerTool);
    ASSERT_NE(d.copy(), nullptr);
    // The shower's sound and spray begin with the pick itself, before the finger has moved over a
    // bubble.
    EXPECT_EQ(count(effectsPlayed(h), hair::kShowerSound), 1u);
    EXPECT_EQ(h.findAll<eng::ParticleSystem>(d.copy()).size(), 1u);

    // Bubbles washed off, halved and rounded down: after bubble 5 there are 2 drops, after bubble
    // 6 there are 3. The fourth comes with bubble 8, just as the step ends, so all four are there
    // for the blower.
    const int dropsAfter[8] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (int k = 1; k <= 8; ++k) {
        d.rub(showerPoint(k), 8);
        EXPECT_GT(d.bubble(k), 0.0f) << "bubble " << k;
        // The ninth hit must bring the alpha to exactly 0; eight leave a faint bubble.
        d.move(showerPoint(k));
        EXPECT_EQ(d.bubble(k), 0.0f) << "bubble " << k;
        EXPECT_EQ(level->dropsShownCount(), dropsAfter[k - 1]) << "bubble " << k;
        for (int drop = 1; drop <= 4; ++drop)
            EXPECT_EQ(d.drop(drop), drop <= dropsAfter[k - 1] ? 1.0f : 0.0f) << "bubble " << k << " drop " << drop;
    }
    // The shampoo ends with progress at 8 and the shower with 0, and the blower then counts its
    // drops up from there.
    EXPECT_EQ(level->progress(), 0);
    EXPECT_TRUE(effectStopped(h, lastEffectId(h, hair::kShowerSound))) << "the loop stops at the step end";
    // One for the shampoo and one for this step.
    EXPECT_EQ(praiseCount(h), 2u);
}

// After the shampoo only the held tool slides away; the girl laughs, then is happy.
TEST_F(HairTest, ALaterStepEndSlidesOnlyTheHeldToolAway) {
    d.reach(hair::kShower);
    d.pick(hair::kShowerTool);
    for (int k = 1; k <= 8; ++k) d.rub(showerPoint(k), 9);
    ASSERT_EQ(level->progress(), 0);
    EXPECT_EQ(d.girlClip(), "Laugh");
    h.advance(0.5);
    EXPECT_EQ(level->currentStep(), hair::kBlower);
    for (int k = 0; k < 11; ++k) {
        // Tray tools keep the place their slide took them to. Bottles 0 to 2 and the shower are
        // 300 units below home by now, while the blower and the later tools have not moved.
        const float slid = k <= 3 ? 300.0f : 0.0f;  // the bottles went at the shampoo's end
        EXPECT_FLOAT_EQ(level->traySprite(k)->getPositionY(), hair::kTools[k].home.y - slid) << "tool " << k;
    }
    // Steps frame by frame because the length of the laugh is not fixed here. The cap of 600
    // frames (10 s) turns a laugh that never ends into a failed check instead of a hang.
    int frames = 0;
    while (d.girlClip() == "Laugh" && frames++ < 60 * 10) h.step();
    EXPECT_EQ(d.girlClip(), "Happy");
}

// --- blower --------------------------------------------------------------------------------------

TEST_F(HairTest, TheBlowerDriesADropInTwelveMovesAndFourEndTheStep) {
    d.reach(hair::kBlower);
    // The shampoo and the shower have praised already on the way here.
    const std::size_t praiseBefore = praiseCount(h);
    d.pick(hair::kBlowerTool);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBlowerSound), 1u);
    for (int k = 1; k <= 4; ++k) {
        d.rub(blowerPoint(k), 11);
        EXPECT_GT(d.drop(k), 0.0f) << "drop " << k << " after 88 passes";
        d.move(blowerPoint(k));
        EXPECT_EQ(d.drop(k), 0.0f) << "drop " << k << " after 96 passes";
        EXPECT_EQ(level->progress(), k);
    }
    EXPECT_TRUE(effectStopped(h, lastEffectId(h, hair::kBlowerSound)));
    EXPECT_EQ(praiseCount(h), praiseBefore + 1);
    // Longer than the copy's 0.1 s trip home plus the 1.6 s before the next step starts, so the
    // comb step has begun and said its line.
    h.advance(2.0);
    EXPECT_EQ(level->currentStep(), hair::kComb);
    EXPECT_EQ(count(effectsPlayed(h), "comb the hair.mp3"), 1u);
}

// --- the germ popup ------------------------------------------------------------------------------

TEST_F(HairTest, GermsWanderFromTheSetUpOnWhileThePopupIsHidden) {
    EXPECT_FLOAT_EQ(level->germLayerNode()->getScaleX(), 0.0f);
    std::set<int> kinds;
    for (int i = 0; i < hair::kGermCount; ++i) {
        kinds.insert(level->germKind(i));
        EXPECT_GE(level->germKind(i), 1);
        EXPECT_LE(level->germKind(i), 3);
    }
    h.advance(3.0);
    int moved = 0;
    // Each comparison adds 1 for a germ that has left the common start point, so all five must
    // have moved.
    for (int i = 0; i < hair::kGermCount; ++i) moved += d.germPoint(i) != hair::kGermStart;
    EXPECT_EQ(moved, hair::kGermCount);
}

// A pair of raw 32-bit draws and the point they must lead to. A draw becomes a fraction from 0 to
// 1, r1 along the box's width (270 to 730) and r2 along its height (140 to 560). In the third case
// r1 is 0.5, so x = 270 + 0.5 x 460 = 500, and r2 is 0.25, so y = 140 + 0.25 x 420 = 245.
struct LegCase {
    std::uint32_t r1, r2;
    Vec2 target;
};

// Pins the draws to known targets and follows one germ from leg to leg. The speed is 100 units a
// second, so the corner-to-corner leg of the second case, about 623 units, takes about 6.2 s.
TEST_F(HairTest, AGermLegEndsInsideTheBoxAndTakesItsLengthOverAHundred) {
    const LegCase cases[] = {
        {0, 0, {270, 140}},                    // the lower-left corner
        {0xFFFFFFFFu, 0xFFFFFFFFu, {730, 560}}, // rounds up to 1: the upper-right corner
        {0x80000000u, 0x40000000u, {500, 245}},
    };
    eng::SkeletonNode* germ = level->germNode(2);
    // The others keep still, so that the pinned numbers are this germ's.
    for (int i = 0; i < hair::kGermCount; ++i)
        if (i != 2) level->germNode(i)->stopAllActions();
    for (const LegCase& c : cases) {
        // Each case starts where the one before ended, so this must be read before CreatePath
        // starts the new leg.
        const Vec2 from = germ->getPosition();
        // The leg, then the one its end starts (to the same point).
        eng::setRandomSequence({c.r1, c.r2, c.r1, c.r2});
        level->CreatePath(germ);
        auto* leg = dynamic_cast<eng::FiniteTimeAction*>(germ->getActionByTag(hair::kGermPathTag));
        ASSERT_NE(leg, nullptr);
        EXPECT_NEAR(leg->getDuration(), from.distance(c.target) / 100.0, 1e-4);
        int frames = 0;
        // The end of a leg starts the next one under the same tag, so a different action there
        // means that this leg is over. The cap of 10 s lies above the longest leg the box allows,
        // about 6.2 s.
        while (germ->getActionByTag(hair::kGermPathTag) == leg && frames < 60 * 10) {
            h.step();
            ++frames;
        }
        // The leg's own time, the frame it starts in and the frame its end comes due.
        EXPECT_NEAR(frames / 60.0, from.distance(c.target) / 100.0, 2.5 / 60);
        EXPECT_FLOAT_EQ(germ->getPositionX(), c.target.x);
        EXPECT_FLOAT_EQ(germ->getPositionY(), c.target.y);
    }
}

// Checks positions instead of targets: a straight leg between two points of a rectangle never
// leaves it, so a germ found outside would show a target outside. Thirty seconds give each germ
// several legs.
TEST_F(HairTest, EveryGermTargetLiesInTheBox) {
    const eng::Rect box = hair::kGermBox;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        h.step();
        for (int i = 0; i < hair::kGermCount; ++i) {
            const Vec2 p = d.germPoint(i);
            // A fatal check, so that a stray germ stops the test at once and does not report again
            // in the remaining frames.
            ASSERT_TRUE(box.containsPoint(p)) << "germ " << i << " at " << p.x << ", " << p.y;
        }
    }
}

class GermPopupTest : public HairTest {
protected:
    // The comb step from its start; the germs parked apart, germs 0 and 1 on one spot.
    void openPopup() {
        // Plays the three steps before the comb, each of which adds its own praise; praiseBefore
        // must be read after them.
        d.reach(hair::kComb);
        praiseBefore = praiseCount(h);
        d.pick(hair::kCombTool);
        d.move(kOnHair);
        // Touching the hair with the comb ends the hold at once, with the finger still down, and
        // sends the copy into its jump.
        ASSERT_FALSE(level->holding());
        // The germs' line has to fall between 0.5 and 0.65 s after the comb touched the hair.
        h.advance(0.5);
        EXPECT_EQ(count(effectsPlayed(h), "kill those germs.mp3"), 0u);
        h.advance(0.15);
        EXPECT_EQ(count(effectsPlayed(h), "kill those germs.mp3"), 1u) << "at the end of the comb's jump";
        EXPECT_TRUE(level->germPopupOpen());
        d.up();
        h.advance(1.0);  // the popup at rest
        // Germs 0 and 1 share a spot to show which of two overlapping germs a tap takes. The other
        // three stand 200 units or more from it and from each other.
        const Vec2 spots[5] = {{400, 300}, {400, 300}, {600, 300}, {400, 500}, {600, 500}};
        for (int i = 0; i < hair::kGermCount; ++i) {
            // The wandering must stop before the germ is placed, or its path would carry it off
            // the spot in the next frame.
            level->germNode(i)->stopAllActions();
            level->germNode(i)->setPosition(spots[i]);
        }
    }
    // Praise count at the start of the comb step, so that the tests can look for the one praise
    // that closing the popup adds.
    std::size_t praiseBefore = 0;
};

TEST_F(GermPopupTest, TheCombOpensThePopupAndOnlyGermsTakeTaps) {
    openPopup();
    EXPECT_FLOAT_EQ(level->germLayerNode()->getScaleX(), 1.0f);
    // The copy is only scaled to 0 and still exists: while the popup is open d.copy() is not null,
    // and it goes away after the popup has closed.
    EXPECT_FLOAT_EQ(d.copy()->getScaleX(), 0.0f) << "the comb's copy shrank away";
    // A miss does nothing, not even on the home button under the popup.
    const Vec2 home = level->homeButtonSprite()->getPosition();
    d.tap(home);
    // Longer than the time from a press of the home button to its transition (between 0.5 and
    // about 0.7 s), so a press that got through the popup would show in the log.
    h.advance(0.7);
    EXPECT_TRUE(h.events("transition").empty());
    EXPECT_EQ(level->germsTappedCount(), 0);
}

TEST_F(GermPopupTest, TapsTakeTheLowestGermOnceAndTheFifthClosesThePopup) {
    openPopup();
    const std::size_t burstsBefore = h.findAll<ParticleSetup>(level).size();
    d.tap({400, 300});
    EXPECT_EQ(level->germsTappedCount(), 1);
    // A tapped germ is made transparent but stays in the tree, since it carries the tap picture as
    // its child.
    EXPECT_EQ(level->germNode(0)->getOpacity(), 0);
    EXPECT_EQ(level->germNode(1)->getOpacity(), 255) << "one touch, one germ";
    EXPECT_EQ(level->germNode(0)->getCurrent(0)->getAnimationName(), "Animation");
    // Its path is stopped too, so the germ and its picture stay where the tap met it.
    EXPECT_EQ(level->germNode(0)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(h.findAll<ParticleSetup>(level).size(), burstsBefore + 1);
    EXPECT_EQ(h.findAll<eng::Sprite>(level->germNode(0)).size(), 1u) << "its tap picture";
    // The same point again: germ 0 is passed over now, so the tap reaches germ 1 behind it. A
    // third tap finds no germ left there.
    d.tap({400, 300});
    EXPECT_EQ(level->germsTappedCount(), 2);
    EXPECT_EQ(level->germNode(1)->getOpacity(), 0);
    d.tap({400, 300});
    EXPECT_EQ(level->germsTappedCount(), 2) << "a tapped germ never counts again";

    std::size_t germSounds = 0;
    // A prefix test: rfind from position 0 can match only at the start, so any file beginning with
    // "germ " counts. Two germs tapped give two sounds, and the third tap gave none.
    for (const auto& f : effectsPlayed(h)) germSounds += f.rfind("germ ", 0) == 0;
    EXPECT_EQ(germSounds, 2u);

    d.tap({600, 300});
    d.tap({400, 500});
    EXPECT_TRUE(level->germPopupOpen()) << "four taps keep it open";
    EXPECT_EQ(praiseCount(h), praiseBefore);
    d.tap({600, 500});
    // The popup counts as closed from the fifth tap on, while it still stands on the screen for
    // another 0.5 s before it shrinks.
    EXPECT_FALSE(level->germPopupOpen());
    EXPECT_TRUE(level->homeButtonSprite()->isVisible());
    // The closing sound and the praise both belong to the start of the shrink, 0.5 s after the
    // fifth tap: nothing at 0.45 s, both at 0.55 s.
    h.advance(0.45);
    EXPECT_EQ(count(effectsPlayed(h), "pop up close.mp3"), 0u);
    EXPECT_EQ(praiseCount(h), praiseBefore);
    h.advance(0.1);
    EXPECT_EQ(count(effectsPlayed(h), "pop up close.mp3"), 1u);
    EXPECT_EQ(praiseCount(h), praiseBefore + 1) << "the step ends at the start of the shrink";
    h.advance(0.6);
    EXPECT_FLOAT_EQ(level->germLayerNode()->getScaleX(), 0.0f);
    // Only now, with the popup shrunk away, is the comb's copy removed and its tray art shown
    // again.
    EXPECT_EQ(d.copy(), nullptr);
    EXPECT_TRUE(level->traySprite(hair::kCombTool)->isVisible());
    // 2.75 s after the fifth tap. The colour step follows the step end at the start of the shrink,
    // not the tap itself.
    h.advance(1.6);
    EXPECT_EQ(level->currentStep(), hair::kColour);
    EXPECT_EQ(count(effectsPlayed(h), "choose your favourite colour for hair.mp3"), 1u);
}

TEST_F(GermPopupTest, ATapLeavesItsPictureAndABurstAndTheCloseSparkles) {
    openPopup();
    EXPECT_TRUE(effectStopped(h, lastEffectId(h, "comb the hair.mp3"))) << "the germs' line cuts the step's";
    eng::SkeletonNode* germ = level->germNode(2);
    const std::size_t layersBefore = h.findAll<ParticleSetup>(level).size();
    d.tap({600, 300});
    const auto pictures = h.findAll<eng::Sprite>(germ);
    ASSERT_EQ(pictures.size(), 1u);
    eng::Sprite* picture = pictures[0];
    EXPECT_EQ(picture->getParent(), germ);
    EXPECT_EQ(picture->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(picture->getPositionX(), germ->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(picture->getPositionY(), germ->getContentSize().height / 2 + 30);
    // A burst layer of its own, over everything but the story, bursting under the finger.
    const auto layers = h.findAll<ParticleSetup>(level);
    ASSERT_EQ(layers.size(), layersBefore + 1);
    ParticleSetup* tapBurst = nullptr;
    // The level has a burst layer of its own, used for the step and close sparkles; the one that
    // is not that layer was made by the tap.
    for (ParticleSetup* l : layers)
        if (l != level->burstLayerNode()) tapBurst = l;
    ASSERT_NE(tapBurst, nullptr);
    EXPECT_EQ(tapBurst->getParent(), level);
    EXPECT_EQ(tapBurst->getLocalZOrder(), Hair_view::kGermBurstZOrder);
    h.step();
    const auto sparks = h.findAll<eng::ParticleSystem>(tapBurst);
    ASSERT_EQ(sparks.size(), 1u);
    // The popup at rest has the level's frame, so the finger's point in the level is also the
    // point of the burst.
    EXPECT_NEAR(sparks[0]->getPositionX(), 600, 0.01);
    EXPECT_NEAR(sparks[0]->getPositionY(), 300, 0.01);
    // The picture stays 0.5 s, fades for 0.5 s and goes.
    h.advance(0.4);
    EXPECT_EQ(picture->getOpacity(), 255);
    h.advance(0.35);
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_GT(picture->getOpacity(), 0);
    h.advance(0.35);
    EXPECT_TRUE(h.findAll<eng::Sprite>(germ).empty());

    // The fifth tap: the level's own burst layer sparkles 0.5 s later.
    for (const Vec2 p : {Vec2(400, 300), Vec2(400, 300), Vec2(400, 500)}) d.tap(p);
    const std::size_t before = particles(h, level->burstLayerNode());
    d.tap({600, 500});
    h.advance(0.45);
    EXPECT_EQ(particles(h, level->burstLayerNode()), before);
    h.advance(0.1);
    EXPECT_EQ(particles(h, level->burstLayerNode()), before + 1);
}

// The germs' boxes are compared with the touch in the popup's own space, without its scale. While
// the popup is still growing, a germ is therefore drawn in one place and hit in another a few
// units away.
TEST_F(HairTest, DuringTheScaleInTapsMeetTheGermsInThePopupsOwnSpace) {
    d.reach(hair::kComb);
    d.pick(hair::kCombTool);
    d.move(kOnHair);
    d.up();
    for (int i = 0; i < hair::kGermCount; ++i) {
        level->germNode(i)->stopAllActions();
        // Germ 0 stands far to the right, where the shrunken popup shifts it visibly to the left.
        // The others wait 400 units away, so that neither tap can meet them.
        level->germNode(i)->setPosition(i == 0 ? Vec2(700, 384) : Vec2(300, 200 + 60 * i));
    }
    h.advance(1.0);  // input is back; the popup is still growing toward its rest
    ASSERT_LT(level->germLayerNode()->getScaleX(), 0.95f);
    // The germ shows nearer the centre than its box, which is still in the popup's space.
    const eng::Rect box = level->germNode(0)->getBoundingBox();
    // The box's corner goes through the popup's present scale to world space and back into the
    // level, which gives the place where it is seen.
    const float shownLeft = level->convertToNodeSpace(level->germLayerNode()->convertToWorldSpace(box.origin)).x;
    const float shownRight = level->convertToNodeSpace(
        level->germLayerNode()->convertToWorldSpace(Vec2(box.getMaxX(), box.getMinY()))).x;
    ASSERT_LT(shownLeft, box.getMinX() - 4);
    ASSERT_LT(shownRight, box.getMaxX() - 4);
    // The tap points lie halfway between the seen edge and the box's edge. The gaps are over 4
    // units wide, so each point is more than 2 units clear of both edges and the result does not
    // hang on rounding.
    d.tap({(shownLeft + box.getMinX()) / 2, 384});
    EXPECT_EQ(level->germsTappedCount(), 0) << "on the germ as it shows, off its box";
    d.tap({(shownRight + box.getMaxX()) / 2, 384});
    EXPECT_EQ(level->germsTappedCount(), 1) << "off the germ as it shows, on its box";
}

// --- colour --------------------------------------------------------------------------------------

class ColourTest : public HairTest {
protected:
    void SetUp() override {
        HairTest::SetUp();
        // A fatal failure in the base set-up only returns from that function. Without this check
        // the steps below would be played on a level that may not be there.
        if (HasFatalFailure()) return;
        d.reach(hair::kColour);
    }
    bool styleShown(int style) {
        for (const char* f : hair::kStyleSlots) {
            // Each entry is a slot name with "%d" where the style number goes. An entry without it
            // would make replace throw, since find would return npos.
            std::string slot = f;
            slot.replace(slot.find("%d"), 2, std::to_string(style));
            // A style counts as shown only when all its slots are fully opaque. A slot the
            // skeleton lacks gives -1 and so counts as not shown.
            if (d.slotAlpha(slot) != 1.0f) return false;
        }
        return true;
    }
    bool defaultShown() {
        for (const char* slot : hair::kDefaultHairSlots)
            if (d.slotAlpha(slot) != 1.0f) return false;
        return true;
    }
};

// The tubes are tools 6 to 10 and their styles 1 to 5, so tube 8 gives style 3. Style 0 is the
// default hair, which must be gone once a colour is on.
TEST_F(ColourTest, FiveStrokesOverTheHairChangeTheStyle) {
    d.pick(8);  // colour 3
    d.rub(kOffHair, 6);
    EXPECT_EQ(level->strokes(), 0) << "strokes count over the hair only";
    d.rub(kOnHair, 4);
    EXPECT_EQ(level->hairStyle(), 0);
    EXPECT_TRUE(defaultShown());
    d.move(kOnHair);
    EXPECT_EQ(level->hairStyle(), 3);
    // Time for the slots to finish their change and for the tube's 0.1 s trip home.
    h.advance(0.2);
    EXPECT_TRUE(styleShown(3));
    for (const char* slot : hair::kDefaultHairSlots) EXPECT_EQ(d.slotAlpha(slot), 0.0f) << slot;
    EXPECT_FALSE(styleShown(1));
    EXPECT_EQ(d.copy(), nullptr) << "the tube went home";
    EXPECT_FALSE(level->holding());
    EXPECT_TRUE(level->traySprite(8)->isVisible());
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 1u);
}

// The sound starts with the first stroke and may start again between 0.4 and 0.55 s later, and
// only when a stroke comes. Three strokes in all stay below the five that would change the style
// and send the tube home.
TEST_F(ColourTest, TheBrushSoundComesAgainOnlyAfterItsLength) {
    d.pick(6);
    d.move(kOnHair);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 1u);
    h.advance(0.4);
    d.move(kOnHair);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 1u);
    h.advance(0.15);
    d.move(kOnHair);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 2u);
}

TEST_F(ColourTest, TheSameColourAgainResetsTheStrokesAndChangesNothing) {
    d.pick(6);
    d.rub(kOnHair, 5);
    // Lets the tube get home, which also sets the strokes back to 0; the second round then starts
    // counting afresh.
    h.advance(0.3);
    d.up();
    ASSERT_EQ(level->hairStyle(), 1);
    const std::size_t praise = praiseCount(h);
    d.pick(6);
    // The fifth stroke asks for the style already shown. The count starts again from 0, but the
    // tube is not sent home and no praise is drawn.
    d.rub(kOnHair, 5);
    EXPECT_EQ(level->strokes(), 0);
    EXPECT_EQ(level->hairStyle(), 1);
    EXPECT_NE(d.copy(), nullptr) << "the tube stays in the hand";
    EXPECT_TRUE(level->holding());
    EXPECT_EQ(praiseCount(h), praise);
    h.advance(0.2);
    EXPECT_TRUE(styleShown(1));
}

// The count belongs to the level and a lift does not clear it: 3 strokes with tube 6 and 2 with
// tube 10 make five. The colour is that of the tube in hand at the fifth stroke, so tube 10 gives
// style 5.
TEST_F(ColourTest, StrokesCarryOverToTheNextTube) {
    d.pick(6);
    d.rub(kOnHair, 3);
    d.up();
    h.advance(0.2);
    d.pick(10);
    d.rub(kOnHair, 1);
    EXPECT_EQ(level->strokes(), 4);
    d.move(kOnHair);
    EXPECT_EQ(level->hairStyle(), 5);
}

TEST_F(ColourTest, StrokesDuringTheTripHomeCountUntilItEnds) {
    d.pick(7);
    d.rub(kOnHair, 5);
    ASSERT_EQ(level->hairStyle(), 2);
    EXPECT_TRUE(level->holding()) << "still held during the 0.1 s trip home";
    // The style has changed but the copy is still there, so this stroke is counted as a sixth. The
    // count goes back to 0 only when the copy is home.
    d.move(kOnHair);
    EXPECT_EQ(level->strokes(), 6);
    h.advance(0.2);
    EXPECT_EQ(level->strokes(), 0);
    EXPECT_EQ(d.copy(), nullptr);
    d.rub(kOnHair, 3);
    EXPECT_EQ(level->strokes(), 0) << "nothing held any more";
}

// A change praises when the lowest bit of its draw is 1 (every draw of the moment is pinned to
// one parity, so that another draw in the same frame cannot shift it).
TEST_F(ColourTest, AChangePraisesOnAnOddDrawOnly) {
    // A tube, the draw it is given and the praises expected from its change. The three tubes
    // differ, so every round is a real change; a repeated colour would leave the style as it is
    // and praise nothing.
    struct Case {
        int tube;
        std::uint32_t draw;
        std::size_t praised;
    };
    const Case cases[] = {{6, 1, 1}, {7, 2, 0}, {8, 3, 1}};
    for (const Case& c : cases) {
        const std::size_t before = praiseCount(h);
        d.pick(c.tube);
        d.rub(kOnHair, 4);
        // Pinned only after the first four strokes, so that the values are still unused when the
        // fifth stroke makes its draw.
        eng::setRandomSequence({c.draw, c.draw, c.draw, c.draw});
        d.move(kOnHair);
        EXPECT_EQ(level->hairStyle(), c.tube - 5);
        EXPECT_EQ(praiseCount(h), before + c.praised) << "tube " << c.tube;
        // Ends the pinning before time runs on, so that later draws, such as those of the girl's
        // playlist, do not take this round's values.
        eng::setRandomSequence({});
        // The tube must be home before the next round, or its pick would find the old copy.
        h.advance(0.3);
        d.up();
    }
}

// Follows the first change along its times: tube home at 0.1 s, small sparkle at 0.2 s, then the
// big burst and the home button's pulse by 0.85 s. A later change repeats only the small sparkle.
TEST_F(ColourTest, OnlyTheFirstChangeGivesTheBigBurstAndTheEndlessPulse) {
    ParticleSetup* bursts = level->burstLayerNode();
    const std::size_t before = particles(h, bursts);  // the earlier steps' sparkles
    d.pick(6);
    d.rub(kOnHair, 5);
    h.advance(0.15);  // the tube is home; its sparkle comes 0.1 s later
    EXPECT_EQ(particles(h, bursts), before + 0);
    // 0.25 s after the change, just past the small sparkle at 0.2 s; the pulse has not started
    // yet.
    h.advance(0.1);
    EXPECT_EQ(particles(h, bursts), before + 1);
    EXPECT_EQ(level->homeButtonSprite()->getActionByTag(kPulseTag), nullptr);
    h.advance(0.6);
    EXPECT_EQ(count(effectsPlayed(h), ParticleSetup::kBigSound), 1u);
    EXPECT_EQ(particles(h, bursts), before + 2);
    EXPECT_NE(level->homeButtonSprite()->getActionByTag(kPulseTag), nullptr);
    d.up();

    // A second change: only the small burst.
    d.pick(9);
    d.rub(kOnHair, 5);
    // Well past the 0.85 s by which the first change gave its big burst, so a second one would
    // have been heard by now.
    h.advance(1.5);
    EXPECT_EQ(level->hairStyle(), 4);
    EXPECT_EQ(count(effectsPlayed(h), ParticleSetup::kBigSound), 1u);
    EXPECT_EQ(particles(h, bursts), before + 3);
    h.advance(0.2);
    EXPECT_TRUE(styleShown(4));
    EXPECT_FALSE(styleShown(1)) << "the style shown before fades out";
    d.up();
    // The treatment has no end of its own after the colour; the player leaves by the home button
    // or the back key.
    h.advance(20);
    EXPECT_TRUE(h.events("transition").empty()) << "the level never leaves by itself";
}

// --- releases and cancels --------------------------------------------------------------------------

struct HeldCase {
    int tool;
    int step;
    const char* loop;  // the held tool's loop sound, or null
    Vec2 at;           // where the finger is when the touch ends
};

// HairTest with a parameter added: the level set-up and driver stay the same, and each HeldCase
// runs on a fresh level.
class HeldToolTest : public HairTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldToolTest, ACancelledTouchEndsAsALift) {
    const HeldCase c = GetParam();
    // Plays all steps before the tool's own, since a tool can be picked only in its step.
    d.reach(c.step);
    d.pick(c.tool);
    ASSERT_NE(d.copy(), nullptr);
    d.move(c.at);
    EXPECT_FALSE(level->homeButtonSprite()->isVisible());
    d.cancel();
    // Checked without running a frame: the cancel itself must end the hold, show the home button
    // and stop the loop. Otherwise a touch taken away by the system would leave the level without
    // its home button.
    EXPECT_FALSE(level->holding());
    EXPECT_TRUE(level->homeButtonSprite()->isVisible());
    if (c.loop) {
        EXPECT_TRUE(effectStopped(h, lastEffectId(h, c.loop)));
    }
    h.advance(0.2);
    EXPECT_EQ(d.copy(), nullptr);
    EXPECT_TRUE(level->traySprite(c.tool)->isVisible());
    // The next touch picks again.
    d.pick(c.tool);
    EXPECT_NE(d.copy(), nullptr);
    EXPECT_EQ(level->heldToolIndex(), c.tool);
}

// One tool from each step. The end points keep clear of any work: the comb stays off the hair,
// where it would open the popup and end the hold by itself, and the tube stays off it so that no
// stroke counts.
INSTANTIATE_TEST_SUITE_P(Tools, HeldToolTest,
                         ::testing::Values(HeldCase{0, hair::kShampoo, nullptr, {300, 300}},
                                           HeldCase{3, hair::kShower, hair::kShowerSound, {300, 300}},
                                           HeldCase{4, hair::kBlower, hair::kBlowerSound, {300, 300}},
                                           HeldCase{5, hair::kComb, nullptr, kOffHair},
                                           HeldCase{9, hair::kColour, nullptr, kOffHair}));

// The shower and the blower: the copy's anchor, its spray and the looping sound.
struct SprayCase {
    int tool;
    int step;
    Vec2 anchor;
    const char* loop;
    // The spray's z-order among the copy's children: a negative one is drawn behind the copy's own
    // picture, 0 in front of it.
    int sprayZ;
    Vec2 fromTopLeft;  // the spray at (x, copy height - y)
};

class SprayTest : public HairTest, public ::testing::WithParamInterface<SprayCase> {};

TEST_P(SprayTest, AHeldSprayerCarriesItsSprayAndLoop) {
    const SprayCase c = GetParam();
    d.reach(c.step);
    d.pick(c.tool);
    eng::Node* copy = d.copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getAnchorPoint().x, c.anchor.x);
    EXPECT_FLOAT_EQ(copy->getAnchorPoint().y, c.anchor.y);
    const auto sprays = h.findAll<eng::ParticleSystem>(copy);
    ASSERT_EQ(sprays.size(), 1u);
    EXPECT_EQ(sprays[0]->getParent(), copy);
    EXPECT_EQ(sprays[0]->getLocalZOrder(), c.sprayZ);
    EXPECT_FLOAT_EQ(sprays[0]->getPositionX(), c.fromTopLeft.x);
    // The offset is given from the top, while the node's y runs up from the bottom. The shower's
    // spray, for example, sits 50 units below the copy's upper edge, whatever the picture's
    // height.
    EXPECT_FLOAT_EQ(sprays[0]->getPositionY(), copy->getContentSize().height - c.fromTopLeft.y);
    // Stays false when the file was never played, so the check covers both that the sound started
    // and that it loops.
    bool looping = false;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && e.fields["file"] == c.loop) looping = e.fields["loop"];
    EXPECT_TRUE(looping) << c.loop;
}

INSTANTIATE_TEST_SUITE_P(Sprayers, SprayTest,
                         ::testing::Values(SprayCase{3, hair::kShower, {0.1f, 0.85f}, "shower.mp3", -1, {20, 50}},
                                           SprayCase{4, hair::kBlower, {0.3f, 0.8f}, "blower .mp3", 0, {30, 42}}));

// --- the girl -------------------------------------------------------------------------------------

TEST_F(HairTest, TheGirlCyclesHerIdlePlaylist) {
    // The names track 1 shows, each time it changes, over half a minute.
    std::vector<std::string> shown{d.girlClip()};
    for (int frame = 0; frame < 60 * 30; ++frame) {
        h.step();
        // Only a change of name is recorded, so a clip that loops, or follows itself, appears
        // once.
        if (d.girlClip() != shown.back()) shown.push_back(d.girlClip());
    }
    // The opening clip and two full rounds of four, so the order is checked over a repeat as well.
    ASSERT_GE(shown.size(), 9u);
    EXPECT_EQ(shown[0], "Idle_EB");
    const std::set<std::string> clips(hair::kIdleClips.begin(), hair::kIdleClips.end());
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // The round begins after the opening Idle_EB: entry 1 is one of the idle clips, 2 is Idle,
        // 3 is Idle_EB, 4 is Idle, and entry 5 is an idle clip again.
        switch ((i - 1) % 4) {
        case 0:
            EXPECT_EQ(clips.count(shown[i]), 1u) << i << ": " << shown[i];
            break;
        case 1: EXPECT_EQ(shown[i], "Idle") << i; break;
        case 2: EXPECT_EQ(shown[i], "Idle_EB") << i; break;
        case 3: EXPECT_EQ(shown[i], "Idle") << i; break;
        }
    }
}

TEST_F(HairTest, AnAnimationVoicePlaysOncePerNewNameWhereThePackHasIt) {
    // The test rests on which voice files the pack holds. These checks make a changed pack fail
    // here and not in the counts further down.
    ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Idle_EB.mp3"));
    ASSERT_FALSE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Idle.mp3"));
    ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Wink.mp3"));
    ASSERT_FALSE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Left.mp3"));
    h.step();
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Idle_EB.mp3"), 1u) << "on the first update";
    // Idle_EB loops once (1 s) before the queue moves on: its voice does not come again.
    h.advance(0.9);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Idle_EB.mp3"), 1u);

    // Laugh, Laugh again (a new entry of the same name), then Happy: two voices; "Idle" has none.
    level->girlNode()->setAnimation(hair::kGirlTrack, "Laugh", false);
    h.step();
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Laugh.mp3"), 1u);
    // A new track entry with the old name. The voice follows the name, not the entry, so it must
    // stay silent here.
    level->girlNode()->setAnimation(hair::kGirlTrack, "Laugh", false);
    level->girlNode()->addAnimation(hair::kGirlTrack, "Happy", false, 0);
    h.step();
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Laugh.mp3"), 1u);
    // By now the second Laugh has run out and the queued Happy has begun, which brings the second
    // voice.
    h.advance(1.6);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Happy.mp3"), 1u);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Laugh.mp3"), 1u);
    h.advance(10);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Idle.mp3"), 0u);
    // A clip without a voice must not even ask for its file, so each voice name in the log has to
    // exist in the pack.
    for (const auto& f : effectsPlayed(h)) {
        if (f.rfind("Hair_Care_View_", 0) != 0) continue;
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(f)) << f;
    }
}

// --- leaving -------------------------------------------------------------------------------------

TEST_F(HairTest, TheHomeButtonLeavesAfterItsPressAndOnlyOnce) {
    d.startLevel();
    const Vec2 home = level->homeButtonSprite()->getPosition();
    // The button's x is negative in the level's space, so the tap point is taken from the node and
    // not from where it appears on the screen.
    EXPECT_FLOAT_EQ(home.x, 60 - 132);
    d.down(home);
    // The press acts on touch down: input goes off and the sound plays before the finger lifts.
    EXPECT_FALSE(level->touchInputOn());
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 1u);
    d.up();
    // The back key during the press must not add a second way out; the single transition below
    // covers both.
    h.keyBack();
    h.step();
    d.tap(pickPoint(0));
    EXPECT_EQ(d.copy(), nullptr) << "input is off after the press";
    h.advance(0.5);
    EXPECT_TRUE(h.events("transition").empty());
    // The transition comes between 0.5 and about 0.7 s after the press.
    h.advance(0.15);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["kind"], "fade");
    EXPECT_EQ(t[0].fields["duration"], 0.5);
    EXPECT_EQ(audioOps(h, "stopAllEffects").size(), 1u);
    // A key pressed after the transition has begun must not start another one.
    h.keyBack();
    h.advance(1.0);
    EXPECT_EQ(h.events("transition").size(), 1u);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(HairTest, TheHomeButtonCannotBePressedWhileAToolIsHeld) {
    d.startLevel();
    d.pick(0);
    ASSERT_FALSE(level->homeButtonSprite()->isVisible());
    // A second finger on the hidden button.
    const Vec2 home = level->convertToWorldSpace(level->homeButtonSprite()->getPosition());
    // This goes to the harness directly, since the driver moves one finger only. The harness takes
    // world coordinates, hence the conversion above.
    h.touchDown(1, home);
    h.step();
    EXPECT_TRUE(level->touchInputOn());
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 0u);
    h.touchUp(1, home);
    h.step();
    // Longer than the button's delay, so a press that had been accepted would have left the level
    // by now.
    h.advance(1.0);
    EXPECT_TRUE(h.events("transition").empty());
}

// startLevel already used the back key once, to close the story. With the story gone the next
// press leaves the level, even with a bottle in the hand.
TEST_F(HairTest, TheBackKeyLeavesOnceMidStep) {
    d.startLevel();
    d.pick(0);
    h.keyBack();
    h.step(2);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
    // Neither another back key nor a tap on the home button may leave again. The 1.5 s cover the
    // button's own delay, so a second transition would be in the log.
    h.keyBack();
    d.tap(level->homeButtonSprite()->getPosition());
    h.advance(1.5);
    EXPECT_EQ(h.events("transition").size(), 1u);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace hairtest
