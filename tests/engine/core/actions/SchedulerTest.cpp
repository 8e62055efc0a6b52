// Timers and per-frame updates on the virtual clock of fixed 1/60 s frames.
#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "TimeTestSupport.h"
#include "support/CaseName.h"

namespace timetest {
namespace {

using eng::REPEAT_FOREVER;
using eng::SEL_SCHEDULE;

// Tests that drive an eng::Scheduler of their own pass the method as a SEL_SCHEDULE; the Probe
// calls further down take &Probe::tick directly.
const SEL_SCHEDULE kTick = static_cast<SEL_SCHEDULE>(&Probe::tick);
const SEL_SCHEDULE kTock = static_cast<SEL_SCHEDULE>(&Probe::tock);

// ---- when a one-shot fires, by where it was armed ------------------------------------------

enum class ArmedFrom { BetweenFrames, MainThreadTask, ActionStep, Update, TimerCallback };

// The expected frame count starts at the arming tick, the frame in which a new timer counts no
// time yet. At 1/60 s a frame, a delay of 0.5 s gives 30 and one of 2.5 s gives 150.
struct FirstFireCase {
    ArmedFrom from;
    float delay;
    std::uint64_t framesAfterArming;
};

class OneShotTiming : public World, public ::testing::WithParamInterface<FirstFireCase> {};

// Arms a one-shot from one of five places, notes which frame was its arming tick and expects a
// single call a fixed number of frames later. Places that run before the timers of a frame use
// that same frame as the arming tick; a timer callback comes too late for it and costs one frame
// more.
TEST_P(OneShotTiming, FiresAfterTheArmingTick) {
    const FirstFireCase c = GetParam();
    Probe* p = addProbe();
    std::uint64_t armedAt = 0;
    bool armed = false;
    auto arm = [&] {
        // The update keeps running after the one-shot has fired. Without this guard the next
        // update would arm it anew and the check for exactly one tick would fail.
        if (armed) return;
        armed = true;
        armedAt = currentFrame();
        p->scheduleOnce(&Probe::tick, c.delay);
    };
    switch (c.from) {
        case ArmedFrom::BetweenFrames:
            arm();
            // Outside a frame there is no running frame to note, so the value stored by arm() is
            // replaced with the number of the next one, which serves as the arming tick.
            armedAt = frame() + 1;  // belongs to the coming frame
            break;
        case ArmedFrom::MainThreadTask: director->performOnMainThread(arm); break;
        case ArmedFrom::ActionStep: p->runAction(eng::CallFunc::create(arm)); break;
        case ArmedFrom::Update:
            p->onUpdate = arm;
            p->scheduleUpdate();
            break;
        case ArmedFrom::TimerCallback:
            p->onTock = arm;
            p->scheduleOnce(&Probe::tock, 0);
            // Uses up the arming tick of tock, so tock fires in the first of the 200 frames below
            // and arms tick from there. Tick then takes the following frame as its arming tick: a
            // delay of 0 fires 2 frames after the callback, 0.5 s fires 31 frames after it.
            frames(1);  // the helper's own arming tick
            break;
    }
    // Longer than the largest delay in the table (150 frames), which leaves room for a wrong
    // second call to show up.
    frames(200);
    ASSERT_TRUE(armed);
    ASSERT_EQ(p->ticks.size(), 1u);
    EXPECT_EQ(p->ticks[0], armedAt + c.framesAfterArming);
}

// A delay of 0 and a delay of exactly one frame are due on the same frame, the first after the
// arming tick.
INSTANTIATE_TEST_SUITE_P(Sources, OneShotTiming,
                         ::testing::Values(FirstFireCase{ArmedFrom::BetweenFrames, 0, 1},
                                           FirstFireCase{ArmedFrom::MainThreadTask, 0, 1},
                                           FirstFireCase{ArmedFrom::ActionStep, 0, 1},
                                           FirstFireCase{ArmedFrom::Update, 0, 1},
                                           FirstFireCase{ArmedFrom::TimerCallback, 0, 2},
                                           FirstFireCase{ArmedFrom::BetweenFrames, 0.5f, 30},
                                           FirstFireCase{ArmedFrom::ActionStep, 0.5f, 30},
                                           FirstFireCase{ArmedFrom::TimerCallback, 0.5f, 31},
                                           FirstFireCase{ArmedFrom::BetweenFrames, 1.0f / 60, 1},
                                           FirstFireCase{ArmedFrom::BetweenFrames, 2.5f, 150}));

// ---- interval, repeat and first delay ------------------------------------------------------

struct RepeatCase {
    const char* name;
    float interval;
    // Calls after the first one, so a timer makes repeat + 1 calls: 31 gives 32, and 0 gives a
    // single call.
    unsigned repeat;
    // Takes the place of the first interval when it is not 0. With 0 the first call comes after
    // one full interval.
    float delay;
    // Includes the arming frame, so 121 frames reach offset 120 and no further.
    int runFrames;
    std::size_t calls;
    std::uint64_t firstOffset;  // frames after the arming frame
    std::uint64_t lastOffset;
};

class RepeatCounts : public World, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatCounts, CallsAndTimes) {
    const RepeatCase c = GetParam();
    Probe* p = addProbe();
    p->schedule(&Probe::tick, c.interval, c.repeat, c.delay);
    // The timer is armed between frames, so the coming frame is offset 0 for both expected
    // offsets.
    const std::uint64_t armedAt = frame() + 1;
    frames(c.runFrames);
    ASSERT_EQ(p->ticks.size(), c.calls) << c.name;
    EXPECT_EQ(p->ticks.front(), armedAt + c.firstOffset) << c.name;
    EXPECT_EQ(p->ticks.back(), armedAt + c.lastOffset) << c.name;
    // A counted timer is gone from the scheduler after its last call; one with REPEAT_FOREVER is
    // still there when the run ends.
    EXPECT_EQ(p->isScheduled(&Probe::tick), c.repeat == REPEAT_FOREVER) << c.name;
}

// An interval of 0.15 s is 9 frames, so the first row ends at 30 + 31 * 9 = 309. With 3 s the
// ninth call falls at 9 * 180 = 1620. The endless row calls at 60, 66 and so on up to 120, which
// makes 11. With interval 0, 50 frames give 49 calls because the arming frame has none.
INSTANTIATE_TEST_SUITE_P(
    Table, RepeatCounts,
    ::testing::Values(
        // 32 calls, the first 0.5 s and the last 5.15 s after arming.
        RepeatCase{"delay then interval", 0.15f, 31, 0.5f, 400, 32, 30, 309},
        // n + 1 calls with no delay: the first after one interval.
        RepeatCase{"no delay", 3.0f, 8, 0, 2000, 9, 180, 1620},
        RepeatCase{"once after interval", 1.0f, 0, 0, 200, 1, 60, 60},
        RepeatCase{"forever with delay", 0.1f, REPEAT_FOREVER, 1.0f, 121, 11, 60, 120},
        RepeatCase{"every frame", 0, REPEAT_FOREVER, 0, 50, 49, 1, 49},
        RepeatCase{"every frame, counted", 0, 4, 0, 50, 5, 1, 5}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

TEST_F(World, NoDriftOnTenthsWithSixtiethFrames) {
    Probe* p = addProbe();
    p->schedule(&Probe::tick, 0.1f);
    const std::uint64_t armedAt = frame() + 1;
    // One arming frame and then 6000 counted ones: at 6 frames per 0.1 s that is 1000 calls.
    frames(6000 + 1);
    ASSERT_EQ(p->ticks.size(), 1000u);
    // Checks the frame of each call, not just the total. The float 0.1f is not exactly 0.1, so the
    // calls fall due right beside a frame boundary, where a small error that adds up would push
    // some of them a frame late.
    for (std::size_t k = 0; k < p->ticks.size(); ++k) ASSERT_EQ(p->ticks[k], armedAt + 6 * (k + 1)) << "call " << k;
}

TEST_F(World, IntervalZeroFiresOncePerFrameWhateverTheStep) {
    Probe* p = addProbe();
    // An interval of 0 has no length to divide the frame time by, so there is nothing to catch up:
    // a frame of 0.5 s still makes one call.
    p->schedule(&Probe::tick, 0);
    frames(1, 0.5);  // arming tick
    frames(3, 0.5);
    EXPECT_EQ(p->ticks.size(), 3u);
}

// ---- catch-up ------------------------------------------------------------------------------

struct CatchUpCase {
    unsigned repeat;
    // The callback removes its own timer on the first call, which must also cancel the further
    // calls the same frame still owes.
    bool unscheduleInCallback;
    std::vector<std::size_t> callsPerFrame;  // frames after the arming tick, dt = 0.35 s
};

class CatchUp : public World, public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUp, SeveralCallsInOneFrameUpToTheCount) {
    const CatchUpCase c = GetParam();
    Probe* p = addProbe();
    if (c.unscheduleInCallback) p->onTick = [p] { p->unschedule(&Probe::tick); };
    p->schedule(&Probe::tick, 0.1f, c.repeat, 0);
    // The 0.35 s of the arming tick are not counted; the expected values start from an elapsed
    // time of 0.
    frames(1, 0.35);
    for (std::size_t expected : c.callsPerFrame) {
        const std::size_t before = p->ticks.size();
        frames(1, 0.35);
        EXPECT_EQ(p->ticks.size() - before, expected);
    }
}

// Row one: 0.35 s holds 3 intervals and leaves 0.05; 0.40 holds 4 and leaves nothing; then 3
// again. Row two: repeat 4 allows 5 calls, so the second frame makes 2 of its 4. Row three: 3
// calls are due, but the first one ends the timer.
INSTANTIATE_TEST_SUITE_P(Table, CatchUp,
                         ::testing::Values(CatchUpCase{REPEAT_FOREVER, false, {3, 4, 3}},  // remainder kept
                                           CatchUpCase{4, false, {3, 2, 0}},
                                           CatchUpCase{REPEAT_FOREVER, true, {1, 0, 0}}));

// ---- re-arming -----------------------------------------------------------------------------

TEST_F(World, RearmingAPendingOneShotKeepsItsFirstTime) {
    Probe* p = addProbe();
    p->scheduleOnce(&Probe::tick, 1.0f);
    const std::uint64_t armedAt = frame() + 1;
    frames(30);
    // Halfway through the wait. A restarted countdown would fire at offset 90 instead of 60.
    p->scheduleOnce(&Probe::tick, 1.0f);
    frames(30);
    // Offsets 0 to 59 have run, so the timer is one frame from firing. The shorter delay is
    // ignored too; a fresh 0.1 s timer would have fired at offset 66.
    p->scheduleOnce(&Probe::tick, 0.1f);
    frames(200);
    EXPECT_EQ(p->ticks, std::vector<std::uint64_t>{armedAt + 60});
}

TEST_F(World, RearmingARepeatingTimerOnlyReplacesItsInterval) {
    Probe* p = addProbe();
    p->schedule(&Probe::tick, 1.0f, 2, 0);
    const std::uint64_t armedAt = frame() + 1;
    frames(30);
    // Elapsed (0.5 s) and the count stay; the next call comes when elapsed reaches 2 s.
    p->schedule(&Probe::tick, 2.0f, REPEAT_FOREVER, 5.0f);
    frames(1000);
    // Three calls, since the repeat of 2 from the first schedule still holds; an endless timer
    // would reach eight in this run. The new delay of 5 s has no effect, and 2 s is 120 frames
    // counted from the first arming frame.
    EXPECT_EQ(p->ticks, (std::vector<std::uint64_t>{armedAt + 120, armedAt + 240, armedAt + 360}));
}

TEST_F(World, AfterFiringOrUnscheduleANewCallArmsFresh) {
    Probe* p = addProbe();
    p->scheduleOnce(&Probe::tick, 0.5f);
    const std::uint64_t first = frame() + 1;
    frames(40);
    // The first timer has fired at offset 30 and is finished, so this call is a new arming with
    // its own arming tick.
    p->scheduleOnce(&Probe::tick, 0.5f);
    const std::uint64_t second = frame() + 1;
    frames(10);
    // Takes away the pending timer with 10 of its frames gone. Without it the next call would
    // count as a re-arm and the timer would fire at second + 30.
    p->unschedule(&Probe::tick);
    p->scheduleOnce(&Probe::tick, 0.5f);
    const std::uint64_t third = frame() + 1;
    frames(100);
    EXPECT_EQ(p->ticks, (std::vector<std::uint64_t>{first + 30, third + 30}));
    (void)second;
}

TEST_F(World, AOneShotRearmedFromItsOwnCallbackFiresAgain) {
    Probe* p = addProbe();
    int rearms = 0;
    p->onTick = [&] {
        // Re-arms on the first call alone; otherwise the timer would go on firing through the 200
        // frames. The one-shot has to count as finished while its callback runs, or this call
        // would be taken for a re-arm of a pending timer and be lost.
        if (rearms++ == 0) p->scheduleOnce(&Probe::tick, 0.5f);
    };
    p->scheduleOnce(&Probe::tick, 0.5f);
    const std::uint64_t armedAt = frame() + 1;
    frames(200);
    // From a timer callback: its arming tick is the next frame.
    EXPECT_EQ(p->ticks, (std::vector<std::uint64_t>{armedAt + 30, armedAt + 30 + 31}));
}

// ---- keyed closures ------------------------------------------------------------------------

TEST_F(World, KeyedClosuresFollowTheSameRules) {
    Probe* a = addProbe();
    Probe* b = addProbe();
    std::vector<std::string> calls;
    // The returned closure keeps its own copy of the text, because the parameter is gone once note
    // returns; the list is held by reference.
    auto note = [&](std::string what) { return [&calls, what](float) { calls.push_back(what); }; };
    a->scheduleOnce(note("a"), 1.0f, "KB");
    b->scheduleOnce(note("b"), 0.5f, "KB");  // same key, another target: its own timer
    // Runs offsets 0 to 29, so neither closure has fired yet: b is due at 30 and a at 60.
    frames(30);
    a->scheduleOnce(note("a again"), 0.1f, "KB");  // pending: keeps its time and closure
    EXPECT_TRUE(a->isScheduled("KB"));
    // Runs offsets 30 to 60, just enough for both calls. The closure "a again" was dropped with
    // its delay and does not appear in the list.
    frames(31);
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(a->isScheduled("KB"));
}

TEST_F(World, UnscheduleThenScheduleRestartsTheCountdown) {
    Probe* p = addProbe();
    std::vector<std::uint64_t> fired;
    auto keyOff = [&](float seconds) {
        // Needed for the restart: scheduleOnce on a pending key would leave the old time in place.
        // On the first keyOff there is no such timer, and the call has to be harmless.
        p->unschedule("KB");
        p->scheduleOnce([&](float) { fired.push_back(currentFrame()); }, seconds, "KB");
    };
    keyOff(10);
    frames(60);
    keyOff(2);
    const std::uint64_t armedAt = frame() + 1;
    // Long enough for the 10 s timer to show up at its 600th frame if it had survived the second
    // keyOff.
    frames(1000);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{armedAt + 120});
}

TEST_F(World, AClosureUnschedulingItselfStopsAtOnce) {
    Probe* p = addProbe();
    int calls = 0;
    p->schedule(
        [&](float) {
            ++calls;
            p->unschedule("self");
        },
        0.1f, REPEAT_FOREVER, 0, "self");
    frames(1);
    // One second covers about ten intervals of 0.1 s, yet the unschedule in the first call must
    // drop the rest.
    frames(1, 1.0);
    frames(5);
    EXPECT_EQ(calls, 1);
}

// ---- per-frame updates ---------------------------------------------------------------------

TEST_F(World, UpdatesRunByPriorityThenRegistrationBeforeTimers) {
    std::vector<std::string> order;
    struct Entry {
        const char* name;
        int priority;
    };
    // Listed out of priority order, so that registration order alone cannot give the expected
    // result. The three entries of priority 0 show that equal priorities keep the order in which
    // they were registered.
    const Entry entries[] = {{"a", 0}, {"b", 0}, {"system", eng::kSystemUpdatePriority}, {"late", 5}, {"c", 0}};
    for (const Entry& e : entries) {
        Probe* p = addProbe();
        p->onUpdate = [&order, name = e.name] { order.push_back(name); };
        p->scheduleUpdateWithPriority(e.priority);
        // Compared as std::string because == on two const char* compares addresses. The timer
        // belongs to "a", which is not last among the updates, so a timer call after "late" shows
        // that the whole update pass comes first.
        if (std::string(e.name) == "a") {
            p->onTick = [&order] { order.push_back("timer"); };
            p->schedule(&Probe::tick, 0);
        }
    }
    frames(2);
    const std::vector<std::string> frameOrder{"system", "a", "b", "c", "late"};
    // Two frames of five updates and one timer call. An update has no arming frame and is called
    // from the first frame on.
    ASSERT_EQ(order.size(), 11u);  // the timer's arming frame has no call
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5), frameOrder);
    EXPECT_EQ(std::vector<std::string>(order.begin() + 5, order.begin() + 10), frameOrder);
    EXPECT_EQ(order.back(), "timer");
}

