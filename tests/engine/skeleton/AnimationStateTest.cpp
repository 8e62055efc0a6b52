// Tracks: set, queue behind one full play, ending, clearing, queries, time scale.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "eng/AnimationState.h"
#include "eng/Log.h"
#include "eng/Skeleton.h"

namespace eng {
namespace {

// Drives animation tracks on a virtual clock of 60 frames a second and checks which entry is
// current and how the root bone is posed. Each track has one current entry and a queue behind it;
// setting replaces both, adding appends, and `update` makes the switches. The three animations key
// different properties (rotation, position, scale), so a bone value tells which of them has been
// applied. Timing checks allow for small float errors or for one frame.
constexpr float kFrame = 1.0f / 60;

// "one" (1 s) turns the root to 10; "two" (0.5 s) moves it to x 5; "loop" (1 s) scales it.
const char* kTracksJson = R"({"bones": [{"name": "root"}], "animations": {
    "one": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 10}]}}},
    "two": {"bones": {"root": {"translate": [{"time": 0, "x": 0}, {"time": 0.5, "x": 5}]}}},
    "loop": {"bones": {"root": {"scale": [{"time": 0, "x": 1}, {"time": 1, "x": 3}]}}}}})";

// Gives each test its own skeleton and state over one shared, constant set of data.
struct Tracks : ::testing::Test {
    // Must stay the first member: members are initialised in the order they are declared, and the
    // next two are built from it.
    std::shared_ptr<const SkeletonData> data = test::load(kTracksJson);
    Skeleton skeleton{data};
    AnimationState state{data};

