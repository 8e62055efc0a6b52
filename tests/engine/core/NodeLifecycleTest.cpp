// Running state, enter and exit, clean-up, lifetime during callbacks, drawing order,
#include <functional>

#include "CoreTestSupport.h"
#include "eng/Actions.h"
#include "eng/EventDispatcher.h"
#include "eng/EventKeyboard.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"

namespace {

using namespace coretest;

// Takes nodes through attaching, detaching, clean-up, drawing and input, and checks what becomes
// of their callbacks, timers, actions and listeners. SetUp runs a scene for one frame, so tests on
// this fixture start with a running parent; the self-removal test builds a new scene for each case
// instead. Probes write to a shared journal, while timers and listeners count through pointers to
// locals of the test. A node held by neither a parent nor a RefPtr is destroyed by the next
// step(), so a test that looks at a detached node takes a RefPtr first.
class NodeLifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = ProbeScene::make("scene");
        director()->runWithScene(scene);
        step();
        ASSERT_TRUE(scene->isRunning());
    }

    // A repeating every-frame timer that counts its calls.
    static void countFrames(eng::Node* node, int* calls) {
        // Interval 0 fires in every frame. The key "count" is the name that isScheduled() is asked
        // about later, and the counter must outlive the timer, which writes through the pointer.
        node->schedule([calls](float) { ++*calls; }, 0, "count");
    }

    // A key listener on the node that counts released keys.
    static void countKeys(eng::Node* node, int* keys) {
        auto* listener = eng::EventListenerKeyboard::create();
        // Only releases are counted, so a full press and release adds one per listener, not two.
        listener->onKeyReleased = [keys](eng::KeyCode, eng::Event*) { ++*keys; };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    static void pressBack() {
        director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, true);
        director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
        // The two events are only queued above; the frame run here delivers them, and it also
        // advances timers and actions by one frame.
        step();
    }

    ProbeScene* scene = nullptr;
    // Probes given its address append to this one list, so the entries show the order across
    // nodes. Tests clear it to look at a single phase.
    Journal journal;
};

TEST_F(NodeLifecycleTest, EnterAndExitRunThroughTheSubtreeParentFirst) {
    Probe* parent = Probe::make("parent", &journal);
    parent->addChild(Probe::make("a", &journal));
    // Added second but at order -1, so b comes before a in every phase checked below.
    parent->addChild(Probe::make("b", &journal), -1);
    EXPECT_TRUE(journal.empty()) << "nothing enters while detached";
    scene->addChild(parent);
    // Entering takes two passes: the whole subtree gets enter before the first enterDone is sent.
    EXPECT_EQ(journal, (Journal{"parent:enter", "b:enter", "a:enter", "parent:enterDone", "b:enterDone", "a:enterDone"}));
    for (eng::Node* n : parent->getChildren()) EXPECT_TRUE(n->isRunning());

    journal.clear();
    parent->removeFromParentAndCleanup(true);
    // Leaving takes three passes over the subtree, with clean-up last, when each node has already
    // had its exit.
    EXPECT_EQ(journal, (Journal{"parent:exitStart", "b:exitStart", "a:exitStart", "parent:exit", "b:exit", "a:exit",
                                "parent:cleanup", "b:cleanup", "a:cleanup"}));
}

TEST_F(NodeLifecycleTest, AChildAddedToARunningParentEntersAtOnce) {
    Probe* parent = Probe::make("parent", &journal);
    scene->addChild(parent);
    journal.clear();
    Probe* late = Probe::make("late", &journal);
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(journal, (Journal{"late:enter", "late:enterDone"}));
    journal.clear();
    // The parent lets go of the node on removal; this reference lets the test still ask whether it
    // runs.
    eng::RefPtr<Probe> keep(late);
    late->removeFromParentAndCleanup(false);
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(journal, (Journal{"late:exitStart", "late:exit"})) << "no clean-up asked for";
}

