// Listeners and nodes added, removed, destroyed or changed from inside a dispatch, and what a
// later listener of the same event then hears.
#include <functional>
#include <memory>

#include "EventsFixture.h"
#include "support/CaseName.h"

namespace eng::test {
namespace {

// Tells when a node is destroyed.
class ProbeNode : public Node {
public:
    // The flag pointer is stored before init() because the destructor writes through it without a
    // null check. The flag must outlive the node, and the node is autoreleased, so a caller that
    // wants to keep it gives it a parent before the pool drains.
    static ProbeNode* create(bool* destroyed) {
        auto* node = new ProbeNode();
        node->destroyed_ = destroyed;
        node->init();
        node->autorelease();
        return node;
    }

protected:
    ~ProbeNode() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

using DuringDispatch = EventsFixture;

// The upper node has the higher z order, so its listeners are called first. Its began returns
// false and nothing swallows the touch, which leaves the removal as the one reason "lower began"
// is missing from the list. The key half checks the same for keyboard listeners.
TEST_F(DuringDispatch, AListenerRemovedByAnEarlierOneIsNotCalled) {
    Node* lower = addNode(root, 0);
    Node* upper = addNode(root, 1);
    EventListenerTouchOneByOne* victim = oneByOne(lower, "lower", false);
    EventListenerKeyboard* victimKeys = keys(lower, "lower");
    EventListenerTouchOneByOne* first = oneByOne(upper, "upper", false);
    first->onTouchBegan = [this, victim](Touch*, Event*) {
        calls.push_back("upper began");
        dispatcher->removeEventListener(victim);
        return false;
    };
    EventListenerKeyboard* firstKeys = keys(upper, "upper");
    firstKeys->onKeyReleased = [this, victimKeys](KeyCode, Event*) {
        calls.push_back("upper released");
        dispatcher->removeEventListener(victimKeys);
    };
    down();
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"upper began", "upper released"}));
}

// The popup sits under a node with z order 10, above the root's own listener, so in the second
// event it is heard before "map".
TEST_F(DuringDispatch, AListenerAddedDuringAnEventWaitsForTheNextOne) {
    Node* top = addNode(root, 10);
    EventListenerKeyboard* adder = keys(root, "map");
    adder->onKeyReleased = [this, top](KeyCode, Event*) {
        calls.push_back("map released");
        // The child count is 0 in the first event and 1 in the second, so a single popup is added.
        // Without the check the second release would add another.
        if (!top->getChildrenCount()) keys(addNode(top), "popup");
    };
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"map released"}));
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"popup released 6", "map released"}));
}

// The token stands in for the listener's lifetime: it lives as long as a copy of the callback that
// captured it, so the weak pointer can be asked both inside the dispatch and after it.
TEST_F(DuringDispatch, ARemovedListenerIsReleasedOnlyAfterTheDispatch) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    Node* lower = addNode(root, 0);
    EventListenerKeyboard* victim = keys(lower, "lower");
    victim->onKeyReleased = [token](KeyCode, Event*) {};
    token.reset();  // the listener's callback holds the only reference now
    EventListenerKeyboard* remover = keys(addNode(root, 1), "upper");
    bool aliveAfterRemoval = false;
    // The victim pointer is captured by value, the local flag and the weak pointer by reference.
    // That works because the event is delivered before this function returns.
    remover->onKeyReleased = [&, victim](KeyCode, Event*) {
        dispatcher->removeEventListener(victim);
        aliveAfterRemoval = !alive.expired();
    };
    AutoreleasePool::drain();  // the dispatcher holds the only reference to each listener
    key(KeyCode::KEY_BACK);
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(alive.expired());
}

// Returning true from began would normally claim the touch, and oneByOne() has already installed
// recorders for the later phases. A claim that survived the removal would therefore show up as
// "self moved" and "self ended".
TEST_F(DuringDispatch, AListenerRemovingItselfFinishesItsCallbackAndTakesNoClaim) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    EventListenerTouchOneByOne* self = oneByOne(addNode(root), "self");
    bool aliveInside = false;
    self->onTouchBegan = [this, self, token, &aliveInside, alive](Touch*, Event*) {
        dispatcher->removeEventListener(self);
        // Read after the removal and while the closure is still running, so it tells whether the
        // captures outlast the removal.
        aliveInside = !alive.expired();
        calls.push_back("self began");
        return true;
    };
    // The root's listener declines the touch, so it adds "root began" and nothing for the move or
    // the lift.
    oneByOne(root, "root", false);
    token.reset();
    // Drops the pool's references from creation. With one of them left, the token could still be
    // alive after the dispatch and the expired() check would fail.
    AutoreleasePool::drain();
    down();
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(alive.expired());
    move();
    up();
    EXPECT_EQ(take(), (Calls{"self began", "root began"}));
}

