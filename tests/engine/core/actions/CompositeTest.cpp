// Sequence, Spawn, Repeat, RepeatForever and the back easings.
#include <cmath>
#include <string>
#include <vector>

#include "TimeTestSupport.h"

namespace timetest {
namespace {

using eng::CallFunc;
using eng::DelayTime;
using eng::FiniteTimeAction;
using eng::Repeat;
using eng::RepeatForever;
using eng::ScaleTo;
using eng::Sequence;
using eng::Spawn;

constexpr double kBack = 1.70158;
double backOut(double t) {
    const double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
double backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }

// ---- Sequence ------------------------------------------------------------------------------

TEST_F(World, SequenceChainsZeroLengthMembersInOneStep) {
    std::vector<std::string> journal;
    auto note = [&](const char* what) { return CallFunc::create([&journal, what] { journal.push_back(what); }); };
    Calls unset;
    Probe* p = addProbe();
    p->runAction(Sequence::create({DelayTime::create(0.1), note("a"), note("b"), UnsetProbeAction::make(&unset),
                                   DelayTime::create(0.1), note("c")}));
    frames(6);  // t = 0 .. 5/60
    EXPECT_TRUE(journal.empty());
    frames(1);  // 0.1 s: the delay ends and everything up to the second delay follows
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(unset.starts, 1);
    EXPECT_EQ(unset.updates, std::vector<double>{1.0});
    EXPECT_EQ(unset.stops, 1);
    frames(5);
    EXPECT_EQ(journal.size(), 2u);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

TEST_F(World, ASequenceOfInstantsRunsWhollyAtItsFirstStep) {
    Probe* p = addProbe();
    p->setPosition(5, 5);
    p->runAction(Sequence::create(eng::Place::create({40, 50}), eng::Hide::create(),
                                  eng::MoveBy::create(0, {10, 0})));
    frames(1);
    EXPECT_EQ(p->getPosition(), eng::Vec2(40, 50));  // the 0 s move starts from the placed point
    EXPECT_FALSE(p->isVisible());
    frames(1);
    EXPECT_EQ(p->getPosition(), eng::Vec2(50, 50));  // and takes effect with the next update
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

// Members are started when reached, split by duration; t outside [0, 1] extrapolates the first
// and the last member; once left, a member is never gone back to.
TEST_F(World, SequenceSplitsAndExtrapolatesWithoutGoingBack) {
    struct Point {
        double t;
        std::vector<double> first;   // updates the first member has seen so far
        std::vector<double> second;
    };
    Calls a, b;
    eng::RefPtr<Sequence> seq(Sequence::create(ProbeAction::make(0.1, &a), ProbeAction::make(0.3, &b)));
    Probe* p = addProbe();
    seq->startWithTarget(p);
    EXPECT_EQ(a.starts, 0);  // the first member starts with the first update
    const Point points[] = {
        {-0.1, {-0.4}, {}},
        {0.125, {-0.4, 0.5}, {}},
        {0.5, {-0.4, 0.5, 1}, {1.0 / 3}},                // crossing: update(1), stop, start, update
        {0.1, {-0.4, 0.5, 1}, {1.0 / 3, -0.2}},          // back before the split: stays on the second
        {1.2, {-0.4, 0.5, 1}, {1.0 / 3, -0.2, 1.2 / 0.75 - 1.0 / 3}},
        {1.0, {-0.4, 0.5, 1}, {1.0 / 3, -0.2, 1.2 / 0.75 - 1.0 / 3, 1}},
    };
    for (const Point& pt : points) {
        seq->update(pt.t);
        ASSERT_EQ(a.updates.size(), pt.first.size()) << "t = " << pt.t;
        ASSERT_EQ(b.updates.size(), pt.second.size()) << "t = " << pt.t;
        for (std::size_t i = 0; i < pt.first.size(); ++i) EXPECT_NEAR(a.updates[i], pt.first[i], 1e-12);
        for (std::size_t i = 0; i < pt.second.size(); ++i) EXPECT_NEAR(b.updates[i], pt.second[i], 1e-12);
    }
    EXPECT_EQ(b.updates.back(), 1.0);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.starts, 1);
    EXPECT_EQ(b.stops, 0);
    seq->stop();
    EXPECT_EQ(b.stops, 1);
}

// ---- back easing over a sequence (the tap bounce) ------------------------------------------

// Back-out over "scale to 1.1 in 0.2 s, then to 1 in 0.2 s": the eased fraction jumps past the
// split, the second member starts from exactly 1.1 and extrapolates below 1 before settling.
TEST_F(World, BackOutOverASequenceOvershootsBelowTheEnd) {
    Probe* p = addProbe();
    p->runAction(eng::EaseBackOut::create(Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 1.0f))));
    const double dt = 0.04;
    frames(1, dt);  // t = 0
    frames(6, dt);  // 0.24 s
    const double eased = backOut(0.24 / 0.4);
    EXPECT_NEAR(p->getScale(), 1.1 + (1.0 - 1.1) * (eased - 0.5) / 0.5, 1e-5);
    EXPECT_NEAR(p->getScale(), 0.980, 0.0005);
    float lowest = p->getScale();
    for (int i = 0; i < 4; ++i) {
        frames(1, dt);
        lowest = std::min(lowest, p->getScale());
    }
    EXPECT_LT(lowest, 1.0f);
    EXPECT_EQ(p->getScale(), 1.0f);  // exactly the target at the end
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

TEST_F(World, SixtiethFramesOfTheTapBounce) {
    Probe* p = addProbe();
    p->runAction(eng::EaseBackOut::create(Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 1.0f))));
    frames(1);
    for (int n = 1; n <= 24; ++n) {
        frames(1);
        const double e = backOut(n * kFrame / 0.4);
        const double expected = e < 0.5 ? 1.0 + 0.1 * e / 0.5 : 1.1 - 0.1 * (e - 0.5) / 0.5;
        EXPECT_NEAR(p->getScale(), expected, 1e-5) << "frame " << n;
    }
    EXPECT_EQ(p->getScale(), 1.0f);
}

