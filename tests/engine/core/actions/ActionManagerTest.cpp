// The action manager: stepping order, additions and removals during the step, pause, lifetime.
#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TimeTestSupport.h"

namespace timetest {
namespace {

using eng::CallFunc;
using eng::CallFuncN;
using eng::DelayTime;
using eng::RepeatForever;
using eng::Sequence;

// An endless action noting each of its steps in a shared journal.
eng::Action* noting(std::vector<std::string>& journal, const std::string& name) {
    // The call is instant, so the endless repeat adds one entry per frame. The journal is held by
    // reference and must outlive the action; the name is copied.
    return RepeatForever::create(CallFunc::create([&journal, name] { journal.push_back(name); }));
}

// Neither child order nor overall run order decides: b comes first because it ran an action first,
// though a was added to the scene before it. Each target then steps all its own actions, so b1 a1
// b2 a2 is journalled as b1 b2 a1 a2.
TEST_F(World, TargetsInFirstActionOrderAndActionsInRunOrder) {
    std::vector<std::string> journal;
    Probe* a = addProbe();
    Probe* b = addProbe();
    b->runAction(noting(journal, "b1"));
    a->runAction(noting(journal, "a1"));
    b->runAction(noting(journal, "b2"));
    a->runAction(noting(journal, "a2"));
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b1", "b2", "a1", "a2"}));
}

TEST_F(World, AnActionRunDuringTheStepIsSteppedFromTheNextFrame) {
    // Two places for the new action: the target whose callback is running, and another target
    // already registered through its delay.
    Calls same;
    Calls other;
    Probe* a = addProbe();
    Probe* b = addProbe();
    b->runAction(DelayTime::create(10));  // b is stepped after a
    a->runAction(CallFunc::create([&] {
        a->runAction(ProbeAction::make(1, &same));
        b->runAction(ProbeAction::make(1, &other));
    }));
    frames(1);
    EXPECT_EQ(same.starts, 1);  // the start comes when it is run
    EXPECT_EQ(other.starts, 1);
    EXPECT_TRUE(same.updates.empty());
    EXPECT_TRUE(other.updates.empty());
    frames(1);
    // The frame after the start is the action's first step, and a first step is at fraction 0.
    EXPECT_EQ(same.updates, std::vector<double>{0.0});
    EXPECT_EQ(other.updates, std::vector<double>{0.0});
}

TEST_F(World, AnActionStoppedDuringTheStepIsNotSteppedAgain) {
    Calls victim;
    Probe* a = addProbe();
    a->runAction(CallFunc::create([&] { a->stopActionByTag(5); }));
    // The callback runs at the first step, not inside runAction, so the tag is set in time. Being
    // first in a's run order, it removes the victim before that one is ever stepped.
    a->runAction(ProbeAction::make(1, &victim))->setTag(5);
    frames(3);
    EXPECT_TRUE(victim.updates.empty());
    EXPECT_EQ(victim.stops, 0);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(World, AFinishedActionGetsItsStopAndLeavesInTheSameStep) {
    Calls calls;
    Probe* a = addProbe();
    // A value the count will not reach, so a stop that never ran cannot look like a correct one.
    std::size_t countAtStop = 99;
    struct StopWatch : ProbeAction {
        std::function<void()> onStop;
        void stop() override {
            // Runs before the base class records the stop, while the manager is still in the
            // middle of finishing the action.
            if (onStop) onStop();
            ProbeAction::stop();
        }
    };
    auto* action = eng::create<StopWatch>(0.05, &calls);
    action->onStop = [&] { countAtStop = a->getNumberOfRunningActions(); };
    a->runAction(action);
    // The first step counts no time, so n frames bring an action to (n - 1)/60 s.
    frames(3);  // t = 0, 1/60, 2/60
    EXPECT_EQ(calls.stops, 0);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    frames(1);  // 3/60 = 0.05: done
    EXPECT_EQ(calls.stops, 1);
    EXPECT_EQ(countAtStop, 1u);  // still registered while its stop runs
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(calls.updates.back(), 1.0);
}

TEST_F(World, ACallbackMayRemoveItsNodeOrStopAllItsActions) {
    bool destroyed = false;
    Probe* doomed = addProbe(&destroyed);
    bool aliveInCallback = false;
    doomed->runAction(Sequence::create({CallFuncN::create([&](eng::Node* n) {
                                            // The scene's reference goes away here, yet the node
                                            // must live until the callback returns: the setTag
                                            // after it would otherwise touch freed memory.
                                            n->removeFromParentAndCleanup(true);
                                            aliveInCallback = !destroyed;
                                            n->setTag(3);
                                        }),
                                        DelayTime::create(0.1), CallFunc::create([] { FAIL() << "ran after removal"; })}));
    Probe* stopper = addProbe();
    int after = 0;
    // The sequence stops itself from inside its own member, so its last call must never be
    // reached. The endless repeat run next shows that the target's other actions go too.
    stopper->runAction(Sequence::create(
        {DelayTime::create(0.05), CallFunc::create([&] { stopper->stopAllActions(); }), DelayTime::create(0.1),
         CallFunc::create([&] { ++after; })}));
    stopper->runAction(RepeatForever::create(DelayTime::create(1)));
    // 30 frames reach 29/60 s, about 0.48 s, well past the 0.1 s and 0.15 s at which the later
    // calls would have run.
    frames(30);
    EXPECT_TRUE(aliveInCallback);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0u);
}

TEST_F(World, RemoveSelfRemovesWithCleanup) {
    bool destroyed = false;
    Probe* p = addProbe(&destroyed);
    Calls other;
    p->runAction(ProbeAction::make(10, &other));
    p->runAction(Sequence::create(DelayTime::create(0.1), eng::RemoveSelf::create()));
    // Six frames reach 5/60 s, short of the 0.1 s delay; the seventh reaches 6/60 s and the
    // removal runs in it.
    frames(6);
    EXPECT_FALSE(destroyed);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(other.stops, 0);  // clean-up removes actions without a stop
}

// A start notification that runs a separate action on its target, as an image swap does.
class StartsAnother : public eng::ActionInterval {
public:
    // Receives the arguments given to eng::create. The Calls object is only pointed to, so it must
    // outlive the action and the one it runs.
    bool init(double d, Calls* c) {
        calls = c;
        return initWithDuration(d);
    }
    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        // Adds to the same target while the manager is still starting this action. The new
        // sequence waits as long as this action lasts and then runs a 0.1 s probe, so with 0.2 s
        // the whole takes 0.3 s.
        target->runAction(eng::Sequence::create(DelayTime::create(getDuration()), ProbeAction::make(0.1, calls)));
    }
    void update(double) override {}
    Calls* calls = nullptr;
};

TEST_F(World, AStartNotificationMayRunAnotherAction) {
    Calls top, inner;
    Probe* p = addProbe();
    p->runAction(eng::create<StartsAnother>(0.2, &top));
    // The action itself and the sequence it started, both top-level.
    EXPECT_EQ(p->getNumberOfRunningActions(), 2u);
    // Here the nested start happens during a step, when the sequence reaches its second member,
    // and not during runAction.
    p->runAction(Sequence::create(DelayTime::create(0.1), eng::create<StartsAnother>(0.2, &inner)));
    frames(1 + 6);  // 0.1 s: the sequence reaches its member, which runs its own action
    // The first action, its own sequence, this sequence, and the one just started by the inner
    // member.
    EXPECT_EQ(p->getNumberOfRunningActions(), 4u);
    frames(12);  // 0.3 s: the first two and the sequence are over; the inner one's own runs on
    EXPECT_EQ(top.starts, 1);
    // The inner sequence was added in frame 7 and takes its zero step in frame 8, so its 0.2 s
    // delay ends in frame 20. Only 19 have run.
    EXPECT_EQ(inner.starts, 0);
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
    frames(60);
    EXPECT_EQ(top.stops, 1);
    EXPECT_EQ(inner.stops, 1);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
}

TEST_F(World, ActionsPauseWithTheNode) {
    Calls calls;
    // The reference keeps the node alive while it has no parent, both before it is added and
    // between the two additions.
    eng::RefPtr<Probe> p(Probe::make());
    p->runAction(ProbeAction::make(1, &calls));
    frames(5);
    EXPECT_TRUE(calls.updates.empty()) << "not running";
    scene->addChild(p.get());
    frames(2);
    EXPECT_EQ(calls.updates.size(), 2u);
    // Without cleanup the action stays registered and is only paused, so it can go on when the
    // node returns.
    p->removeFromParentAndCleanup(false);
    frames(5);
    EXPECT_EQ(calls.updates.size(), 2u);
    scene->addChild(p.get());
    frames(1);
    EXPECT_EQ(calls.updates.size(), 3u);
    // Three counted steps of a 1 s action give fractions 0, 1/60 and 2/60. The five frames outside
    // the scene would have made it 7/60.
    EXPECT_NEAR(calls.updates.back(), 2 * kFrame, 1e-12);  // paused frames did not count
}

TEST_F(World, CountAndTagsSeeTopLevelActionsOnly) {
    Probe* p = addProbe();
    auto* inner = Sequence::create(DelayTime::create(1), DelayTime::create(1));
    // The tag sits on the wrapped sequence, which the manager does not know as an action of its
    // own, so neither lookup nor stop by tag finds it.
    inner->setTag(555);
    auto* outer = eng::EaseBackOut::create(inner);
    p->runAction(outer);
    p->runAction(DelayTime::create(0.5))->setTag(7);
    EXPECT_EQ(p->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(p->getActionByTag(555), nullptr);
    EXPECT_NE(p->getActionByTag(7), nullptr);
    p->stopActionByTag(555);
    EXPECT_EQ(p->getNumberOfRunningActions(), 2u);
    // The wrapper is the registered action, so stopping it takes the inner sequence along.
    p->stopAction(outer);
    EXPECT_EQ(p->getNumberOfRunningActions(), 1u);
}

TEST_F(World, RunningANullActionIsLoggedAndIgnored) {
    LogCapture logs;
    Probe* p = addProbe();
    EXPECT_EQ(p->runAction(nullptr), nullptr);
    EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(logs.count("null"), 1);
}

TEST_F(World, AStandaloneManagerStepsItsOwnActions) {
    Calls calls;
    eng::RefPtr<Probe> p(Probe::make());
    {
        eng::ActionManager manager;
        manager.addAction(ProbeAction::make(0.1, &calls), p.get(), false);
        // Releases the pool's reference; if the manager kept none of its own, the updates below
        // would step a deleted action.
        eng::AutoreleasePool::drain();  // the manager holds the action
        // The first update counts no time, so eight reach 7/60 s, just past the 0.1 s duration.
        for (int i = 0; i < 8; ++i) manager.update(kFrame);
        EXPECT_EQ(calls.stops, 1);
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(p.get()), 0u);
        // The last argument adds the target paused. The update that follows must leave it so until
        // resumeTarget.
        manager.addAction(ProbeAction::make(1, &calls), p.get(), true);
        manager.update(kFrame);
        EXPECT_TRUE(manager.isTargetPaused(p.get()));
        manager.resumeTarget(p.get());
        manager.update(kFrame);
        EXPECT_EQ(calls.starts, 2);
    }
    EXPECT_EQ(calls.stops, 1);  // dropping the manager sends no stop
}

// --- a node destroyed by another node's callback gets no callback of its own after it -------

enum class Kind { Action, Update, Timer, Closure };

std::string kindName(Kind k) {
    switch (k) {
        case Kind::Action: return "action";
        case Kind::Update: return "update";
        case Kind::Timer: return "timer";
        case Kind::Closure: return "closure";
    }
    // Reached only by a value outside the enumerators; the function still needs a return there.
    return "";
}

// A callback of the given kind, every frame; it touches its node each time.
void everyFrame(Probe* p, Kind kind, std::function<void()> fn) {
    switch (kind) {
        case Kind::Action:
            // The node is moved after fn, so a callback delivered to a destroyed node would read
            // and write freed memory, which a memory checker can report even where the counters
            // miss it.
            p->runAction(eng::RepeatForever::create(eng::CallFuncN::create([fn](eng::Node* n) {
                fn();
                n->setPositionX(n->getPositionX() + 1);
            })));
            break;
        case Kind::Update:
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
            // An interval of 0 means every frame, here and for the closure below.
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

// With cleanup false the removal itself does not take the victim's callbacks away, so its
// destruction has to.
struct KillCase {
    Kind killer, victim;
    bool cleanup;
};

class DestroyedByAnother : public World, public ::testing::WithParamInterface<KillCase> {};

TEST_P(DestroyedByAnother, TheVictimGetsNoFurtherCallback) {
    const KillCase c = GetParam();
    Probe* killer = addProbe();  // first in every queue
    bool destroyed = false;
    Probe* victim = addProbe(&destroyed);
    int victimCalls = 0, callsAfterDeath = 0;
    bool killed = false;
    everyFrame(killer, c.killer, [&] {
        // Waits for two victim calls, which proves the victim was really being called. The killed
        // flag also keeps the victim pointer from being used again after the node is gone.
        if (killed || victimCalls < 2) return;
        killed = true;
        victim->removeFromParentAndCleanup(c.cleanup);  // the scene held it alone
    });
    everyFrame(victim, c.victim, [&] {
        ++victimCalls;
        // Reads the local flag, not the node, because the node may no longer exist.
        if (destroyed) ++callsAfterDeath;
    });
    // The kill takes only the first few frames; the rest give a late callback time to show itself.
    frames(10);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(callsAfterDeath, 0);
}

// Four killers, four victims and two removal modes make 32 cases, including those where both use
// the same kind of callback.
std::vector<KillCase> allKills() {
    std::vector<KillCase> cases;
    for (Kind killer : {Kind::Action, Kind::Update, Kind::Timer, Kind::Closure})
        for (Kind victim : {Kind::Action, Kind::Update, Kind::Timer, Kind::Closure})
            for (bool cleanup : {true, false}) cases.push_back({killer, victim, cleanup});
    return cases;
}

// Test names must be unique and made of letters, digits and underscores, so all three fields go
// in, as in action_kills_timer_with_cleanup.
INSTANTIATE_TEST_SUITE_P(Table, DestroyedByAnother, ::testing::ValuesIn(allKills()), [](const auto& info) {
    return kindName(info.param.killer) + "_kills_" + kindName(info.param.victim) +
           (info.param.cleanup ? "_with_cleanup" : "_without_cleanup");
});

}  // namespace
}  // namespace timetest
