// The hint overlay on the virtual clock: the arrow's bob in every direction, the hand's trip
// and blinks, and the hand's scale after a cancelled delayed blink.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "toolkit/HintAnimation.h"

using eng::Vec2;
using eng::harness::Harness;

namespace {

const Vec2 kParked(10000, 10000);
constexpr double kFrame = 1.0 / 60;

::testing::AssertionResult at(const eng::Node* node, Vec2 want, float tolerance = 0.01f) {
    const Vec2 got = node->getPosition();
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y
                                         << ")";
}

class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        eng::Scene* scene = eng::Scene::create();
        level = eng::Layer::create();
        scene->addChild(level);
        hint = HintAnimation::create();
        level->addChild(hint, 1000);
        h.runScene(scene);
        h.step();
    }
    // Runs to `seconds` after the moment of the call that started the hint.
    void runTo(double seconds) { h.advanceTo(start + seconds); }
    void mark() { start = h.now(); }

    Harness h;
    eng::Layer* level = nullptr;
    HintAnimation* hint = nullptr;
    double start = 0;
};

TEST_F(HintTest, SetUpParksAHiddenHandAndTheArrowOffScreen) {
    ASSERT_NE(hint->hand, nullptr);
    ASSERT_NE(hint->arrow, nullptr);
    EXPECT_EQ(hint->hand->getParent(), hint);
    EXPECT_EQ(hint->arrow->getParent(), hint);
    EXPECT_EQ(hint->hand->getLocalZOrder(), 0);
    EXPECT_EQ(hint->arrow->getLocalZOrder(), 20);
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_TRUE(at(hint->hand, Vec2(1000000, 1000000)));
    EXPECT_TRUE(at(hint->arrow, kParked));
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), averageDesignScale());
    EXPECT_FLOAT_EQ(hint->hand->getScaleY(), averageDesignScale());
    EXPECT_FLOAT_EQ(hint->arrow->getScaleX(), POSX());
    EXPECT_FLOAT_EQ(hint->arrow->getScaleY(), POSY());
    EXPECT_GT(hint->hand->getContentSize().width, 0);  // the images were found
    EXPECT_GT(hint->arrow->getContentSize().width, 0);
    EXPECT_EQ(hint->getChildrenCount(), 2u);
}

struct BobCase {
    int direction;
    float rotation;
    Vec2 offset;
};

class ArrowBob : public HintTest, public ::testing::WithParamInterface<BobCase> {};

// Over two bobs the arrow stays on the segment from the point to point + offset, reaches the
// far end at 0.5 s and 1.5 s and is back at the point at 1 s and 2 s.
TEST_P(ArrowBob, BobsFifteenUnitsOutAndBackOnceASecond) {
    const BobCase& c = GetParam();
    const Vec2 p(400, 300);
    hint->ShowArrowHint(p, c.rotation, 0, c.direction);
    mark();
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), c.rotation);
    float farthest = 0;
    const float length = std::hypot(c.offset.x, c.offset.y);
    h.step();  // the delay of 0 still takes the action's first frame
    EXPECT_TRUE(at(hint->arrow, kParked));
    while (h.now() < start + 2.1) {
        h.step();
        const Vec2 d = hint->arrow->getPosition() - p;
        // On the segment: parallel to the offset, between 0 and 1 of it.
        if (length == 0) {
            EXPECT_TRUE(at(hint->arrow, p)) << "t " << h.now() - start;
            continue;
        }
        const float along = (d.x * c.offset.x + d.y * c.offset.y) / (length * length);
        const float across = std::fabs(d.x * c.offset.y - d.y * c.offset.x) / length;
        EXPECT_GE(along, -1e-4f) << "t " << h.now() - start;
        EXPECT_LE(along, 1 + 1e-4f) << "t " << h.now() - start;
        EXPECT_LT(across, 1e-3f) << "t " << h.now() - start;
        farthest = std::max(farthest, along);
    }
    if (length > 0) {
        EXPECT_NEAR(farthest, 1, 1e-4f);
    }
    // One frame of slack either side of the bob's turning points.
    const std::vector<std::pair<double, float>> marks = {{0.5, 1}, {1.0, 0}, {1.5, 1}};
    hint->ShowArrowHint(p, c.rotation, 0, c.direction);
    mark();
    for (const auto& [t, fraction] : marks) {
        runTo(t + kFrame);
        EXPECT_TRUE(at(hint->arrow, p + c.offset * fraction, 0.6f)) << "t " << t;
    }
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), c.rotation);
}

INSTANTIATE_TEST_SUITE_P(Directions, ArrowBob,
                         ::testing::Values(BobCase{0, 0, {0, -15}}, BobCase{1, 180, {0, 15}}, BobCase{2, -90, {15, 0}},
                                           BobCase{3, 90, {-15, 0}}, BobCase{4, 45, {-15, -15}},
                                           BobCase{5, 225, {15, 15}}, BobCase{6, -45, {15, -15}},
                                           BobCase{7, 135, {-15, 15}}, BobCase{8, 0, {0, 0}},
                                           BobCase{-1, 30, {0, 0}}),
                         [](const auto& info) {
                             const int d = info.param.direction;
                             return d < 0 ? std::string("minus1") : "d" + std::to_string(d);
                         });

