/*
 * Plays a bath level by touch and checks what it shows, sounds and unlocks, from the story overlay
 * through nine numbered steps to the tap that empties the tub. A test calls startPlay, brings the
 * level to the step it needs with playTo or playStep, then sends touches through drive. Results
 * are read back from bath (tool in hand, slot alphas, node positions, the girl's clip) and from
 * the recorded audio and transition events. The steps must be played in order, because the end of
 * one step is what makes the next tool usable. Timing matters throughout: a drive move takes 1/60
 * s, so 60 moves are also one second of sound and animation.
 */
#include "BathPlay.h"

#include <algorithm>
#include <functional>

#include "eng/ActionInterval.h"
#include "eng/AnimationState.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "shell/LevelScreen.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SkeletonSprite.h"

using namespace bathplay;

namespace {

// Reads the clip on the one track these tests look at. An idle track has no entry, so the pointer
// is tested before the name is read.
std::string currentClip(BathView* bath) {
    eng::TrackEntry* entry = bath->girl()->getCurrent(BathView::kTrack);
    return entry ? entry->getAnimationName() : "";
}

// The limit is inclusive and measured as a straight-line distance. Callers allow 16 for the hint
// arrow but only 1 for the hint hand and 0.3 for the flowers.
bool near(Vec2 a, Vec2 b, float tolerance) { return a.distance(b) <= tolerance; }

// The clips the idle picker may choose from. The choice varies from run to run, so tests ask
// whether the clip belongs to this set instead of naming one.
bool idleClip(const std::string& clip) {
    return clip == "Down" || clip == "Left" || clip == "Right" || clip == "LookAround";
}

}  // namespace

TEST_F(BathTest, OnlyTheFlowerPlateWorksAtTheStartAndNothingBeforeTheStory) {
    // This touch comes before startPlay on purpose. It is released again so that no finger is
    // still down when the real play begins.
    drive->pick(kPlate);
    EXPECT_EQ(bath->getActiveTool(), BathView::None) << "the story overlay swallows the touch";
    drive->release();
    startPlay();
    // Indexed by tray position. A usable tool reads 255, here the plate alone, and a waiting one
    // 150; the tap is the exception and rests at 250 instead of 150.
    const int start[] = {150, 255, 150, 150, 150, 150, 250};
    for (int i = 0; i < BathView::TraySize; ++i) EXPECT_EQ(opacity(i), start[i]) << i;
    // The shower waits far off the left edge until its step, so it is checked by position as well
    // as by opacity.
    EXPECT_FLOAT_EQ(tool(BathView::TrayShower)->getPositionX(), -820);
    EXPECT_EQ(played("lets add flower.mp3"), 1u);
    h.advance(0.6);
    EXPECT_TRUE(near(bath->hintLayer()->arrow->getPosition(), Vec2(799, 234), 16));
    // Each other tool is tried while the plate is the one on offer. The bowl is in the list
    // because it has a hit area of its own, although it hands out the brush.
    for (Vec2 at : {kBrush, kBowl, kBottle, kShampoo, kBlower, kShower, kTap}) {
        drive->tap(at);
        EXPECT_EQ(bath->getActiveTool(), BathView::None) << at.x << "," << at.y;
    }
    drive->pick(kPlate);
    EXPECT_EQ(bath->getActiveTool(), BathView::FlowerPlate);
    EXPECT_EQ(played("Tap button.mp3"), 1u);
}

// What each step's end does: its hand-off voice, the next tool, burst, praise and hint.
TEST_F(BathTest, EachStepHandsOverAsItsRowSays) {
    struct Case {
        int step;
        const char* voice;  // the hand-off voice, nullptr for none
        int next;           // tray index usable afterwards, -1 for none
        bool burstAndPraise;
        bool arrow;         // an arrow, else a hand
        Vec2 hintAt;
    };
    // One row for each step in playing order. Row 1 reads: no voice, the bottle goes to 255, one
    // burst and one praise are added, and the arrow points near (264, 696).
    const Case cases[] = {
        {1, nullptr, BathView::TrayBottle, true, true, Vec2(264, 696)},
        {2, nullptr, BathView::TrayBrush, false, true, Vec2(972, 181)},
        {3, "shower time.mp3", BathView::TrayShower, true, true, Vec2(230, 300)},
        {4, nullptr, BathView::TrayShower, true, true, Vec2(230, 300)},
        {5, "apply the shampoo.mp3", BathView::TrayShampoo, true, true, Vec2(814, 340)},
        {6, "wipe it well.mp3", -1, false, false, Vec2()},
        {7, "wash the face by usig shower.mp3", BathView::TrayShower, true, true, Vec2(230, 300)},
        {8, "lets dry the hair.mp3", BathView::TrayBlower, true, false, Vec2(135, 608)},
        {9, nullptr, BathView::TrayTap, true, false, Vec2(71, 328)},
    };
    startPlay();
    for (const Case& c : cases) {
        // These counters run for the whole level, so each step is judged by the difference it
        // makes, not by the total.
        const std::size_t sparklesBefore = sparkles(), praisesBefore = praises();
        // A voice clip may already have been played earlier, so the row expects one more than
        // before, not exactly one.
        const std::size_t voiceBefore = c.voice ? played(c.voice) : 0;
        playStep(c.step);
        h.advance(0.3);
        EXPECT_EQ(bath->getActiveTool(), BathView::None) << c.step;
        if (c.voice) {
            EXPECT_EQ(played(c.voice), voiceBefore + 1) << c.step;
        }
        // Step 6 leads to rubbing with the finger, which takes no tool from the tray, so its row
        // has -1 and no opacity is checked.
        if (c.next >= 0) {
            EXPECT_EQ(opacity(c.next), 255) << c.step;
        }
        EXPECT_EQ(sparkles() - sparklesBefore, c.burstAndPraise ? 1u : 0u) << c.step;
        EXPECT_EQ(praises() - praisesBefore, c.burstAndPraise ? 1u : 0u) << c.step;
        HintAnimation* hints = bath->hintLayer();
        if (c.arrow) {
            EXPECT_TRUE(near(hints->arrow->getPosition(), c.hintAt, 16)) << c.step;
        } else if (c.step != 6) {
            EXPECT_TRUE(near(hints->hand->getPosition(), c.hintAt, 1)) << c.step;
        } else {
            // After step 6 the hand travels sideways, so its x depends on the moment of the check
            // and only the height is compared.
            EXPECT_NEAR(hints->hand->getPositionY(), 630, 1) << "the moving hand over the head";
        }
    }
    // The opacities after the last use of each tool.
    const int after[] = {150, 150, 150, 150, 150, 250, 255};
    // Every tool but the tap is back at a resting value: 150, or 250 for one of them. The tap
    // reads 255 because step 9 has just unlocked it.
    for (int i = 0; i < BathView::TraySize; ++i) EXPECT_EQ(opacity(i), after[i]) << i;
    EXPECT_LT(tool(BathView::TrayShower)->getPositionX(), -500) << "the shower has left the screen";
    EXPECT_FLOAT_EQ(tool(BathView::TrayBlower)->getRotation(), -30) << "the blower keeps its tilt";
    // Step 9 ends with the air still on the hair, and only a move off the hair clears the flag, so
    // the girl still carries it here.
    EXPECT_EQ(bath->girl()->getTag(), BathView::kBlowingTag);
}

