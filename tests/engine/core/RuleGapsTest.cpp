// Core rules the other core tests leave open: value-initialising create, what each removal
// form keeps, transform caching, nodes removing themselves from every kind of callback, when
// scene requests from each kind of callback take effect, the transition's finish, and the
// default writable folder.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <unistd.h>

#include "CoreTestSupport.h"
#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/EventDispatcher.h"
#include "eng/EventKeyboard.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/FileUtils.h"
#include "eng/Scheduler.h"
#include "eng/TransitionScene.h"

namespace {

using namespace coretest;
using eng::Vec2;

// Lets a scene or node that may be missing be compared as text, so a failed check prints "null"
// instead of crashing.
std::string nameOf(const eng::Node* n) { return n ? n->getName() : "null"; }

// --- 1.1 reference counting and create ----------------------------------------------------

// Memory comes out of its allocator full of garbage, so only value-initialisation zeroes it.
class Garbage : public eng::Ref {
public:
    // The fill happens before construction. A member that create did not zero would read as 0xAB
    // bytes and fail the checks, where fresh memory might be zero by chance.
    static void* operator new(std::size_t size) {
        void* memory = ::operator new(size);
        std::memset(memory, 0xAB, size);
        return memory;
    }
    static void operator delete(void* memory) { ::operator delete(memory); }
    ~Garbage() override { ++destroyed; }
    bool init(bool succeed = true) { return succeed; }

    // Left without initialisers, and the class without a constructor, so that zeros here can only
    // come from value-initialisation.
    int count;
    float scale;
    void* pointer;
    bool flag;
    double time;
    // Outlives the objects it counts and carries over between tests, so it is reset before each
    // use.
    static inline int destroyed = 0;
};

TEST(CreateRuleTest, CreateValueInitialisesEveryMember) {
    eng::AutoreleasePool::drain();
    Garbage* made = eng::create<Garbage>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 0);
    EXPECT_EQ(made->scale, 0.0f);
    EXPECT_EQ(made->pointer, nullptr);
    EXPECT_FALSE(made->flag);
    EXPECT_EQ(made->time, 0.0);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    eng::AutoreleasePool::drain();
}

TEST(CreateRuleTest, AFailedInitDestroysTheObject) {
    eng::AutoreleasePool::drain();
    // The test before this one destroys a Garbage too, so the count has to start again from 0.
    Garbage::destroyed = 0;
    EXPECT_EQ(eng::create<Garbage>(false), nullptr);
    EXPECT_EQ(Garbage::destroyed, 1) << "destroyed at once, not left to the pool";
    EXPECT_EQ(eng::AutoreleasePool::size(), 0u);
}

class RetainRuleTest : public EngineTest {};

TEST_F(RetainRuleTest, TheDirectorKeepsThePendingSceneThroughAPoolDrain) {
    bool gone = false;
    director()->runWithScene(ProbeScene::make("A"));
    step();
    // The pool and, after replaceScene, the director hold B; the bare pointer here keeps nothing
    // alive.
    ProbeScene* b = ProbeScene::make("B", nullptr, &gone);
    director()->replaceScene(b);
    eng::AutoreleasePool::drain();  // a drain before the swap: only the director holds B
    EXPECT_FALSE(gone);
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
}

TEST_F(RetainRuleTest, ADestroyedTargetLeavesNothingBehindInTheScheduler) {
    bool gone = false;
    Probe* node = Probe::make("node", nullptr, &gone);
    // One of each kind of registration goes on the node: a repeating timer, a single timer, the
    // per-frame update and an action. Destroying the node has to undo them without any removal
    // call, as it never had a parent.
    node->schedule([](float) {}, 0, "tick");
    node->scheduleOnce([](float) {}, 1.0f, "once");
    node->scheduleUpdate();
    node->runAction(eng::MoveBy::create(1.0, {10, 0}));
    // Used only as a lookup key once the node is gone, never followed.
    const eng::Node* address = node;
    ASSERT_TRUE(director()->getScheduler()->isScheduled("tick", address));
    ASSERT_EQ(director()->getActionManager()->getNumberOfRunningActionsInTarget(address), 1u);
    step();  // nobody kept it: destroyed at the drain
    ASSERT_TRUE(gone);
    // A later node at the same address must not inherit any of it.
    EXPECT_FALSE(director()->getScheduler()->isScheduled("tick", address));
    EXPECT_FALSE(director()->getScheduler()->isScheduled("once", address));
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActionsInTarget(address), 0u);
}