// Removing the popup drops its parent's reference, the last one outside the dispatch, while the
// popup's own listener is still running.
TEST_F(DuringDispatch, AListenerRemovingItsOwnNodeKeepsTheNodeForTheCallback) {
    bool destroyed = false;
    ProbeNode* popup = ProbeNode::create(&destroyed);
    root->addChild(popup, 100);
    AutoreleasePool::drain();  // the parent holds the only reference
    EventListenerTouchOneByOne* close = oneByOne(popup, "popup");
    bool aliveAfterRemoval = false;
    close->onTouchBegan = [&, popup](Touch*, Event*) {
        popup->removeFromParent();
        // The order of the two tests matters: the tag is read only when the destructor has not yet
        // run, so a failure is reported instead of reading a destroyed node.
        aliveAfterRemoval = !destroyed && popup->getTag() == TAG_INVALID;
        calls.push_back("popup began");
        return true;
    };
    // This listener claims the touch, so its "moved" and "ended" lines show that the touch goes on
    // for others after the popup has gone, while the popup's returned true earns it no further
    // calls.
    oneByOne(root, "root", true);
    down();
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);  // let go once its callback has returned
    move();
    up();
    EXPECT_EQ(take(), (Calls{"popup began", "root began", "root moved", "root ended"}));
}

// The killer's node has z order 1 and the victim's 0, so the victim's key listener is still due
// when its node goes.
TEST_F(DuringDispatch, ANodeDestroyedByAnEarlierListenerIsSkipped) {
    bool destroyed = false;
    ProbeNode* victim = ProbeNode::create(&destroyed);
    root->addChild(victim, 0);
    // Leaves the parent as the node's owner, so that removeFromParent() in the callback is enough
    // to destroy it.
    AutoreleasePool::drain();
    oneByOne(victim, "victim");
    keys(victim, "victim");
    EventListenerKeyboard* killer = keys(addNode(root, 1), "killer");
    killer->onKeyReleased = [this, victim](KeyCode, Event*) {
        calls.push_back("killer released");
        victim->removeFromParent();
    };
    key(KeyCode::KEY_BACK);
    EXPECT_TRUE(destroyed);
    // A touch after the key event checks that the victim's touch listener went with the node as
    // well: "victim began" must not appear.
    down();
    EXPECT_EQ(take(), (Calls{"killer released"}));
}

// The listener claims the touch at began and removes its node in the first move. The second move
// and the lift belong to the same touch and would be recorded if the claim were still standing.
TEST_F(DuringDispatch, ANodeRemovedMidTouchEndsItsListenersPart) {
    Node* node = addNode(root);
    EventListenerTouchOneByOne* l = oneByOne(node, "l");
    l->onTouchMoved = [this, node](Touch*, Event*) {
        calls.push_back("l moved");
        node->removeFromParent();
    };
    down();
    move();
    move();
    up();
    EXPECT_EQ(take(), (Calls{"l began", "l moved"}));
}

// The top listener returns false and does not swallow, so the stop request alone keeps the touch
// from the others. The all-at-once listener is included because it is a different listener type;
// it would have added "all began #1".
TEST_F(DuringDispatch, StopPropagationOnATouchStopsEveryLaterListener) {
    EventListenerTouchOneByOne* top = oneByOne(addNode(root, 1), "top", false);
    top->onTouchBegan = [this](Touch*, Event* event) {
        calls.push_back("top began");
        event->stopPropagation();
        return false;
    };
    oneByOne(root, "root");
    allAtOnce(root, "all");
    down();
    EXPECT_EQ(take(), (Calls{"top began"}));
}

TEST_F(DuringDispatch, ACallbackThatReplacesItselfFinishesSafely) {
    EventListenerTouchOneByOne* l = oneByOne(addNode(root), "l");
    const std::string line = "l began, then replaced";
    // The text is captured by value, so the push after the reset reads from the closure itself.
    // The true that follows must still count as a claim, which is what brings "l ended" on the
    // lift.
    l->onTouchBegan = [this, l, line](Touch*, Event*) {
        l->onTouchBegan = nullptr;  // would destroy this closure mid-call, had it not been copied
        calls.push_back(line);
        return true;
    };
    tap();
    EXPECT_EQ(take(), (Calls{"l began, then replaced", "l ended"}));
}

