// Timer and action rules the other files of this folder leave open: catch-up across the first
// delay, what a re-arm keeps, what unscheduleAllCallbacks takes, no catch-up after a resume,
// long delays and deep cycles on their frames, the frame of a 0 s tail, the order of a
// member's end and the next one's start, cycle catch-up, extrapolation by every stock action,
// starts from the state a member finds, null-only composites, and nodes destroyed by another
// node's callback.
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

using eng::REPEAT_FOREVER;
using eng::Vec2;

// Failure messages name the case rather than dump its bytes.
template <class Case>
    requires requires(const Case& c) { std::string(c.name); }
// GoogleTest finds this overload by argument-dependent lookup because the case structs live in the
// same namespace. The constraint admits types whose `name` converts to a string. Parameters
// without one, such as `Caller`, `double` or `KillCase`, keep GoogleTest's default printing.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// ---- 3.1 timers: both forms, catch-up across the first delay -------------------------------

enum class Form { Selector, KeyedClosure };

// `repeat` counts the calls after the first one, so `calls` is `repeat + 1` in each row: 31 gives
// 32, 0 gives 1 and 4 gives 5.
struct FormCase {
    const char* name;
    Form form;
    float interval;
    unsigned repeat;
    float delay;
    std::size_t calls;
    std::uint64_t firstOffset, lastOffset;  // frames after the arming frame
};

class TimerForms : public World, public ::testing::WithParamInterface<FormCase> {};

// Runs the same timing through either form of `schedule` and checks the number of calls and the
// frames of the first and last. The two popcorn rows differ in the form alone, so a difference in
// how the forms count shows up as one failing row.
TEST_P(TimerForms, CountDelayAndIntervalAlike) {
    const FormCase c = GetParam();
    Probe* p = addProbe();
    if (c.form == Form::Selector)
        p->schedule(&Probe::tick, c.interval, c.repeat, c.delay);
    else
        p->schedule([p](float) { p->tick(0); }, c.interval, c.repeat, c.delay, "k");
    // The first frame after `schedule` arms the timer and counts no time, so offsets are measured
    // from that frame and not from the current one.
    const std::uint64_t armedAt = frame() + 1;
    // 600 frames reach well past the latest expected call at offset 309, so a timer that does not
    // stop at its count is caught as well.
    frames(600);
    // This has to be an ASSERT: `front()` and `back()` below are undefined on an empty vector.
    ASSERT_EQ(p->ticks.size(), c.calls);
    EXPECT_EQ(p->ticks.front(), armedAt + c.firstOffset);
    EXPECT_EQ(p->ticks.back(), armedAt + c.lastOffset);
}