// --- 1.2 / 1.7 removal forms: which ones clean up ---------------------------------------------

struct RemovalCase {
    const char* label;
    // Gets both nodes, since some forms are called on the child and others on the parent, which
    // finds the child by tag or takes all of them.
    std::function<void(eng::Node* parent, eng::Node* child)> remove;
    // True when timers, actions and listeners must be gone from the child and everything below it;
    // false when they must only rest until the subtree runs again.
    bool cleansUp;
};

// Counts its per-frame updates.
class Busy : public eng::Node {
public:
    static Busy* make(const std::string& name, int* updates) {
        auto* b = eng::create<Busy>();
        b->setName(name);
        // update() writes through this pointer without a check, so it has to be set before the
        // node schedules its update.
        b->updates_ = updates;
        return b;
    }
    void update(float) override { ++*updates_; }

private:
    int* updates_ = nullptr;
};

class RemovalRuleTest : public EngineTest {
protected:
    void SetUp() override {
        // The override replaces the fixture's own set-up, so that has to be called, and first,
        // before the director is used.
        EngineTest::SetUp();
        scene = ProbeScene::make("scene");
        director()->runWithScene(scene);
        // Carries out the scene change. From here the scene runs, and nodes added to it start
        // running too.
        step();
    }
    // A key listener, an endless action, a repeating timer and the update on the node.
    void equip(eng::Node* node, int* keys, int* ticks) {
        node->scheduleUpdate();
        auto* listener = eng::EventListenerKeyboard::create();
        // The counters are captured by address, so they must live as long as the listener can
        // still be called.
        listener->onKeyReleased = [keys](eng::KeyCode, eng::Event*) { ++*keys; };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        // Never ends by itself, so if the action is missing later, the removal took it away. The
        // steady turning also makes progress visible in the node's rotation.
        node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0, 90)));
        // Interval 0 asks for a tick every frame, and the key is what isScheduled looks up later.
        node->schedule([ticks](float) { ++*ticks; }, 0, "tick");
    }
    ProbeScene* scene = nullptr;
};