TEST_F(NodeLifecycleTest, TimersOfADetachedNodeWaitUntilItEnters) {
    eng::RefPtr<Probe> node(Probe::make("node"));
    int calls = 0;
    // The timer is set on a node that has never entered. Ten frames pass without a call, then
    // entering the scene releases it, and the two frames after that show that it fires once and
    // not again.
    node->scheduleOnce([&](float) { ++calls; }, 0, "once");
    step(10);
    EXPECT_EQ(calls, 0);
    scene->addChild(node.get());
    step(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeLifecycleTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Probe* node = Probe::make("node");
    scene->addChild(node);
    int calls = 0;
    countFrames(node, &calls);
    node->runAction(eng::MoveBy::create(1.0, {60, 0}));
    step(10);
    // The values are read here instead of being written as fixed numbers, so the checks below hold
    // whatever time one step covers.
    const int callsBefore = calls;
    const float xBefore = node->getPositionX();
    EXPECT_GT(callsBefore, 0);
    EXPECT_GT(xBefore, 0);

    eng::RefPtr<Probe> keep(node);
    node->removeFromParentAndCleanup(false);
    step(20);
    EXPECT_EQ(calls, callsBefore) << "timers stay paused while detached";
    EXPECT_EQ(node->getPositionX(), xBefore) << "actions stay paused while detached";
    // Paused work is kept, not dropped: the action is still counted and the timer is still known
    // by its key.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(node->isScheduled("count"));

    Probe* other = Probe::make("other");
    scene->addChild(other);
    other->addChild(node);  // re-parented under a running node
    step(10);
    EXPECT_GT(calls, callsBefore);
    EXPECT_GT(node->getPositionX(), xBefore);
}

TEST_F(NodeLifecycleTest, CleanupStopsActionsTimersAndListenersOfTheWholeSubtree) {
    Probe* parent = Probe::make("parent");
    Probe* child = Probe::make("child");
    Probe* grandchild = Probe::make("grandchild");
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    int calls = 0, keys = 0;
    // All three levels get the same timer, update, endless action and key listener, so a clean-up
    // that stopped short of the grandchild would show.
    for (eng::Node* n : {static_cast<eng::Node*>(parent), static_cast<eng::Node*>(child), static_cast<eng::Node*>(grandchild)}) {
        countFrames(n, &calls);
        n->scheduleUpdate();
        n->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0, 90)));
        countKeys(n, &keys);
    }
    pressBack();
    EXPECT_EQ(keys, 3);

    eng::RefPtr<Probe> keep(parent);
    parent->removeFromParentAndCleanup(true);
    // Only the top node was detached. The reference held on parent keeps the child and grandchild
    // alive through the tree, so they can be asked here.
    for (eng::Node* n : {static_cast<eng::Node*>(parent), static_cast<eng::Node*>(child), static_cast<eng::Node*>(grandchild)}) {
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << n->getName();
        EXPECT_FALSE(n->isScheduled("count")) << n->getName();
    }
    // Put back, the subtree has nothing left to run or to hear.
    scene->addChild(parent);
    // The timer count goes on from the frame run earlier, so it is compared with this mark, while
    // the key count simply starts again at 0.
    const int callsAfter = calls;
    keys = 0;
    pressBack();
    step(5);
    EXPECT_EQ(calls, callsAfter);
    EXPECT_EQ(keys, 0);
    // Only one frame ran before the clean-up and it is expected to leave the angle at 0, so
    // another value would mean that the rotation outlived the clean-up.
    EXPECT_EQ(grandchild->getRotation(), 0.0f);
}

TEST_F(NodeLifecycleTest, ExitPausesListeners) {
    Probe* node = Probe::make("node");
    scene->addChild(node);
    int keys = 0;
    countKeys(node, &keys);
    eng::RefPtr<Probe> keep(node);
    node->removeFromParentAndCleanup(false);
    // A key released while the node is detached is lost, not saved up: after the second press the
    // count is 1, not 2.
    pressBack();
    EXPECT_EQ(keys, 0);
    scene->addChild(node);
    pressBack();
    EXPECT_EQ(keys, 1) << "the listener came back with its node";
}