TEST_F(HintTest, ADelayedArrowWaitsTurnedWhereItWasThenShowsAtThePoint) {
    const Vec2 p(200, 500);
    hint->ShowArrowHint(p, 90, 0.5f, 3);
    mark();
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), 90);
    runTo(0.45);
    EXPECT_TRUE(at(hint->arrow, kParked));
    runTo(0.55);
    EXPECT_TRUE(at(hint->arrow, p, 1.0f));
    EXPECT_TRUE(hint->arrow->isVisible());
    runTo(1.05);  // half a bob: 15 units toward -x
    EXPECT_TRUE(at(hint->arrow, p + Vec2(-15, 0), 1.0f));
}

TEST_F(HintTest, ASecondArrowHintReplacesTheFirstWhichWaitsWhereItWas) {
    hint->ShowArrowHint(Vec2(100, 100), 0, 0, 0);
    mark();
    runTo(0.25);
    hint->ShowArrowHint(Vec2(600, 600), 180, 1.0f, 1);
    const Vec2 left = hint->arrow->getPosition();
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), 180);
    mark();
    runTo(0.9);
    EXPECT_TRUE(at(hint->arrow, left));  // the first bob runs no more
    runTo(1.05);
    EXPECT_TRUE(at(hint->arrow, Vec2(600, 600), 1.0f));
    runTo(1.55);
    EXPECT_TRUE(at(hint->arrow, Vec2(600, 615), 1.0f));
}

TEST_F(HintTest, HideArrowHintStopsAndParksTheArrowKeepingItsTurn) {
    hint->ShowArrowHint(Vec2(300, 300), -90, 0, 2);
    h.advance(0.3);
    hint->HideArrowHint();
    EXPECT_TRUE(at(hint->arrow, kParked));
    h.advance(1.0);
    EXPECT_TRUE(at(hint->arrow, kParked));
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), -90);
}

// Start (300, 400), end (500, 400), delay 1, one trip of 1 s: the hand's fingertip is 50 left
// of its centre, so the centre runs from (350, 400) to (550, 400).
TEST_F(HintTest, OneWayHandTripShiftedFiftyUnitsRight) {
    hint->OneWayHintAnimation(1, 300, 400, 500, 400, 1, 1);
    mark();
    EXPECT_TRUE(at(hint->hand, Vec2(350, 400)));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    runTo(0.95);
    EXPECT_TRUE(at(hint->hand, Vec2(350, 400)));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    runTo(1.05);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    EXPECT_TRUE(hint->hand->isVisible());
    runTo(1.5 + kFrame);  // halfway (the action's first frame is its start)
    EXPECT_TRUE(at(hint->hand, Vec2(450, 400), 3.4f));
    runTo(2.05);  // reached the end, vanished, back at the start
    EXPECT_FALSE(hint->hand->isVisible());
    EXPECT_TRUE(at(hint->hand, Vec2(350, 400)));
    runTo(2.25);
    EXPECT_TRUE(hint->hand->isVisible());
    EXPECT_TRUE(at(hint->hand, kParked));
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, EndlessOneWayHintKeepsLoopingUntilTheNextHint) {
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, -1, 1);
    mark();
    for (int trip = 0; trip < 8; ++trip) {
        runTo(trip * 1.2 + 0.6);
        EXPECT_TRUE(hint->hand->isVisible()) << trip;
        EXPECT_GT(hint->hand->getPositionX(), 150) << trip;
        EXPECT_LT(hint->hand->getPositionX(), 350) << trip;
    }
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 1u);
    hint->BlinkHint(Vec2(700, 200), -1);
    EXPECT_TRUE(at(hint->hand, Vec2(700, 200)));
    h.advance(2.0);
    EXPECT_TRUE(at(hint->hand, Vec2(700, 200)));
}

TEST_F(HintTest, OneWayArrowWaitsAtItsStartDuringTheDelay) {
    hint->arrow->setVisible(false);
    hint->OneWayArrowHint(0.5f, 180, 200, 200, 200, 400, 1, 1);
    mark();
    EXPECT_TRUE(hint->arrow->isVisible());
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), 180);
    EXPECT_TRUE(at(hint->arrow, Vec2(200, 200)));  // no 50-unit shift for the arrow
    runTo(0.45);
    EXPECT_TRUE(at(hint->arrow, Vec2(200, 200)));
    runTo(1.0 + kFrame);
    EXPECT_TRUE(at(hint->arrow, Vec2(200, 300), 3.4f));
    runTo(1.55);
    EXPECT_FALSE(hint->arrow->isVisible());
    EXPECT_TRUE(at(hint->arrow, Vec2(200, 200)));
    runTo(1.75);
    EXPECT_TRUE(hint->arrow->isVisible());
    EXPECT_TRUE(at(hint->arrow, kParked));
    // HideHint keeps the turn; a following bob turns it anew.
    hint->HideHint();
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), 180);
    hint->ShowArrowHint(Vec2(10, 10), 0, 0, 0);
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), 0);
}