TEST_F(World, AFrameStepsActionsThenUpdatesThenTimers) {
    std::vector<std::string> order;
    Probe* p = addProbe();
    p->onTick = [&] { order.push_back("timer"); };
    p->onUpdate = [&] { order.push_back("update"); };
    p->schedule(&Probe::tick, 0);
    p->scheduleUpdate();
    p->runAction(eng::RepeatForever::create(eng::CallFunc::create([&] { order.push_back("action"); })));
    frames(1);
    // The first frame is the arming tick of the timer and holds just the action and the update. It
    // is dropped so that the two compared frames have the same three entries.
    order.clear();
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"action", "update", "timer", "action", "update", "timer"}));
}

TEST_F(World, UpdateUnscheduledDuringThePassIsNotCalled) {
    Probe* first = addProbe();
    Probe* second = addProbe();
    Probe* added = addProbe();
    first->scheduleUpdate();
    second->scheduleUpdate();
    // Runs in both frames. The second time, second is already unscheduled and added already
    // registered, so neither call may change anything: added still gets exactly one update in that
    // frame.
    first->onUpdate = [&] {
        second->unscheduleUpdate();
        added->scheduleUpdate();
    };
    frames(1);
    EXPECT_TRUE(second->updates.empty());
    EXPECT_TRUE(added->updates.empty());  // starts with the next pass
    frames(1);
    EXPECT_EQ(added->updates.size(), 1u);
    EXPECT_TRUE(second->updates.empty());
}