    // Frames of the virtual clock, as the node runs them.
    void run(float seconds, float frame = kFrame) {
        // The small tolerance stops float error from adding a frame: `run(0.5f)` makes 30 steps.
        // Times between frames round up, so `run(0.99f)` makes 60 steps, since 59/60 is still
        // below 0.99.
        for (float t = 0; t < seconds - 1e-6f; t += frame) step(frame);
    }
    // The order matters: `update` advances the times and switches entries, `apply` poses the bones
    // from those times, and the world transforms are computed from the posed bones.
    void step(float dt) {
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    const Bone& root() const { return skeleton.bones()[0]; }
};

TEST_F(Tracks, SetAnimationMakesACurrentEntry) {
    TrackEntry* e = state.setAnimation(0, "one", false);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(state.getCurrent(0), e);
    EXPECT_EQ(e->getAnimationName(), "one");
    EXPECT_FALSE(e->getLoop());
    EXPECT_EQ(e->next(), nullptr);
    EXPECT_EQ(state.getCurrent(1), nullptr);
    run(0.5f);
    EXPECT_NEAR(e->getTrackTime(), 0.5f, 1e-4);
    // Half-way through the turn from 0 to 10.
    EXPECT_NEAR(root().rotation, 5, 1e-2);
}

TEST_F(Tracks, OneShotWithNothingQueuedIsClearedAndThePoseStays) {
    state.setAnimation(0, "one", false);
    run(0.99f);
    ASSERT_NE(state.getCurrent(0), nullptr);
    // Three more frames bring the total to 1.05 s, past the end of the 1 s animation.
    run(0.05f);
    EXPECT_EQ(state.getCurrent(0), nullptr);
    EXPECT_NEAR(root().rotation, 10, 1e-4);  // the last key, not the setup pose
    // A further second with an empty track must not bring the setup pose back.
    run(1);
    EXPECT_NEAR(root().rotation, 10, 1e-4);
}

TEST_F(Tracks, AddOnAnEmptyTrackIsCurrentAtOnce) {
    TrackEntry* e = state.addAnimation(1, "two", false, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(state.getCurrent(1), e);
    EXPECT_EQ(e->getTrackIndex(), 1);
}

TEST_F(Tracks, QueuedBehindALoopingEntryStartsAfterOnePlay) {
    TrackEntry* loop = state.setAnimation(0, "loop", true);
    // Delay 0 means after one full play of the entry in front, here 1 s, even though that entry
    // loops.
    TrackEntry* next = state.addAnimation(0, "two", false, 0);
    EXPECT_EQ(loop->next(), next);
    run(0.95f);
    EXPECT_EQ(state.getCurrent(0), loop);
    run(0.1f);
    ASSERT_EQ(state.getCurrent(0), next);
    EXPECT_EQ(state.getCurrent(0)->getAnimationName(), "two");
    EXPECT_NEAR(next->getTrackTime(), 0.05f, kFrame);  // the time past the switch carries over
    // The replaced loop's scale goes back to setup; "two" moves the bone.
    EXPECT_FLOAT_EQ(root().scaleX, 1);
    // About 0.05 s into "two" x is near 5 * 0.05 / 0.5 = 0.5; the exact value depends on the frame
    // at which the switch fell.
    EXPECT_GT(root().x, 0);
}

TEST_F(Tracks, QueuedAfterTheFirstPlayHasPassedStartsAtTheNextUpdate) {
    TrackEntry* loop = state.setAnimation(0, "loop", true);
    // The loop is past its second play, so the end of its first one, at 1 s, is long gone when the
    // next entry is queued.
    run(2.5f);
    EXPECT_EQ(state.getCurrent(0), loop);
    TrackEntry* next = state.addAnimation(0, "one", false, 0);
    EXPECT_EQ(state.getCurrent(0), loop);  // not in the call itself
    step(kFrame);
    EXPECT_EQ(state.getCurrent(0), next);
    // The 1.5 s since that missed moment are not carried over; "one" would otherwise begin beyond
    // its own end.
    EXPECT_LE(next->getTrackTime(), kFrame);  // from its start, not part-way through
}

TEST_F(Tracks, APlaylistOfOneShotsPlaysInTurnThenEmptiesTheTrack) {
    const char* names[] = {"one", "two", "one"};
    // The first call finds an empty track and is current at once; the other two wait, each for one
    // full play of the entry before it.
    for (const char* n : names) state.addAnimation(1, n, false, 0);
    std::vector<std::string> seen;
    const TrackEntry* last = nullptr;
    // 240 frames are 4 s, enough for 1 + 0.5 + 1 = 2.5 s of playing and for the track to empty.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        const TrackEntry* e = state.getCurrent(1);
        // Compares entries, not names, so a change is noticed when a new entry takes over,
        // whatever it plays.
        if (e && e != last) seen.push_back(e->getAnimationName());
        last = e;
        step(kFrame);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two", "one"}));
    EXPECT_EQ(state.getCurrent(1), nullptr);
}

TEST_F(Tracks, PositiveDelayCountsFromWhenThePreviousBecameCurrent) {
    state.setAnimation(0, "one", false);
    // Switches 0.25 s after "one" became current, well before its end at 1 s: still "one" at 0.2
    // s, "two" at 0.3 s.
    TrackEntry* next = state.addAnimation(0, "two", false, 0.25f);
    EXPECT_FLOAT_EQ(next->getDelay(), 0.25f);
    run(0.2f);
    EXPECT_EQ(state.getCurrent(0)->getAnimationName(), "one");
    run(0.1f);
    EXPECT_EQ(state.getCurrent(0), next);
    // A negative delay starts that much before the previous entry's end.
    TrackEntry* early = state.addAnimation(0, "one", false, -0.25f);
    // `getDelay` returns the resolved time, not the negative argument: "two" lasts 0.5 s, and 0.5
    // - 0.25 = 0.25.
    EXPECT_FLOAT_EQ(early->getDelay(), 0.25f);
}

TEST_F(Tracks, SetAnimationReplacesTheCurrentAndDiscardsTheQueue) {
    state.setAnimation(0, "loop", true);
    state.addAnimation(0, "one", false, 0);
    run(0.5f);
    TrackEntry* e = state.setAnimation(0, "two", true);
    EXPECT_EQ(state.getCurrent(0), e);
    EXPECT_EQ(e->next(), nullptr);
    EXPECT_EQ(e->getTrackTime(), 0);
    step(kFrame);
    // The loop had reached a scale of about 1 + 2 * 0.5 = 2 when it was replaced, and "two" does
    // not key scale, so only a reset can give 1.
    EXPECT_FLOAT_EQ(root().scaleX, 1);  // what the replaced loop keyed is back at setup
}

TEST_F(Tracks, ClearingLeavesThePose) {
    state.setAnimation(0, "one", true);
    state.setAnimation(1, "two", true);
    run(0.5f);
    // Taken before the clear, as the reference for both checks: x must freeze while the rotation
    // goes on.
    const float rotation = root().rotation, x = root().x;
    state.clearTrack(1);
    EXPECT_EQ(state.getCurrent(1), nullptr);
    EXPECT_NE(state.getCurrent(0), nullptr);
    run(0.25f);
    EXPECT_FLOAT_EQ(root().x, x);
    // Track 0 was not cleared, so its turn continues, from about 5 to about 7.5.
    EXPECT_GT(root().rotation, rotation);
    state.clearTracks();
    EXPECT_EQ(state.getCurrent(0), nullptr);
    const float held = root().rotation;
    run(0.5f);
    EXPECT_FLOAT_EQ(root().rotation, held);
    // A cleared track accepts new work, current at once.
    EXPECT_EQ(state.getCurrent(0), nullptr);
    TrackEntry* e = state.addAnimation(0, "two", false, 0);
    EXPECT_EQ(state.getCurrent(0), e);
}

TEST_F(Tracks, TimeScaleSpeedsTracks) {
    state.timeScale = 2;
    TrackEntry* e = state.setAnimation(0, "one", true);
    // 0.25 s at the state's scale of 2 moves the track by 0.5 s.
    run(0.25f);
    EXPECT_NEAR(e->getTrackTime(), 0.5f, 1e-4);
    e->timeScale = 0.5f;
    run(0.25f);
    // The two scales multiply: 0.25 * 2 * 0.5 adds 0.25 to the earlier 0.5.
    EXPECT_NEAR(e->getTrackTime(), 0.75f, 1e-4);
}

TEST_F(Tracks, UnknownAnimationOrTrackGivesNullAndALogLine) {
    std::vector<std::string> lines;
    auto old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(state.setAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.addAnimation(0, "nope", true, 0), nullptr);
    // "one" exists, so this call can only fail because of the track number.
    EXPECT_EQ(state.setAnimation(-1, "one", true), nullptr);
    // Puts the former sink back before `lines` goes out of scope, since the lambda holds a
    // reference to it.
    setLogSink(old);
    EXPECT_EQ(state.getCurrent(0), nullptr);
    // Three failed calls but two lines: setting and adding the same unknown name share one report,
    // and the bad track has its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"nope\""), std::string::npos);
    EXPECT_NE(lines[1].find("track -1"), std::string::npos);
}

// A game asks for its animation every frame: each missing name is logged once per skeleton.
TEST_F(Tracks, EachMissingAnimationIsLoggedOncePerSkeleton) {
    std::vector<std::string> lines;
    auto old = setLogSink([&](const std::string& l) { lines.push_back(l); });
    // A second state over the same data keeps its own record of reported names, so "walk" is
    // expected once from each.
    AnimationState other{data};
    for (int frame = 0; frame < 120; ++frame) {
        state.setAnimation(0, "walk", true);
        state.addAnimation(1, "wave", false, 0);
        other.setAnimation(0, "walk", true);
    }
    setLogSink(old);
    // 360 failed calls leave three lines, all from the first frame and in the order of its calls.
    EXPECT_EQ(lines, (std::vector<std::string>{"skeleton: animation \"walk\" not found",
                                               "skeleton: animation \"wave\" not found",
                                               "skeleton: animation \"walk\" not found"}));
}

TEST_F(Tracks, AnimationTimeWrapsForLoopsAndHoldsForOneShots) {
    TrackEntry* loop = state.setAnimation(0, "loop", true);
    TrackEntry* once = state.setAnimation(1, "one", false);
    state.addAnimation(1, "two", false, 5);  // keeps "one" current past its end
    run(1.5f);
    // 1.5 s into a 1 s loop is 0.5 s into its second play.
    EXPECT_NEAR(loop->getAnimationTime(), 0.5f, 1e-3);
    // A one-shot stops at its duration of 1 s, although 1.5 s have gone by on its track.
    EXPECT_NEAR(once->getAnimationTime(), 1.0f, 1e-6);
}

}  // namespace
}  // namespace eng