TEST_F(NodeLifecycleTest, ANodeMayRemoveItselfFromItsOwnCallbacks) {
    // The probes set these flags when they are destroyed, which shows that a node was really let
    // go and not just detached.
    bool timerNodeGone = false, actionNodeGone = false, rmSelfGone = false;
    Probe* timerNode = Probe::make("timer", nullptr, &timerNodeGone);
    Probe* actionNode = Probe::make("action", nullptr, &actionNodeGone);
    Probe* rmSelfNode = Probe::make("removeSelf", nullptr, &rmSelfGone);
    for (Probe* p : {timerNode, actionNode, rmSelfNode}) scene->addChild(p);
    step();  // only the scene holds them now
    int after = 0;
    // removeFromParent() also cleans up, so the closure drops its own timer and the scene's hold
    // on the node while it is still running. The setTag() call would touch freed memory if the
    // node went at once.
    timerNode->scheduleOnce([timerNode, &after](float) {
        timerNode->removeFromParent();
        timerNode->setTag(7);  // still alive until the callback returns
        ++after;
    }, 0, "leave");
    // The MoveBy after the call leaves the sequence unfinished when its node goes, so the rest of
    // the sequence has to be abandoned without touching the node.
    actionNode->runAction(eng::Sequence::create(eng::DelayTime::create(0.05),
                                                eng::CallFunc::create([actionNode, &after] {
                                                    actionNode->removeFromParentAndCleanup(true);
                                                    actionNode->setTag(8);
                                                    ++after;
                                                }),
                                                eng::MoveBy::create(1.0, {10, 0})));
    rmSelfNode->runAction(eng::Sequence::create(eng::DelayTime::create(0.05), eng::RemoveSelf::create()));
    step(10);
    // One count comes from the timer and one from the call function; the RemoveSelf node has no
    // closure to count.
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(timerNodeGone);
    EXPECT_TRUE(actionNodeGone);
    EXPECT_TRUE(rmSelfGone);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeLifecycleTest, ANodeMayRemoveItselfFromItsOwnKeyListener) {
    bool gone = false;
    Probe* overlay = Probe::make("overlay", nullptr, &gone);
    // The last check looks the overlay up by the tag 1012 given here.
    scene->addChild(overlay, 10000, 1012);
    step();
    int heard = 0;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](eng::KeyCode, eng::Event*) {
        overlay->removeFromParentAndCleanup(true);
        overlay->setTag(0);  // still alive inside the callback
        ++heard;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, overlay);
    int sceneHeard = 0;
    countKeys(scene, &sceneHeard);
    // Both listeners hear the same release, and the overlay's removes its own node during the
    // dispatch. The same frame must also let go of the overlay, as no other step follows before
    // gone is checked.
    pressBack();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(sceneHeard, 1) << "the rest of the dispatch goes on";
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene->getChildByTag(1012), nullptr);
}

TEST_F(NodeLifecycleTest, ADestroyedNodesTimersAndActionsNeverRun) {
    bool gone = false;
    Probe* node = Probe::make("node", nullptr, &gone);
    int calls = 0;
    // The node is never given a parent, and neither its timer nor its action counts as an owner,
    // so the next step destroys it. Both must be dropped with it, or the five later frames would
    // reach a dead node.
    node->schedule([&](float) { ++calls; }, 0, "count");
    node->runAction(eng::MoveBy::create(1.0, {10, 0}));
    step();  // drained: destroyed without ever running
    EXPECT_TRUE(gone);
    step(5);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeLifecycleTest, RemovingASiblingFromAnExitCallbackIsSafe) {
    struct Remover : eng::Node {
        eng::Node* victim = nullptr;
        // Runs while the parent is still going through its children, and takes another child out
        // of that same list. The parent check skips a victim that has already been detached.
        void onExit() override {
            Node::onExit();
            if (victim && victim->getParent()) victim->removeFromParent();
        }
    };
    Probe* parent = Probe::make("parent");
    scene->addChild(parent);
    auto* remover = eng::create<Remover>();
    Probe* victim = Probe::make("victim");
    parent->addChild(remover);
    parent->addChild(victim);
    remover->victim = victim;
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // One more frame follows, so that anything still pointing at the removed nodes would be used
    // here.
    step();
}