TEST_F(BathTest, TheMaskRisesOnItsNinetySeventhHitAndKeepsWhatALiftLeaves) {
    startPlay();
    playTo(2);
    drive->pick(kBrush);
    drive->moveTo(kNowhere);  // a miss changes nothing
    EXPECT_EQ(alpha("Mask"), 0.0f);
    // A hit adds 0.01 to the slot's alpha, so 50 hits give 0.50. The small tolerance covers the
    // rounding of repeated float additions.
    work(kBrushOnFace, 50);
    const float kept = alpha("Mask");
    EXPECT_NEAR(kept, 0.5f, 1e-4f);
    drive->release();
    h.advance(1.0);
    EXPECT_EQ(alpha("Mask"), kept) << "lifting keeps the alpha";
    drive->pick(kBowl);  // the bowl picks the brush too
    EXPECT_EQ(bath->getActiveTool(), BathView::MaskBrush);
    // These hits continue from the kept 0.50: 50 + 46 = 96 hits, or 0.96, which is still short of
    // the end of the step.
    work(kBrushOnFace, 46);
    EXPECT_NEAR(alpha("Mask"), 0.96f, 1e-4f);
    EXPECT_EQ(bath->getActiveTool(), BathView::MaskBrush);
    // One more hit would make 0.97, yet the slot then reads exactly 1. The step ends at that point
    // and fills in the rest itself, so the comparison below can be exact.
    drive->moveTo(kBrushOnFace);  // the 97th
    EXPECT_EQ(alpha("Mask"), 1.0f);
    EXPECT_EQ(bath->getActiveTool(), BathView::None);
    EXPECT_EQ(opacity(BathView::TrayBrush), 150);
    EXPECT_EQ(currentClip(bath), "Apply_Mask_Step_3");
}

TEST_F(BathTest, FallingStepsCompleteOnTheirNinetySeventhHitAndTheHairSlotsMoveTogether) {
    startPlay();
    playTo(4);
    drive->pick(kShower);
    EXPECT_EQ(bath->getActiveTool(), BathView::ShowerHair);
    // Wet hair rises from 0 by 0.01 a hit, so ten hits give 0.1. The front and back hair are
    // separate slots and must hold the same value, or the hair would show two states at once.
    work(kShowerOnHead, 10);
    EXPECT_NEAR(alpha("Up_Hair_3"), 0.1f, 1e-5f);
    EXPECT_EQ(alpha("Up_Hair_3"), alpha("Back_Hair_3"));
    drive->release();
    // Gives the shower time to travel home before playStep picks it up again to finish step 5.
    h.advance(0.3);
    playStep(5);
    playStep(6);
    playStep(7);
    EXPECT_EQ(alpha("Bubble"), 1.0f);
    drive->pick(kShower);
    EXPECT_EQ(bath->getActiveTool(), BathView::ShowerFoam);
    // The foam falls where the mask rose, but the count is the same: 96 hits leave the tool in
    // hand and the 97th drops the slot from 0.04 straight to 0 and ends the step.
    work(kShowerOnHead, 96);
    EXPECT_GT(alpha("Bubble"), 0.0f) << "96 falling hundredths from 1 leave 0.04";
    EXPECT_EQ(bath->getActiveTool(), BathView::ShowerFoam);
    drive->moveTo(kShowerOnHead);
    EXPECT_EQ(alpha("Bubble"), 0.0f);
    EXPECT_EQ(bath->getActiveTool(), BathView::None);
}

// Each tool lifted, or its touch cancelled by the system, before its step is done goes home.
struct PutBackCase {
    const char* name;
    int before;  // steps played first
    Vec2 pick;
    int tray;
    const char* loop;
    bool arrow;
    Vec2 hintAt;
    // The table rows leave this false; putBackCases sets it on its copies, so a row serves both
    // endings.
    bool cancel;
    int pickZ;  // the tool's z-order between the pick and the first move
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of PutBackCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const PutBackCase& c, std::ostream* os) { *os << c.name << (c.cancel ? " cancelled" : " lifted"); }

// Joins the level fixture with the parameter interface, so that a TEST_P body can use drive and
// bath as well as GetParam.
struct BathPutBack : BathTest, ::testing::WithParamInterface<PutBackCase> {};