TEST_F(World, SchedulingTheUpdateAgainWithAnotherPriorityMovesIt) {
    std::vector<std::string> order;
    Probe* a = addProbe();
    Probe* b = addProbe();
    a->onUpdate = [&] { order.push_back("a"); };
    b->onUpdate = [&] { order.push_back("b"); };
    a->scheduleUpdate();
    b->scheduleUpdate();
    a->scheduleUpdate();  // same priority: stays
    frames(1);
    // A different priority moves the existing entry instead of adding a second one: the second
    // frame gives b, then a, with a called once.
    a->scheduleUpdateWithPriority(1);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "b", "a"}));
}

// ---- pause with the node, unscheduling, lifetime -------------------------------------------

TEST_F(World, TimersPauseWithTheNode) {
    eng::RefPtr<Probe> p(Probe::make());
    p->schedule(&Probe::tick, 0);
    p->scheduleUpdate();
    // Time spent outside the running scene is not counted at all; even the arming tick is still to
    // come when the node enters.
    frames(10);
    EXPECT_TRUE(p->ticks.empty()) << "not running yet";
    EXPECT_TRUE(p->updates.empty());

    scene->addChild(p.get());
    const std::uint64_t entered = frame();
    frames(3);
    EXPECT_EQ(p->ticks, (std::vector<std::uint64_t>{entered + 2, entered + 3}));  // arming tick first
    // The updates have no arming tick, so three frames give three updates but two timer calls.
    EXPECT_EQ(p->updates.size(), 3u);

    // Without cleanup the timer is kept and paused. After the node is added again a single frame
    // brings the next call, so no second arming tick is spent.
    p->removeFromParentAndCleanup(false);
    frames(5);
    EXPECT_EQ(p->ticks.size(), 2u);
    scene->addChild(p.get());
    frames(1);
    EXPECT_EQ(p->ticks.size(), 3u);

    // With cleanup the timers are removed for good, and adding the node again does not bring them
    // back.
    p->removeFromParentAndCleanup(true);
    EXPECT_FALSE(p->isScheduled(&Probe::tick));
    scene->addChild(p.get());
    frames(5);
    EXPECT_EQ(p->ticks.size(), 3u);
}

