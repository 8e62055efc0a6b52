// The global switch, the transition lock, and queued delivery in arrival order.
#include "EventsFixture.h"

namespace eng::test {
namespace {

// One combination of the two flags. Input gets through when enabled is true and locked is false.
struct SwitchCase {
    bool enabled;
    bool locked;
    bool delivered;
};

// Gives a readable failure text such as "off, locked".
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << (c.enabled ? "on" : "off") << (c.locked ? ", locked" : "");
}

// The full truth table of both flags; just one of the four rows lets input pass.
const std::vector<SwitchCase> kSwitchCases = {
    {true, false, true},
    {false, false, false},
    {true, true, false},
    {false, true, false},
};

class DispatchSwitch : public EventsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DispatchSwitch, TouchesAndKeysNeedTheSwitchOnAndNoTransition) {
    const SwitchCase& c = GetParam();
    Node* node = addNode(root);
    oneByOne(node, "t");
    allAtOnce(node, "all");
    keys(node, "k");
    dispatcher->setEnabled(c.enabled);
    dispatcher->setTransitionLock(c.locked);
    // The query must agree with what is really delivered below.
    EXPECT_EQ(dispatcher->isDispatchEffective(), c.delivered);
    tap();
    key(KeyCode::KEY_BACK);
    // Within each phase the one-by-one listener is served before the all-at-once one, though both
    // sit on the same node; hence "t began" before "all began #1" and the same again for the end.
    const Calls expected =
        c.delivered ? Calls{"t began", "all began #1", "t ended", "all ended #1", "k released 6"} : Calls{};
    EXPECT_EQ(take(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DispatchSwitch, ::testing::ValuesIn(kSwitchCases));

using Delivery = EventsFixture;

// Queueing merely stores the input; the callbacks run in deliverQueuedInput(). The queued key
// leaves no trace because no key listener is registered.
TEST_F(Delivery, NothingIsDeliveredBeforeTheFrameStep) {
    oneByOne(addNode(root), "t");
    dispatcher->queueTouch(TouchPhase::Began, 1, {1, 1});
    dispatcher->queueKey(KeyCode::KEY_BACK, false);
    EXPECT_EQ(take(), Calls{});
    dispatcher->deliverQueuedInput();
    EXPECT_EQ(take(), (Calls{"t began"}));
    dispatcher->deliverQueuedInput();  // delivered once only
    EXPECT_EQ(take(), Calls{});
}

// Touches and keys are interleaved in one batch to show that they are not sorted by kind: the key
// release between began and moved is heard between them.
TEST_F(Delivery, QueuedInputArrivesInArrivalOrder) {
    Node* node = addNode(root);
    oneByOne(node, "t");
    keys(node, "k");
    dispatcher->queueKey(KeyCode::KEY_MENU, true);
    dispatcher->queueTouch(TouchPhase::Began, 1, {1, 1});
    dispatcher->queueKey(KeyCode::KEY_BACK, false);
    dispatcher->queueTouch(TouchPhase::Moved, 1, {2, 2});
    dispatcher->queueTouch(TouchPhase::Ended, 1, {3, 3});
    dispatcher->deliverQueuedInput();
    EXPECT_EQ(take(), (Calls{"k pressed 7", "t began", "k released 6", "t moved", "t ended"}));
}

// The switch is looked at when input arrives, so turning it on before the delivery does not rescue
// the began. The later end then has no claim to go to.
TEST_F(Delivery, InputThatArrivedWhileOffIsDroppedNotKept) {
    oneByOne(addNode(root), "t");
    dispatcher->setEnabled(false);
    dispatcher->queueTouch(TouchPhase::Began, 1, {1, 1});
    dispatcher->setEnabled(true);
    dispatcher->deliverQueuedInput();
    dispatcher->queueTouch(TouchPhase::Ended, 1, {1, 1});
    dispatcher->deliverQueuedInput();
    EXPECT_EQ(take(), Calls{});
}

// The state counts at delivery too. The second delivery, with the lock lowered again, shows that
// the input was discarded and not put back.
TEST_F(Delivery, InputQueuedWhileOnButDeliveredWhileOffIsDropped) {
    oneByOne(addNode(root), "t");
    keys(root, "k");
    dispatcher->queueTouch(TouchPhase::Began, 1, {1, 1});
    dispatcher->queueKey(KeyCode::KEY_BACK, false);
    dispatcher->setTransitionLock(true);
    dispatcher->deliverQueuedInput();
    dispatcher->setTransitionLock(false);
    dispatcher->deliverQueuedInput();
    EXPECT_EQ(take(), Calls{});
}

// The event in which the switch goes off still runs to its last listener; what follows in the same
// batch is dropped.
TEST_F(Delivery, ASwitchChangeDuringAnEventCountsFromTheNextEvent) {
    Node* lower = addNode(root, 0);
    Node* upper = addNode(root, 1);
    EventListenerTouchOneByOne* first = oneByOne(upper, "upper", true);
    first->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("upper began");
        // Turned off by the first listener, before lower has been asked.
        dispatcher->setEnabled(false);
        return true;
    };
    oneByOne(lower, "lower", true);
    EventListenerKeyboard* firstKeys = keys(upper, "upper");
    firstKeys->onKeyReleased = [this](KeyCode, Event*) {
        calls.push_back("upper released");
        dispatcher->setEnabled(false);
    };
    keys(lower, "lower");

    // The whole batch was queued while on; the switch goes off inside its first event.
    dispatcher->queueTouch(TouchPhase::Began, 1, {1, 1});
    dispatcher->queueTouch(TouchPhase::Moved, 1, {2, 2});
    dispatcher->deliverQueuedInput();
    // Lower still hears the began, but the move queued behind it reaches nobody although both
    // listeners returned true.
    EXPECT_EQ(take(), (Calls{"upper began", "lower began"}));

    dispatcher->setEnabled(true);
    up();  // every claim went with the switch
    EXPECT_EQ(take(), Calls{});

    dispatcher->queueKey(KeyCode::KEY_BACK, false);
    // Of these two releases, the first turns the switch off from inside its callback and the
    // second is dropped.
    dispatcher->queueKey(KeyCode::KEY_BACK, false);
    dispatcher->deliverQueuedInput();
    EXPECT_EQ(take(), (Calls{"upper released", "lower released 6"}));
}

// Upper turns the switch off and declines the touch, then lower claims it in the same event. That
// claim must not survive, even though the switch is on again before the move arrives; otherwise
// lower would record "lower moved" and "lower ended".
TEST_F(Delivery, ClaimsTakenAfterTheSwitchWentOffInTheSameEventAreDropped) {
    Node* lower = addNode(root, 0);
    Node* upper = addNode(root, 1);
    EventListenerTouchOneByOne* first = oneByOne(upper, "upper", false);
    first->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("upper began");
        dispatcher->setEnabled(false);
        return false;
    };
    oneByOne(lower, "lower", true);
    down();
    dispatcher->setEnabled(true);  // on again before any other event
    move();
    up();
    EXPECT_EQ(take(), (Calls{"upper began", "lower began"}));
}

