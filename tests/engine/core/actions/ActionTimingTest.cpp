// The interval action base (first step, fraction, end) and the stop notification rules.
#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TimeTestSupport.h"
#include "support/CaseName.h"

namespace timetest {
namespace {

using eng::Action;
using eng::DelayTime;

// ---- the interval base ---------------------------------------------------------------------

struct BaseCase {
    const char* name;
    std::function<Action*(Calls*)> make;
    std::vector<double> steps;            // frame times
    std::vector<double> updates;          // what update(t) saw
    std::size_t stopsAfterStep;           // index of the step after which it has stopped
};

class IntervalBase : public World, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(IntervalBase, FirstStepIsZeroLastIsOne) {
    const BaseCase& c = GetParam();
    Calls calls;
    Probe* p = addProbe();
    p->runAction(c.make(&calls));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        frames(1, c.steps[i]);
        EXPECT_EQ(calls.stops, i >= c.stopsAfterStep ? 1 : 0) << c.name << " step " << i;
    }
    ASSERT_EQ(calls.updates.size(), c.updates.size()) << c.name;
    for (std::size_t i = 0; i < c.updates.size(); ++i) EXPECT_NEAR(calls.updates[i], c.updates[i], 1e-9) << c.name;
    EXPECT_EQ(calls.updates.back(), 1.0) << c.name << ": exactly 1 at the end";
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntervalBase,
    ::testing::Values(
        BaseCase{"sixtieths", [](Calls* c) { return ProbeAction::make(0.05, c); },
                 {kFrame, kFrame, kFrame, kFrame, kFrame}, {0, 1.0 / 3, 2.0 / 3, 1}, 3},
        // The first step counts no time, whatever its dt.
        BaseCase{"first dt ignored", [](Calls* c) { return ProbeAction::make(1.0, c); }, {0.5, 0.5, 0.5, 0.5},
                 {0, 0.5, 1}, 2},
        // 0 given to the duration set-up: the smallest duration, one more frame.
        BaseCase{"zero duration set up", [](Calls* c) { return ProbeAction::make(0, c); }, {kFrame, kFrame, kFrame},
                 {0, 1}, 1},
        // A duration never set up: done at the first step.
        BaseCase{"duration never set up", [](Calls* c) { return UnsetProbeAction::make(c); }, {kFrame, kFrame}, {1}, 0},
        // A step past the end clamps the raw fraction at 1.
        BaseCase{"overshooting step", [](Calls* c) { return ProbeAction::make(0.1, c); }, {kFrame, 0.25, kFrame},
                 {0, 1}, 1},
        // Float durations end on the frame they belong to.
        BaseCase{"float duration", [](Calls* c) { return ProbeAction::make(0.05f, c); },
                 {kFrame, kFrame, kFrame, kFrame, kFrame}, {0, 1.0 / 3, 2.0 / 3, 1}, 3}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

TEST_F(World, DurationsAndElapsedAreDoubles) {
    auto* delay = DelayTime::create(4.004);
    EXPECT_EQ(delay->getDuration(), 4.004);
    auto* huge = eng::Repeat::create(DelayTime::create(4.004), 4294967295u);
    EXPECT_EQ(huge->getDuration(), 4.004 * 4294967295.0);
}

// ---- stop notifications --------------------------------------------------------------------

enum class Ending { RunOut, StopAll, StopByTag, StopAction, RemoveWithCleanup };

struct StopCase {
    const char* name;
    std::function<Action*(Calls*)> make;
    int frames;
    Ending ending;
    int starts;
    int stops;
};

class StopNotices : public World, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopNotices, SentOnlyWhenTheTimeIsOver) {
    const StopCase& c = GetParam();
    Calls calls;
    Probe* p = addProbe();
    Action* a = p->runAction(c.make(&calls));
    a->setTag(42);
    frames(c.frames);
    switch (c.ending) {
        case Ending::RunOut: break;
        case Ending::StopAll: p->stopAllActions(); break;
        case Ending::StopByTag: p->stopActionByTag(42); break;
        case Ending::StopAction: p->stopAction(a); break;
        case Ending::RemoveWithCleanup: p->removeFromParentAndCleanup(true); break;
    }
    frames(5);
    EXPECT_EQ(calls.starts, c.starts) << c.name;
    EXPECT_EQ(calls.stops, c.stops) << c.name;
}

ProbeAction* probe(Calls* c, double d = 0.1) { return ProbeAction::make(d, c); }

INSTANTIATE_TEST_SUITE_P(
    Table, StopNotices,
    ::testing::Values(
        StopCase{"alone, completed", [](Calls* c) { return probe(c); }, 10, Ending::RunOut, 1, 1},
        StopCase{"alone, stop all", [](Calls* c) { return probe(c); }, 3, Ending::StopAll, 1, 0},
        StopCase{"alone, by tag", [](Calls* c) { return probe(c); }, 3, Ending::StopByTag, 1, 0},
        StopCase{"alone, stopAction", [](Calls* c) { return probe(c); }, 3, Ending::StopAction, 1, 0},
        StopCase{"alone, clean-up", [](Calls* c) { return probe(c); }, 3, Ending::RemoveWithCleanup, 1, 0},
        // A sequence that moves past a member stops it, though the sequence is later removed.
        StopCase{"sequence moves past",
                 [](Calls* c) { return eng::Sequence::create(probe(c), DelayTime::create(10)); }, 10,
                 Ending::StopAll, 1, 1},
        StopCase{"sequence removed inside member",
                 [](Calls* c) { return eng::Sequence::create(DelayTime::create(0.05), probe(c), DelayTime::create(1)); },
                 6, Ending::StopAll, 1, 0},
        StopCase{"sequence ends", [](Calls* c) { return eng::Sequence::create(DelayTime::create(0.1), probe(c)); }, 20,
                 Ending::RunOut, 1, 1},
        StopCase{"spawn, shorter member",
                 [](Calls* c) { return eng::Spawn::create(probe(c), DelayTime::create(10)); }, 10, Ending::StopAll, 1, 1},
        StopCase{"counted repeat", [](Calls* c) { return eng::Repeat::create(probe(c), 4); }, 40, Ending::RunOut, 4, 4},
        StopCase{"counted repeat, removed in cycle 3", [](Calls* c) { return eng::Repeat::create(probe(c), 4); }, 16,
                 Ending::StopAll, 3, 2},
        StopCase{"endless repeat restarts without a stop",
                 [](Calls* c) { return eng::RepeatForever::create(probe(c)); }, 22, Ending::StopAll, 4, 0},
        StopCase{"eased, completed", [](Calls* c) { return eng::EaseBackOut::create(probe(c)); },
                 10, Ending::RunOut, 1, 1}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- copying and reversing -----------------------------------------------------------------

TEST_F(World, CloneAndReverseDefaultToALoggedNull) {
    LogCapture logs;
    Calls calls;
    ProbeAction* a = ProbeAction::make(1, &calls);
    EXPECT_EQ(a->clone(), nullptr);
    EXPECT_EQ(a->reverse(), nullptr);
    EXPECT_EQ(logs.count("clone"), 1);
    EXPECT_EQ(logs.count("reverse"), 1);
    // A composite given such a null member leaves it out.
    auto* seq = eng::Sequence::create({DelayTime::create(0.5), static_cast<eng::FiniteTimeAction*>(a->clone()),
                                       DelayTime::create(0.25)});
    EXPECT_EQ(seq->getDuration(), 0.75);
    EXPECT_EQ(logs.count("null action"), 1);
}

// ---- elapsed time in double precision ------------------------------------------------------

// A 1500 s delay at 1/60 s ends on frame 90000 exactly; a float sum of the frames would not.
TEST_F(World, ALongDelayEndsOnItsFrame) {
    Calls c;
    Probe* p = addProbe();
    p->runAction(ProbeAction::make(1500.0, &c));
    frames(1 + 89999);
    EXPECT_EQ(c.stops, 0);
    frames(1);
    EXPECT_EQ(c.stops, 1);
}

}  // namespace
}  // namespace timetest