TEST_P(BathPutBack, TheToolGoesHomeItsLoopStopsAndItsHintComesBack) {
    const PutBackCase& c = GetParam();
    startPlay();
    playTo(c.before);
    eng::Sprite* t = tool(c.tray);
    // Read after the earlier steps, not at the start of the level, because the shower begins off
    // the screen and has another resting place by the time it is used.
    const Vec2 home = t->getPosition();
    drive->pick(c.pick);
    // An assertion that stops the test: with no tool in hand the checks on moving and putting back
    // would mean nothing.
    ASSERT_NE(bath->getActiveTool(), BathView::None);
    EXPECT_EQ(t->getLocalZOrder(), c.pickZ);
    // The stroke stays away from the targets so that the step cannot finish. The first move, not
    // the pick, is what hides the home button and lifts the tool to z 20.
    drive->stroke(kNowhere + Vec2(0, 200), 3);
    EXPECT_FALSE(bath->homeButton()->isVisible());
    EXPECT_EQ(t->getLocalZOrder(), 20);
    // A lift and a system cancel share all the expectations below, which is the rule under test: a
    // cancelled touch must not leave a tool in hand or a loop running.
    c.cancel ? drive->cancel() : drive->release();
    EXPECT_TRUE(bath->homeButton()->isVisible());
    EXPECT_EQ(bath->getActiveTool(), BathView::None);
    EXPECT_EQ(t->getLocalZOrder(), 16);
    h.advance(0.5);
    EXPECT_EQ(t->getPosition(), home);
    for (eng::Node* child : t->getChildren()) EXPECT_TRUE(child->isVisible()) << "the shadow shows";
    if (c.loop) {
        // An id of 0 counts as a loop that was not started. It fails the check at once, so a sound
        // that never played cannot pass as one that was stopped.
        const unsigned id = levelentry::lastEffectId(h, c.loop);
        EXPECT_TRUE(id != 0 && levelentry::effectStopped(h, id)) << "the loop stops";
    }
    HintAnimation* hints = bath->hintLayer();
    if (c.arrow) {
        EXPECT_TRUE(near(hints->arrow->getPosition(), c.hintAt, 16));
    } else {
        EXPECT_TRUE(near(hints->hand->getPosition(), c.hintAt, 1));
    }
    // Both effects are checked for each tool, so a tool that uses neither must also leave them
    // parked.
    EXPECT_EQ(bath->showerSpray()->getPosition(), BathView::kParked);
    EXPECT_EQ(bath->dryerAir()->getPosition(), BathView::kParked);
    // An unfinished step stays open, so the same touch point must give a tool again after the trip
    // home.
    drive->pick(c.pick);
    EXPECT_NE(bath->getActiveTool(), BathView::None) << "usable again";
    drive->release();
}

// Crosses the six tools with the two endings into twelve cases, first the lifted ones and then the
// cancelled ones. The number after each name is how many steps must be finished before that tool
// can be picked up.
std::vector<PutBackCase> putBackCases() {
    const PutBackCase tools[] = {
        {"flower plate", 0, kPlate, BathView::TrayPlate, nullptr, true, Vec2(799, 234), false, 10},
        {"foam bottle", 1, kBottle, BathView::TrayBottle, nullptr, true, Vec2(264, 696), false, 10},
        {"mask brush", 2, kBrush, BathView::TrayBrush, nullptr, true, Vec2(972, 181), false, 10},
        {"shower", 3, kShower, BathView::TrayShower, "shower.mp3", true, Vec2(230, 300), false, 16},
        {"hair shampoo", 5, kShampoo, BathView::TrayShampoo, nullptr, true, Vec2(814, 340), false, 10},
        {"blower", 8, kBlower, BathView::TrayBlower, "blower .mp3", false, Vec2(135, 608), false, 10},
    };
    std::vector<PutBackCase> out;
    for (bool cancel : {false, true})
        for (PutBackCase c : tools) {
            // The loop variable is a copy, so setting the flag here leaves the table row as it was
            // for the second round.
            c.cancel = cancel;
            out.push_back(c);
        }
    return out;
}

// GoogleTest refuses spaces in a parameter name and needs the names to be unique. The suffix tells
// the two endings apart, and "mask brush" cancelled becomes mask_brush_cancelled.
std::string putBackName(const ::testing::TestParamInfo<PutBackCase>& info) {
    std::string name = std::string(info.param.name) + (info.param.cancel ? "_cancelled" : "_lifted");
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Bath, BathPutBack, ::testing::ValuesIn(putBackCases()), putBackName);

TEST_F(BathTest, AFingerRubCancelledEndsAsALiftWithItsSoundStoppedAndTheThrottleCleared) {
    startPlay();
    playTo(6);
    // The blob follows a bone of the girl's head, so blob() is asked anew for each touch instead
    // of using a fixed point like the tools do.
    drive->pick(blob());
    EXPECT_EQ(bath->getActiveTool(), BathView::FingerRub);
    drive->moveTo(blob());
    EXPECT_EQ(played("shampoo rub.mp3"), 1u);
    drive->cancel();
    EXPECT_EQ(bath->getActiveTool(), BathView::None);
    // No action may be left on the burst layer after the cancel. Together with the sound that
    // comes at once on the next rub, this shows that the wait between two sounds has been dropped.
    EXPECT_EQ(bath->burstLayer()->getNumberOfRunningActions(), 0u);
    drive->pick(blob());
    drive->moveTo(blob());
    EXPECT_EQ(played("shampoo rub.mp3"), 2u) << "the next qualifying move plays it again at once";
}