// Each round equips a child and a grandchild, removes the child in one way, adds it back under the
// running scene and sees what still works. Checking the grandchild shows that clean-up goes down
// the whole subtree and does not stop at the removed node.
TEST_F(RemovalRuleTest, EveryRemovalFormCleansUpTheWholeSubtreeOrKeepsIt) {
    // Being constexpr, it can be used in the lambdas below without a capture.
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
        // A parent of its own for each round, so that the forms that remove every child affect
        // nothing else.
        Probe* holder = Probe::make("holder");
        scene->addChild(holder);
        int updates = 0;
        // The handle keeps the child alive after its removal, and the child in turn keeps the
        // grandchild.
        eng::RefPtr<Busy> child(Busy::make("child", &updates));
        Busy* grandchild = Busy::make("grandchild", &updates);
        holder->addChild(child.get(), 0, kTag);
        child->addChild(grandchild);
        int keys = 0, ticks = 0;
        equip(child.get(), &keys, &ticks);
        equip(grandchild, &keys, &ticks);
        // Gets the action and the timers going before the removal, so a kept subtree has something
        // to resume.
        step();

        c.remove(holder, child.get());
        EXPECT_EQ(child->getParent(), nullptr);
        // Holds for both kinds of removal: without clean-up the nodes also stop running, they only
        // keep what was registered on them.
        EXPECT_FALSE(child->isRunning());
        EXPECT_FALSE(grandchild->isRunning());

        // Put back under a running parent: a kept subtree picks up where it was.
        const float turned = grandchild->getRotation();
        scene->addChild(child.get());
        // Drops what was counted before the removal, so the numbers below come from the three
        // frames that follow.
        keys = ticks = updates = 0;
        // One key release is queued; with the listeners of child and grandchild both kept, it is
        // heard twice.
        director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
        step(3);
        const std::size_t actions = c.cleansUp ? 0u : 1u;
        for (eng::Node* n : {static_cast<eng::Node*>(child.get()), static_cast<eng::Node*>(grandchild)}) {
            EXPECT_EQ(n->getNumberOfRunningActions(), actions) << n->getName();
            EXPECT_EQ(n->isScheduled("tick"), !c.cleansUp) << n->getName();
        }
        EXPECT_EQ(keys, c.cleansUp ? 0 : 2) << "listeners of the subtree";
        EXPECT_EQ(ticks > 0, !c.cleansUp);
        // Two nodes updated in each of three frames give 6; a clean-up leaves 0.
        EXPECT_EQ(updates, c.cleansUp ? 0 : 6) << "both updates, each frame";
        // The rotation was read before the subtree was put back, so a difference means that the
        // grandchild's action really ran on, not merely that it is still listed.
        EXPECT_EQ(grandchild->getRotation() != turned, !c.cleansUp);
        // Cleans up the subtree before the next round. The kept listeners, timers and updates
        // write to counters that end with this round.
        scene->removeAllChildren();
    }
}

// --- 1.3 the cached node-to-parent transform follows every setter ----------------------------

struct SetterCase {
    const char* label;
    std::function<void(eng::Node*)> change;
};

// Applies the same setter to two equal nodes, one with transforms already computed and one
// without. If a setter failed to mark the cached result as stale, the first node would answer with
// its old transform and differ from the second.
TEST(TransformCacheRuleTest, EverySetterIsSeenByTheNextRead) {
    const std::vector<SetterCase> cases = {
        {"setPosition", [](eng::Node* n) { n->setPosition(Vec2(130, 70)); }},
        {"setPosition(x, y)", [](eng::Node* n) { n->setPosition(-5, 12); }},
        {"setPositionX", [](eng::Node* n) { n->setPositionX(300); }},
        {"setPositionY", [](eng::Node* n) { n->setPositionY(-40); }},
        {"setAnchorPoint", [](eng::Node* n) { n->setAnchorPoint({0, 1}); }},
        {"setContentSize", [](eng::Node* n) { n->setContentSize({90, 10}); }},
        {"setScale", [](eng::Node* n) { n->setScale(2.5f); }},
        {"setScale(sx, sy)", [](eng::Node* n) { n->setScale(-1, 0.5f); }},
        {"setScaleX", [](eng::Node* n) { n->setScaleX(0.75f); }},
        {"setScaleY", [](eng::Node* n) { n->setScaleY(0.9f); }},
        {"setRotation", [](eng::Node* n) { n->setRotation(35); }},
        {"setIgnoreAnchorPointForPosition", [](eng::Node* n) { n->setIgnoreAnchorPointForPosition(true); }},
    };
    // Gives both nodes the same start. The size is not zero, so that a change of anchor point has
    // an effect that can be seen.
    const auto base = [](eng::Node* n) {
        n->setPosition(100, 100);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setContentSize({40, 20});
    };
    // The three points do not lie on one line, so two affine transforms that agree on all of them
    // are the same transform. The origin alone would miss a wrong scale or rotation.
    const std::vector<Vec2> points = {{0, 0}, {40, 20}, {7, -3}};
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.label);
        // One node is read before the change (its transform is cached), the other never was.
        eng::RefPtr<eng::Node> read(eng::Node::create());
        eng::RefPtr<eng::Node> fresh(eng::Node::create());
        eng::RefPtr<eng::Node> readChild(eng::Node::create());
        eng::RefPtr<eng::Node> freshChild(eng::Node::create());
        read->addChild(readChild.get());
        fresh->addChild(freshChild.get());
        // An offset of its own makes the child's world position depend on both its own transform
        // and its parent's.
        readChild->setPosition(5, 5);
        freshChild->setPosition(5, 5);
        // The start values go in before the reads below; set afterwards, they would make the cache
        // stale by themselves and the setter under test would prove nothing.
        base(read.get());
        base(fresh.get());
        (void)read->getNodeToParentTransform();
        (void)read->getBoundingBox();
        (void)readChild->convertToWorldSpace({0, 0});
        // From here the first node holds results from before the change, while the second computes
        // its transform for the first time in the checks.
        c.change(read.get());
        c.change(fresh.get());
        for (Vec2 p : points) {
            EXPECT_EQ(read->getNodeToParentTransform().apply(p), fresh->getNodeToParentTransform().apply(p));
            // The child itself was not touched, so it has to notice that its parent changed.
            EXPECT_EQ(readChild->convertToWorldSpace(p), freshChild->convertToWorldSpace(p)) << "through the parent";
        }
        // The box is checked apart from the transform, as it was also read before the change.
        const eng::Rect a = read->getBoundingBox(), b = fresh->getBoundingBox();
        EXPECT_EQ(a.origin, b.origin);
        EXPECT_EQ(a.size, b.size);
    }
}