// Fade in 0.5 s from where the opacity was, hold 0.5 s, fade out 0.3 s, rest 0.2 s.
TEST_F(HintTest, UndelayedBlinkShowsTheHandAtOnceAndBlinksEveryOneAndAHalfSeconds) {
    hint->hand->setVisible(false);
    hint->hand->setRotation(40);
    hint->BlinkHint(Vec2(500, 300), 2);
    mark();
    EXPECT_TRUE(hint->hand->isVisible());
    EXPECT_FLOAT_EQ(hint->hand->getRotation(), 0);
    EXPECT_TRUE(at(hint->hand, Vec2(500, 300)));
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), averageDesignScale());
    struct Sample {
        double t;
        int low, high;
    };
    const std::vector<Sample> samples = {{0.26, 110, 145}, {0.55, 255, 255}, {0.95, 255, 255}, {1.16, 100, 160},
                                         {1.4, 0, 0},      {1.76, 110, 145}, {2.45, 255, 255}, {3.1, 0, 0}};
    for (const Sample& s : samples) {
        runTo(s.t);
        EXPECT_GE(hint->hand->getOpacity(), s.low) << "t " << s.t;
        EXPECT_LE(hint->hand->getOpacity(), s.high) << "t " << s.t;
    }
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 0u);  // two blinks, then it stays at 0
    EXPECT_TRUE(at(hint->hand, Vec2(500, 300)));
}

TEST_F(HintTest, DelayedBlinkIsShrunkToNothingUntilItsDelayEnds) {
    hint->BlinkHint(Vec2(250, 250), 1.0f, 1);
    mark();
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), 0);
    EXPECT_FLOAT_EQ(hint->hand->getScaleY(), 0);
    EXPECT_TRUE(hint->hand->isVisible());
    EXPECT_TRUE(at(hint->hand, Vec2(250, 250)));
    runTo(0.95);
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), 0);
    runTo(1.05);
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), POSX());
    EXPECT_FLOAT_EQ(hint->hand->getScaleY(), POSY());
    // 0.3 s in, 0.5 s held, 0.2 s out.
    runTo(1.35);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    runTo(1.75);
    EXPECT_EQ(hint->hand->getOpacity(), 255);
    runTo(2.05);
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), POSX());
}

// A delayed blink cancelled before its delay ends leaves the hand at scale 0; the one-way hint
// and the undelayed blink give it back its resting scale.
TEST_F(HintTest, CancelledDelayedBlinkDoesNotHideLaterHandHints) {
    hint->BlinkHint(Vec2(250, 250), 2.0f, -1);
    h.advance(0.5);
    hint->HideHint();
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), 0);

    hint->OneWayHintAnimation(0.5f, 100, 100, 300, 100, -1, 1);
    mark();
    runTo(0.45);
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), 0);  // not yet shown
    runTo(0.6);
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), averageDesignScale());
    EXPECT_FLOAT_EQ(hint->hand->getScaleY(), averageDesignScale());
    EXPECT_EQ(hint->hand->getOpacity(), 255);

    hint->BlinkHint(Vec2(250, 250), 2.0f, -1);
    h.advance(0.5);
    hint->HideHint();
    hint->BlinkHint(Vec2(400, 400), -1);
    EXPECT_FLOAT_EQ(hint->hand->getScaleX(), averageDesignScale());
    EXPECT_FLOAT_EQ(hint->hand->getScaleY(), averageDesignScale());
}

TEST_F(HintTest, HideHintParksBothAndClearsTheHand) {
    hint->BlinkHint(Vec2(500, 300), -1);
    hint->ShowArrowHint(Vec2(300, 300), 90, 0, 3);
    h.advance(0.8);
    ASSERT_GT(hint->hand->getOpacity(), 0);
    hint->HideHint();
    EXPECT_TRUE(at(hint->hand, Vec2(10000, 100000)));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_TRUE(at(hint->arrow, kParked));
    h.advance(2.0);
    EXPECT_TRUE(at(hint->hand, Vec2(10000, 100000)));
    EXPECT_EQ(hint->hand->getOpacity(), 0);
    EXPECT_TRUE(at(hint->arrow, kParked));
    EXPECT_FLOAT_EQ(hint->arrow->getRotation(), 90);
    EXPECT_TRUE(hint->hand->isVisible());
}

// Stopped while hidden between trips: a blink shows the hand at once, a new one-way hint only
// after its first trip.
TEST_F(HintTest, OneWayHintStoppedWhileHiddenLeavesTheHandHidden) {
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, -1, 1);
    mark();
    runTo(1.1);
    ASSERT_FALSE(hint->hand->isVisible());
    hint->OneWayHintAnimation(0, 100, 100, 300, 100, -1, 1);
    mark();
    runTo(0.9);
    EXPECT_FALSE(hint->hand->isVisible());
    runTo(1.3);
    EXPECT_TRUE(hint->hand->isVisible());

    runTo(2.3);  // hidden again at the end of the second trip
    ASSERT_FALSE(hint->hand->isVisible());
    hint->BlinkHint(Vec2(600, 600), -1);
    EXPECT_TRUE(hint->hand->isVisible());
}

}  // namespace