TEST_F(BathTest, TheMaskSoundRepeatsOncePerItsLengthAndALiftClearsTheThrottle) {
    startPlay();
    playTo(2);
    drive->pick(kBrush);
    const double start = h.now();
    // At 1/60 s a move the sound starts with the first hit and again one second later. A third
    // would be due at 2.0 s, which 90 moves do not reach, and 90 hits also stay below the 97 that
    // would end the step.
    work(kBrushOnFace, 90);  // 1.5 s of brushing
    std::vector<double> times;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && e.fields["file"] == "face mask.mp3") times.push_back(e.t);
    // Must stop the test on failure, because the next lines read both elements.
    ASSERT_EQ(times.size(), 2u);
    // The allowance of 0.02 s is a little more than one 1/60 s move, since a sound can only start
    // on a move.
    EXPECT_NEAR(times[1] - times[0], 1.0, 0.02);
    EXPECT_GE(times[0], start);
    drive->release();
    drive->pick(kBowl);  // the brush is on its way home; the bowl picks it
    drive->moveTo(kBrushOnFace);
    EXPECT_EQ(played("face mask.mp3"), 3u) << "a lift clears the throttle";
}

TEST_F(BathTest, ABrushTakenAgainOnItsWayHomeStillEndsAtHome) {
    startPlay();
    playTo(2);
    drive->pick(kBrush);
    work(kBrushOnFace, 30);
    drive->release();
    // The brush is taken again without a wait, so its first trip home is cut short and a second
    // one starts from another place. The end point must still be the exact home position.
    drive->pick(kBowl);
    drive->moveTo(kBrushOnFace);
    drive->release();
    h.advance(0.3);
    EXPECT_EQ(tool(BathView::TrayBrush)->getPosition(), Vec2(972, 131)) << "the trips home do not add up";
}

TEST_F(BathTest, TheRubSoundRepeatsOncePerItsLengthAndALiftClearsTheThrottle) {
    startPlay();
    playTo(6);
    // After six steps the mask is washed off and the hair fully wet. Checking both first means a
    // failure below is about the rub and not about the way there.
    ASSERT_EQ(alpha("Mask"), 0.0f);
    ASSERT_EQ(alpha("Up_Hair_3"), 1.0f);
    drive->pick(blob());
    // The x swings between +0 and +1, so each move is a real change of position yet stays on the
    // blob. Sixty moves last 1.0 s, less than the 1.7 s before the sound may repeat.
    for (int i = 0; i < 60; ++i) drive->moveTo(blob() + Vec2(float(i % 2), 0));  // 1.0 s of rubbing
    EXPECT_EQ(played("shampoo rub.mp3"), 1u) << "once in 1.7 s";
    drive->release();
    drive->pick(blob());
    drive->moveTo(blob());
    EXPECT_EQ(played("shampoo rub.mp3"), 2u) << "a lift clears the throttle";
}

TEST_F(BathTest, TheFoamFadesToTenAsItIsRubbedAndStaysThere) {
    startPlay();
    playTo(6);
    drive->pick(blob());
    // Going from 255 to 10 in 49 moves is 5 a move, so the last 11 of these 60 moves are made at
    // the lower limit and must not take the opacity below it.
    for (int i = 0; i < 60; ++i) drive->moveTo(blob() + Vec2(float(i % 2), 0));
    EXPECT_EQ(bath->foamBlob()->getOpacity(), 10) << "the foam fades to 10 in 49 moves and stays";
}

TEST_F(BathTest, TheBlowingFlagFollowsTheAirOnTheHair) {
    startPlay();
    playTo(8);
    drive->pick(kBlower);
    EXPECT_FLOAT_EQ(tool(BathView::TrayBlower)->getRotation(), -30);
    drive->moveTo(kNowhere);
    EXPECT_NE(bath->girl()->getTag(), BathView::kBlowingTag) << "a miss before any blowing leaves her";
    drive->moveTo(kBlowerOnHair);
    // The first hit after a miss sets the flag and starts the blowing clip. The flag is kept in
    // the girl's tag, which is how later moves know whether there is blowing to end.
    EXPECT_EQ(bath->girl()->getTag(), BathView::kBlowingTag);
    EXPECT_EQ(currentClip(bath), "Blower_Step_1");
    work(kBlowerOnHair, 5);
    drive->moveTo(kNowhere);
    // Leaving the hair with the flag set puts the tag back to 1 and plays the closing clip once. A
    // further miss finds the flag already cleared and changes nothing.
    EXPECT_EQ(bath->girl()->getTag(), 1);
    EXPECT_EQ(currentClip(bath), "Blower_Step_3");
    const float dryness = alpha("Up_Hair_3");
    drive->moveTo(kNowhere + Vec2(1, 0));
    EXPECT_EQ(alpha("Up_Hair_3"), dryness) << "nothing else happens on a miss";
    drive->moveTo(kBlowerOnHair);
    EXPECT_EQ(bath->girl()->getTag(), BathView::kBlowingTag);
    drive->release();  // released over the hair: the flag stays
    EXPECT_EQ(bath->girl()->getTag(), BathView::kBlowingTag);
    EXPECT_EQ(currentClip(bath), "Blower_Step_3");
    EXPECT_FLOAT_EQ(tool(BathView::TrayBlower)->getRotation(), -30);
    h.advance(0.5);
    drive->pick(kBlower);
    // The flag survived the release over the hair, so this miss is treated as the end of blowing,
    // unlike the first miss of the test, which found no flag.
    drive->moveTo(kNowhere);
    EXPECT_EQ(bath->girl()->getTag(), 1) << "the next pick-up's first miss plays her back once more";
    EXPECT_EQ(currentClip(bath), "Blower_Step_3");
    drive->release();
}

TEST_F(BathTest, TheIdlePickerWaitsWhileTheGirlIsBusy) {
    startPlay();
    h.advance(0.2);
    const std::string idle = currentClip(bath);
    EXPECT_TRUE(idle == "Down" || idle == "Left" || idle == "Right" || idle == "LookAround") << idle;
    playTo(2);
    drive->pick(kBrush);
    EXPECT_EQ(currentClip(bath), "Apply_Mask_Step_1");
    // Five seconds is ample time for an idle clip to be picked, so finding the second brushing
    // clip here shows that the picker is held back.
    h.advance(5.0);
    EXPECT_EQ(currentClip(bath), "Apply_Mask_Step_2") << "no idle clip while a tool acts on her";
    drive->release();
    EXPECT_EQ(currentClip(bath), "Apply_Mask_Step_3");
    h.advance(0.7);
    EXPECT_EQ(currentClip(bath), "Apply_Mask_Step_3") << "the put-back's clip plays out";
    // Makes 1.0 s since the release. The closing clip was still on at 0.7 s, so the picker must
    // take over somewhere in the 0.3 s between.
    h.advance(0.3);
    const std::string next = currentClip(bath);
    EXPECT_TRUE(next == "Down" || next == "Left" || next == "Right" || next == "LookAround") << next;
}