// At 60 frames a second a 0.5 s delay is 30 frames and 0.15 s is 9, so the popcorn rows end at 30
// + 31 * 9 = 309. An interval of 0 means every frame: a 1 s delay with 4 repeats gives offsets 60
// to 64.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerForms,
    ::testing::Values(FormCase{"selector popcorn", Form::Selector, 0.15f, 31, 0.5f, 32, 30, 309},
                      FormCase{"closure popcorn", Form::KeyedClosure, 0.15f, 31, 0.5f, 32, 30, 309},
                      FormCase{"closure once after delay", Form::KeyedClosure, 0, 0, 2.0f, 1, 120, 120},
                      FormCase{"closure every frame after delay", Form::KeyedClosure, 0, 4, 1.0f, 5, 60, 64}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// Each entry of `callsPerFrame` is the number of calls expected within one long frame. The size of
// the vector also sets how many frames the test runs.
struct DelayCatchUpCase {
    const char* name;
    unsigned repeat;
    std::vector<std::size_t> callsPerFrame;  // frames after the arming tick, dt = 0.33 s
};

class DelayCatchUp : public World, public ::testing::WithParamInterface<DelayCatchUpCase> {};

// A frame that passes the first delay also fires the intervals it covers after it.
TEST_P(DelayCatchUp, TheIntervalsAfterTheDelayCatchUpInTheSameFrame) {
    const DelayCatchUpCase c = GetParam();
    Probe* p = addProbe();
    p->schedule(&Probe::tick, 0.1f, c.repeat, 0.2f);
    // The arming tick counts no time even when it is 0.33 s long. Without this separate frame the
    // expected counts would be shifted by one entry.
    frames(1, 0.33);  // arming tick
    for (std::size_t expected : c.callsPerFrame) {
        // Comparing with the count before the frame isolates the calls of this one frame, so a
        // call that comes a frame late is not hidden by a correct total.
        const std::size_t before = p->ticks.size();
        frames(1, 0.33);
        EXPECT_EQ(p->ticks.size() - before, expected);
    }
}

// In the "four calls" row the second frame covers three intervals, but after two calls in the
// first frame only two of the four are left. It therefore fires 2, and the last frame fires 0.
INSTANTIATE_TEST_SUITE_P(Table, DelayCatchUp,
                         ::testing::Values(
                             // 0.33: delay (0.13 left), one interval (0.03); 0.36: 3; 0.39: 3; 0.42: 4
                             DelayCatchUpCase{"forever", REPEAT_FOREVER, {2, 3, 3, 4}},
                             DelayCatchUpCase{"four calls", 3, {2, 2, 0}}),
                         [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- 3.3 a re-arm replaces the interval and keeps everything else --------------------------

struct RearmCase {
    const char* name;
    Form form;
    float interval;
    unsigned repeat;
    float delay;
    int rearmAfterFrames;
    float newInterval;
    unsigned newRepeat;
    float newDelay;
    std::vector<std::uint64_t> offsets;  // call frames after the first arming frame
};

class Rearm : public World, public ::testing::WithParamInterface<RearmCase> {};

// Arms a timer, lets it run for a while, then schedules the same callback again with other values.
// The whole list of call frames is compared, which covers the pending delay, the remaining count
// and the new interval at once.
TEST_P(Rearm, OnlyTheIntervalChanges) {
    const RearmCase c = GetParam();
    Probe* p = addProbe();
    // Both calls must address the same timer for the second to be a re-arm: the selector form by
    // the same member function, the closure form by the same key "k". With another key the second
    // call would add a second timer.
    auto arm = [&](float interval, unsigned repeat, float delay) {
        if (c.form == Form::Selector)
            p->schedule(&Probe::tick, interval, repeat, delay);
        else
            p->schedule([p](float) { p->tick(0); }, interval, repeat, delay, "k");
    };
    arm(c.interval, c.repeat, c.delay);
    // Offsets stay relative to the first arming frame, because a re-arm must not restart the time
    // already counted.
    const std::uint64_t armedAt = frame() + 1;
    frames(c.rearmAfterFrames);
    arm(c.newInterval, c.newRepeat, c.newDelay);
    frames(600);
    std::vector<std::uint64_t> offsets;
    for (std::uint64_t f : p->ticks) offsets.push_back(f - armedAt);
    EXPECT_EQ(offsets, c.offsets);
}

// In the last row a delay of 0 puts the first call one interval in, at offset 30. The 61 frames
// are the arming tick plus 60, so the calls at 30 and 60 have been made by the re-arm. The
// remaining two follow at 1 s steps, 120 and 180.
INSTANTIATE_TEST_SUITE_P(
    Table, Rearm,
    ::testing::Values(
        // The pending first delay (3 s) stays; the calls after it follow the new interval.
        RearmCase{"selector, pending delay kept", Form::Selector, 1.0f, 2, 3.0f, 60, 0.5f, REPEAT_FOREVER, 0,
                  {180, 210, 240}},
        RearmCase{"closure, pending delay kept", Form::KeyedClosure, 1.0f, 2, 3.0f, 60, 0.5f, REPEAT_FOREVER, 0,
                  {180, 210, 240}},
        // A one-shot given an interval stays a one-shot: its count is kept.
        RearmCase{"closure, one-shot stays one", Form::KeyedClosure, 0, 0, 1.0f, 30, 0.2f, REPEAT_FOREVER, 0.1f, {60}},
        // After two of four calls: two more, on the new interval.
        RearmCase{"selector, remaining count kept", Form::Selector, 0.5f, 3, 0, 61, 1.0f, REPEAT_FOREVER, 0,
                  {30, 60, 120, 180}}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- 3.6 unscheduleAllCallbacks takes timers, keyed closures and the update ----------------

enum class Caller { Outside, OwnTimer, OwnClosure, OwnUpdate };

// The result becomes part of a GoogleTest test name, which may hold letters, digits and
// underscores but no spaces or hyphens.
std::string callerName(Caller c) {
    switch (c) {
        case Caller::Outside: return "outside";
        case Caller::OwnTimer: return "own_timer";
        case Caller::OwnClosure: return "own_closure";
        case Caller::OwnUpdate: return "own_update";
    }
    // Not reached for the four enumerators. The switch has no default, so a compiler can warn when
    // a new enumerator is left out.
    return "";
}

class UnscheduleAll : public World, public ::testing::WithParamInterface<Caller> {};

// Gives one node a timer, a repeating closure, a delayed closure and the update, then removes them
// all from the place the parameter names. Counters taken after the removal must stay as they are.
TEST_P(UnscheduleAll, NothingOfTheNodeRunsAfterIt) {
    const Caller caller = GetParam();
    Probe* p = addProbe();
    int closureCalls = 0, otherClosureCalls = 0;
    bool done = false;
    // The captures are references, so copies of this lambda stored in `onTick` or `onUpdate` share
    // the same `done` flag, and the removal happens once whichever copy runs.
    auto unscheduleOnce = [&] {
        if (done) return;
        done = true;
        p->unscheduleAllCallbacks();
    };
    p->schedule(&Probe::tick, 0);
    p->schedule(
        [&](float) {
            ++closureCalls;
            if (caller == Caller::OwnClosure) unscheduleOnce();
        },
        0, "a");
    // Due 0.5 s, or 30 frames, after arming, while the removal comes within the first three
    // frames. It is still pending then, so its count must stay 0.
    p->scheduleOnce([&](float) { ++otherClosureCalls; }, 0.5f, "later");
    p->scheduleUpdate();
    if (caller == Caller::OwnTimer) p->onTick = unscheduleOnce;
    if (caller == Caller::OwnUpdate) p->onUpdate = unscheduleOnce;
    // Three frames let the callbacks arm and run, so in the `Own` cases the removal has already
    // happened when the counters are read below.
    frames(3);
    if (caller == Caller::Outside) unscheduleOnce();
    // The baseline is read after the removal in all four cases, so calls made before it do not
    // count against the test.
    const std::size_t ticks = p->ticks.size(), updates = p->updates.size();
    const int closures = closureCalls;
    // 60 frames go past the 30 at which "later" would have fired.
    frames(60);
    EXPECT_EQ(p->ticks.size(), ticks);
    EXPECT_EQ(p->updates.size(), updates);
    EXPECT_EQ(closureCalls, closures);
    EXPECT_EQ(otherClosureCalls, 0);
    EXPECT_FALSE(p->isScheduled(&Probe::tick));
    EXPECT_FALSE(p->isScheduled("a"));
    EXPECT_FALSE(p->isScheduled("later"));
}

INSTANTIATE_TEST_SUITE_P(Table, UnscheduleAll,
                         ::testing::Values(Caller::Outside, Caller::OwnTimer, Caller::OwnClosure, Caller::OwnUpdate),
                         [](const auto& info) { return callerName(info.param); });

// ---- 2.3 / G19 no catch-up storm after a resume -------------------------------------------

// The first frame after a resume counts no time, however long the pause was.
TEST_F(World, AResumeWithALongGapFiresNoCatchUpAndMovesNothing) {
    // The timer fires every 6 frames and the action moves the node by 1 unit a second. Both are
    // watched, since a resume could skip the gap for one and not for the other.
    Probe* p = addProbe();
    p->schedule(&Probe::tick, 0.1f);
    p->runAction(eng::MoveBy::create(100.0, {100, 0}));
    // One arming frame and 11 more: the timer has fired at offset 6 and is one frame short of its
    // next call at 12. Counting even one ordinary frame on resume would therefore make it fire too
    // early.
    frames(12);
    const std::size_t ticks = p->ticks.size();
    const float x = p->getPositionX();
    director->pause();
    frames(5);
    director->resume();
    frames(1, 30.0);  // the wall clock moved on by half a minute
    EXPECT_EQ(p->ticks.size(), ticks);
    // Exact equality is intended: the position must not have been advanced at all, not even by a
    // small step.
    EXPECT_EQ(p->getPositionX(), x);
    // These frames bring the counted time to offset 17, past the call at 12 and short of the one
    // at 18, hence exactly one more tick.
    frames(6);
    EXPECT_EQ(p->ticks.size(), ticks + 1);
}

// ---- 4.2 elapsed time in double precision --------------------------------------------------

// A 1500 s delay at 1/60 s ends on frame 90000 exactly; a float sum of the frames would not.
TEST_F(World, ALongDelayEndsOnItsFrame) {
    // `c` is declared in the test because the action keeps writing its counts through the pointer
    // while it runs.
    Calls c;
    Probe* p = addProbe();
    p->runAction(ProbeAction::make(1500.0, &c));
    // The first frame starts the action at time 0. The other 89999 reach 1499.983 s, one frame
    // short of the end, so the action must not have stopped yet.
    frames(1 + 89999);
    EXPECT_EQ(c.stops, 0);
    frames(1);
    EXPECT_EQ(c.stops, 1);
}

// ---- 4.2 a 0 s member shows its start value for one frame, however long the sequence ------

class ZeroSecondTail : public World, public ::testing::WithParamInterface<double> {};

// The sequence lasts delay + the smallest duration, so it is not over when the delay is.
TEST_P(ZeroSecondTail, StartValueOnTheDelaysLastFrameEndValueOnTheNext) {
    // Runs a delay followed by a 0 s action and records the frame of each update the action gets.
    // It expects two: 0 on the frame where the delay ends and 1 on the frame after.
    const double delay = GetParam();
    Calls c;
    Probe* p = addProbe();
    p->runAction(eng::Sequence::create(eng::DelayTime::create(delay), ProbeAction::make(0, &c)));
    const std::uint64_t first = frame() + 1;
    std::vector<std::uint64_t> at;
    // Ends as soon as the sequence does. The bound turns an action that never finishes into a
    // failure instead of a hang, and leaves room for the longest delay, which needs about 90000
    // frames.
    for (int i = 0; i < 100000 && p->getNumberOfRunningActions() > 0; ++i) {
        // After each frame the list of frame numbers is filled up to the number of updates, so two
        // updates in one frame get the same number and the comparison with `end` and `end + 1`
        // fails.
        frames(1);
        while (at.size() < c.updates.size()) at.push_back(frame() - first);
    }
    // Rounded, not truncated: a product such as 0.9 * 60 may come out slightly below 54 in binary
    // floating point, and a cast alone would then give 53.
    const auto end = static_cast<std::uint64_t>(std::lround(delay * 60));
    ASSERT_EQ(c.updates.size(), 2u);
    EXPECT_NEAR(c.updates[0], 0, 0.01);  // a hair off 0 where the frame sum falls short of 1500 s
    EXPECT_EQ(c.updates[1], 1.0);
    EXPECT_EQ(at, (std::vector<std::uint64_t>{end, end + 1}));
    EXPECT_EQ(c.stops, 1);
}

INSTANTIATE_TEST_SUITE_P(Delays, ZeroSecondTail, ::testing::Values(0.5, 0.9, 1.0, 2.0, 10.0, 1500.0));

// `wrap` receives the finished inner sequence, a 1 s delay and the 0 s action, and returns the
// composite to run around it.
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
    // 62 frames cover offsets 0 to 61, just enough to see the two expected updates at 60 and 61.
    for (int i = 0; i < 62; ++i) {
        frames(1);
        while (at.size() < calls.updates.size()) at.push_back(frame() - first);
    }
    // At least two, because only the first two updates are compared and a repeating composite may
    // go on to drive the action again. The check also guards the indexing and `begin() + 2` below.
    ASSERT_GE(calls.updates.size(), 2u);
    EXPECT_NEAR(calls.updates[0], 0, 1e-6);
    EXPECT_EQ(calls.updates[1], 1.0);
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

// ---- 4.3 / 4.5 the order of a member's end and the next member's start ---------------------

// Notes starts ("a+"), stops ("a-") and the updates at 0 and 1 ("a0", "a1").
class JournalAction : public eng::ActionInterval {
public:
    // The journal is attached after `eng::create` returns, so nothing that runs during creation
    // may call `note`: `journal_` is still null then. The action does not own the journal, which
    // must outlive it.
    static JournalAction* make(std::vector<std::string>* journal, const char* name, double duration) {
        auto* a = eng::create<JournalAction>(duration);
        a->journal_ = journal;
        a->name_ = name;
        return a;
    }
    bool init(double duration) { return initWithDuration(duration); }
    // The base class starts first, so the target is set by the time the start is noted. `stop`
    // does the reverse and notes before the base class stops.
    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        note("+");
    }
    // The start is matched with a tolerance but the end exactly. A composite that leaves a member
    // at 0.9999 writes no "1", and the journal comparison fails. Each repeated update at 0 or 1
    // adds another entry, so the journals also check that these come once per run.
    void update(double t) override {
        if (std::abs(t) < 1e-9) note("0");
        if (t == 1) note("1");
    }
    void stop() override {
        note("-");
        ActionInterval::stop();
    }

private:
    void note(const char* what) { journal_->push_back(name_ + what); }
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

struct OrderCase {
    const char* name;
    std::function<eng::Action*(std::vector<std::string>*)> make;
    std::vector<std::string> journal;
};

// Each row builds a composite of journal actions on one shared journal, so the order of entries
// across members is visible in a single list.
class EndOrder : public World, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(EndOrder, EndThenStopThenTheNextStart) {
    const OrderCase& c = GetParam();
    std::vector<std::string> journal;
    Probe* p = addProbe();
    p->runAction(c.make(&journal));
    // 2 s is well beyond the longest row, the repeated sequence of 0.4 s, so each composite has
    // finished and anything noted too often is in the journal as well.
    frames(120);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(journal, c.journal);
}

// In each row a member writes its "1" and "-" before the next one writes its "+". The 0.1 s
// members last 6 frames, so their ends fall on frames and the next member's first update comes at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Table, EndOrder,
    ::testing::Values(
        OrderCase{"sequence",
                  [](auto* j) {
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

// ---- 4.5 Repeat catches up whole cycles in one step ----------------------------------------

struct CycleCatchUpCase {
    const char* name;
    unsigned times;
    double dt;
    std::vector<int> startsAfterStep;  // including the first (t = 0) step
    std::vector<int> stopsAfterStep;
};

class CycleCatchUp : public World, public ::testing::WithParamInterface<CycleCatchUpCase> {};

// Steps a repeat of a 0.1 s action with frames longer than a cycle. Cycles that are skipped over
// must still be started, updated to 1 and stopped one by one, not merged.
TEST_P(CycleCatchUp, EveryCoveredCycleEndsWithUpdateOneAndAStop) {
    const CycleCatchUpCase c = GetParam();
    Calls calls;
    Probe* p = addProbe();
    p->runAction(eng::Repeat::create(ProbeAction::make(0.1, &calls), c.times));
    // Step 0 is the start at time 0, and its `dt` is not counted. That is why each row begins with
    // 1 start and 0 stops, even the one with steps of 1 s.
    for (std::size_t i = 0; i < c.startsAfterStep.size(); ++i) {
        frames(1, c.dt);
        EXPECT_EQ(calls.starts, c.startsAfterStep[i]) << "step " << i;
        EXPECT_EQ(calls.stops, c.stopsAfterStep[i]) << "step " << i;
    }
    // Counts updates of exactly 1.0. Equality with the stops means that no cycle was stopped short
    // of its end and none was ended twice.
    EXPECT_EQ(std::count(calls.updates.begin(), calls.updates.end(), 1.0), calls.stops);
}

// In the "largest count" row 0.33 s covers three cycles with 0.03 s left, and 0.66 s covers six
// with 0.06 s left, so starts go 1, 4, 7 and stops 0, 3, 6.
INSTANTIATE_TEST_SUITE_P(Table, CycleCatchUp,
                         ::testing::Values(
                             // 0.25: two cycles over, the third at half; 0.5: the rest, then done.
                             CycleCatchUpCase{"five cycles", 5, 0.25, {1, 3, 5, 5}, {0, 2, 5, 5}},
                             CycleCatchUpCase{"all in one step", 3, 1.0, {1, 3}, {0, 3}},
                             CycleCatchUpCase{"largest count", 4294967295u, 0.33, {1, 4, 7}, {0, 3, 6}}),
                         [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- G7 deep into the largest count, cycle ends still land on their frames -----------------

class DeepCycle : public World, public ::testing::WithParamInterface<int> {};

// After a jump over n cycles of 4.004 s, the next cycle end comes 4.004 s later to the frame;
// a cycle taken from a float fraction of the ~1.7e10 s total would be off by many frames.
TEST_P(DeepCycle, TheCycleAfterAJumpEndsOnTime) {
    // Checks that the time left over from a long jump is kept accurately enough for the next cycle
    // to end on its own frame.
    const int n = GetParam();
    Calls c;
    Probe* p = addProbe();
    p->runAction(eng::Repeat::create(ProbeAction::make(4.004, &c), 4294967295u));
    // The start step at time 0, so the jump that follows counts in full.
    frames(1, 0.004);
    // The extra 0.002 s is half a frame. It places the next cycle end midway between two frames,
    // where a small rounding error cannot move it to a neighbouring one.
    frames(1, 4.004 * n + 0.002);
    ASSERT_EQ(c.starts, n + 1);
    EXPECT_NEAR(c.updates.back() * 4.004, 0.002, 4e-4);  // within a tenth of a frame
    // 1000 frames of 0.004 s add 4.000 s to the 0.002 s, which is short of 4.004 s. The single
    // frame after this reaches 4.006 s and must end the cycle.
    frames(1000, 0.004);  // 4.002 s into the cycle
    EXPECT_EQ(c.starts, n + 1);
    frames(1, 0.004);
    EXPECT_EQ(c.starts, n + 2);
    EXPECT_EQ(c.stops, n + 1);
}

INSTANTIATE_TEST_SUITE_P(Cycles, DeepCycle, ::testing::Values(1000, 1000000));

// ---- 4.5 huge counts of a sequence keep its phase, like an endless repetition --------------

class RepeatedBlink : public World, public ::testing::WithParamInterface<unsigned> {};

// A cycle is 0.2 + 0.1 s, or 18 frames, with the callback 12 frames in. The same frames are
// expected for a count of 10 and for the two largest counts.
TEST_P(RepeatedBlink, TheSwapLandsOnTheFramesOfEachCycle) {
    std::vector<std::uint64_t> swaps;
    Probe* p = addProbe();
    // Builds a new action on each call. The inner lambda writes to `swaps` by reference, so the
    // vector has to live as long as the repeat is run.
    auto mark = [&] { return eng::CallFunc::create([&] { swaps.push_back(currentFrame()); }); };
    p->runAction(eng::Repeat::create(
        eng::Sequence::create(eng::DelayTime::create(0.2), mark(), eng::DelayTime::create(0.1)), GetParam()));
    const std::uint64_t start = frame() + 1;
    // Offsets 0 to 90 contain the calls at 12, 30, 48, 66 and 84; a sixth would come at 102. Even
    // the row with 10 cycles needs 180 frames, so the action must still be running at the end.
    frames(1 + 18 * 5);
    ASSERT_EQ(swaps.size(), 5u);
    for (std::size_t k = 0; k < swaps.size(); ++k) EXPECT_EQ(swaps[k], start + 12 + 18 * k);
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatedBlink, ::testing::Values(4294967295u, 4294967294u, 10u));

// ---- 4.2 / 4.7 every stock action extrapolates outside [0, 1] ------------------------------

struct ExtrapolationCase {
    const char* name;
    std::function<void(eng::Node*)> setUp;
    std::function<eng::ActionInterval*()> make;
    std::function<std::vector<double>(const eng::Node*)> read;
    // What read gives after update(t) for t = -0.25, 0.5 and 1.5, each from a fresh start.
    std::vector<std::vector<double>> expected;
};

class Extrapolation : public World, public ::testing::WithParamInterface<ExtrapolationCase> {};

// Drives each action directly through `startWithTarget` and `update`, with no frames involved, so
// values of t outside [0, 1] reach it unchanged.
TEST_P(Extrapolation, LinearBeyondBothEnds) {
    const ExtrapolationCase& c = GetParam();
    const double ts[] = {-0.25, 0.5, 1.5};
    for (std::size_t i = 0; i < std::size(ts); ++i) {
        // A fresh node and action for each t keep one result from becoming the start of the next.
        // The node is in no scene, so the `RefPtr` is what holds it here.
        eng::RefPtr<eng::Node> node(eng::Node::create());
        // Must come before `startWithTarget`, which is where the start state is to be read.
        c.setUp(node.get());
        eng::RefPtr<eng::ActionInterval> action(c.make());
        action->startWithTarget(node.get());
        action->update(ts[i]);
        const std::vector<double> got = c.read(node.get());
        // Stops the test when the sizes differ, since the loop below indexes both vectors by the
        // size of one.
        ASSERT_EQ(got.size(), c.expected[i].size());
        for (std::size_t k = 0; k < got.size(); ++k)
            EXPECT_NEAR(got[k], c.expected[i][k], 1e-3) << c.name << " t = " << ts[i] << " value " << k;
    }
}

std::vector<double> position(const eng::Node* n) { return {n->getPositionX(), n->getPositionY()}; }
std::vector<double> scale(const eng::Node* n) { return {n->getScaleX(), n->getScaleY()}; }

// Expected values are start + t * change: `MoveBy` from x = 10 by 100 gives -15, 60 and 160. The
// hop adds 4 * 80 * f * (1 - f), which is 60 at f = 0.75 and 80 at f = 0.5. `Repeat` spans both
// cycles, 20 units, so t = 1.5 gives 30. Opacity and colours stay within 0 to 255, so no limit of
// a byte interferes.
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
                              // Channels are whole numbers and fractions are dropped: green goes
                              // from 100 towards 50, so t = -0.25 gives 112.5 and reads 112, and
                              // blue gives 87.5 and reads 87.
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

// ---- 4.6 a member starts from the state it finds when the sequence reaches it --------------

struct FoundStateCase {
    const char* name;
    std::function<void(eng::Node*)> before;   // when the sequence is run
    std::function<void(eng::Node*)> during;   // in the delay before the member
    std::function<eng::FiniteTimeAction*()> make;  // 1 s
    std::function<std::vector<double>(const eng::Node*)> read;
    std::vector<double> halfway;  // from the changed state
};

class FoundState : public World, public ::testing::WithParamInterface<FoundStateCase> {};

// Changes the node while the sequence is still in its delay, then reads it halfway through the
// member. The result shows which state the member started from.
TEST_P(FoundState, HalfwayFromTheChangedState) {
    const FoundStateCase& c = GetParam();
    Probe* p = addProbe();
    c.before(p);
    p->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), c.make()));
    // The start step plus 15 frames is 0.25 s, the middle of the 0.5 s delay, so the change falls
    // clearly before the member's start.
    frames(1 + 15);
    c.during(p);
    frames(15 + 30);  // 0.5 s into the member
    const std::vector<double> got = c.read(p);
    ASSERT_EQ(got.size(), c.halfway.size());
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.halfway[k], 1e-3) << c.name << " value " << k;
}

std::vector<double> opacity(const eng::Node* n) { return {static_cast<double>(n->getOpacity())}; }
std::vector<double> rotation(const eng::Node* n) { return {n->getRotation()}; }

// `MoveTo` from the changed (100, 100) to (200, 0) is at (150, 50) halfway; from the original (0,
// 0) it would be at (100, 0). `ScaleBy` 2 goes from 3 to 6 and gives 4.5. `FadeIn` goes from 155
// to 255 and gives 205, so it must not restart from 0.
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
                           const eng::Color3B c = n->getColor();
                           return std::vector<double>{static_cast<double>(c.r), static_cast<double>(c.g),
                                                      static_cast<double>(c.b)};
                       },
                       {150, 100, 100}}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- G18 composites whose every member is null ----------------------------------------------

struct NullOnlyCase {
    const char* name;
    std::function<eng::Action*()> make;
    int nullLogs;
    std::size_t runningAfter;
};

class NullOnly : public World, public ::testing::WithParamInterface<NullOnlyCase> {};

TEST_P(NullOnly, RunsWithoutMembersAndEnds) {
    const NullOnlyCase& c = GetParam();
    // Has to exist before `c.make()` runs, so that messages logged while the composite is being
    // built are counted too.
    LogCapture logs;
    Probe* p = addProbe();
    p->runAction(c.make());
    // Five frames are enough for the longest finite row, whose 0.02 s delay takes two frames after
    // the start. The endless repeat of an empty spawn must also return from each of them and not
    // spin on a cycle without length.
    frames(5);
    EXPECT_EQ(logs.count("null action"), c.nullLogs);
    EXPECT_EQ(p->getNumberOfRunningActions(), c.runningAfter);
}

// The repeat of an empty sequence runs three times but expects one message: a null is reported
// once, not once per cycle.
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

// ---- G4 a node destroyed by another node's callback gets no callback of its own after it ---

enum class Kind { Action, Update, Timer, Closure };

std::string kindName(Kind k) {
    switch (k) {
        case Kind::Action: return "action";
        case Kind::Update: return "update";
        case Kind::Timer: return "timer";
        case Kind::Closure: return "closure";
    }
    return "";
}

// A callback of the given kind, every frame; it touches its node each time.
void everyFrame(Probe* p, Kind kind, std::function<void()> fn) {
    // Each kind runs `fn` first and moves the node afterwards, so a call that comes too late is
    // counted before the node is touched.
    switch (kind) {
        case Kind::Action:
            p->runAction(eng::RepeatForever::create(eng::CallFuncN::create([fn](eng::Node* n) {
                fn();
                n->setPositionX(n->getPositionX() + 1);
            })));
            break;
        case Kind::Update:
            // `p` is captured as a plain pointer on purpose of lifetime: a capture that retained
            // the node would keep the victim alive, and it would not be destroyed on removal.
            p->onUpdate = [p, fn] {
                fn();
                p->setPositionX(p->getPositionX() + 1);
            };
            p->scheduleUpdate();
            break;
        case Kind::Timer:
            p->onTick = [p, fn] {
                fn();
                p->setPositionX(p->getPositionX() + 1);
            };
            p->schedule(&Probe::tick, 0);
            break;
        case Kind::Closure:
            p->schedule(
                [p, fn](float) {
                    fn();
                    p->setPositionX(p->getPositionX() + 1);
                },
                0, "k");
            break;
    }
}

struct KillCase {
    Kind killer, victim;
    bool cleanup;
};

class DestroyedByAnother : public World, public ::testing::WithParamInterface<KillCase> {};

// One node removes another from within its own callback, for each pairing of callback kinds. The
// victim must then be destroyed, and its callback must not run again, not even later in the same
// frame.
TEST_P(DestroyedByAnother, TheVictimGetsNoFurtherCallback) {
    const KillCase c = GetParam();
    Probe* killer = addProbe();  // first in every queue
    bool destroyed = false;
    // `destroyed` belongs to the test and not to the node, so it can still be read after the
    // victim is gone.
    Probe* victim = addProbe(&destroyed);
    int victimCalls = 0, callsAfterDeath = 0;
    bool killed = false;
    everyFrame(killer, c.killer, [&] {
        // Waits until the victim has been called twice, so its callback is known to be running.
        // `killed` keeps the killer, which goes on each frame, from using the `victim` pointer
        // again after the removal.
        if (killed || victimCalls < 2) return;
        killed = true;
        victim->removeFromParentAndCleanup(c.cleanup);  // the scene held it alone
    });
    everyFrame(victim, c.victim, [&] {
        ++victimCalls;
        if (destroyed) ++callsAfterDeath;
    });
    // Two victim calls come early in these ten frames, which leaves several frames after the
    // removal in which a stray call would be counted.
    frames(10);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(callsAfterDeath, 0);
}

// Builds 4 * 4 * 2 = 32 cases, including those where killer and victim use the same kind of
// callback.
std::vector<KillCase> allKills() {
    std::vector<KillCase> cases;
    for (Kind killer : {Kind::Action, Kind::Update, Kind::Timer, Kind::Closure})
        for (Kind victim : {Kind::Action, Kind::Update, Kind::Timer, Kind::Closure})
            for (bool cleanup : {true, false}) cases.push_back({killer, victim, cleanup});
    return cases;
}

// GoogleTest needs a distinct name for each case, so all three fields go into it, as in
// `action_kills_timer_with_cleanup`.
INSTANTIATE_TEST_SUITE_P(Table, DestroyedByAnother, ::testing::ValuesIn(allKills()), [](const auto& info) {
    return kindName(info.param.killer) + "_kills_" + kindName(info.param.victim) +
           (info.param.cleanup ? "_with_cleanup" : "_without_cleanup");
});

}  // namespace
}  // namespace timetest