TEST_F(NodeLifecycleTest, VisitDrawsBelowZeroThenSelfThenTheRest) {
    Probe* root = Probe::make("root", &journal);
    scene->addChild(root);
    root->addChild(Probe::make("a", &journal), 0);
    root->addChild(Probe::make("n1", &journal), -1);
    Probe* c = Probe::make("c", &journal);
    root->addChild(c, 3);
    root->addChild(Probe::make("n2", &journal), -2);
    root->addChild(Probe::make("b", &journal), 0);
    c->addChild(Probe::make("c2", &journal), 1);
    c->addChild(Probe::make("c1", &journal), -1);
    // Drops the enter entries written while the tree was built, leaving those of one frame.
    journal.clear();
    step();
    // Children of root sort to -2, -1, 0, 0, 3. The negative ones come before root, and a and b,
    // both at 0, keep the order they were added in. The rule repeats inside c, giving c1, c, c2 in
    // its place at the end.
    EXPECT_EQ(entries(journal, "draw"),
              (std::vector<std::string>{"n2", "n1", "root", "a", "b", "c1", "c", "c2"}));
}

TEST_F(NodeLifecycleTest, AHiddenNodeDrawsNothingButKeepsRunning) {
    Probe* shown = Probe::make("shown", &journal);
    Probe* hidden = Probe::make("hidden", &journal);
    scene->addChild(shown);
    scene->addChild(hidden);
    hidden->addChild(Probe::make("under", &journal));
    hidden->setVisible(false);
    hidden->runAction(eng::MoveBy::create(0.5, {30, 0}));
    int calls = 0;
    countFrames(hidden, &calls);
    int keys = 0;
    countKeys(hidden, &keys);
    journal.clear();
    // Forty frames are enough to finish the half-second move, so x can be compared with 30 itself,
    // and the shown probe has to draw exactly 40 times.
    step(40);
    const auto draws = entries(journal, "draw");
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "shown"), 40);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "hidden"), 0);
    EXPECT_EQ(std::count(draws.begin(), draws.end(), "under"), 0);
    EXPECT_FLOAT_EQ(hidden->getPositionX(), 30);
    EXPECT_GT(calls, 30);
    pressBack();
    EXPECT_EQ(keys, 1) << "listeners of hidden nodes still hear";
}

TEST_F(NodeLifecycleTest, OpacityAndColourDoNotCascade) {
    Probe* parent = Probe::make("parent");
    Probe* child = Probe::make("child");
    parent->addChild(child);
    scene->addChild(parent);
    EXPECT_EQ(parent->colorUpdates, 1) << "once at initialisation";
    // The child's count is taken as a mark, as only a change after this point would mean that the
    // parent's colour or opacity reached it.
    const int childUpdates = child->colorUpdates;
    parent->setOpacity(0);
    parent->setColor({150, 150, 150});
    // One update from initialisation, one from setOpacity() and one from setColor().
    EXPECT_EQ(parent->colorUpdates, 3) << "every opacity and colour change";
    EXPECT_EQ(parent->getDisplayedOpacity(), 0);
    EXPECT_EQ(parent->getDisplayedColor(), (eng::Color3B{150, 150, 150}));
    EXPECT_EQ(child->getOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B::white());
    EXPECT_EQ(child->colorUpdates, childUpdates);
    // The other direction: a change in the child must not reach the parent either.
    child->setOpacity(254);
    EXPECT_EQ(child->getDisplayedOpacity(), 254);
    EXPECT_EQ(parent->getDisplayedOpacity(), 0);
}

// --- Removal forms: which ones clean up -------------------------------------------------------

struct RemovalCase {
    const char* label;
    // Gets both nodes, so forms called on the parent and forms called on the child fit in one
    // table; a lambda leaves out the argument it does not need.
    std::function<void(eng::Node* parent, eng::Node* child)> remove;
    // True means that nothing may be left on the subtree, false that all its work must resume. The
    // forms called without a clean-up flag are expected to clean up.
    bool cleansUp;
};