// The hand-offs that lock every touch, and for how long.
TEST_F(BathTest, TouchesWaitOutTheBusyWindowsOfStepsOneTwoFiveAndEight) {
    struct Case {
        int step;
        Vec2 next;
        double window;
    };
    // The window is in seconds from the move that finishes the step, and next is the touch that
    // has to wait for it.
    const Case cases[] = {{1, kBottle, 3.4}, {2, kBrush, 2.5}, {5, kShampoo, 1.0}, {8, kBlower, 1.0}};
    startPlay();
    // Counts the finished steps across the cases. It hides the played() function inside this test,
    // so sounds cannot be counted here.
    int played = 0;
    for (const Case& c : cases) {
        // Plays only what lies between two cases. After steps 1 and 2 the count is 2, so the case
        // for step 5 plays 3 and 4 first, and the case for step 8 then plays 6 and 7.
        for (; played < c.step - 1; ++played) playStep(played + 1);
        // The step's finishing move, then the window.
        const Vec2 picks[] = {kPlate, kBottle, Vec2(), Vec2(), kShower, Vec2(), Vec2(), kShower};
        // Both arrays are indexed by step - 1. Only the entries for steps 1, 2, 5 and 8 are read.
        const Vec2 targets[] = {kOverTub, kOverTub, Vec2(), Vec2(), kShowerOnHead, Vec2(), Vec2(), kShowerOnHead};
        drive->pick(picks[c.step - 1]);
        // Steps 1 and 2 end with a single drop over the tub, while steps 5 and 8 need the full 97
        // hits.
        if (c.step == 1 || c.step == 2) drive->moveTo(targets[c.step - 1]);
        else work(targets[c.step - 1], 97);
        // Taken before the release, because the window runs from the finishing move and the
        // release may come later.
        const double done = h.now();
        drive->release();
        EXPECT_TRUE(bath->background()->getNumberOfRunningActions() > 0) << c.step;
        // The two touches close in on the window from both sides. For step 1, the one at 3.3 s
        // must give no tool and the one at 3.45 s must give one.
        h.advanceTo(done + c.window - 0.1);
        drive->tap(c.next);
        EXPECT_EQ(bath->getActiveTool(), BathView::None) << c.step;
        h.advanceTo(done + c.window + 0.05);
        drive->pick(c.next);
        EXPECT_NE(bath->getActiveTool(), BathView::None) << c.step;
        drive->release();
        h.advance(0.3);
        ++played;
    }
}

TEST_F(BathTest, TwoPraisesNeverOverlap) {
    startPlay();
    bath->appreciation_Vocal();
    bath->appreciation_Vocal();
    std::vector<unsigned> praiseIds;
    // The praise clips are told from the other sounds by a file name that starts with "Girl";
    // rfind with position 0 matches only at the start. The ids come in playing order, so the first
    // one is the praise that has to be cut off.
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && std::string(e.fields["file"]).rfind("Girl", 0) == 0)
            praiseIds.push_back(e.fields["id"]);
    ASSERT_EQ(praiseIds.size(), 2u);
    EXPECT_TRUE(levelentry::effectStopped(h, praiseIds[0]));
}

