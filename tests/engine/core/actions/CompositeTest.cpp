// Sequence, Spawn, Repeat, RepeatForever and the back easings.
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

using eng::CallFunc;
using eng::DelayTime;
using eng::FiniteTimeAction;
using eng::Repeat;
using eng::RepeatForever;
using eng::ScaleTo;
using eng::Sequence;
using eng::Spawn;
using eng::Vec2;

// The back easings' overshoot constant. backOut and backIn compute the eased fraction on their
// own, so the tests compare the engine with an independent formula.
constexpr double kBack = 1.70158;
// Runs from 0 to 1 but passes 1 on the way. For t = 0.6, u = -0.4 and the result is 0.16 *
// (1.70158 - 1.08063) + 1 = 1.0994. A composite driven by it must therefore accept fractions above
// 1.
double backOut(double t) {
    const double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
// The mirror of backOut: it falls below 0 before it rises to 1. At t = 0.4 it gives 0.16 *
// (1.08063 - 1.70158) = -0.0994.
double backIn(double t) { return t * t * ((kBack + 1) * t - kBack); }

// ---- Sequence ------------------------------------------------------------------------------

TEST_F(World, SequenceChainsZeroLengthMembersInOneStep) {
    std::vector<std::string> journal;
    // Each callback refers to the test's journal and keeps only the pointer to its text, so both
    // must outlive the sequence. The string literals passed here do.
    auto note = [&](const char* what) { return CallFunc::create([&journal, what] { journal.push_back(what); }); };
    Calls unset;
    Probe* p = addProbe();
    p->runAction(Sequence::create({DelayTime::create(0.1), note("a"), note("b"), UnsetProbeAction::make(&unset),
                                   DelayTime::create(0.1), note("c")}));
    frames(6);  // t = 0 .. 5/60
    EXPECT_TRUE(journal.empty());
    frames(1);  // 0.1 s: the delay ends and everything up to the second delay follows
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // This member goes through its start, a single update at 1 and its stop inside one step. A
    // ProbeAction of 0 s behaves differently: in ZeroSecondTail it gets an update near 0 first and
    // its 1 a frame later.
    EXPECT_EQ(unset.starts, 1);
    EXPECT_EQ(unset.updates, std::vector<double>{1.0});
    EXPECT_EQ(unset.stops, 1);
    // Now 11/60 s have passed, one frame short of the second delay's end at 0.2 s, so "c" must
    // still be absent.
    frames(5);
    EXPECT_EQ(journal.size(), 2u);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

TEST_F(World, ASequenceOfInstantsRunsWhollyAtItsFirstStep) {
    Probe* p = addProbe();
    p->setPosition(5, 5);
    // Order matters here: the move comes after Place, so it has to pick up (40, 50) and not the
    // (5, 5) the node had when the sequence was run.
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
    // One call of update and everything the two members must have seen by then. The lists are
    // cumulative, so an extra or repeated update to either member shows up as a wrong size.
    struct Point {
        double t;
        std::vector<double> first;   // updates the first member has seen so far
        std::vector<double> second;
    };
    Calls a, b;
    // The members last 0.1 s and 0.3 s, so the split is at 0.1 / 0.4 = 0.25. The first member gets
    // t / 0.25 and the second (t - 0.25) / 0.75. For example, 0.125 gives 0.5, 0.5 gives 1/3 and
    // 0.1 gives -0.2 once the second has begun.
    eng::RefPtr<Sequence> seq(Sequence::create(ProbeAction::make(0.1, &a), ProbeAction::make(0.3, &b)));
    Probe* p = addProbe();
    // The test starts and updates the sequence by hand instead of running it on the node. That way
    // it can pass fractions that frames alone would not produce, such as -0.1, 1.2 or a step
    // backwards.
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
        // The sizes are asserted before the loops below index both lists by the expected length,
        // so a missing update ends the test instead of reading past the end.
        ASSERT_EQ(a.updates.size(), pt.first.size()) << "t = " << pt.t;
        ASSERT_EQ(b.updates.size(), pt.second.size()) << "t = " << pt.t;
        for (std::size_t i = 0; i < pt.first.size(); ++i) EXPECT_NEAR(a.updates[i], pt.first[i], 1e-12);
        for (std::size_t i = 0; i < pt.second.size(); ++i) EXPECT_NEAR(b.updates[i], pt.second[i], 1e-12);
    }
    // The loop above allows 1e-12, but the final value has to be exactly 1 for a member to land on
    // its target.
    EXPECT_EQ(b.updates.back(), 1.0);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.starts, 1);
    // Reaching fraction 1 does not stop the last member, because an easing may still move the
    // fraction back. Its stop comes with the sequence's own stop below.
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
    // The eased fraction is 1.0994 here, so the second member gets (1.0994 - 0.5) / 0.5 = 1.1987
    // and the scale is 1.1 - 0.1 * 1.1987 = 0.980. The split was already passed at 0.08 s, where
    // the eased fraction is about 0.71.
    const double eased = backOut(0.24 / 0.4);
    EXPECT_NEAR(p->getScale(), 1.1 + (1.0 - 1.1) * (eased - 0.5) / 0.5, 1e-5);
    EXPECT_NEAR(p->getScale(), 0.980, 0.0005);
    float lowest = p->getScale();
    // Four more steps of 0.04 s lead from 0.24 s to the end at 0.4 s, and the lowest scale on the
    // way is kept.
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
        // Both members last 0.2 s, so the split is at an eased fraction of 0.5. Below it the scale
        // climbs from 1 to 1.1, above it goes back towards 1. The two branches meet at 1.1, and
        // the second also covers fractions above 1.
        const double expected = e < 0.5 ? 1.0 + 0.1 * e / 0.5 : 1.1 - 0.1 * (e - 0.5) / 0.5;
        EXPECT_NEAR(p->getScale(), expected, 1e-5) << "frame " << n;
    }
    // The loop's tolerance would let a small residue pass. The last frame must leave the scale at
    // exactly 1, or each tap would leave the node slightly off.
    EXPECT_EQ(p->getScale(), 1.0f);
}