// --- 1.7 / G4 a node removing itself from each kind of callback ------------------------------

class Victim : public eng::Node {
public:
    static Victim* make(bool* destroyed) {
        auto* v = eng::create<Victim>();
        v->destroyed_ = destroyed;
        return v;
    }
    // Writes to a flag in the test, which can be read when the node no longer exists.
    ~Victim() override {
        if (destroyed_) *destroyed_ = true;
    }
    // The update, the member timer and the listeners all end in fire(), so one body serves every
    // kind of callback.
    void update(float) override { fire(); }
    void tick(float) { fire(); }
    void fire() {
        // Without a body the call does nothing, so the node can be set up before the test decides
        // what it should do.
        if (body) body(this);
    }
    // The closure is stored in the node itself. If the node were destroyed while the body runs,
    // the function being executed would be destroyed with it.
    std::function<void(Victim*)> body;

private:
    bool* destroyed_ = nullptr;
};

struct CallbackCase {
    const char* label;
    // Makes the node's callback of this kind run `fire` once, in the next frame.
    std::function<void(Victim* v, eng::EventDispatcher* events)> arm;
};

class SelfRemovalRuleTest : public EngineTest {};

// Runs each of the 11 kinds of callback with both forms of removal, 22 rounds in all. In each, the
// node must outlive its own removal until the callback returns, be called just once, be destroyed
// afterwards, and leave its sibling's timer undisturbed.
TEST_F(SelfRemovalRuleTest, ANodeRemovingItselfStaysAliveUntilItsCallbackReturns) {
    // Builds one listener for all three phases and lets only the chosen one fire, so the three
    // touch cases differ in nothing but the phase.
    const auto touchListener = [](Victim* v, eng::EventDispatcher* events, eng::TouchPhase phase) {
        auto* l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [v, phase](eng::Touch*, eng::Event*) {
            if (phase == eng::TouchPhase::Began) v->fire();
            // Claims the touch whatever the phase under test, as the moved and ended cases need
            // the listener to go on receiving it.
            return true;
        };
        l->onTouchMoved = [v, phase](eng::Touch*, eng::Event*) {
            if (phase == eng::TouchPhase::Moved) v->fire();
        };
        l->onTouchEnded = [v, phase](eng::Touch*, eng::Event*) {
            if (phase == eng::TouchPhase::Ended) v->fire();
        };
        events->addEventListenerWithSceneGraphPriority(l, v);
        // A full touch is queued each time, so the moved and ended cases get the beginning they
        // depend on and no finger stays down.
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
             // The move comes after the call, so the sequence is still unfinished when the node
             // removes itself from inside it.
             v->runAction(eng::Sequence::create(eng::CallFunc::create([v] { v->fire(); }),
                                                eng::MoveBy::create(1.0, {10, 0})));
         }},
        {"call-function-with-node action",
         [](Victim* v, eng::EventDispatcher*) {
             // The rotation runs beside the call, so another part of the same action is still
             // active at the removal. The cast holds because the action runs on the Victim it was
             // started on.
             v->runAction(eng::Spawn::create(eng::CallFuncN::create([](eng::Node* n) { static_cast<Victim*>(n)->fire(); }),
                                             eng::RotateBy::create(1.0, 30)));
         }},
        {"touch began", [=](Victim* v, eng::EventDispatcher* e) { touchListener(v, e, eng::TouchPhase::Began); }},
        {"touch moved", [=](Victim* v, eng::EventDispatcher* e) { touchListener(v, e, eng::TouchPhase::Moved); }},
        {"touch ended", [=](Victim* v, eng::EventDispatcher* e) { touchListener(v, e, eng::TouchPhase::Ended); }},
        {"all-at-once touch began",
         [](Victim* v, eng::EventDispatcher* events) {
             auto* l = eng::EventListenerTouchAllAtOnce::create();
             // This listener gets the touches as a list and claims nothing, so a single callback
             // is enough to reach fire().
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
    // Without clean-up the node keeps its registrations, yet these must not keep it alive: both
    // forms end with the node destroyed.
    const std::vector<std::pair<const char*, bool>> removals = {{"with clean-up", true}, {"without clean-up", false}};
    for (const CallbackCase& c : cases) {
        for (const auto& [how, cleanup] : removals) {
            SCOPED_TRACE(std::string(c.label) + ", " + how);
            // Each round starts with a new director, so timers or listeners of the round before
            // cannot add calls.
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
            // Captures the counter by reference. The counter belongs to this round, which is why
            // the director is reset before the round ends.
            sibling->schedule([&](float) { ++siblingTicks; }, 0, "tick");
            // Two frames are needed, since a timer does not tick in the frame that arms it. With
            // the first frame spent here, the sibling ticks in each of the three frames below and
            // the exact count can be checked.
            step(2);  // only the layer holds the victim now, and the sibling's timer ticks

            int calls = 0;
            bool aliveInside = false;
            // The capture makes a plain copy of cleanup, because C++17 does not let a lambda
            // capture a structured binding directly.
            victim->body = [&, cleanup = cleanup](Victim* self) {
                ++calls;
                self->removeFromParentAndCleanup(cleanup);
                self->setTag(99);  // still ours until the callback returns
                self->setPosition(1, 1);
                // The destructor sets destroyed, so false here shows that the removal did not free
                // the node under its own callback. The parent must be gone already, as the removal
                // itself is not put off.
                aliveInside = !destroyed && self->getParent() == nullptr;
            };
            c.arm(victim, director()->getEventDispatcher());
            const int ticksBefore = siblingTicks;
            // Three frames leave room for timers, which fire one frame after they are armed, and
            // for a second call that must not come.
            step(3);
            // More than one call would mean that the update or the repeating timer went on after
            // the node was removed.
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(aliveInside);
            EXPECT_TRUE(destroyed) << "let go once nothing holds it";
            // Only the sibling is left.
            EXPECT_EQ(layer->getChildrenCount(), 1u);
            EXPECT_EQ(siblingTicks, ticksBefore + 3);
            // Ends the scene while siblingTicks, which the sibling's timer writes to, still
            // exists.
            eng::Director::resetInstance();
        }
    }
}

// --- 2.5 requests from every kind of callback take effect at that frame's swap --------------

struct RequestCase {
    const char* label;
    // Arranges for `request` to run inside the given kind of callback during the next frame.
    std::function<void(eng::Node* layer, std::function<void()> request)> arm;
};

// Turns the virtual update into a closure, so that a request can be made from inside a per-frame
// update.
class Updating : public eng::Node {
public:
    std::function<void()> onUpdate;
    void update(float) override {
        if (onUpdate) onUpdate();
    }
};

class RequestRuleTest : public EngineTest {};

// Every kind of callback makes the same request, and the outcome must be the same: the old scene
// is still running inside the callback, the new one runs by the end of that frame, and only the
// new one is drawn in it.
TEST_F(RequestRuleTest, ARequestTakesEffectAtTheSwapOfTheFrameThatMadeIt) {
    const std::vector<RequestCase> cases = {
        {"main-thread task", [](eng::Node*, std::function<void()> r) { director()->performOnMainThread(r); }},
        {"key listener",
         [](eng::Node* layer, std::function<void()> r) {
             auto* l = eng::EventListenerKeyboard::create();
             // Copies the request into the listener, as the parameter is gone when the key event
             // is delivered in the next frame.
             l->onKeyReleased = [r](eng::KeyCode, eng::Event*) { r(); };
             director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
             director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
         }},
        {"touch listener",
         [](eng::Node* layer, std::function<void()> r) {
             auto* l = eng::EventListenerTouchOneByOne::create();
             l->onTouchBegan = [r](eng::Touch*, eng::Event*) {
                 r();
                 return true;
             };
             director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
             director()->getEventDispatcher()->queueTouch(eng::TouchPhase::Began, 1, {5, 5});
         }},
        {"action", [](eng::Node* layer, std::function<void()> r) { layer->runAction(eng::CallFunc::create(r)); }},
        {"per-frame update",
         [](eng::Node* layer, std::function<void()> r) {
             auto* u = eng::create<Updating>();
             layer->addChild(u);
             u->onUpdate = [u, r] {
                 // Stops the update before asking, so the request is made only once.
                 u->unscheduleUpdate();
                 r();
             };
             u->scheduleUpdate();
         }},
        {"timer", [](eng::Node* layer, std::function<void()> r) { layer->scheduleOnce([r](float) { r(); }, 0, "go"); }},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.label);
        eng::Director::resetInstance();
        // The scenes write to this journal, so it has to live until the reset at the end of the
        // round has ended them.
        Journal journal;
        ProbeScene* a = ProbeScene::make("A", &journal);
        director()->runWithScene(a);
        Probe* layer = Probe::make("layer");
        a->addChild(layer);
        step();
        eng::RefPtr<ProbeScene> b(ProbeScene::make("B", &journal));  // kept until it is asked for
        int requests = 0;
        std::string seenInside;
        // Reads the running scene right after replaceScene, while still inside the callback, to
        // show that the change is only noted there.
        c.arm(layer, [&] {
            ++requests;
            director()->replaceScene(b.get());
            seenInside = nameOf(director()->getRunningScene());
        });
        // The request comes in the first frame for everything but a timer, whose arming
        // frame does not count.
        std::uint64_t requestFrame = 0;
        // Stops after the frame in which the request was made, so the checks see that frame and
        // not a later one. The limit of three keeps a callback that never comes from looping for
        // ever.
        for (int i = 0; i < 3 && requests == 0; ++i) {
            // Leaves only the entries of the latest frame, so "drawn in that same frame" can be
            // told from earlier drawing.
            journal.clear();
            step();
            requestFrame = director()->getTotalFrames();
        }
        ASSERT_EQ(requests, 1);
        EXPECT_EQ(seenInside, "A") << "nothing changes inside the callback";
        EXPECT_EQ(director()->getRunningScene(), b.get()) << "swapped in frame " << requestFrame;
        EXPECT_TRUE(contains(journal, "B:draw")) << "and drawn in that same frame";
        // With B drawn and A not, the swap must lie between the callbacks and the drawing of one
        // frame.
        EXPECT_FALSE(contains(journal, "A:draw"));
        // Gives up the test's own reference first, so the reset can let go of B for good.
        b.reset();
        eng::Director::resetInstance();
    }
}

