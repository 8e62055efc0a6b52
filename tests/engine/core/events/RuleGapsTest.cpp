// Event rules the other event tests leave open: what a claim survives, changes an earlier
// listener makes during one event, listeners added during a touch, re-parented listeners,
// and touches cut by scene changes in the frame loop.
#include <functional>

#include "EventsFixture.h"
#include "eng/Scene.h"
#include "eng/TransitionFade.h"
#include "support/CaseName.h"

namespace eng::test {
namespace {

// --- 5.3 / G15: what does not end a claim ----------------------------------------------------

struct KeptClaimCase {
    const char* label;
    // Runs between the began and the first move of a touch that the listener has claimed. It gets
    // all the objects a case might change; each case uses the ones it needs.
    std::function<void(EventDispatcher& d, Node& root, Node& node, EventListenerTouchOneByOne& l)> act;
};

void PrintTo(const KeptClaimCase& c, std::ostream* os) { *os << c.label; }

// The cases are of two kinds: changes to the node or its surroundings that leave the listener
// registered and active, and switches set to the value they already have. A setter that dropped
// claims without first comparing old and new values would fail the second kind.
const std::vector<KeptClaimCase> kKeptClaims = {
    {"node reordered to the back", [](EventDispatcher&, Node&, Node& n, EventListenerTouchOneByOne&) { n.setLocalZOrder(-5); }},
    {"node hidden", [](EventDispatcher&, Node&, Node& n, EventListenerTouchOneByOne&) { n.setVisible(false); }},
    {"node scaled to 0", [](EventDispatcher&, Node&, Node& n, EventListenerTouchOneByOne&) { n.setScale(0); }},
    {"swallowing switched on", [](EventDispatcher&, Node&, Node&, EventListenerTouchOneByOne& l) { l.setSwallowTouches(true); }},
    {"enabled again while enabled", [](EventDispatcher&, Node&, Node&, EventListenerTouchOneByOne& l) { l.setEnabled(true); }},
    {"dispatch switched on while on", [](EventDispatcher& d, Node&, Node&, EventListenerTouchOneByOne&) { d.setEnabled(true); }},
    {"transition lock lowered while low",
     [](EventDispatcher& d, Node&, Node&, EventListenerTouchOneByOne&) { d.setTransitionLock(false); }},
    {"resumed while running",
     [](EventDispatcher& d, Node&, Node& n, EventListenerTouchOneByOne&) { d.resumeEventListenersForTarget(&n, true); }},
    {"a sibling removed", [](EventDispatcher&, Node& root, Node&, EventListenerTouchOneByOne&) { root.removeChildByTag(77); }},
    {"a child added", [](EventDispatcher&, Node&, Node& n, EventListenerTouchOneByOne&) { n.addChild(Node::create()); }},
};

class KeptClaims : public EventsFixture, public ::testing::WithParamInterface<KeptClaimCase> {};

// The claim is made in down(), the case acts, and the same touch then goes on. A lost claim shows
// up as a missing "l moved" or "l ended".
TEST_P(KeptClaims, TheMovesAndTheEndStillArrive) {
    Node* node = addNode(root, 1);
    // Present in all cases so that "a sibling removed" finds something under tag 77; the other
    // cases leave it alone.
    root->addChild(Node::create(), 0, 77);
    EventListenerTouchOneByOne* l = oneByOne(node, "l");
    down();
    GetParam().act(*dispatcher, *root, *node, *l);
    move();
    up();
    EXPECT_EQ(take(), (Calls{"l began", "l moved", "l ended"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptClaims, ::testing::ValuesIn(kKeptClaims), [](const auto& info) { return ::test::caseName(info.param.label); });

// --- 5.8: what an earlier listener does to a later one during the same event ----------------

struct EarlierChange {
    const char* label;
    // Done by the top listener to the lower node and its listeners.
    std::function<void(EventDispatcher& d, Node& lower, EventListener& touch, EventListener& key)> act;
    // False for changes that stop this very listener: removed, disabled, paused or its node no
    // longer running. True for changes of visibility, z order or the global switches, which do not
    // alter the event already under way.
    bool lowerStillHears;
};

void PrintTo(const EarlierChange& c, std::ostream* os) { *os << c.label; }

// Each action treats the touch and the key listener alike, because the same list drives both tests
// below.
const std::vector<EarlierChange> kEarlierChanges = {
    {"listener removed",
     [](EventDispatcher& d, Node&, EventListener& t, EventListener& k) {
         // Both references stay valid after the removal, since the fixture holds the listeners in
         // RefPtr members.
         d.removeEventListener(&t);
         d.removeEventListener(&k);
     },
     false},
    {"listener disabled",
     [](EventDispatcher&, Node&, EventListener& t, EventListener& k) {
         t.setEnabled(false);
         k.setEnabled(false);
     },
     false},
    {"node's listeners paused", [](EventDispatcher& d, Node& n, EventListener&, EventListener&) { d.pauseEventListenersForTarget(&n, false); }, false},
    {"node removed with clean-up", [](EventDispatcher&, Node& n, EventListener&, EventListener&) { n.removeFromParent(); }, false},
    {"node removed without clean-up",
     [](EventDispatcher&, Node& n, EventListener&, EventListener&) { n.removeFromParentAndCleanup(false); }, false},
    {"node's listeners removed", [](EventDispatcher& d, Node& n, EventListener&, EventListener&) { d.removeEventListenersForTarget(&n, true); }, false},
    {"node hidden", [](EventDispatcher&, Node& n, EventListener&, EventListener&) { n.setVisible(false); }, true},
    {"node moved on top", [](EventDispatcher&, Node& n, EventListener&, EventListener&) { n.setLocalZOrder(100); }, true},
    {"dispatch switched off", [](EventDispatcher& d, Node&, EventListener&, EventListener&) { d.setEnabled(false); }, true},
    {"transition lock raised", [](EventDispatcher& d, Node&, EventListener&, EventListener&) { d.setTransitionLock(true); }, true},
};

// Two siblings, top at z 1 and lower at z 0, so top hears first and applies the case's change from
// inside its own callback. The tests then look at whether the same event still reaches lower.
class EarlierListener : public EventsFixture, public ::testing::WithParamInterface<EarlierChange> {
protected:
    void SetUp() override {
        // Must run first: the base class sets up the root and the dispatcher used below.
        EventsFixture::SetUp();
        lower = addNode(root, 0);
        Node* top = addNode(root, 1);
        lowerTouch = oneByOne(lower, "lower", false);
        lowerKeys = keys(lower, "lower");
        EventListenerTouchOneByOne* topTouch = oneByOne(top, "top", false);
        // Replaces the callback that oneByOne() installed. It returns false, so the touch is not
        // claimed by top and goes on to lower unless the change prevents it.
        topTouch->onTouchBegan = [this](Touch*, Event*) {
            calls.push_back("top began");
            change();
            return false;
        };
        EventListenerKeyboard* topKeys = keys(top, "top");
        topKeys->onKeyReleased = [this](KeyCode, Event*) {
            calls.push_back("top released");
            change();
        };
    }
    // Shared by the touch and the key callback. The flag is set before the action runs, so the
    // change is applied once per test even if the top listener is called again.
    void change() {
        if (changed) return;
        changed = true;
        // Removing the node can drop its last other reference, so this one keeps it alive until
        // the action has returned.
        RefPtr<Node> keep(lower);
        GetParam().act(*dispatcher, *lower, *lowerTouch, *lowerKeys);
    }
    Node* lower = nullptr;
    // Held by reference count because some cases remove the listeners while the dispatcher is
    // still working through the event.
    RefPtr<EventListenerTouchOneByOne> lowerTouch;
    RefPtr<EventListenerKeyboard> lowerKeys;
    bool changed = false;
};

// In the "node moved on top" case lower rises to z 100 during the event, yet the expected order
// stays top, then lower: the order is fixed when the event begins. Switching dispatch off or
// raising the lock likewise spares the current event.
TEST_P(EarlierListener, DecidesWhetherALaterOneHearsTheSameTouch) {
    down();
    const Calls expected = GetParam().lowerStillHears ? Calls{"top began", "lower began"} : Calls{"top began"};
    EXPECT_EQ(take(), expected);
}

// The same rules for keys, which have no claim: a release goes to each listener in turn. The 6 is
// the value of KEY_BACK.
TEST_P(EarlierListener, DecidesWhetherALaterOneHearsTheSameKey) {
    key(KeyCode::KEY_BACK);
    const Calls expected =
        GetParam().lowerStillHears ? Calls{"top released", "lower released 6"} : Calls{"top released"};
    EXPECT_EQ(take(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlierListener, ::testing::ValuesIn(kEarlierChanges), [](const auto& info) { return ::test::caseName(info.param.label); });

// --- 5.8: listeners added while a touch is under way -----------------------------------------

using AddedDuringATouch = EventsFixture;

// The popup lies above the room and swallows touches, so if it joined the current event it could
// take the touch away from the room that opened it. Its listeners must wait for the next began.
TEST_F(AddedDuringATouch, APopupOpenedByABeganHearsFromTheNextTouchOnFirst) {
    EventListenerTouchOneByOne* room = oneByOne(root, "room");
    // Overrides the default callback, so it has to record the began itself and return true to
    // claim the touch.
    room->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("room began");
        // The root has no children until the popup exists, which keeps a later began from opening
        // a second one.
        if (root->getChildrenCount() == 0) {
            Node* popup = addNode(root, 1000);
            oneByOne(popup, "popup", true, true);
            // A second kind of listener on the same node. It must miss the first touch as a
            // newcomer, and the second because the popup's other listener swallows it.
            allAtOnce(popup, "all");
        }
        return true;
    };
    down();
    move();
    up();
    EXPECT_EQ(take(), (Calls{"room began", "room moved", "room ended"})) << "not offered the touch that opened it";
    down();
    move();
    up();
    EXPECT_EQ(take(), (Calls{"popup began", "popup moved", "popup ended"})) << "the popup swallows the next one";
}

// --- 5.2 / 3.101: a re-parented node keeps its listener, in its new place --------------------

struct ReparentCase {
    const char* label;
    // Painter's z once it hangs under clip, which has z 1 itself. The value is compared with
    // clip's own drawing, not with finger's z 2.
    int z;  // under the new parent
    Calls expected;
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.label; }

class Reparented : public EventsFixture, public ::testing::WithParamInterface<ReparentCase> {};

// The first touch is over before the node moves, so this is about the order for a new touch and
// not about a kept claim. Painter starts ahead of finger as its child; under clip, z 4 gives
// finger, painter, clip and z -1 gives finger, clip, painter.
TEST_P(Reparented, TheListenerStaysAttachedAndTakesTheNodesNewPlace) {
    Node* finger = addNode(root, 2);
    Node* clip = addNode(root, 1);
    Node* painter = addNode(finger, 0);
    oneByOne(finger, "finger", false);
    oneByOne(clip, "clip", false);
    oneByOne(painter, "painter", false);
    down();
    up();
    EXPECT_EQ(take(), (Calls{"painter began", "finger began", "clip began"}));
    // Without this reference the removal could destroy the node, and its listener with it, before
    // clip takes it over.
    painter->retain();
    painter->removeFromParentAndCleanup(false);
    clip->addChild(painter, GetParam().z);
    painter->release();
    down();
    up();
    EXPECT_EQ(take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reparented,
                         ::testing::Values(ReparentCase{"in front of the clip", 4, {"finger began", "painter began", "clip began"}},
                                           ReparentCase{"behind the clip", -1, {"finger began", "clip began", "painter began"}}),
                         [](const auto& info) { return ::test::caseName(info.param.label); });

// --- G15 / 2.5 / 6.3: touches cut by scene changes in the frame loop -------------------------

struct SceneChangeCase {
    const char* label;
    // True runs a fade between the scenes, false swaps them directly.
    bool transition;
    bool downDuringTheChange;  // the finger goes down while the change is under way
};

void PrintTo(const SceneChangeCase& c, std::ostream* os) { *os << c.label; }

// Works on the real Director instead of the shared fixture, because scene changes and the delivery
// of queued touches both have to happen inside stepFrame().
class TouchAcrossASceneChange : public ::testing::TestWithParam<SceneChangeCase> {
protected:
    void SetUp() override {
        // Starts each case with a fresh director. The pointers must be fetched after this call, as
        // those from an earlier instance would no longer be valid.
        Director::resetInstance();
        director = Director::getInstance();
        events = director->getEventDispatcher();
    }
    // Leaves no running scene or queued touch behind for the next test.
    void TearDown() override { Director::resetInstance(); }

    // The listener claims each touch it is offered, so a move or an end reaching the wrong scene
    // would be recorded under that scene's name. It is registered before the scene runs and
    // becomes active with it.
    Scene* sceneWithListener(const std::string& name) {
        Scene* scene = Scene::create();
        Node* layer = Node::create();
        scene->addChild(layer);
        auto* l = EventListenerTouchOneByOne::create();
        // The name is captured by value, since the callbacks outlive this call.
        l->onTouchBegan = [this, name](Touch*, Event*) {
            calls.push_back(name + " began");
            return true;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        events->addEventListenerWithSceneGraphPriority(l, layer);
        return scene;
    }
    void step() { director->stepFrame(1.0 / 60); }
    void queue(TouchPhase phase, int id) { events->queueTouch(phase, id, {100, 100}); }
    // Hands over the calls recorded so far and leaves the list empty, so each check sees what
    // happened since the last one.
    Calls take() {
        Calls out;
        out.swap(calls);
        return out;
    }

    Director* director = nullptr;
    EventDispatcher* events = nullptr;
    Calls calls;
};

// In the first two cases a claims touch 1 before the change; in the third the finger goes down
// once the fade has begun. In all three the rest of touch 1 must reach neither a nor b.
TEST_P(TouchAcrossASceneChange, NoListenerGetsAMoveOrAnEndWithoutItsBegan) {
    const SceneChangeCase& c = GetParam();
    Scene* a = sceneWithListener("a");
    director->runWithScene(a);
    // One frame to get scene a running before it is sent a touch.
    step();
    // Held here because frames pass before the director takes the scene over.
    RefPtr<Scene> b(sceneWithListener("b"));
    if (!c.downDuringTheChange) {
        queue(TouchPhase::Began, 1);
        step();
        EXPECT_EQ(take(), (Calls{"a began"}));
    }
    director->replaceScene(c.transition ? static_cast<Scene*>(TransitionFade::create(0.2f, b.get())) : b.get());
    step();  // the swap, or the transition's start
    if (c.downDuringTheChange) queue(TouchPhase::Began, 1);
    // Keeps the finger moving through the whole change. At 1/60 s a step, the 0.2 s fade needs
    // about 12 steps; the limit of 60 stops an endless loop if it never finishes. After a direct
    // swap b is already running and the loop does nothing.
    for (int i = 0; i < 60 && director->getRunningScene() != b.get(); ++i) {
        queue(TouchPhase::Moved, 1);
        step();
    }
    // Tells a finished change from a loop that ran out of steps, which would make the checks below
    // meaningless.
    ASSERT_EQ(director->getRunningScene(), b.get());
    // The old finger is still down when b takes over. As b never got its began, it must not get
    // these either.
    queue(TouchPhase::Moved, 1);
    queue(TouchPhase::Ended, 1);
    step();
    EXPECT_EQ(take(), Calls{}) << "the touch that the change cut reaches nobody";
    // A new id stands for a new touch, showing that b's listener works and that the cut touch
    // blocked nothing.
    queue(TouchPhase::Began, 2);
    queue(TouchPhase::Ended, 2);
    step();
    EXPECT_EQ(take(), (Calls{"b began", "b ended"})) << "the next touch works";
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchAcrossASceneChange,
                         ::testing::Values(SceneChangeCase{"swap without a transition", false, false},
                                           SceneChangeCase{"fade", true, false},
                                           SceneChangeCase{"finger down during the fade", true, true}),
                         [](const auto& info) { return ::test::caseName(info.param.label); });

}  // namespace
}  // namespace eng::test
