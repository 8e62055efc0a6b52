// The stock interval and instant actions: exact ends, stacking moves, jumps, the short way
// round, truncating fades.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TimeTestSupport.h"
#include "support/CaseName.h"

namespace timetest {
namespace {

using eng::Vec2;

// ---- every stock action lands exactly on its target at t = 1 -------------------------------

struct EndCase {
    const char* name;
    // Gives the node its start value before the action is made and run.
    std::function<void(eng::Node*)> setUp;
    // A factory, so that the table holds no action objects and the action is created inside the
    // running test.
    std::function<eng::Action*()> make;
    // Compares with == and no tolerance, because the end value has to be the target itself and not
    // a sum that comes close to it.
    std::function<bool(const eng::Node*)> atTarget;
};

class ExactEnd : public World, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ExactEnd, LandsOnTheTargetValue) {
    const EndCase& c = GetParam();
    Probe* p = addProbe();
    c.setUp(p);
    p->runAction(c.make());
    // The first frame is update(0). The action lasts 22.2 frames, so the 23rd step oversteps its
    // end and the progress has to be cut to exactly 1.
    frames(1 + 23);  // 0.3833 s of a 0.37 s action
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u) << c.name;
    EXPECT_TRUE(c.atTarget(p)) << c.name;
}

// Many of the values have no exact float form, so start + (target - start) may miss the target by
// a rounding step. For the relative actions the target is written as the sum or product that is
// expected, such as 0.7f * 1.3f. The jumps must also come down to exactly no hop height at the
// end.
INSTANTIATE_TEST_SUITE_P(
    Table, ExactEnd,
    ::testing::Values(
        EndCase{"ScaleTo", [](eng::Node* n) { n->setScale(0.37f); }, [] { return eng::ScaleTo::create(0.37, 1.0f); },
                [](const eng::Node* n) { return n->getScaleX() == 1.0f && n->getScaleY() == 1.0f; }},
        EndCase{"ScaleTo xy", [](eng::Node* n) { n->setScale(0.3f, 0.9f); },
                [] { return eng::ScaleTo::create(0.37, 1.05f, 1.02f); },
                [](const eng::Node* n) { return n->getScaleX() == 1.05f && n->getScaleY() == 1.02f; }},
        EndCase{"ScaleBy", [](eng::Node* n) { n->setScale(0.7f); }, [] { return eng::ScaleBy::create(0.37, 1.3f); },
                [](const eng::Node* n) { return n->getScaleX() == 0.7f * 1.3f; }},
        EndCase{"MoveTo", [](eng::Node* n) { n->setPosition(1.1f, 2.3f); },
                [] { return eng::MoveTo::create(0.37, Vec2(123.4f, 567.8f)); },
                [](const eng::Node* n) { return n->getPosition() == Vec2(123.4f, 567.8f); }},
        EndCase{"MoveBy", [](eng::Node* n) { n->setPosition(10, 20); },
                [] { return eng::MoveBy::create(0.37, Vec2(-100, 200)); },
                [](const eng::Node* n) { return n->getPosition() == Vec2(-90, 220); }},
        EndCase{"JumpTo", [](eng::Node* n) { n->setPosition(3.3f, 7.7f); },
                [] { return eng::JumpTo::create(0.37, Vec2(470.1f, 290.3f), 180, 1); },
                [](const eng::Node* n) { return n->getPosition() == Vec2(470.1f, 290.3f); }},
        EndCase{"JumpBy", [](eng::Node* n) { n->setPosition(10, 10); },
                [] { return eng::JumpBy::create(0.37, Vec2(0, 0), 10, 1); },
                [](const eng::Node* n) { return n->getPosition() == Vec2(10, 10); }},
        EndCase{"RotateTo", [](eng::Node* n) { n->setRotation(-90); }, [] { return eng::RotateTo::create(0.37, 90); },
                [](const eng::Node* n) { return n->getRotation() == 90.0f; }},
        EndCase{"RotateBy", [](eng::Node* n) { n->setRotation(3.3f); }, [] { return eng::RotateBy::create(0.37, -10); },
                [](const eng::Node* n) { return n->getRotation() == static_cast<float>(3.3f + -10.0); }},
        EndCase{"FadeTo", [](eng::Node* n) { n->setOpacity(0); }, [] { return eng::FadeTo::create(0.37, 150); },
                [](const eng::Node* n) { return n->getOpacity() == 150; }},
        EndCase{"FadeIn", [](eng::Node* n) { n->setOpacity(7); }, [] { return eng::FadeIn::create(0.37); },
                [](const eng::Node* n) { return n->getOpacity() == 255; }},
        EndCase{"FadeOut", [](eng::Node* n) { n->setOpacity(250); }, [] { return eng::FadeOut::create(0.37); },
                [](const eng::Node* n) { return n->getOpacity() == 0; }},
        EndCase{"TintTo", [](eng::Node* n) { n->setColor({0, 0, 0}); }, [] { return eng::TintTo::create(0.37, 200, 100, 50); },
                [](const eng::Node* n) { return n->getColor() == eng::Color3B{200, 100, 50}; }}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- zero-length stock actions take effect with the next update ----------------------------

TEST_F(World, ZeroSecondActionsTakeEffectOneFrameLater) {
    Probe* p = addProbe();
    p->setPosition(0, 0);
    p->runAction(eng::MoveTo::create(0, {50, 60}));
    p->runAction(eng::FadeTo::create(0, 150));
    p->runAction(eng::ScaleTo::create(0, 2.0f));
    // A length of 0 does not skip the start frame, and progress cannot be taken as elapsed time
    // over length here, which would be 0 / 0.
    frames(1);  // update(0): the start values
    EXPECT_EQ(p->getPosition(), Vec2(0, 0));
    EXPECT_EQ(p->getOpacity(), 255);
    EXPECT_EQ(p->getScale(), 1.0f);
    frames(1);
    EXPECT_EQ(p->getPosition(), Vec2(50, 60));
    EXPECT_EQ(p->getOpacity(), 150);
    EXPECT_EQ(p->getScale(), 2.0f);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

// ---- fades truncate ------------------------------------------------------------------------

struct FadeCase {
    // Both ends are bytes. In the formula of the test they are promoted to int, so a falling fade
    // has a proper negative difference.
    std::uint8_t from, to;
    double duration;
};

class Fades : public World, public ::testing::WithParamInterface<FadeCase> {};

// Follows the fade frame by frame until the action is removed and compares each opacity with the
// truncated straight line. Here n counts the frames after the start frame, so the first comparison
// is at t = 0.
TEST_P(Fades, TruncateEveryStepAndEndExactly) {
    const FadeCase c = GetParam();
    Probe* p = addProbe();
    p->setOpacity(c.from);
    p->runAction(eng::FadeTo::create(c.duration, c.to));
    frames(1);
    int n = 0;
    while (p->getNumberOfRunningActions() > 0) {
        const double t = (n * kFrame) / c.duration;
        // Leaves out a step whose t has reached 1 up to rounding; the end value has its own exact
        // check after the loop.
        if (t < 1 - 1e-9) {
            // The fraction is cut from the finished sum, not from the change. For 255 to 150 in
            // 0.5 s, the first step is t = 1/30 and 255 - 3.5 = 251.5, so 251 is expected.
            const int expected = static_cast<int>(std::trunc(c.from + (c.to - c.from) * t));
            ASSERT_EQ(p->getOpacity(), expected) << "t = " << t;
        }
        frames(1);
        ++n;
    }
    EXPECT_EQ(p->getOpacity(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, Fades,
                         ::testing::Values(FadeCase{254, 255, 2.0}, FadeCase{0, 255, 1.0}, FadeCase{255, 0, 1.0},
                                           FadeCase{255, 150, 0.5}, FadeCase{150, 255, 2.0}));

TEST_F(World, FadeFrom254To255StaysLockedUntilTheEnd) {
    Probe* p = addProbe();
    p->setOpacity(254);
    p->runAction(eng::FadeTo::create(2.0, 255));
    // At 119 of 120 frames the sum is 254.99, which still truncates to 254. The single step up
    // comes with the last frame.
    frames(1 + 119);
    EXPECT_EQ(p->getOpacity(), 254);
    frames(1);
    EXPECT_EQ(p->getOpacity(), 255);
}

TEST_F(World, EasedFadeStaysInsideAByte) {
    Probe* p = addProbe();
    p->setOpacity(250);
    // Back-out hands the fade a progress above 1 before it settles, so the computed opacity passes
    // 255 on the way. The value set on the node must still fit a byte.
    p->runAction(eng::EaseBackOut::create(eng::FadeTo::create(0.5, 255)));
    int highest = 0;
    // The fade takes 31 frames with its start frame; the rest shows that the value stays at 255
    // afterwards.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        highest = std::max<int>(highest, p->getOpacity());
    }
    EXPECT_EQ(highest, 255);
    EXPECT_EQ(p->getOpacity(), 255);
}

// ---- RotateTo takes the short way ----------------------------------------------------------

struct TurnCase {
    // Degrees, not limited to one turn: a start such as 720 is kept as it is, and the turn is
    // added to it.
    float from, to;
    float halfway;   // rotation at t = 0.5
    float end;       // rotation at the end
};

class ShortWay : public World, public ::testing::WithParamInterface<TurnCase> {};

// Checks the middle of the turn as well as its end, since the end alone may not tell which way
// round the node went.
TEST_P(ShortWay, TurnsAtMostHalfARound) {
    const TurnCase c = GetParam();
    Probe* p = addProbe();
    p->setRotation(c.from);
    p->runAction(eng::RotateTo::create(1.0, c.to));
    frames(1 + 30);
    EXPECT_NEAR(p->getRotation(), c.halfway, 1e-3) << c.from << " -> " << c.to;
    frames(30);
    EXPECT_EQ(p->getRotation(), c.end) << c.from << " -> " << c.to;
}

// The difference is brought into the range above -180 up to and including 180, then added to the
// start. From 350 to 10 it is -340, which becomes +20 and ends at 370. From 720 to 90 it is -630,
// which becomes +90: 765 halfway, 810 at the end. From 0 to -180 it becomes +180, so the tie turns
// clockwise.
INSTANTIATE_TEST_SUITE_P(Table, ShortWay,
                         ::testing::Values(TurnCase{-90, 90, 0, 90},      // exactly 180: clockwise through 0
                                           TurnCase{0, 180, 90, 180},
                                           TurnCase{0, -180, 90, 180},     // -180 is the same heading
                                           TurnCase{350, 10, 360, 370},    // +20 across 360
                                           TurnCase{10, 350, 0, -10},      // -20 across 0
                                           TurnCase{2, -2, 0, -2},
                                           TurnCase{720, 90, 765, 810},
                                           TurnCase{30, 30, 30, 30}));

// ---- moves stack ---------------------------------------------------------------------------

TEST_F(World, TwoMovesOnOneNodeAddUp) {
    Probe* p = addProbe();
    p->setPosition(100, 100);
    p->runAction(eng::MoveBy::create(1.0, {100, 0}));
    p->runAction(eng::MoveBy::create(0.5, {0, -50}));
    // The longer move is halfway with +50 in x and the shorter is done with -50 in y. This works
    // when each move adds its own change to the current position; one that wrote its start plus
    // its share would wipe out the other.
    frames(1 + 30);
    EXPECT_NEAR(p->getPositionX(), 150, 1e-3);
    EXPECT_NEAR(p->getPositionY(), 50, 1e-3);
    frames(30);
    EXPECT_EQ(p->getPosition(), Vec2(200, 50));
}

TEST_F(World, ABobKeepsWorkingWhenTheNodeIsPlacedElsewhere) {
    Probe* p = addProbe();
    p->setPosition(0, 0);
    p->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(0.5, {0, 20}),
                                                                  eng::MoveBy::create(0.5, {0, -20}))));
    // Halfway up the first move, at +10 of 20.
    frames(1 + 15);
    EXPECT_NEAR(p->getPositionY(), 10, 1e-3);
    p->setPosition(300, 400);  // the hint goes to its spot
    // The second half of the upward move adds the missing 10 to the new place: 400 + 10.
    frames(15);
    EXPECT_NEAR(p->getPositionX(), 300, 1e-3);
    EXPECT_NEAR(p->getPositionY(), 410, 1e-3);
    // Placed at +10 of the bob: the bob goes on around the new place.
    frames(30);
    EXPECT_NEAR(p->getPositionY(), 390, 1e-3);
    frames(30);
    EXPECT_NEAR(p->getPositionY(), 410, 1e-3);
    frames(30);
    EXPECT_NEAR(p->getPositionY(), 390, 1e-3);
}

TEST_F(World, MoveToIsCarriedByAnotherMove) {
    Probe* p = addProbe();
    p->setPosition(0, 0);
    p->runAction(eng::MoveTo::create(1.0, {100, 0}));
    p->runAction(eng::MoveBy::create(1.0, {0, 30}));
    frames(1 + 60);
    // The target of MoveTo is exact in x, which the other move leaves alone. In y it asks for 0,
    // yet the 30 added by MoveBy stay: it works as a change from the start and does not force the
    // node back.
    EXPECT_EQ(p->getPositionX(), 100.0f);
    EXPECT_NEAR(p->getPositionY(), 30, 1e-3);
}

TEST_F(World, PlaceDuringAMoveShiftsIt) {
    Probe* p = addProbe();
    p->setPosition(0, 0);
    p->runAction(eng::MoveBy::create(1.0, {100, 0}));
    // After 30 frames the move has gone 50. Place sets x to 0 and the other 50 is added to that,
    // which gives 50 and not 100.
    p->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::Place::create({0, 200})));
    frames(1 + 60);
    EXPECT_NEAR(p->getPositionX(), 50, 1e-3);  // placed at x 0 halfway, then the other half
    EXPECT_NEAR(p->getPositionY(), 200, 1e-3);
}