TEST_F(World, PausedTargetsKeepTheirStateAcrossSchedules) {
    eng::Scheduler s;
    eng::RefPtr<Probe> p(Probe::make());
    // Paused before it has a timer: the scheduler has to remember the pause for a target without
    // entries, and the false passed to schedule below must not lift it.
    s.pauseTarget(p.get());
    EXPECT_TRUE(s.isTargetPaused(p.get()));
    s.schedule(kTick, p.get(), 0, REPEAT_FOREVER, 0, false);
    for (int i = 0; i < 3; ++i) s.update(kFrame);
    EXPECT_TRUE(p->ticks.empty());
    s.resumeTarget(p.get());
    for (int i = 0; i < 3; ++i) s.update(kFrame);
    // The paused updates did not use up the arming tick, so three updates after the resume are one
    // arming tick and two calls.
    EXPECT_EQ(p->ticks.size(), 2u);
    // The handle p is declared after s and is released first, so its entry is taken out of the
    // scheduler while both still exist.
    s.unscheduleAllForTarget(p.get());
}

TEST_F(World, UnscheduleFromAnotherCallbackInTheSameFrame) {
    Probe* a = addProbe();
    Probe* b = addProbe();
    a->schedule(&Probe::tick, 0);
    b->schedule(&Probe::tick, 0);
    a->schedule(&Probe::tock, 0);
    // Armed first, so it runs first in the second frame. At that point the tick of b and the tock
    // of a are due in the same pass, and both must be skipped; the timer being run is removed as
    // well.
    a->onTick = [&] {
        b->unschedule(&Probe::tick);
        a->unscheduleAllCallbacks();
    };
    frames(3);
    EXPECT_EQ(a->ticks.size(), 1u);
    EXPECT_TRUE(a->tocks.empty());
    EXPECT_TRUE(b->ticks.empty());
}