TEST_F(RequestRuleTest, ARequestMadeBetweenFramesTakesEffectAtTheNextSwap) {
    Journal journal;
    director()->runWithScene(ProbeScene::make("A", &journal));
    step();
    ProbeScene* b = ProbeScene::make("B", &journal);
    // No frame is running at this point, so the request waits: A is still the running scene until
    // the next step.
    director()->replaceScene(b);
    EXPECT_EQ(nameOf(director()->getRunningScene()), "A");
    journal.clear();
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    // The list must hold exactly one entry: B is drawn once, and A is not drawn a last time.
    EXPECT_EQ(entries(journal, "draw"), (std::vector<std::string>{"B"}));
    eng::Director::resetInstance();  // B writes into this test's journal as it ends
}

// A scene that asks for the next one as it enters.
class Chaining : public eng::Scene {
public:
    // A bare pointer that keeps nothing alive. In the test below the pool holds C until B enters,
    // and that happens in the same step, before the pool is drained; from then on the director
    // holds it.
    eng::Scene* next = nullptr;
    void onEnter() override {
        // The scene finishes its own entering before it asks for a successor.
        Scene::onEnter();
        if (next) director()->replaceScene(next);
    }

private:
    static eng::Director* director() { return eng::Director::getInstance(); }
};

// The first step swaps A for B, and B asks for C while that swap is under way. If the swap handled
// requests until none was left, C would already be running after one step; it has to take a
// second.
TEST_F(RequestRuleTest, AtMostOneSwapAFrame) {
    director()->runWithScene(ProbeScene::make("A"));
    step();
    auto* b = eng::create<Chaining>();
    b->setName("B");
    ProbeScene* c = ProbeScene::make("C");
    b->next = c;
    director()->replaceScene(b);
    step();
    EXPECT_EQ(nameOf(director()->getRunningScene()), "B") << "B's own request waits for the next frame";
    step();
    EXPECT_EQ(director()->getRunningScene(), c);
}