// Counts its per-frame updates.
class Busy : public eng::Node {
public:
    static Busy* make(const std::string& name, int* updates) {
        auto* b = eng::create<Busy>();
        b->setName(name);
        b->updates_ = updates;
        return b;
    }
    // Writes through the pointer without a check, so a node must come from make() with a live
    // counter before its update is scheduled.
    void update(float) override { ++*updates_; }

private:
    int* updates_ = nullptr;
};

class RemovalRuleTest : public NodeLifecycleTest {
protected:
    // A key listener, an endless action, a repeating timer and the update on the node.
    void equip(eng::Node* node, int* keys, int* ticks) {
        // The update has no counter among the arguments; Busy counts it through the pointer given
        // to make().
        node->scheduleUpdate();
        countKeys(node, keys);
        node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0, 90)));
        node->schedule([ticks](float) { ++*ticks; }, 0, "tick");
    }
};

TEST_F(RemovalRuleTest, EveryRemovalFormCleansUpTheWholeSubtreeOrKeepsIt) {
    // Used both when the child is added and by the removals by tag. Being constexpr, it can be
    // read in lambdas that capture nothing.
    constexpr int kTag = 1012;
    const std::vector<RemovalCase> cases = {
        {"removeFromParent", [](eng::Node*, eng::Node* c) { c->removeFromParent(); }, true},
        {"removeFromParentAndCleanup(true)", [](eng::Node*, eng::Node* c) { c->removeFromParentAndCleanup(true); }, true},
        {"removeFromParentAndCleanup(false)", [](eng::Node*, eng::Node* c) { c->removeFromParentAndCleanup(false); }, false},
        {"removeChild", [](eng::Node* p, eng::Node* c) { p->removeChild(c); }, true},
        {"removeChild(false)", [](eng::Node* p, eng::Node* c) { p->removeChild(c, false); }, false},
        {"removeChildByTag", [](eng::Node* p, eng::Node*) { p->removeChildByTag(kTag); }, true},
        {"removeChildByTag(false)", [](eng::Node* p, eng::Node*) { p->removeChildByTag(kTag, false); }, false},
        {"removeAllChildren", [](eng::Node* p, eng::Node*) { p->removeAllChildren(); }, true},
        {"removeAllChildrenWithCleanup(false)", [](eng::Node* p, eng::Node*) { p->removeAllChildrenWithCleanup(false); }, false},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.label);
        Probe* holder = Probe::make("holder");
        scene->addChild(holder);
        int updates = 0;
        // The child is held here and the grandchild by the child, so both can be examined after
        // the removal.
        eng::RefPtr<Busy> child(Busy::make("child", &updates));
        Busy* grandchild = Busy::make("grandchild", &updates);
        holder->addChild(child.get(), 0, kTag);
        child->addChild(grandchild);
        int keys = 0, ticks = 0;
        equip(child.get(), &keys, &ticks);
        equip(grandchild, &keys, &ticks);
        step();

        c.remove(holder, child.get());
        EXPECT_EQ(child->getParent(), nullptr);
        EXPECT_FALSE(child->isRunning());
        EXPECT_FALSE(grandchild->isRunning());

        // Put back under a running parent: a kept subtree picks up where it was.
        const float turned = grandchild->getRotation();
        scene->addChild(child.get());
        // Counts from the frame before the removal are wiped, so what follows comes only from the
        // subtree after its return. The rotation is compared with the angle saved above instead.
        keys = ticks = updates = 0;
        director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
        step(3);
        const std::size_t actions = c.cleansUp ? 0u : 1u;
        for (eng::Node* n : {static_cast<eng::Node*>(child.get()), static_cast<eng::Node*>(grandchild)}) {
            EXPECT_EQ(n->getNumberOfRunningActions(), actions) << n->getName();
            EXPECT_EQ(n->isScheduled("tick"), !c.cleansUp) << n->getName();
        }
        EXPECT_EQ(keys, c.cleansUp ? 0 : 2) << "listeners of the subtree";
        EXPECT_EQ(ticks > 0, !c.cleansUp);
        // A kept subtree has two nodes updating in three frames, which makes 6.
        EXPECT_EQ(updates, c.cleansUp ? 0 : 6) << "both updates, each frame";
        EXPECT_EQ(grandchild->getRotation() != turned, !c.cleansUp);
        // The counters belong to this round of the loop and are written through pointers. Removing
        // with clean-up drops the listeners, timers and updates before the counters go out of
        // scope.
        scene->removeAllChildren();
    }
}