TEST_F(BathTest, TheHomeButtonLocksEverythingAndLeavesThroughARoundFade) {
    startPlay();
    drive->pick(kPlate);
    drive->moveTo(Vec2(600, 150));
    EXPECT_FALSE(bath->homeButton()->isVisible()) << "hidden while a tool moves";
    drive->release();
    EXPECT_TRUE(bath->homeButton()->isVisible());
    h.advance(0.3);
    bath->homeButton()->setOpacity(150);  // it answers whatever its opacity
    drive->tap(bath->homeButton()->getPosition());
    // The button was set to 150 just before, so 254 shows that the tap itself changed it.
    EXPECT_EQ(bath->homeButton()->getOpacity(), 254);
    EXPECT_EQ(played("other button.mp3"), 1u);
    drive->tap(kPlate);
    EXPECT_EQ(bath->getActiveTool(), BathView::None) << "the busy lock holds";
    h.advance(0.3);
    ASSERT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    h.keyBack();  // the way out is not asked for twice
    // Long enough for a second request to show up as another transition event, and for the fade to
    // finish so that the next screen can be found.
    h.advance(1.0);
    EXPECT_EQ(h.events("transition").size(), 1u);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(BathTest, TheTapDrainsTheTubAndTheLevelLeavesOnce) {
    startPlay();
    playTo(3);
    drive->tap(kTap);
    EXPECT_EQ(played("tub empty.mp3"), 0u) << "the tap waits for dry hair";
    playStep(4);
    playStep(5);
    playStep(6);
    playStep(7);
    playStep(8);
    playStep(9);
    drive->tap(kTap);
    const double tapped = h.now();
    // The tap goes from 255 back to its resting 250 as soon as it is used, so it no longer looks
    // like the tool on offer.
    EXPECT_EQ(opacity(BathView::TrayTap), 250);
    EXPECT_EQ(played("tub empty.mp3"), 1u);
    h.advanceTo(tapped + 1.2);
    EXPECT_EQ(played("Tool Complete 1.mp3"), 1u) << "the big burst";
    EXPECT_EQ(bath->flower(5)->getOpacity(), 0);
    // The thanks are looked for on both sides of their start: silent at 1.2 s after the tap and
    // played once by 1.6 s.
    EXPECT_EQ(played("thank you so much for your help.mp3"), 0u);
    h.advanceTo(tapped + 1.6);
    EXPECT_EQ(played("thank you so much for your help.mp3"), 1u);
    // A back press during the wait leaves first; the level's own return asks for nothing more.
    h.advanceTo(tapped + 3.0);
    h.keyBack();
    h.advanceTo(tapped + 4.5);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    // The length of the fade tells which exit won: the back key's takes 1.0 s, while the level's
    // own return, due 4.0 s after the tap, uses 0.5 s. Waiting until 4.5 s shows that the second
    // was not added.
    EXPECT_EQ(t[0].fields["duration"], 1.0);
    h.advance(1.0);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(BathTest, TheFoamBlobRidesTheHeadGrowsAndGoes) {
    startPlay();
    SkeletonSprite* foam = bath->foamBlob();
    EXPECT_FLOAT_EQ(foam->getScaleY(), 0);
    EXPECT_EQ(foam->getAnchorPoint(), Vec2(0.5f, 1.0f));
    // Lets some frames pass, so that the blob's place is compared with the bone after both have
    // been updated.
    h.advance(0.5);
    const eng::Bone* bone = bath->girl()->findBone("Up_Hair");
    ASSERT_NE(bone, nullptr);
    EXPECT_EQ(foam->getPosition(), Vec2(bone->worldX + 30, bone->worldY + 60));
    drive->pick(kNowhere);
    EXPECT_EQ(bath->getActiveTool(), BathView::None) << "no rub before the foam has grown";
    drive->release();
    playTo(6);
    EXPECT_FLOAT_EQ(foam->getScaleY(), 1.0f);
    // Finishing the rub fades the blob out completely, and from then on a touch at the same place
    // must not start another rub.
    playStep(7);
    EXPECT_EQ(foam->getOpacity(), 0);
    drive->pick(blob());
    EXPECT_EQ(bath->getActiveTool(), BathView::None) << "the rub ends for good";
    drive->release();
}

TEST_F(BathTest, FlowersWaterAndParkedEffects) {
    startPlay();
    EXPECT_EQ(bath->waterJet()->getPosition(), BathView::kParked);
    EXPECT_EQ(bath->proxy()->getPosition(), BathView::kParked);
    drive->pick(kPlate);
    drive->moveTo(kOverTub);
    // Saved before the release, since the flowers are timed from the move that drops them. They
    // must still be hidden at 0.15 s and be shown by 0.25 s.
    const double drop = h.now();
    drive->release();
    h.advanceTo(drop + 0.15);
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(bath->flower(i)->isVisible()) << i;
    h.advanceTo(drop + 0.25);
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(bath->flower(i)->isVisible()) << i;
    // Past the 3.4 s during which step 1 locks the touches; the 2.6 s wait after the pour does the
    // same for the 2.5 s of step 2.
    h.advanceTo(drop + 3.5);
    drive->pick(kBottle);
    drive->moveTo(kOverTub);
    const double pour = h.now();
    drive->release();
    h.advanceTo(pour + 1.0);
    EXPECT_EQ(bath->waterJet()->getPosition(), Vec2(400, 440));
    h.advanceTo(pour + 2.3);
    EXPECT_EQ(bath->waterJet()->getPosition(), BathView::kParked);
    EXPECT_EQ(bath->pinkWater()->getOpacity(), 255);
    h.advanceTo(pour + 2.6);
    playStep(3);
    drive->pick(kShower);
    drive->moveTo(kShowerOnFace);
    const Vec2 left = bath->proxy()->getPosition();
    EXPECT_NE(bath->showerSpray()->getPosition(), BathView::kParked);
    drive->release();
    EXPECT_EQ(bath->showerSpray()->getPosition(), BathView::kParked);
    // Unlike the spray, the proxy is not parked when the tool is let go, so its position must
    // equal the one saved during the drag.
    EXPECT_EQ(bath->proxy()->getPosition(), left) << "the proxy stays where the drag left it";
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(eng::missingResources().empty()) << eng::missingResources().front();
}

// Where each tool in hand sits for a touch, and where its target starts: a move one side of
// the edge changes nothing, one on the other side steps the step's slot.
TEST_F(BathTest, EachToolFollowsAtItsPlaceAndMeetsItsTargetWhereItsRowSays) {
    struct Case {
        const char* name;
        int before;
        Vec2 pick;
        int tray;
        // For the brush, a touch at (700, 380) puts the tool at (700, 430). The shower hangs 400
        // below the finger, so a touch at (300, 400) puts it at (300, 0).
        Vec2 offset;     // the tool from the touch
        Vec2 miss, hit;  // touches just outside and inside the target
        const char* slot;
    };
    const Case cases[] = {
        {"mask brush", 2, kBrush, BathView::TrayBrush, Vec2(0, 50), Vec2(700, 380), kBrushOnFace, "Mask"},
        {"shower on the face", 3, kShower, BathView::TrayShower, Vec2(0, -400), Vec2(470, 120), kShowerOnFace,
         "Mask"},
        {"shower on the head", 4, kShower, BathView::TrayShower, Vec2(0, -400), Vec2(300, 400), kShowerOnHead,
         "Up_Hair_3"},
        {"blower", 8, kBlower, BathView::TrayBlower, Vec2(0, 50), Vec2(420, 493), kBlowerOnHair, "Up_Hair_3"},
    };
    int played = 0;
    startPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case makes one hit and lets go, which leaves its step unfinished. The counter is
        // therefore not raised after a case, and playStep completes that step when a later row
        // needs it.
        for (; played < c.before; ++played) playStep(played + 1);
        eng::Sprite* t = tool(c.tray);
        drive->pick(c.pick);
        // The spray and the air start at the tool as it is picked up, before any move.
        if (c.tray == BathView::TrayShower) {
            EXPECT_EQ(bath->showerSpray()->getPosition(), t->getPosition() + Vec2(30, 590));
        }
        if (c.tray == BathView::TrayBlower) {
            EXPECT_EQ(bath->dryerAir()->getPosition(), t->getPosition() + Vec2(-40, 30));
        }
        drive->moveTo(c.miss);
        EXPECT_EQ(t->getPosition(), c.miss + c.offset);
        EXPECT_EQ(t->getLocalZOrder(), 20);
        // Read after the first miss, so the comparison covers only the second one, a single unit
        // further on and still outside.
        const float before = alpha(c.slot);
        drive->moveTo(c.miss + Vec2(0, 1));
        EXPECT_EQ(alpha(c.slot), before) << "outside the target";
        drive->moveTo(c.hit);
        // Only a change is asked for, because the direction differs: the brush raises the mask's
        // alpha and the shower lowers the same slot.
        EXPECT_NE(alpha(c.slot), before) << "inside the target";
        if (c.tray == BathView::TrayShower) {
            EXPECT_EQ(bath->proxy()->getPosition(), t->getPosition() + Vec2(30, 600));
            EXPECT_EQ(bath->showerSpray()->getPosition(), t->getPosition() + Vec2(30, 590));
        }
        if (c.tray == BathView::TrayBlower) {
            EXPECT_EQ(bath->proxy()->getPosition(), t->getPosition() + Vec2(-60, 40));
            // While the blower moves, the air sits at -70 from the tool, not at the -40 it has
            // right after the pick.
            EXPECT_EQ(bath->dryerAir()->getPosition(), t->getPosition() + Vec2(-70, 30));
        }
        drive->release();
        h.advance(0.3);
    }
}

TEST_F(BathTest, DropsHappenOnlyOverTheirTargets) {
    startPlay();
    drive->pick(kPlate);
    drive->moveTo(Vec2(300, 250));  // the plate (300, 300) short of the tub square
    EXPECT_EQ(played("flower add to bath tub.mp3"), 0u);
    EXPECT_EQ(tool(BathView::TrayPlate)->getPosition(), Vec2(300, 300));
    drive->moveTo(kOverTub);
    EXPECT_EQ(played("flower add to bath tub.mp3"), 1u);
    // The drop itself ends the use of the tool, while the finger is still down; the release that
    // follows has nothing left to put back.
    EXPECT_EQ(bath->getActiveTool(), BathView::None);
    drive->release();
    h.advance(3.5);
    playStep(2);
    playStep(3);
    playStep(4);
    playStep(5);
    drive->pick(kShampoo);
    drive->moveTo(Vec2(400, 660));  // the bottle beside the head square
    EXPECT_EQ(played("shampoo drop.mp3"), 0u);
    drive->moveTo(kShampooOnHead);
    EXPECT_EQ(bath->getActiveTool(), BathView::None);
    // The plate's sound is there at the moment of the drop, but the shampoo's comes a little
    // later, so it is checked only after a short wait.
    h.advance(0.3);
    EXPECT_EQ(played("shampoo drop.mp3"), 1u);
    drive->release();
}

// The stand-in pictures keep the tools' hit areas apart at their homes (the bowl overlaps the
// brush, whose stand-in it is), and the tap and the home button lie on the window.
TEST_F(BathTest, ToolsAtHomeStandApartAndTheButtonsAreOnTheWindow) {
    startPlay();
    h.advance(1.0);
    std::vector<std::pair<std::string, eng::Rect>> boxes;
    for (int i = 0; i < BathView::TraySize; ++i)
        if (i != BathView::TrayShower) boxes.push_back({std::to_string(i), tool(i)->getBoundingBox()});
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(boxes[a].second.intersectsRect(boxes[b].second)) << boxes[a].first << " " << boxes[b].first;
    drive->tap(kBowl);
    EXPECT_EQ(bath->getActiveTool(), BathView::None) << "the bowl answers for the brush only";
    // Both pointers are cast because the braced list needs one common element type, and the two
    // nodes have different classes.
    for (eng::Node* button : {static_cast<eng::Node*>(tool(BathView::TrayTap)), static_cast<eng::Node*>(bath->homeButton())}) {
        // Node positions are in scene units, so they are converted before being held against the
        // 1024 by 768 window.
        const Vec2 at = drive->onScreen(button->getPosition());
        EXPECT_TRUE(eng::Rect(0, 0, 1024, 768).containsPoint(at)) << at.x << "," << at.y;
    }
}

// The steps that act on the girl hand her back to the idle picker either after their closing
// clips have played (steps 3, 6 and 9) or at once, her actions stopped (steps 4, 5 and 8).
TEST_F(BathTest, EachStepHandsTheGirlBackAfterItsClosingClipsOrAtOnce) {
    struct Case {
        int step;
        Vec2 pick, target;
        const char* closing;  // the clip before "Happy_EB"; nullptr: handed back at once
    };
    const Case cases[] = {
        {3, kBrush, kBrushOnFace, "Apply_Mask_Step_3"}, {4, kShower, kShowerOnFace, nullptr},
        {5, kShower, kShowerOnHead, nullptr},           {6, kShampoo, kShampooOnHead, "Apply_Shower&Shampoo"},
        {8, kShower, kShowerOnHead, nullptr},           {9, kBlower, kBlowerOnHair, "Blower_Step_3"},
    };
    startPlay();
    int played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        for (; played < c.step - 1; ++played) playStep(played + 1);
        drive->pick(c.pick);
        // Stops as soon as the step lets go of the tool, so one loop serves the single drop of
        // step 6 and the 97 hits of the others. The limit of 120 keeps a step that does not end
        // from hanging the test.
        for (int i = 0; i < 120 && bath->getActiveTool() != BathView::None; ++i)
            drive->moveTo(c.target + Vec2(float(i % 2), 0));
        ASSERT_EQ(bath->getActiveTool(), BathView::None);
        eng::SkeletonNode* girl = bath->girl();
        if (c.closing) {
            EXPECT_EQ(currentClip(bath), c.closing);
            // The girl is held for the closing clip and then "Happy_EB", so their lengths are
            // added. The lengths are read from the skeleton, which keeps the test right if the
            // clips change.
            const double hold = girl->getAnimationDuration(c.closing) + girl->getAnimationDuration("Happy_EB");
            h.advance(hold - 0.1);
            EXPECT_EQ(currentClip(bath), "Happy_EB") << "no idle clip before the closing clips are over";
            h.advance(0.1);
        }
        // The picker gets 0.15 s to choose a clip, counted from the end of the closing clips or,
        // in the rows with nullptr, from the end of the step.
        h.advance(0.15);
        EXPECT_TRUE(idleClip(currentClip(bath))) << currentClip(bath);
        drive->release();
        h.advance(3.5);  // past every hand-off
        ++played;
    }
}