// ---- jumps ---------------------------------------------------------------------------------

struct JumpCase {
    int jumps;
    // Has to fall on a whole frame: the jump lasts 72 frames, so 0.25 is 18 frames and 0.5 is 36.
    double t;
    Vec2 expected;  // from (0, 0), delta (100, 40), height 80
};

class Jumps : public World, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jumps, HopHeightFollowsTheParabola) {
    const JumpCase c = GetParam();
    Probe* p = addProbe();
    p->runAction(eng::JumpBy::create(1.2, {100, 40}, 80, c.jumps));
    frames(1);
    // Rounds to the nearest frame, since a product that lies a hair below a whole number would
    // lose a frame in a plain cast.
    frames(static_cast<int>(std::lround(c.t * 1.2 * 60)));
    EXPECT_NEAR(p->getPositionX(), c.expected.x, 1e-3);
    EXPECT_NEAR(p->getPositionY(), c.expected.y, 1e-3);
}

// One jump at 0.25 gives 10 + 60 = 70. Two jumps at 0.25 are at the top of the first hop, 10 + 80,
// and at 0.5 they touch down between hops with just the line left, 20. Three jumps at 0.5 are at
// the top of the second hop.
INSTANTIATE_TEST_SUITE_P(Table, Jumps,
                         ::testing::Values(JumpCase{1, 0.25, {25, 10 + 80 * 4 * 0.25 * 0.75}},
                                           JumpCase{1, 0.5, {50, 20 + 80}},
                                           JumpCase{2, 0.25, {25, 10 + 80}},
                                           JumpCase{2, 0.5, {50, 20}},
                                           JumpCase{3, 0.5, {50, 20 + 80 * 4 * 0.5 * 0.5}},
                                           JumpCase{1, 1.0, {100, 40}}));