TEST_F(World, BackInDipsBelowTheStartAndEndsExactly) {
    Probe* p = addProbe();
    p->setPosition(100, 0);
    p->runAction(eng::EaseBackIn::create(eng::MoveBy::create(1.0, {100, 0})));
    frames(1, 0.1);
    frames(4, 0.1);  // t = 0.4
    EXPECT_NEAR(p->getPositionX(), 100 + 100 * backIn(0.4), 1e-3);
    EXPECT_LT(p->getPositionX(), 100 - 9);  // about -0.1 of the way
    frames(6, 0.1);
    EXPECT_EQ(p->getPositionX(), 200.0f);
}

// ---- Spawn ---------------------------------------------------------------------------------

TEST_F(World, SpawnLastsAsLongAsItsLongestMember) {
    Calls shortOne, longOne;
    int calls = 0;
    Probe* p = addProbe();
    auto* spawn = Spawn::create(ProbeAction::make(0.1, &shortOne), ProbeAction::make(0.3, &longOne),
                                CallFunc::create([&] { ++calls; }));
    EXPECT_NEAR(spawn->getDuration(), 0.3, 1e-12);
    p->runAction(spawn);
    EXPECT_EQ(shortOne.starts, 1);  // all start together
    frames(1);
    EXPECT_EQ(calls, 1);  // the instant runs at the first step
    frames(6);            // 0.1 s
    EXPECT_EQ(shortOne.stops, 1);
    EXPECT_EQ(shortOne.updates.back(), 1.0);
    EXPECT_NEAR(longOne.updates.back(), 1.0 / 3, 1e-9);
    const std::size_t shortUpdates = shortOne.updates.size();
    frames(12);  // 0.3 s
    EXPECT_EQ(shortOne.updates.size(), shortUpdates);  // not stepped after its end
    EXPECT_EQ(longOne.updates.back(), 1.0);
    EXPECT_EQ(longOne.stops, 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(World, SpawnOfUnequalMovesOnOneNode) {
    Probe* p = addProbe();
    p->runAction(Spawn::create(ScaleTo::create(0.2, 1.02f), eng::RotateBy::create(0.5, 30)));
    frames(1 + 12);  // 0.2 s
    EXPECT_EQ(p->getScale(), 1.02f);
    EXPECT_NEAR(p->getRotation(), 12, 1e-4);
    frames(18);
    EXPECT_EQ(p->getRotation(), 30.0f);
    EXPECT_EQ(p->getScale(), 1.02f);
}

// ---- Repeat and RepeatForever --------------------------------------------------------------

TEST_F(World, RepeatRunsEachCycleToItsEnd) {
    Calls c;
    Probe* p = addProbe();
    p->runAction(Repeat::create(ProbeAction::make(0.1, &c), 3));
    frames(1 + 18);  // 0.3 s
    EXPECT_EQ(c.starts, 3);
    EXPECT_EQ(c.stops, 3);
    EXPECT_EQ(std::count(c.updates.begin(), c.updates.end(), 1.0), 3);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

TEST_F(World, RepeatOfAnInstantRunsOneCycleAFrame) {
    int calls = 0;
    Probe* p = addProbe();
    p->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

// The largest count of a 4.004 s cycle: ~1.7e10 s in all. Cycle ends must still fall on the
// frames they belong to, which a float fraction of the total could not give.
TEST_F(World, RepeatWithTheLargestCountKeepsCyclePrecision) {
    Calls c;
    Probe* p = addProbe();
    p->runAction(Repeat::create(ProbeAction::make(4.004, &c), 4294967295u));
    const double dt = 0.004;  // 1001 frames a cycle
    frames(1, dt);
    for (int cycle = 1; cycle <= 60; ++cycle) {
        frames(1000, dt);
        ASSERT_EQ(c.starts, cycle) << "cycle " << cycle << " ended a frame early";
        frames(1, dt);
        ASSERT_EQ(c.starts, cycle + 1) << "cycle " << cycle << " did not end on time";
        ASSERT_NEAR(c.updates.back(), 0.0, 1e-9);
    }
    EXPECT_EQ(c.stops, 60);
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
}

TEST_F(World, RepeatForeverRestartsWithTheLeftoverTime) {
    Calls c;
    Probe* p = addProbe();
    p->runAction(RepeatForever::create(ProbeAction::make(0.1, &c)));
    for (int i = 0; i < 4; ++i) frames(1, 0.07);
    const std::vector<double> expected{0, 0.7, 1, 0, 0.4, 1, 0, 0.1};
    ASSERT_EQ(c.updates.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(c.updates[i], expected[i], 1e-9) << i;
    EXPECT_EQ(c.starts, 3);
    EXPECT_EQ(c.stops, 0);
}

TEST_F(World, RepeatForeverOfAnInstantRunsOnceAFrame) {
    int calls = 0;
    Probe* p = addProbe();
    p->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(10);
    EXPECT_EQ(calls, 10);
}

// A blink: B for 0.2 s then A for 0.1 s, forever; the swap lands on the frames of each cycle.
TEST_F(World, RepeatedSequenceKeepsItsPhase) {
    std::vector<std::uint64_t> swaps;
    Probe* p = addProbe();
    auto mark = [&] { return CallFunc::create([&] { swaps.push_back(currentFrame()); }); };
    p->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2), mark(), DelayTime::create(0.1))));
    const std::uint64_t start = frame() + 1;
    frames(1 + 18 * 5);
    ASSERT_EQ(swaps.size(), 5u);
    for (std::size_t k = 0; k < swaps.size(); ++k) EXPECT_EQ(swaps[k], start + 12 + 18 * k);
}

// ---- null members --------------------------------------------------------------------------

TEST_F(World, NullMembersAreLoggedAndLeftOut) {
    LogCapture logs;
    Probe* p = addProbe();
    int calls = 0;
    auto* seq = Sequence::create({DelayTime::create(0.1), nullptr, CallFunc::create([&] { ++calls; })});
    auto* spawn = Spawn::create({nullptr, DelayTime::create(0.2)});
    auto* rep = Repeat::create(nullptr, 3);
    auto* forever = RepeatForever::create(nullptr);
    auto* eased = eng::EaseBackOut::create(nullptr);
    EXPECT_EQ(logs.count("null action"), 5);
    EXPECT_NEAR(seq->getDuration(), 0.1, 1e-12);
    EXPECT_NEAR(spawn->getDuration(), 0.2, 1e-12);
    for (eng::Action* a : std::vector<eng::Action*>{seq, spawn, rep, forever, eased}) p->runAction(a);
    frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);  // the endless one
}

}  // namespace
}  // namespace timetest