TEST_F(World, BackInDipsBelowTheStartAndEndsExactly) {
    Probe* p = addProbe();
    p->setPosition(100, 0);
    p->runAction(eng::EaseBackIn::create(eng::MoveBy::create(1.0, {100, 0})));
    frames(1, 0.1);
    frames(4, 0.1);  // t = 0.4
    EXPECT_NEAR(p->getPositionX(), 100 + 100 * backIn(0.4), 1e-3);
    // The eased fraction is -0.0994, so the node stands near 90.07, clearly behind its starting
    // point of 100.
    EXPECT_LT(p->getPositionX(), 100 - 9);  // about -0.1 of the way
    // Six more steps reach 1.0 s, where the move has to end on exactly 200 despite having gone
    // backwards.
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
    // No frame has run yet, so the start comes from runAction itself. A Sequence differs: its
    // first member starts only with the first update.
    EXPECT_EQ(shortOne.starts, 1);  // all start together
    frames(1);
    EXPECT_EQ(calls, 1);  // the instant runs at the first step
    frames(6);            // 0.1 s
    // The short member is stopped at its own end, while the spawn goes on for another 0.2 s.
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
    // One frame for t = 0 and twelve more for 0.2 s. The scaling is finished by then and the
    // rotation has done 0.2 / 0.5 of its 30 degrees, which is 12.
    frames(1 + 12);  // 0.2 s
    EXPECT_EQ(p->getScale(), 1.02f);
    EXPECT_NEAR(p->getRotation(), 12, 1e-4);
    frames(18);
    EXPECT_EQ(p->getRotation(), 30.0f);
    // Checked again 0.3 s after the scaling ended: the longer rotation must not disturb the value
    // the finished member left behind.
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
    // Counts only updates of exactly 1.0, so a cycle that ended at a value just short of 1 would
    // be missed and fail the test.
    EXPECT_EQ(std::count(c.updates.begin(), c.updates.end(), 1.0), 3);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

// An instant has no length by which to count the cycles covered in a step. Repeat runs one cycle
// in each frame instead of all three at once, and the later frames add no further calls.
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
    // After the first frame at t = 0, 1000 frames bring a cycle to 4.000 s, still short of its
    // 4.004 s. The next frame ends it and starts another, whose update is 0. Sixty cycles in a row
    // would expose a drift of a single frame.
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
    // The steps fall at 0, 0.07, 0.14 and 0.21 s. At 0.14 the cycle gets its 1, then a new one
    // starts with 0 and takes the leftover 0.04 s as 0.4. At 0.21 the same happens with 0.01 s
    // left over, giving 0.1.
    for (int i = 0; i < 4; ++i) frames(1, 0.07);
    const std::vector<double> expected{0, 0.7, 1, 0, 0.4, 1, 0, 0.1};
    ASSERT_EQ(c.updates.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(c.updates[i], expected[i], 1e-9) << i;
    EXPECT_EQ(c.starts, 3);
    // RepeatForever starts the same action again without stopping it between cycles. Repeat does
    // stop it, as RepeatRunsEachCycleToItsEnd shows with three stops.
    EXPECT_EQ(c.stops, 0);
}

TEST_F(World, RepeatForeverOfAnInstantRunsOnceAFrame) {
    int calls = 0;
    Probe* p = addProbe();
    p->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    frames(10);
    // The call count equals the frame count, so an action without length neither stalls the
    // endless repeat nor makes it loop inside a step.
    EXPECT_EQ(calls, 10);
}

// A blink: B for 0.2 s then A for 0.1 s, forever; the swap lands on the frames of each cycle.
TEST_F(World, RepeatedSequenceKeepsItsPhase) {
    std::vector<std::uint64_t> swaps;
    Probe* p = addProbe();
    auto mark = [&] { return CallFunc::create([&] { swaps.push_back(currentFrame()); }); };
    p->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2), mark(), DelayTime::create(0.1))));
    // The number of the frame that will make the first step, taken before any frame runs. Swaps
    // are expected at this frame plus 12 (0.2 s), then every 18 frames (0.3 s).
    const std::uint64_t start = frame() + 1;
    // The frames end just as the sixth cycle begins. Its swap would come 12 frames later, so
    // exactly five are recorded.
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
    // One message for each null: one member each in the sequence and the spawn, and the inner
    // action of the repeat, the endless repeat and the easing. The count is taken before anything
    // runs, so the messages come from the create calls.
    EXPECT_EQ(logs.count("null action"), 5);
    EXPECT_NEAR(seq->getDuration(), 0.1, 1e-12);
    EXPECT_NEAR(spawn->getDuration(), 0.2, 1e-12);
    for (eng::Action* a : std::vector<eng::Action*>{seq, spawn, rep, forever, eased}) p->runAction(a);
    // Twenty frames cover 19/60 s, more than the 0.2 s of the longest finite action here, so
    // whatever still runs afterwards is endless.
    frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);  // the endless one
}