// A delivery handles what was queued when it began. If it also took what callbacks add, a callback
// that queues input each time could keep one frame busy forever.
TEST_F(Delivery, InputQueuedByACallbackWaitsForTheNextFrame) {
    EventListenerKeyboard* k = keys(root, "k");
    k->onKeyReleased = [this](KeyCode code, Event*) {
        calls.push_back("k released " + std::to_string(static_cast<int>(code)));
        // Reacts to KEY_BACK (6) alone, so the KEY_MENU (7) it queues does not queue another.
        if (code == KeyCode::KEY_BACK) dispatcher->queueKey(KeyCode::KEY_MENU, false);
    };
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"k released 6"}));
    dispatcher->deliverQueuedInput();
    EXPECT_EQ(take(), (Calls{"k released 7"}));
}

// The starting state is on and unlocked. The two flags are independent: setEnabled(true) does not
// lower the lock, and dispatch is effective again as soon as the lock is lowered.
TEST_F(Delivery, TheSwitchesReadBack) {
    EXPECT_TRUE(dispatcher->isEnabled());
    EXPECT_FALSE(dispatcher->isTransitionLocked());
    dispatcher->setTransitionLock(true);
    dispatcher->setEnabled(true);  // the game cannot open input during a transition
    EXPECT_FALSE(dispatcher->isDispatchEffective());
    dispatcher->setTransitionLock(false);
    EXPECT_TRUE(dispatcher->isDispatchEffective());
}

}  // namespace
}  // namespace eng::test