// --- A node removing itself from each kind of callback ---------------------------------------

class Victim : public eng::Node {
public:
    static Victim* make(bool* destroyed) {
        auto* v = eng::create<Victim>();
        v->destroyed_ = destroyed;
        return v;
    }
    // The flag lives outside the node, so it can still be read once the node is gone.
    ~Victim() override {
        if (destroyed_) *destroyed_ = true;
    }
    void update(float) override { fire(); }
    void tick(float) { fire(); }
    // Each kind of callback ends here, so a single body serves the whole table. With no body set
    // it does nothing.
    void fire() {
        if (body) body(this);
    }
    std::function<void(Victim*)> body;

private:
    bool* destroyed_ = nullptr;
};

struct CallbackCase {
    const char* label;
    // Makes the node's callback of this kind run `fire` once, in the next frame.
    std::function<void(Victim* v, eng::EventDispatcher* events)> arm;
};

// Built on EngineTest and not on NodeLifecycleTest, because each case resets the Director and
// would lose a scene made in SetUp.
class SelfRemovalRuleTest : public EngineTest {};

TEST_F(SelfRemovalRuleTest, ANodeRemovingItselfStaysAliveUntilItsCallbackReturns) {
    // Queues a whole touch whatever phase is asked for, and only the handler of that phase calls
    // fire(). In the began case the node is therefore already gone when the move and the end
    // arrive.
    const auto touchListener = [](Victim* v, eng::EventDispatcher* events, eng::TouchPhase phase) {
        auto* l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [v, phase](eng::Touch*, eng::Event*) {
            if (phase == eng::TouchPhase::Began) v->fire();
            // Returning true claims the touch; without it the moved and ended handlers would not
            // be called.
            return true;
        };
        l->onTouchMoved = [v, phase](eng::Touch*, eng::Event*) {
            if (phase == eng::TouchPhase::Moved) v->fire();
        };
        l->onTouchEnded = [v, phase](eng::Touch*, eng::Event*) {
            if (phase == eng::TouchPhase::Ended) v->fire();
        };
        events->addEventListenerWithSceneGraphPriority(l, v);
        events->queueTouch(eng::TouchPhase::Began, 1, {10, 10});
        events->queueTouch(eng::TouchPhase::Moved, 1, {12, 12});
        events->queueTouch(eng::TouchPhase::Ended, 1, {14, 14});
    };
    const std::vector<CallbackCase> cases = {
        {"per-frame update", [](Victim* v, eng::EventDispatcher*) { v->scheduleUpdate(); }},
        {"member timer", [](Victim* v, eng::EventDispatcher*) { v->scheduleOnce(&Victim::tick, 0); }},
        {"repeating member timer", [](Victim* v, eng::EventDispatcher*) { v->schedule(&Victim::tick, 0); }},
        {"keyed closure", [](Victim* v, eng::EventDispatcher*) { v->scheduleOnce([v](float) { v->fire(); }, 0, "k"); }},
        {"call-function action",
         [](Victim* v, eng::EventDispatcher*) {
             v->runAction(eng::Sequence::create(eng::CallFunc::create([v] { v->fire(); }),
                                                eng::MoveBy::create(1.0, {10, 0})));
         }},
        {"call-function-with-node action",
         [](Victim* v, eng::EventDispatcher*) {
             // The rotation runs beside the call, so the action is still busy when the node
             // leaves. The cast holds because the node handed over is the one running the action,
             // a Victim.
             v->runAction(eng::Spawn::create(eng::CallFuncN::create([](eng::Node* n) { static_cast<Victim*>(n)->fire(); }),
                                             eng::RotateBy::create(1.0, 30)));
         }},
        {"touch began", [=](Victim* v, eng::EventDispatcher* e) { touchListener(v, e, eng::TouchPhase::Began); }},
        {"touch moved", [=](Victim* v, eng::EventDispatcher* e) { touchListener(v, e, eng::TouchPhase::Moved); }},
        {"touch ended", [=](Victim* v, eng::EventDispatcher* e) { touchListener(v, e, eng::TouchPhase::Ended); }},
        {"all-at-once touch began",
         [](Victim* v, eng::EventDispatcher* events) {
             auto* l = eng::EventListenerTouchAllAtOnce::create();
             l->onTouchesBegan = [v](const std::vector<eng::Touch*>&, eng::Event*) { v->fire(); };
             events->addEventListenerWithSceneGraphPriority(l, v);
             events->queueTouch(eng::TouchPhase::Began, 1, {10, 10});
             events->queueTouch(eng::TouchPhase::Ended, 1, {10, 10});
         }},
        {"key released",
         [](Victim* v, eng::EventDispatcher* events) {
             auto* l = eng::EventListenerKeyboard::create();
             l->onKeyReleased = [v](eng::KeyCode, eng::Event*) { v->fire(); };
             events->addEventListenerWithSceneGraphPriority(l, v);
             events->queueKey(eng::KeyCode::KEY_BACK, false);
         }},
    };
    // Without clean-up the node's timers, actions and listeners are not cancelled by the removal,
    // yet the node must still be destroyed.
    const std::vector<std::pair<const char*, bool>> removals = {{"with clean-up", true}, {"without clean-up", false}};
    for (const CallbackCase& c : cases) {
        for (const auto& [how, cleanup] : removals) {
            SCOPED_TRACE(std::string(c.label) + ", " + how);
            // A new Director for each pair keeps timers, listeners and queued events of one case
            // out of the next.
            eng::Director::resetInstance();
            ProbeScene* scene = ProbeScene::make("scene");
            director()->runWithScene(scene);
            Probe* layer = Probe::make("layer");
            scene->addChild(layer);
            bool destroyed = false;
            Victim* victim = Victim::make(&destroyed);
            layer->addChild(victim);
            // A sibling whose own callbacks must go on in the same frames.
            Probe* sibling = Probe::make("sibling");
            layer->addChild(sibling);
            int siblingTicks = 0;
            sibling->schedule([&](float) { ++siblingTicks; }, 0, "tick");
            step(2);  // only the layer holds the victim now, and the sibling's timer ticks

            int calls = 0;
            bool aliveInside = false;
            // The body needs a copy of cleanup under its own name because C++17 lambdas cannot
            // capture a structured binding. The other locals are taken by reference and have to
            // outlive the node.
            victim->body = [&, cleanup = cleanup](Victim* self) {
                ++calls;
                self->removeFromParentAndCleanup(cleanup);
                self->setTag(99);  // still ours until the callback returns
                self->setPosition(1, 1);
                aliveInside = !destroyed && self->getParent() == nullptr;
            };
            c.arm(victim, director()->getEventDispatcher());
            const int ticksBefore = siblingTicks;
            step(3);
            // Three frames run, so a per-frame update or repeating timer that went on after the
            // removal would give more than 1.
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(aliveInside);
            EXPECT_TRUE(destroyed) << "let go once nothing holds it";
            EXPECT_EQ(layer->getChildrenCount(), 1u);
            // The sibling must tick in each of the three frames, including the one in which the
            // victim leaves.
            EXPECT_EQ(siblingTicks, ticksBefore + 3);
            // The sibling's timer still writes to siblingTicks by reference, so the scene is taken
            // down before that local goes out of scope.
            eng::Director::resetInstance();
        }
    }
}

}  // namespace