// ---- a 0 s member shows its start value for one frame, however long the sequence ----------

class ZeroSecondTail : public World, public ::testing::WithParamInterface<double> {};

// The sequence lasts delay + the smallest duration, so it is not over when the delay is.
TEST_P(ZeroSecondTail, StartValueOnTheDelaysLastFrameEndValueOnTheNext) {
    const double delay = GetParam();
    Calls c;
    Probe* p = addProbe();
    p->runAction(eng::Sequence::create(eng::DelayTime::create(delay), ProbeAction::make(0, &c)));
    const std::uint64_t first = frame() + 1;
    std::vector<std::uint64_t> at;
    // The longest delay, 1500 s, is 90000 frames, so it fits under the limit. The limit only ends
    // the loop if the sequence does not finish.
    for (int i = 0; i < 100000 && p->getNumberOfRunningActions() > 0; ++i) {
        frames(1);
        while (at.size() < c.updates.size()) at.push_back(frame() - first);
    }
    // Rounded to the nearest frame, because a plain cast would lose a whole frame if the product
    // came out slightly below an integer.
    const auto end = static_cast<std::uint64_t>(std::lround(delay * 60));
    ASSERT_EQ(c.updates.size(), 2u);
    EXPECT_NEAR(c.updates[0], 0, 0.01);  // a hair off 0 where the frame sum falls short of 1500 s
    EXPECT_EQ(c.updates[1], 1.0);
    // The two updates must fall on consecutive frames. If the sequence were over together with its
    // delay, the start value would not be visible for a frame.
    EXPECT_EQ(at, (std::vector<std::uint64_t>{end, end + 1}));
    EXPECT_EQ(c.stops, 1);
}