// The tap turns on and off again after 1.0 s, and 4.0 s after it the level goes back to the
// map by itself through a 0.5 s round fade, its sounds stopped.
TEST_F(BathTest, TheTapRunsOnceAndTheLevelLeavesByItselfFourSecondsLater) {
    startPlay();
    playTo(9);
    eng::Sprite* tap = tool(BathView::TrayTap);
    // Asks for the texture on each call, because the tap changes its picture and a name saved once
    // would go stale.
    const auto image = [tap] { return tap->getTexture()->getSourceName(); };
    EXPECT_EQ(image(), "Bv_Nal_Off.png");
    drive->pick(kTap);
    const double tapped = h.now();
    EXPECT_EQ(image(), "Bv_Nal_On.png");
    drive->release();
    h.advanceTo(tapped + 0.95);
    EXPECT_EQ(image(), "Bv_Nal_On.png");
    h.advanceTo(tapped + 1.05);
    EXPECT_EQ(image(), "Bv_Nal_Off.png");
    h.advanceTo(tapped + 3.95);
    EXPECT_TRUE(h.events("transition").empty());
    std::size_t stopsBefore = 0;
    // The comparison adds 1 or 0, which counts the matching events. Counting before and after the
    // exit leaves out any earlier stop, so exactly one more must be seen.
    for (const auto& e : h.events("audio")) stopsBefore += e.fields["op"] == "stopAllEffects";
    h.advanceTo(tapped + 4.05);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    std::size_t stops = 0;
    for (const auto& e : h.events("audio")) stops += e.fields["op"] == "stopAllEffects";
    EXPECT_EQ(stops, stopsBefore + 1);
}