TEST_F(World, UnscheduleAllCallbacksLeavesTheChildrenAlone) {
    Probe* parent = addProbe();
    Probe* child = Probe::make();
    parent->addChild(child);
    for (Probe* p : {parent, child}) {
        p->schedule(&Probe::tick, 0);
        p->scheduleUpdate();
    }
    // The arming frame and one counted frame: each node has 1 tick and 2 updates. The three frames
    // below raise the child to 4 and 5, while the parent stays where it was.
    frames(2);
    parent->unscheduleAllCallbacks();
    frames(3);
    EXPECT_EQ(parent->ticks.size(), 1u);
    EXPECT_EQ(parent->updates.size(), 2u);
    EXPECT_EQ(child->ticks.size(), 4u);
    EXPECT_EQ(child->updates.size(), 5u);
}

TEST_F(World, ATimerNeverRunsOnADestroyedTarget) {
    eng::Scheduler s;
    bool destroyed = false;
    eng::RefPtr<Probe> killer(Probe::make());
    eng::RefPtr<Probe> victim(Probe::make(&destroyed));
    eng::AutoreleasePool::drain();  // the handles are the only holders
    int victimCalls = 0;
    victim->onTick = [&] { ++victimCalls; };
    killer->onTick = [&] {
        // Has to come before the reset, which clears the handle that get() reads.
        s.unscheduleAllForTarget(victim.get());  // what the node's destructor does
        victim.reset();
    };
    // Scheduled ahead of the victim, so it runs first in the frame where both are due. Repeat 0
    // makes it fire once; a second call would find the victim handle empty.
    s.schedule(kTick, killer.get(), 0, 0, 0, false);
    s.schedule(kTick, victim.get(), 0, REPEAT_FOREVER, 0, false);
    // The first update arms both timers and the second runs the killer. The other two would show a
    // call left over for the victim.
    for (int i = 0; i < 4; ++i) s.update(kFrame);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(World, NodeDestructionUnschedulesItsTimers) {
    bool destroyed = false;
    {
        eng::RefPtr<Probe> p(Probe::make(&destroyed));
        // Drops the reference held by the pool, so that p and the scene are the holders and the
        // node is destroyed when the block ends.
        eng::AutoreleasePool::drain();
        scene->addChild(p.get());
        p->schedule(&Probe::tick, 0);
        p->scheduleOnce([](float) { FAIL() << "closure of a destroyed node"; }, 0.5f, "late");
        p->scheduleUpdate();
        p->removeFromParentAndCleanup(false);
        // Leaving the scene paused the timers. Resuming them by hand makes them ready to run, so
        // just their removal on destruction can keep them from firing.
        p->resume();
    }
    EXPECT_TRUE(destroyed);
    // Passes offset 30, where the closure "late" would be due and would fail the test.
    frames(60);
}

TEST_F(World, TheTargetLivesThroughItsOwnCallback) {
    bool destroyed = false;
    Probe* p = addProbe(&destroyed);  // only the scene holds it
    bool aliveAfterRemoval = false;
    // The removal gives up the last reference outside the scheduler, so the target must be kept
    // alive until the callback returns. The flag is read inside the callback, because afterwards
    // the node is expected to be gone and p must not be used.
    p->onTick = [&] {
        p->removeFromParentAndCleanup(true);
        aliveAfterRemoval = !destroyed;
        p->setTag(7);  // still a valid object
    };
    p->scheduleOnce(&Probe::tick, 0);
    frames(3);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);

    bool closureTargetDestroyed = false;
    Probe* q = addProbe(&closureTargetDestroyed);
    bool closureSawAlive = false;
    // The same rule for a keyed closure, whose own timer is also removed by the cleanup while the
    // closure is still running.
    q->scheduleOnce(
        [&](float) {
            q->removeFromParentAndCleanup(true);
            closureSawAlive = !closureTargetDestroyed;
        },
        0, "bye");
    frames(3);
    EXPECT_TRUE(closureSawAlive);
    EXPECT_TRUE(closureTargetDestroyed);
}