// --- 2.1 / 2.3 the director's settings ------------------------------------------------------

TEST_F(RequestRuleTest, TheDirectorRunsAt60WithoutTheFrameRateDisplay) {
    // Read before any setter is called, so these are the defaults; setting the same values
    // afterwards must change nothing.
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    director()->setAnimationInterval(1.0 / 60.0);
    director()->setDisplayStats(false);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director()->isDisplayStats());
}

// --- 6.1 the transition's finish ------------------------------------------------------------

struct PlacementCase {
    const char* label;
    // Runs on both the outgoing and the incoming scene, leaving them as an effect stopped halfway
    // might.
    std::function<void(eng::Scene*)> disturb;
};

class FinishRuleTest : public EngineTest {};

TEST_F(FinishRuleTest, FinishShowsTheIncomingSceneAndResetsBothScenesPlacement) {
    const std::vector<PlacementCase> cases = {
        {"moved", [](eng::Scene* s) { s->setPosition(30, -12); }},
        {"scaled", [](eng::Scene* s) { s->setScale(0.5f); }},
        {"squeezed", [](eng::Scene* s) { s->setScale(1.0f, 0.85f); }},
        {"turned", [](eng::Scene* s) { s->setRotation(45); }},
        {"all at once",
         [](eng::Scene* s) {
             s->setPosition(3, 4);
             s->setScale(2, 0.5f);
             s->setRotation(-90);
         }},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.label);
        eng::Director::resetInstance();
        ProbeScene* a = ProbeScene::make("A");
        director()->runWithScene(a);
        step();
        ProbeScene* b = ProbeScene::make("B");
        // Lasts a full second, so after the single frame below it has not ended by itself and
        // finish() is what ends it.
        eng::TransitionScene* transition = eng::TransitionScene::create(1.0f, b);
        director()->replaceScene(transition);
        step();
        // Disturbs both scenes only now, when the transition is already running, so that nothing
        // but finish() can put them back.
        c.disturb(a);
        c.disturb(b);
        // Hidden by hand, so that the later check for visibility depends on finish() showing the
        // scene again.
        b->setVisible(false);
        transition->finish();
        // The outgoing scene is checked as well: it could be shown again later and must not keep a
        // leftover offset, scale or turn.
        for (eng::Scene* s : {static_cast<eng::Scene*>(a), static_cast<eng::Scene*>(b)}) {
            EXPECT_EQ(s->getPosition(), Vec2(0, 0)) << s->getName();
            EXPECT_EQ(s->getScaleX(), 1.0f) << s->getName();
            EXPECT_EQ(s->getScaleY(), 1.0f) << s->getName();
            EXPECT_EQ(s->getRotation(), 0.0f) << s->getName();
        }
        EXPECT_TRUE(b->isVisible());
        // The change to the incoming scene needs a frame to be carried out, as any other scene
        // request does.
        step();
        EXPECT_EQ(director()->getRunningScene(), b);
        eng::Director::resetInstance();
    }
}