// The delays range from 30 to 90000 frames, so the smallest duration has to count both beside half
// a second and beside a sum of many steps.
INSTANTIATE_TEST_SUITE_P(Delays, ZeroSecondTail, ::testing::Values(0.5, 0.9, 1.0, 2.0, 10.0, 1500.0));

// A way of enclosing the inner sequence in another composite. The name becomes part of the test
// name through caseName, since gtest does not accept spaces there, and it must be unique within
// the table.
struct TailCase {
    const char* name;
    std::function<eng::Action*(eng::FiniteTimeAction* inner)> wrap;
};

class ZeroSecondTailInside : public World, public ::testing::WithParamInterface<TailCase> {};

// The same inside the composites that end the inner sequence by its length.
TEST_P(ZeroSecondTailInside, TheTailKeepsItsFrame) {
    const TailCase& c = GetParam();
    Calls calls;
    Probe* p = addProbe();
    p->runAction(c.wrap(eng::Sequence::create(eng::DelayTime::create(1.0), ProbeAction::make(0, &calls))));
    const std::uint64_t first = frame() + 1;
    std::vector<std::uint64_t> at;
    // Frames 0 to 61, just enough for the tail's 0 at frame 60 and its 1 at frame 61. The
    // enclosing composite may still be running afterwards.
    for (int i = 0; i < 62; ++i) {
        frames(1);
        while (at.size() < calls.updates.size()) at.push_back(frame() - first);
    }
    ASSERT_GE(calls.updates.size(), 2u);
    EXPECT_NEAR(calls.updates[0], 0, 1e-6);
    EXPECT_EQ(calls.updates[1], 1.0);
    // Only the first two updates are compared, as the repeats go on to another pass. The size
    // check above keeps begin() + 2 within the list.
    EXPECT_EQ(std::vector<std::uint64_t>(at.begin(), at.begin() + 2), (std::vector<std::uint64_t>{60, 61}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZeroSecondTailInside,
    ::testing::Values(
        TailCase{"sequence member", [](eng::FiniteTimeAction* a) { return eng::Sequence::create(a, eng::DelayTime::create(1)); }},
        TailCase{"shorter spawn member",
                 [](eng::FiniteTimeAction* a) { return eng::Spawn::create(a, eng::DelayTime::create(3)); }},
        TailCase{"counted repeat", [](eng::FiniteTimeAction* a) { return eng::Repeat::create(a, 2); }},
        TailCase{"endless repeat", [](eng::FiniteTimeAction* a) { return eng::RepeatForever::create(a); }}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- the order of a member's end and the next member's start -------------------------------

// Notes starts ("a+"), stops ("a-") and the updates at 0 and 1 ("a0", "a1").
class JournalAction : public eng::ActionInterval {
public:
    // The journal and name are set after create returns, so nothing may be noted during
    // construction or init. The journal is borrowed and must stay alive until the last callback;
    // the EndOrder cases finish within the test body.
    static JournalAction* make(std::vector<std::string>* journal, const char* name, double duration) {
        auto* a = eng::create<JournalAction>(duration);
        a->journal_ = journal;
        a->name_ = name;
        return a;
    }
    bool init(double duration) { return initWithDuration(duration); }
    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        note("+");
    }
    void update(double t) override {
        // The start fraction is computed from summed frame times and may miss 0 by a rounding
        // error, hence the tolerance. The end is compared exactly, because a member is due a true
        // 1 before it is stopped.
        if (std::abs(t) < 1e-9) note("0");
        if (t == 1) note("1");
    }
    void stop() override {
        // Noted before the base class ends the action, just as the start is noted after the base
        // class has begun it.
        note("-");
        ActionInterval::stop();
    }

private:
    void note(const char* what) { journal_->push_back(name_ + what); }
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

// One composite built around a journal, together with the full list of entries it must write. The
// whole list is compared, so a missing, doubled or swapped entry fails.
struct OrderCase {
    const char* name;
    std::function<eng::Action*(std::vector<std::string>*)> make;
    std::vector<std::string> journal;
};

class EndOrder : public World, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EndOrder, EndThenStopThenTheNextStart) {
    const OrderCase& c = GetParam();
    std::vector<std::string> journal;
    Probe* p = addProbe();
    p->runAction(c.make(&journal));
    // Two seconds of frames, well beyond the longest case, which lasts 0.4 s (two passes over two
    // members of 0.1 s). Every journal is thus complete when it is compared.
    frames(120);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndOrder,
    ::testing::Values(
        OrderCase{"sequence",
                  [](auto* j) {
                      // The members last 0.1 s, six whole frames, so the second member's first
                      // update comes out at 0 and "b0" is noted. A length that ended between
                      // frames would pass on leftover time and lose that entry.
                      return eng::Sequence::create(JournalAction::make(j, "a", 0.1), JournalAction::make(j, "b", 0.1));
                  },
                  {"a+", "a0", "a1", "a-", "b+", "b0", "b1", "b-"}},
        OrderCase{"counted repeat",
                  [](auto* j) { return eng::Repeat::create(JournalAction::make(j, "a", 0.1), 2); },
                  {"a+", "a0", "a1", "a-", "a+", "a0", "a1", "a-"}},
        // The spawn's shorter member ends at its own end; the longer one when the sequence
        // moves past the spawn.
        OrderCase{"spawn in a sequence",
                  [](auto* j) {
                      return eng::Sequence::create(
                          eng::Spawn::create(JournalAction::make(j, "a", 0.1), JournalAction::make(j, "b", 0.2)),
                          JournalAction::make(j, "c", 0.1));
                  },
                  {"a+", "b+", "a0", "b0", "a1", "a-", "b1", "b-", "c+", "c0", "c1", "c-"}},
        OrderCase{"sequence repeated",
                  [](auto* j) {
                      return eng::Repeat::create(
                          eng::Sequence::create(JournalAction::make(j, "a", 0.1), JournalAction::make(j, "b", 0.1)), 2);
                  },
                  {"a+", "a0", "a1", "a-", "b+", "b0", "b1", "b-", "a+", "a0", "a1", "a-", "b+", "b0", "b1", "b-"}},
        // A repeat inside a sequence is driven by its fraction, not by steps.
        OrderCase{"repeat in a sequence",
                  [](auto* j) {
                      return eng::Sequence::create(eng::Repeat::create(JournalAction::make(j, "a", 0.1), 2),
                                                   JournalAction::make(j, "b", 0.1));
                  },
                  {"a+", "a0", "a1", "a-", "a+", "a0", "a1", "a-", "b+", "b0", "b1", "b-"}}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- Repeat catches up whole cycles in one step --------------------------------------------

struct CycleCatchUpCase {
    const char* name;
    unsigned times;
    double dt;
    std::vector<int> startsAfterStep;  // including the first (t = 0) step
    std::vector<int> stopsAfterStep;
};

class CycleCatchUp : public World, public ::testing::WithParamInterface<CycleCatchUpCase> {};

// The first step counts as t = 0 whatever its dt, so each case begins with one start and no stop.
// With a cycle of 0.1 s and steps of 0.33 s, the second step ends three cycles and starts the
// fourth: 4 starts, 3 stops.
TEST_P(CycleCatchUp, EveryCoveredCycleEndsWithUpdateOneAndAStop) {
    const CycleCatchUpCase c = GetParam();
    Calls calls;
    Probe* p = addProbe();
    p->runAction(eng::Repeat::create(ProbeAction::make(0.1, &calls), c.times));
    for (std::size_t i = 0; i < c.startsAfterStep.size(); ++i) {
        frames(1, c.dt);
        EXPECT_EQ(calls.starts, c.startsAfterStep[i]) << "step " << i;
        EXPECT_EQ(calls.stops, c.stopsAfterStep[i]) << "step " << i;
    }
    // Ties the two together: as many updates of exactly 1 as stops, so even the cycles skipped
    // over in one large step are brought to their end value.
    EXPECT_EQ(std::count(calls.updates.begin(), calls.updates.end(), 1.0), calls.stops);
}

INSTANTIATE_TEST_SUITE_P(Table, CycleCatchUp,
                         ::testing::Values(
                             // 0.25: two cycles over, the third at half; 0.5: the rest, then done.
                             CycleCatchUpCase{"five cycles", 5, 0.25, {1, 3, 5, 5}, {0, 2, 5, 5}},
                             CycleCatchUpCase{"all in one step", 3, 1.0, {1, 3}, {0, 3}},
                             CycleCatchUpCase{"largest count", 4294967295u, 0.33, {1, 4, 7}, {0, 3, 6}}),
                         [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- deep into the largest count, cycle ends still land on their frames --------------------

class DeepCycle : public World, public ::testing::WithParamInterface<int> {};

// After a jump over n cycles of 4.004 s, the next cycle end comes 4.004 s later to the frame;
// a cycle taken from a float fraction of the ~1.7e10 s total would be off by many frames.
TEST_P(DeepCycle, TheCycleAfterAJumpEndsOnTime) {
    const int n = GetParam();
    Calls c;
    Probe* p = addProbe();
    p->runAction(eng::Repeat::create(ProbeAction::make(4.004, &c), 4294967295u));
    frames(1, 0.004);
    // The extra 0.002 s is half a frame. It keeps the cycle end midway between two frames, so a
    // rounding error in the long sum cannot tip the count of finished cycles.
    frames(1, 4.004 * n + 0.002);
    ASSERT_EQ(c.starts, n + 1);
    EXPECT_NEAR(c.updates.back() * 4.004, 0.002, 4e-4);  // within a tenth of a frame
    frames(1000, 0.004);  // 4.002 s into the cycle
    EXPECT_EQ(c.starts, n + 1);
    // This frame reaches 4.006 s into the cycle, just past its 4.004 s, so one stop and one new
    // start are due.
    frames(1, 0.004);
    EXPECT_EQ(c.starts, n + 2);
    EXPECT_EQ(c.stops, n + 1);
}

// At a million cycles the elapsed time is about 4,004,000 s, where neighbouring floats lie 0.25 s
// apart, over 60 of these frames. The test passes only if time is kept more finely than that.
INSTANTIATE_TEST_SUITE_P(Cycles, DeepCycle, ::testing::Values(1000, 1000000));

// ---- huge counts of a sequence keep its phase, like an endless repetition ------------------

class RepeatedBlink : public World, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RepeatedBlink, TheSwapLandsOnTheFramesOfEachCycle) {
    std::vector<std::uint64_t> swaps;
    Probe* p = addProbe();
    auto mark = [&] { return eng::CallFunc::create([&] { swaps.push_back(currentFrame()); }); };
    p->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::DelayTime::create(0.2), mark(), eng::DelayTime::create(0.1)), GetParam()));
    const std::uint64_t start = frame() + 1;
    // Five full cycles and the first frame of the sixth. Even the count of 10 is then only
    // halfway, so the action is expected to be still running below.
    frames(1 + 18 * 5);
    ASSERT_EQ(swaps.size(), 5u);
    for (std::size_t k = 0; k < swaps.size(); ++k) EXPECT_EQ(swaps[k], start + 12 + 18 * k);
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
}

// The two largest counts and a small one must give the same frames, so the timing may not depend
// on how long the whole repetition is.
INSTANTIATE_TEST_SUITE_P(Counts, RepeatedBlink, ::testing::Values(4294967295u, 4294967294u, 10u));

// ---- a member starts from the state it finds when the sequence reaches it ------------------

struct FoundStateCase {
    const char* name;
    std::function<void(eng::Node*)> before;   // when the sequence is run
    std::function<void(eng::Node*)> during;   // in the delay before the member
    std::function<eng::FiniteTimeAction*()> make;  // 1 s
    std::function<std::vector<double>(const eng::Node*)> read;
    std::vector<double> halfway;  // from the changed state
};

class FoundState : public World, public ::testing::WithParamInterface<FoundStateCase> {};

TEST_P(FoundState, HalfwayFromTheChangedState) {
    const FoundStateCase& c = GetParam();
    Probe* p = addProbe();
    c.before(p);
    p->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), c.make()));
    // The change comes 0.25 s into the 0.5 s delay. The 45 frames after it use up the remaining
    // delay and then half of the 1 s member.
    frames(1 + 15);
    c.during(p);
    frames(15 + 30);  // 0.5 s into the member
    const std::vector<double> got = c.read(p);
    ASSERT_EQ(got.size(), c.halfway.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.halfway[k], 1e-3) << c.name << " value " << k;
}