// Siblings of one z-order draw in the order they were built: the decoration under the tap, the
// tools at 16 with the foam bottle over the blower, the hints over the bursts.
TEST_F(BathTest, TheSceneDrawsItsEqualLayersInBuildOrder) {
    const auto& children = bath->getChildren();
    // The index in the child list stands for the drawing order: a lower index is drawn first and
    // so lies underneath.
    const auto drawn = [&](const eng::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    const std::vector<std::vector<const eng::Node*>> layers = {
        {bath->background(), bath->pinkWater(), tool(BathView::TrayTap), bath->proxy(), bath->homeButton()},
        {tool(BathView::TrayBrush), tool(BathView::TrayShampoo), tool(BathView::TrayBlower),
         tool(BathView::TrayBottle), tool(BathView::TrayShower)},
        {bath->burstLayer(), bath->hintLayer()},
    };
    for (const auto& layer : layers)
        for (std::size_t i = 1; i < layer.size(); ++i) EXPECT_LT(drawn(layer[i - 1]), drawn(layer[i])) << i;
}

// Each flower draws its two bob times once, when its action is built: a draw of 0 gives 0.8 s,
// the largest draw a hair above 1.2 s (the random number is rounded to a float first).
TEST_F(BathTest, EachFlowerBobsWithItsOwnTimesDrawnOnce) {
    startPlay();
    bath->girl()->runAction(eng::DelayTime::create(100));  // no idle draws in between
    drive->pick(kPlate);
    // The first two draws go to flower 1 and the next two to flower 2, one for the way down and
    // one for the way up. Flower 1 so gets 0.8 s each way and flower 2 about 1.2 s.
    eng::setRandomSequence({0, 0, 4294967295u, 4294967295u});
    drive->moveTo(kOverTub);
    // The move that drops the flowers has itself used 1/60 s, so that is taken off to get the
    // moment the drop began.
    const double drop = h.now() - 1.0 / 60;
    drive->release();
    const Vec2 down(5, -5);
    // Bobbing starts 1.2 s after the drop. At 0.8 s into it, flower 1 is at its lowest point,
    // while flower 2 has done 0.8 / 1.2, two thirds of the way, about (3.3, -3.3).
    h.advanceTo(drop + 1.2 + 0.8);
    const Vec2 home1(35, 220), home2(250, 190);
    EXPECT_TRUE(near(bath->flower(1)->getPosition(), home1 + down, 0.3f));
    const Vec2 part = down * (0.8f / 1.2f);
    EXPECT_TRUE(near(bath->flower(2)->getPosition(), home2 + part, 0.3f));
    h.advanceTo(drop + 1.2 + 1.2);
    EXPECT_TRUE(near(bath->flower(2)->getPosition(), home2 + down, 0.3f)) << "its way down took 1.2 s";
    h.advanceTo(drop + 1.2 + 1.6);
    EXPECT_TRUE(near(bath->flower(1)->getPosition(), home1, 0.3f)) << "one bob of 1.6 s";
    // At 2.4 s flower 1 has made one bob of 1.6 s and gone down again for 0.8 s. It can be at its
    // lowest point here only if the second bob reuses the times of the first.
    h.advanceTo(drop + 1.2 + 1.6 + 0.8);
    EXPECT_TRUE(near(bath->flower(1)->getPosition(), home1 + down, 0.3f)) << "the same times again";
}