TEST_F(World, JumpsStackWithOtherMoves) {
    Probe* p = addProbe();
    p->setPosition(0, 0);
    p->runAction(eng::JumpBy::create(0.5, {0, 0}, 10, 1));
    p->runAction(eng::MoveBy::create(0.5, {60, 0}));
    // Halfway: the jump is at its top of 10 and the move has gone 30 of 60, each on its own axis.
    frames(1 + 15);
    EXPECT_NEAR(p->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(p->getPositionY(), 10, 1e-3);
    frames(15);
    EXPECT_EQ(p->getPosition(), Vec2(60, 0));
}

// ---- instants ------------------------------------------------------------------------------

TEST_F(World, InstantsActWhenReached) {
    Probe* p = addProbe();
    std::vector<eng::Node*> seen;
    p->runAction(eng::Sequence::create({eng::Hide::create(), eng::DelayTime::create(0.1), eng::Show::create(),
                                        eng::CallFuncN::create([&](eng::Node* n) { seen.push_back(n); }),
                                        eng::Place::create({7, 8})}));
    // Hide comes first and acts in the start frame, with no step of time needed.
    frames(1);
    EXPECT_FALSE(p->isVisible());
    // Five frames are 0.083 s of the 0.1 s delay, so nothing behind the delay may have run yet.
    frames(5);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(seen.empty());
    // The sixth frame ends the delay. Show, the call and Place take no time and are therefore
    // reached together in this frame.
    frames(1);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(seen, std::vector<eng::Node*>{p});
    EXPECT_EQ(p->getPosition(), Vec2(7, 8));
}

TEST_F(World, AnInstantActsOnceHoweverOftenItIsUpdated) {
    int calls = 0;
    Probe* p = addProbe();
    // Back-out pushes the sequence past its end and back: the trailing call still runs once.
    p->runAction(eng::EaseBackOut::create(
        eng::Sequence::create(eng::DelayTime::create(0.2), eng::CallFunc::create([&] { ++calls; }))));
    // The sequence lasts 12 frames, so this covers its whole run, including the part where the
    // eased progress passes the end and comes back to it.
    frames(30);
    EXPECT_EQ(calls, 1);
}

// ---- every stock action extrapolates outside [0, 1] ----------------------------------------

struct ExtrapolationCase {
    const char* name;
    std::function<void(eng::Node*)> setUp;
    std::function<eng::ActionInterval*()> make;
    // Turns the property into a list of numbers, so that one comparison serves positions, scales,
    // angles, opacity and colours.
    std::function<std::vector<double>(const eng::Node*)> read;
    // What read gives after update(t) for t = -0.25, 0.5 and 1.5, each from a fresh start.
    std::vector<std::vector<double>> expected;
};

class Extrapolation : public World, public ::testing::WithParamInterface<ExtrapolationCase> {};

// Drives the action by hand, without frames or an action manager: start it on the node, then make
// a single update. Node and action are new for each t, because moves add to the current position
// and an earlier update would carry over into the next result.
TEST_P(Extrapolation, LinearBeyondBothEnds) {
    const ExtrapolationCase& c = GetParam();
    // The order has to match the rows of expected, which are looked up by the same index.
    const double ts[] = {-0.25, 0.5, 1.5};
    for (std::size_t i = 0; i < std::size(ts); ++i) {
        eng::RefPtr<eng::Node> node(eng::Node::create());
        c.setUp(node.get());
        eng::RefPtr<eng::ActionInterval> action(c.make());
        action->startWithTarget(node.get());
        action->update(ts[i]);
        const std::vector<double> got = c.read(node.get());
        // Stops the test on a length mismatch, before the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.expected[i].size());
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], c.expected[i][k], 1e-3) << c.name << " t = " << ts[i] << " value " << k;
    }
}