// --- What an earlier listener does to a later one during the same event ---------------------

struct EarlierChange {
    const char* label;
    // Done by the top listener to the lower node and its listeners.
    std::function<void(EventDispatcher& d, Node& lower, EventListener& touch, EventListener& key)> act;
    // One expectation serves both the touch and the key test, so a change that affected the two
    // kinds differently would need two flags.
    bool lowerStillHears;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Failures then show the label instead of the raw bytes of the struct.
void PrintTo(const EarlierChange& c, std::ostream* os) { *os << c.label; }

// The table splits in two. Removing, disabling or pausing a listener, or taking its node out of
// the tree, counts at once, even in an event already under way. Hiding or reordering the node,
// switching the dispatcher off or raising the transition lock does not cut short the event being
// delivered.
const std::vector<EarlierChange> kEarlierChanges = {
    {"listener removed",
     [](EventDispatcher& d, Node&, EventListener& t, EventListener& k) {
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

// Puts a top and a lower node under the root, each with a touch and a key listener. The top ones
// are called first and apply the case's change, so the lower ones show whether it took effect
// within the same event.
class EarlierListener : public EventsFixture, public ::testing::WithParamInterface<EarlierChange> {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        lower = addNode(root, 0);
        Node* top = addNode(root, 1);
        // Neither touch listener claims or swallows, so nothing but the change decides whether the
        // lower one is called.
        lowerTouch = oneByOne(lower, "lower", false);
        lowerKeys = keys(lower, "lower");
        EventListenerTouchOneByOne* topTouch = oneByOne(top, "top", false);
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
    // The touch and key callbacks share this, and the flag makes the change happen once however
    // many events a test sends.
    void change() {
        if (changed) return;
        changed = true;
        // Some cases remove the node, which may drop its last reference while the change is still
        // using it by reference. This holds it until act returns.
        RefPtr<Node> keep(lower);
        GetParam().act(*dispatcher, *lower, *lowerTouch, *lowerKeys);
    }
    Node* lower = nullptr;
    // Counted references, since several cases make the dispatcher let go of these listeners while
    // act still has references to them.
    RefPtr<EventListenerTouchOneByOne> lowerTouch;
    RefPtr<EventListenerKeyboard> lowerKeys;
    bool changed = false;
};

TEST_P(EarlierListener, DecidesWhetherALaterOneHearsTheSameTouch) {
    down();
    const Calls expected = GetParam().lowerStillHears ? Calls{"top began", "lower began"} : Calls{"top began"};
    EXPECT_EQ(take(), expected);
}

TEST_P(EarlierListener, DecidesWhetherALaterOneHearsTheSameKey) {
    key(KeyCode::KEY_BACK);
    const Calls expected =
        GetParam().lowerStillHears ? Calls{"top released", "lower released 6"} : Calls{"top released"};
    EXPECT_EQ(take(), expected);
}

// GoogleTest allows only letters, digits and underscores in a case name, and the labels contain
// spaces and apostrophes, so they cannot be used as they are.
INSTANTIATE_TEST_SUITE_P(Cases, EarlierListener, ::testing::ValuesIn(kEarlierChanges), [](const auto& info) { return ::test::caseName(info.param.label); });

// --- Listeners added while a touch is under way ----------------------------------------------

using AddedDuringATouch = EventsFixture;

// The popup is added from inside the began of the touch that opens it. That touch stays with the
// room to its end, and the next one goes to the popup.
TEST_F(AddedDuringATouch, APopupOpenedByABeganHearsFromTheNextTouchOnFirst) {
    EventListenerTouchOneByOne* room = oneByOne(root, "room");
    room->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("room began");
        // True in the first drag only; by the second the popup is already a child, so no further
        // one would be added.
        if (root->getChildrenCount() == 0) {
            Node* popup = addNode(root, 1000);
            // Claims and swallows, so in the second drag neither the room nor the all-at-once
            // listener below records anything.
            oneByOne(popup, "popup", true, true);
            allAtOnce(popup, "all");
        }
        return true;
    };
    drag();
    EXPECT_EQ(take(), (Calls{"room began", "room moved", "room ended"})) << "not offered the touch that opened it";
    drag();
    EXPECT_EQ(take(), (Calls{"popup began", "popup moved", "popup ended"})) << "the popup swallows the next one";
}

}  // namespace
}  // namespace eng::test