// ---- timers of both forms; catch-up across the first delay ---------------------------------

enum class Form { Selector, KeyedClosure };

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

TEST_P(TimerForms, CountDelayAndIntervalAlike) {
    const FormCase c = GetParam();
    Probe* p = addProbe();
    // The closure calls tick itself, so both forms record their frames in the same list and share
    // one set of expectations.
    if (c.form == Form::Selector)
        p->schedule(&Probe::tick, c.interval, c.repeat, c.delay);
    else
        p->schedule([p](float) { p->tick(0); }, c.interval, c.repeat, c.delay, "k");
    const std::uint64_t armedAt = frame() + 1;
    // Well past the last expected call at offset 309, so a surplus call would change the count.
    frames(600);
    ASSERT_EQ(p->ticks.size(), c.calls);
    EXPECT_EQ(p->ticks.front(), armedAt + c.firstOffset);
    EXPECT_EQ(p->ticks.back(), armedAt + c.lastOffset);
}

// The closure with interval 0, repeat 0 and a delay of 2 s fires once at frame 120. With repeat 4
// and a delay of 1 s it fires in each of the frames 60 to 64.
INSTANTIATE_TEST_SUITE_P(
    Table, TimerForms,
    ::testing::Values(FormCase{"selector popcorn", Form::Selector, 0.15f, 31, 0.5f, 32, 30, 309},
                      FormCase{"closure popcorn", Form::KeyedClosure, 0.15f, 31, 0.5f, 32, 30, 309},
                      FormCase{"closure once after delay", Form::KeyedClosure, 0, 0, 2.0f, 1, 120, 120},
                      FormCase{"closure every frame after delay", Form::KeyedClosure, 0, 4, 1.0f, 5, 60, 64}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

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
    // The delay is used up first and the time left over goes on to the interval, so it is not lost
    // at the change from one to the other.
    p->schedule(&Probe::tick, 0.1f, c.repeat, 0.2f);
    frames(1, 0.33);  // arming tick
    for (std::size_t expected : c.callsPerFrame) {
        const std::size_t before = p->ticks.size();
        frames(1, 0.33);
        EXPECT_EQ(p->ticks.size() - before, expected);
    }
}

// With repeat 3 there are four calls: two in the first frame, two of the three due in the second,
// then none.
INSTANTIATE_TEST_SUITE_P(Table, DelayCatchUp,
                         ::testing::Values(
                             // 0.33: delay (0.13 left), one interval (0.03); 0.36: 3; 0.39: 3; 0.42: 4
                             DelayCatchUpCase{"forever", REPEAT_FOREVER, {2, 3, 3, 4}},
                             DelayCatchUpCase{"four calls", 3, {2, 2, 0}}),
                         [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- a re-arm replaces the interval and keeps everything else ------------------------------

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

TEST_P(Rearm, OnlyTheIntervalChanges) {
    const RearmCase c = GetParam();
    Probe* p = addProbe();
    // Used for the first arming and the re-arm. The same selector or the same key "k" on the same
    // node makes the second call meet the existing timer.
    auto arm = [&](float interval, unsigned repeat, float delay) {
        if (c.form == Form::Selector)
            p->schedule(&Probe::tick, interval, repeat, delay);
        else
            p->schedule([p](float) { p->tick(0); }, interval, repeat, delay, "k");
    };
    arm(c.interval, c.repeat, c.delay);
    const std::uint64_t armedAt = frame() + 1;
    frames(c.rearmAfterFrames);
    arm(c.newInterval, c.newRepeat, c.newDelay);
    frames(600);
    std::vector<std::uint64_t> offsets;
    // Subtraction of unsigned frame numbers, valid because a timer has no call before its arming
    // frame.
    for (std::uint64_t f : p->ticks) offsets.push_back(f - armedAt);
    EXPECT_EQ(offsets, c.offsets);
}

// Rows one and two: 3 s is frame 180, then steps of 30 frames, three calls for repeat 2. Last row:
// 61 frames end just after the call at offset 60, and 1 s steps from there give 120 and 180.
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

// ---- unscheduleAllCallbacks takes timers, keyed closures and the update --------------------

enum class Caller { Outside, OwnTimer, OwnClosure, OwnUpdate };

// The result becomes part of a test name, for which GoogleTest accepts letters, digits and
// underscores.
std::string callerName(Caller c) {
    switch (c) {
        case Caller::Outside: return "outside";
        case Caller::OwnTimer: return "own_timer";
        case Caller::OwnClosure: return "own_closure";
        case Caller::OwnUpdate: return "own_update";
    }
    return "";
}

class UnscheduleAll : public World, public ::testing::WithParamInterface<Caller> {};

TEST_P(UnscheduleAll, NothingOfTheNodeRunsAfterIt) {
    const Caller caller = GetParam();
    Probe* p = addProbe();
    int closureCalls = 0, otherClosureCalls = 0;
    bool done = false;
    auto unscheduleOnce = [&] {
        // The callback that calls this may run again, but the removal must be tested by one call
        // alone.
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
    // Due at offset 30, so it is still pending when the removal happens within or right after the
    // first three frames.
    p->scheduleOnce([&](float) { ++otherClosureCalls; }, 0.5f, "later");
    p->scheduleUpdate();
    if (caller == Caller::OwnTimer) p->onTick = unscheduleOnce;
    if (caller == Caller::OwnUpdate) p->onUpdate = unscheduleOnce;
    frames(3);
    if (caller == Caller::Outside) unscheduleOnce();
    // Taken after the removal in all four cases. What the node did earlier does not matter; from
    // here on the counts must stand still.
    const std::size_t ticks = p->ticks.size(), updates = p->updates.size();
    const int closures = closureCalls;
    // Goes past offset 30, so the pending one-shot would have fired by now if it had been left
    // behind.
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

// ---- no catch-up storm after a resume -----------------------------------------------------

// The first frame after a resume counts no time, however long the pause was.
TEST_F(World, AResumeWithALongGapFiresNoCatchUpAndMovesNothing) {
    Probe* p = addProbe();
    p->schedule(&Probe::tick, 0.1f);
    p->runAction(eng::MoveBy::create(100.0, {100, 0}));
    // One arming frame and 11 counted ones: one call at frame 6, and 5 frames into the next
    // interval.
    frames(12);
    const std::size_t ticks = p->ticks.size();
    const float x = p->getPositionX();
    director->pause();
    frames(5);
    director->resume();
    // If these 30 s were counted, the timer would owe 300 calls and the move, at one unit per
    // second, would jump by 30.
    frames(1, 30.0);  // the wall clock moved on by half a minute
    EXPECT_EQ(p->ticks.size(), ticks);
    EXPECT_EQ(p->getPositionX(), x);
    frames(6);
    // The 5 frames from before the pause are kept: with 6 more the total is 17, which passes the
    // call at 12 but not the one at 18.
    EXPECT_EQ(p->ticks.size(), ticks + 1);
}

}  // namespace
}  // namespace timetest