// --- 12.2 the default writable folder --------------------------------------------------------

class WritableFolderRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            // A later setenv may overwrite what getenv points to, so the text is copied at once. A
            // variable that is not set is kept as nullopt, which differs from one set to an empty
            // text.
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // The process id keeps test runs going on at the same time out of each other's folders;
        // anything left from an earlier process with the same id is deleted next.
        root = std::filesystem::temp_directory_path() / ("writable-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        eng::FileUtils::getInstance().setWritablePath("");
    }
    void TearDown() override {
        // Puts the environment back as it was, for the tests that follow in this process. A
        // variable that did not exist is unset, because an empty value would not be the same.
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        eng::FileUtils::getInstance().setWritablePath("");
        std::filesystem::remove_all(root);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::filesystem::path root;
};

struct EnvCase {
    const char* label;
    std::optional<std::string> xdg;  // relative to the test folder; unset when empty optional
    std::string expectedBase;        // relative to the test folder
};

TEST_F(WritableFolderRuleTest, TheUsersDataFolderHoldsOneFolderForTheGame) {
    const std::vector<EnvCase> cases = {
        {"XDG_DATA_HOME set", std::string("xdg"), "xdg"},
        {"XDG_DATA_HOME empty", std::string(""), "home/.local/share"},
        {"XDG_DATA_HOME unset", std::nullopt, "home/.local/share"},
    };
    std::string gameFolder;
    // HOME is set to the test's own folder in every case, so the first case also shows that
    // XDG_DATA_HOME wins when both are there. The other two must fall back to .local/share under
    // HOME, whether the variable is empty or missing.
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.label);
        ::setenv("HOME", (root / "home").c_str(), 1);
        // Keeps unset and empty apart, as the optional does, and turns any other value into a path
        // under the test folder.
        if (!c.xdg) ::unsetenv("XDG_DATA_HOME");
        else if (c.xdg->empty()) ::setenv("XDG_DATA_HOME", "", 1);
        else ::setenv("XDG_DATA_HOME", (root / *c.xdg).c_str(), 1);
        const std::string path = eng::FileUtils::getInstance().getWritablePath();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), '/');
        // The path ends in a slash, so the first parent_path() only strips that: "base/game/"
        // gives "base/game". The second one, below, gives "base".
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        EXPECT_EQ(folder.parent_path(), root / c.expectedBase);
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made on first use";
        // The first case records the folder's name and the later ones must match it, so the test
        // need not know the name itself.
        if (gameFolder.empty()) gameFolder = folder.filename().string();
        EXPECT_EQ(folder.filename().string(), gameFolder) << "the same game folder in every case";
        EXPECT_FALSE(gameFolder.empty());
    }
}

}  // namespace