// Puts the single value into a vector, because FoundStateCase::read returns a list that is
// compared entry by entry with halfway.
std::vector<double> opacity(const eng::Node* n) { return {static_cast<double>(n->getOpacity())}; }
std::vector<double> rotation(const eng::Node* n) { return {n->getRotation()}; }

// Absolute actions end at their target and relative ones count from the changed value. ScaleBy
// goes from 3 to 6 and is at 4.5 halfway, while ScaleTo goes from 3 to 2 and is at 2.5. JumpTo
// adds its full height of 10 at the midpoint, so y is 50 + 10 = 60.
INSTANTIATE_TEST_SUITE_P(
    Table, FoundState,
    ::testing::Values(
        FoundStateCase{"MoveTo", [](eng::Node* n) { n->setPosition(0, 0); }, [](eng::Node* n) { n->setPosition(100, 100); },
                       [] { return eng::MoveTo::create(1, Vec2(200, 0)); }, position, {150, 50}},
        FoundStateCase{"MoveBy", [](eng::Node* n) { n->setPosition(0, 0); }, [](eng::Node* n) { n->setPosition(100, 100); },
                       [] { return eng::MoveBy::create(1, Vec2(200, 0)); }, position, {200, 100}},
        FoundStateCase{"JumpTo", [](eng::Node* n) { n->setPosition(0, 0); }, [](eng::Node* n) { n->setPosition(100, 100); },
                       [] { return eng::JumpTo::create(1, Vec2(200, 0), 10, 1); }, position, {150, 60}},
        FoundStateCase{"ScaleTo", [](eng::Node* n) { n->setScale(1); }, [](eng::Node* n) { n->setScale(3); },
                       [] { return eng::ScaleTo::create(1, 2); }, scale, {2.5, 2.5}},
        FoundStateCase{"ScaleBy", [](eng::Node* n) { n->setScale(1); }, [](eng::Node* n) { n->setScale(3); },
                       [] { return eng::ScaleBy::create(1, 2); }, scale, {4.5, 4.5}},
        FoundStateCase{"RotateTo", [](eng::Node* n) { n->setRotation(0); }, [](eng::Node* n) { n->setRotation(-90); },
                       [] { return eng::RotateTo::create(1, 90); }, rotation, {0}},
        FoundStateCase{"RotateBy", [](eng::Node* n) { n->setRotation(0); }, [](eng::Node* n) { n->setRotation(30); },
                       [] { return eng::RotateBy::create(1, 10); }, rotation, {35}},
        FoundStateCase{"FadeTo", [](eng::Node* n) { n->setOpacity(0); }, [](eng::Node* n) { n->setOpacity(100); },
                       [] { return eng::FadeTo::create(1, 200); }, opacity, {150}},
        FoundStateCase{"FadeIn", [](eng::Node* n) { n->setOpacity(0); }, [](eng::Node* n) { n->setOpacity(155); },
                       [] { return eng::FadeIn::create(1); }, opacity, {205}},
        FoundStateCase{"FadeOut", [](eng::Node* n) { n->setOpacity(255); }, [](eng::Node* n) { n->setOpacity(100); },
                       [] { return eng::FadeOut::create(1); }, opacity, {50}},
        FoundStateCase{"TintTo", [](eng::Node* n) { n->setColor({0, 0, 0}); },
                       [](eng::Node* n) { n->setColor({100, 200, 50}); },
                       [] { return eng::TintTo::create(1, 200, 0, 150); },
                       [](const eng::Node* n) {
                           // The channels are listed as r, g, b, matching the order in halfway.
                           const eng::Color3B c = n->getColor();
                           return std::vector<double>{static_cast<double>(c.r), static_cast<double>(c.g),
                                                      static_cast<double>(c.b)};
                       },
                       {150, 100, 100}}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- composites whose every member is null --------------------------------------------------

struct NullOnlyCase {
    const char* name;
    std::function<eng::Action*()> make;
    int nullLogs;
    std::size_t runningAfter;
};

class NullOnly : public World, public ::testing::WithParamInterface<NullOnlyCase> {};

TEST_P(NullOnly, RunsWithoutMembersAndEnds) {
    const NullOnlyCase& c = GetParam();
    LogCapture logs;
    Probe* p = addProbe();
    p->runAction(c.make());
    frames(5);
    // Counted after the frames, so a message repeated while the action runs would also raise the
    // number above one for each null.
    EXPECT_EQ(logs.count("null action"), c.nullLogs);
    EXPECT_EQ(p->getNumberOfRunningActions(), c.runningAfter);
}

// The repeat of an empty sequence needs a few frames for its three cycles, and the 0.02 s delay is
// over by the third frame, so five frames are enough for both. Only the endless repeat is still
// running afterwards.
INSTANTIATE_TEST_SUITE_P(
    Table, NullOnly,
    ::testing::Values(
        NullOnlyCase{"sequence", [] { return eng::Sequence::create({nullptr, nullptr}); }, 2, 0},
        NullOnlyCase{"spawn", [] { return eng::Spawn::create({nullptr}); }, 1, 0},
        NullOnlyCase{"back-in", [] { return eng::EaseBackIn::create(nullptr); }, 1, 0},
        NullOnlyCase{"repeat of an empty sequence",
                     [] { return eng::Repeat::create(eng::Sequence::create({nullptr}), 3); }, 1, 0},
        NullOnlyCase{"endless empty spawn", [] { return eng::RepeatForever::create(eng::Spawn::create({nullptr})); }, 1,
                     1},
        NullOnlyCase{"sequence of an empty spawn and a delay",
                     [] { return eng::Sequence::create(eng::Spawn::create({nullptr}), eng::DelayTime::create(0.02)); },
                     1, 0}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

}  // namespace
}  // namespace timetest