// ScaleBy from 2 by 1.5 aims at 3, a change of 1, so t = 1.5 gives 3.5. In TintTo green at t =
// -0.25 is 112.5 and is expected as 112, truncated like a fade. Repeat runs two moves of 10: t =
// -0.25 is half a move backwards, -5, and t = 1.5 is three moves, 30.
INSTANTIATE_TEST_SUITE_P(
    Table, Extrapolation,
    ::testing::Values(
        ExtrapolationCase{"MoveBy", [](eng::Node* n) { n->setPosition(10, 10); },
                          [] { return eng::MoveBy::create(1, Vec2(100, 40)); }, position,
                          {{-15, 0}, {60, 30}, {160, 70}}},
        ExtrapolationCase{"MoveTo", [](eng::Node* n) { n->setPosition(10, 10); },
                          [] { return eng::MoveTo::create(1, Vec2(110, 50)); }, position,
                          {{-15, 0}, {60, 30}, {160, 70}}},
        // f = frac(t * jumps): t = -0.25 is three quarters into a hop, t = 1.5 the top of one.
        ExtrapolationCase{"JumpBy", [](eng::Node* n) { n->setPosition(0, 0); },
                          [] { return eng::JumpBy::create(1, Vec2(100, 40), 80, 1); }, position,
                          {{-25, -10 + 60}, {50, 20 + 80}, {150, 60 + 80}}},
        ExtrapolationCase{"JumpTo", [](eng::Node* n) { n->setPosition(0, 0); },
                          [] { return eng::JumpTo::create(1, Vec2(100, 40), 80, 1); }, position,
                          {{-25, -10 + 60}, {50, 20 + 80}, {150, 60 + 80}}},
        ExtrapolationCase{"ScaleTo", [](eng::Node* n) { n->setScale(1, 2); },
                          [] { return eng::ScaleTo::create(1, 2, 0); }, scale,
                          {{0.75, 2.5}, {1.5, 1}, {2.5, -1}}},
        ExtrapolationCase{"ScaleBy", [](eng::Node* n) { n->setScale(2); }, [] { return eng::ScaleBy::create(1, 1.5f); },
                          scale, {{1.75, 1.75}, {2.5, 2.5}, {3.5, 3.5}}},
        ExtrapolationCase{"RotateTo", [](eng::Node* n) { n->setRotation(10); },
                          [] { return eng::RotateTo::create(1, 50); },
                          [](const eng::Node* n) { return std::vector<double>{n->getRotation()}; }, {{0}, {30}, {70}}},
        ExtrapolationCase{"RotateBy", [](eng::Node* n) { n->setRotation(10); },
                          [] { return eng::RotateBy::create(1, -40); },
                          [](const eng::Node* n) { return std::vector<double>{n->getRotation()}; }, {{20}, {-10}, {-50}}},
        ExtrapolationCase{"FadeTo", [](eng::Node* n) { n->setOpacity(100); },
                          [] { return eng::FadeTo::create(1, 200); },
                          [](const eng::Node* n) { return std::vector<double>{static_cast<double>(n->getOpacity())}; },
                          {{75}, {150}, {250}}},
        ExtrapolationCase{"TintTo", [](eng::Node* n) { n->setColor({100, 100, 100}); },
                          [] { return eng::TintTo::create(1, 200, 50, 150); },
                          [](const eng::Node* n) {
                              const eng::Color3B c = n->getColor();
                              return std::vector<double>{static_cast<double>(c.r), static_cast<double>(c.g),
                                                         static_cast<double>(c.b)};
                          },
                          {{75, 112, 87}, {150, 75, 125}, {250, 25, 175}}},
        ExtrapolationCase{"Spawn", [](eng::Node* n) { n->setScale(1); },
                          [] { return eng::Spawn::create(eng::ScaleTo::create(1, 2), eng::RotateBy::create(1, 90)); },
                          [](const eng::Node* n) { return std::vector<double>{n->getScaleX(), n->getRotation()}; },
                          {{0.75, -22.5}, {1.5, 45}, {2.5, 135}}},
        ExtrapolationCase{"Repeat", [](eng::Node* n) { n->setPosition(0, 0); },
                          [] { return eng::Repeat::create(eng::MoveBy::create(1, Vec2(10, 0)), 2); }, position,
                          {{-5, 0}, {10, 0}, {30, 0}}}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

}  // namespace
}  // namespace timetest
