// Claims: a began taken by a listener brings its moves and end; swallowing; losing a claim;
// one-by-one listeners follow one touch at a time.
#include <functional>

#include "EventsFixture.h"
#include "support/CaseName.h"

namespace eng::test {
namespace {

struct SwallowCase {
    const char* label;
    // What the began callback of "upper" answers: true takes the touch, false refuses it.
    bool upperClaims;
    // Counts only together with a claim; a refused touch goes on to the others, swallowing or not.
    bool upperSwallows;
    Calls expected;  // for down, move, up with listeners "upper" (top), "lower" and "all"
};

void PrintTo(const SwallowCase& c, std::ostream* os) { *os << c.label; }

// The two refused cases expect the same log, since swallowing without a claim changes nothing. In
// both, "upper" hears the began and then no more of the touch.
const std::vector<SwallowCase> kSwallowCases = {
    {"claimed and swallowed", true, true, {"upper began", "upper moved", "upper ended"}},
    {"claimed, not swallowed", true, false,
     {"upper began", "lower began", "all began #1", "upper moved", "lower moved", "all moved #1",
      "upper ended", "lower ended", "all ended #1"}},
    {"refused while swallowing", false, true,
     {"upper began", "lower began", "all began #1", "lower moved", "all moved #1", "lower ended",
      "all ended #1"}},
    {"refused, not swallowing", false, false,
     {"upper began", "lower began", "all began #1", "lower moved", "all moved #1", "lower ended",
      "all ended #1"}},
};

// Adds nothing to the fixture but the parameter; the test sets up its own listeners.
class Swallowing : public EventsFixture, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(Swallowing, DecidesWhoElseHearsTheTouch) {
    const SwallowCase& c = GetParam();
    Node* lowerNode = addNode(root, 0);
    Node* upperNode = addNode(root, 1);
    allAtOnce(upperNode, "all");  // all-at-once listeners come after every one-by-one one
    oneByOne(upperNode, "upper", c.upperClaims, c.upperSwallows);
    // Claims without swallowing, so that whether "all" hears the touch depends on "upper" alone.
    oneByOne(lowerNode, "lower", true, false);
    drag();
    EXPECT_EQ(take(), c.expected);
}

// No name function here, so gtest numbers the cases and the label shows up through PrintTo.
INSTANTIATE_TEST_SUITE_P(Cases, Swallowing, ::testing::ValuesIn(kSwallowCases));

// Something that happens between a listener's claimed began and the rest of the touch.
struct Interruption {
    const char* label;
    // Gets the dispatcher, the root, the listener and its node, and uses the ones it needs.
    std::function<void(EventDispatcher& d, Node& root, EventListener& l, Node& n)> act;
};

void PrintTo(const Interruption& c, std::ostream* os) { *os << c.label; }

// Most of these undo themselves, so the listener could hear again at once and still must not get
// the rest of the touch. Disabling and removing leave it out, which TheNextTouchIsHeardAgain has
// to put right before its second touch.
const std::vector<Interruption> kInterruptions = {
    {"listener disabled", [](EventDispatcher&, Node&, EventListener& l, Node&) { l.setEnabled(false); }},
    {"listener disabled and enabled again",
     [](EventDispatcher&, Node&, EventListener& l, Node&) {
         // No event comes between the two calls: passing through the disabled state is enough to
         // lose the claim.
         l.setEnabled(false);
         l.setEnabled(true);
     }},
    {"listener removed", [](EventDispatcher& d, Node&, EventListener& l, Node&) { d.removeEventListener(&l); }},
    {"node paused and resumed",
     [](EventDispatcher&, Node&, EventListener&, Node& n) {
         n.pause();
         n.resume();
     }},
    {"node taken out and put back",
     [](EventDispatcher&, Node& root, EventListener&, Node& n) {
         // Holds the node while it has no parent. The release comes after addChild, when the root
         // has its own reference again.
         n.retain();
         n.removeFromParentAndCleanup(false);
         root.addChild(&n);
         n.release();
     }},
    {"dispatch switched off and on",
     [](EventDispatcher& d, Node&, EventListener&, Node&) {
         // Unlike the disabled listener, this drops claims for the whole dispatcher.
         d.setEnabled(false);
         d.setEnabled(true);
     }},
    {"a transition came and went",
     [](EventDispatcher& d, Node&, EventListener&, Node&) {
         d.setTransitionLock(true);
         d.setTransitionLock(false);
     }},
};

// Applies the case's interruption to a claimed touch. The tests share one pattern: began,
// interrupt, then the rest of the touch, which must stay silent.
class LostClaims : public EventsFixture, public ::testing::WithParamInterface<Interruption> {
protected:
    void interrupt(EventListener& l, Node& n) { GetParam().act(*dispatcher, *root, l, n); }
};

TEST_P(LostClaims, OneByOneGetsNoMoveOrEndWithoutItsBegan) {
    Node* node = addNode(root);
    EventListenerTouchOneByOne* listener = oneByOne(node, "l");
    // Keeps the listener alive in the case that removes it from the dispatcher. The release at the
    // end balances it and is reached after a failure too, as the check is an EXPECT.
    listener->retain();
    down();
    interrupt(*listener, *node);
    move();
    up();
    EXPECT_EQ(take(), (Calls{"l began"}));
    listener->release();
}

// The same rule for the other listener kind, whose log entries carry the finger's number.
TEST_P(LostClaims, AllAtOnceGetsNoMoveOrEndWithoutItsBegan) {
    Node* node = addNode(root);
    EventListenerTouchAllAtOnce* listener = allAtOnce(node, "all");
    listener->retain();
    down();
    interrupt(*listener, *node);
    move();
    up();
    EXPECT_EQ(take(), (Calls{"all began #1"}));
    listener->release();
}

TEST_P(LostClaims, TheNextTouchIsHeardAgain) {
    Node* node = addNode(root);
    EventListenerTouchOneByOne* listener = oneByOne(node, "l");
    listener->retain();
    down();
    interrupt(*listener, *node);
    // Lifts the finger, so that the drag below starts with none down.
    up();
    take();
    // Needed after "listener disabled"; in the other cases the listener is enabled already.
    listener->setEnabled(true);
    // Needed after "listener removed". The test for isRegistered keeps the other cases from adding
    // the listener twice.
    if (!listener->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    drag();
    EXPECT_EQ(take(), (Calls{"l began", "l moved", "l ended"}));
    listener->release();
}

// Seven interruptions, run by three tests, make 21 in total.
INSTANTIATE_TEST_SUITE_P(Cases, LostClaims, ::testing::ValuesIn(kInterruptions),
                         [](const auto& info) { return ::test::caseName(info.param.label); });

using Claims = EventsFixture;

TEST_F(Claims, ARefusedTouchGetsNothingMore) {
    oneByOne(addNode(root), "l", /*claim=*/false);
    drag();
    EXPECT_EQ(take(), (Calls{"l began"}));
}

// Among these siblings the one added last hears first, hence c, b, a. "b" refuses and drops out
// after the began, while the other two keep their order for both moves and the end.
TEST_F(Claims, EachClaimingListenerGetsTheMovesAndTheEnd) {
    oneByOne(addNode(root), "a", true);
    oneByOne(addNode(root), "b", false);
    oneByOne(addNode(root), "c", true);
    down();
    move();
    move();
    up();
    EXPECT_EQ(take(), (Calls{"c began", "b began", "a began", "c moved", "a moved", "c moved", "a moved",
                             "c ended", "a ended"}));
}

TEST_F(Claims, AListenerEnabledMidTouchWaitsForTheNextBegan) {
    EventListenerTouchOneByOne* late = oneByOne(addNode(root), "late");
    // Disabled before the finger goes down, so it misses the began; being enabled for the move and
    // the end does not make up for that.
    late->setEnabled(false);
    down();
    late->setEnabled(true);
    move();
    up();
    EXPECT_EQ(take(), Calls{});
    down();
    EXPECT_EQ(take(), (Calls{"late began"}));
}

TEST_F(Claims, AListenerAddedMidTouchWaitsForTheNextBegan) {
    Node* node = addNode(root);
    down();
    // The node is there before the touch and the listeners come after its began, so neither kind
    // has a claim to the move or the end.
    oneByOne(node, "late");
    allAtOnce(node, "all");
    move();
    up();
    EXPECT_EQ(take(), Calls{});
}

TEST_F(Claims, DispatchOffMidTouchDropsTheRestOfIt) {
    oneByOne(addNode(root), "l");
    down();
    dispatcher->setEnabled(false);
    // Arrives while the switch is off. The move and the end after it are silent as well, because
    // the claim does not come back with the switch.
    move();
    dispatcher->setEnabled(true);
    move();
    up();
    EXPECT_EQ(take(), (Calls{"l began"}));
}

// The node's parent is the one taken out, not the node that has the listener: the claim has to go
// when any ancestor's exit stops the node.
TEST_F(Claims, ANodeThatStopsRunningLosesItsClaim) {
    Node* parent = addNode(root);
    Node* node = addNode(parent);
    oneByOne(node, "l");
    down();
    // Keeps the parent, and with it the child node, alive between the removal and addChild.
    parent->retain();
    parent->removeFromParentAndCleanup(false);  // the subtree exits
    root->addChild(parent);
    parent->release();
    move();
    up();
    EXPECT_EQ(take(), (Calls{"l began"}));
}

// One-by-one listeners follow one touch: the first finger down while none is down.
// All-at-once listeners hear every finger.
TEST_F(Claims, OnlyThePrimaryTouchReachesOneByOneListeners) {
    Node* node = addNode(root);
    // Neither listener swallows here, as "all" hears finger 1 too. Finger 2 is missing from "one"
    // for not being the primary.
    oneByOne(node, "one");
    allAtOnce(node, "all");
    overlappingFingers();
    EXPECT_EQ(take(), (Calls{"one began", "all began #1", "all began #2", "all moved #2", "one moved",
                             "all moved #1", "all ended #2", "one ended", "all ended #1"}));
}

TEST_F(Claims, OtherFingersAreIgnoredUntilEveryFingerIsUp) {
    oneByOne(addNode(root), "l");
    down(1);
    down(2);
    up(1);
    // take also empties the log, so the next check sees the calls of fingers 3 and 2 alone.
    EXPECT_EQ(take(), (Calls{"l began", "l ended"}));
    down(3);  // finger 2 is still down
    move(3);
    up(3);
    move(2);
    up(2);
    EXPECT_EQ(take(), Calls{});
    down(4);
    up(4);
    EXPECT_EQ(take(), (Calls{"l began", "l ended"}));
}

TEST_F(Claims, AFingerThatWentDownWhileDispatchWasOffStillCounts) {
    oneByOne(addNode(root), "l");
    dispatcher->setEnabled(false);
    // Reaches no listener but is still counted as down, which is why finger 2 is passed over
    // below.
    down(1);
    dispatcher->setEnabled(true);
    down(2);  // finger 1 is down: not the primary
    up(2);
    move(1);  // its began never reached anyone
    up(1);
    EXPECT_EQ(take(), Calls{});
    // Both earlier fingers are up by now, so this one is the primary again.
    down(5);
    EXPECT_EQ(take(), (Calls{"l began"}));
}

TEST_F(Claims, ASecondBeganOfTheSameFingerStartsAFreshTouch) {
    EventListenerTouchOneByOne* l = oneByOne(addNode(root), "l");
    down(1);
    // Swapped in after the first began, and refuses the second. If the first claim outlived the
    // new began, "l moved" and "l ended" would follow in the log.
    l->onTouchBegan = [this](Touch*, Event*) {
        calls.push_back("l began again");
        return false;
    };
    down(1);  // the end was lost
    move(1);
    up(1);
    EXPECT_EQ(take(), (Calls{"l began", "l began again"}));
}

TEST_F(Claims, AListenerWithoutABeganCallbackTakesNothing) {
    EventListenerTouchOneByOne* l = oneByOne(addNode(root), "l");
    // Having no began callback counts as refusing. The moved and ended callbacks are still set,
    // yet they stay silent without a claim.
    l->onTouchBegan = nullptr;
    drag();
    EXPECT_EQ(take(), Calls{});
}

// --- What does not end a claim ---------------------------------------------------------------

struct KeptClaimCase {
    const char* label;
    std::function<void(EventDispatcher& d, Node& root, Node& node, EventListenerTouchOneByOne& l)> act;
};

void PrintTo(const KeptClaimCase& c, std::ostream* os) { *os << c.label; }

// The counterpart of kInterruptions. Some rows change how the node is ordered or shown, some
// change its surroundings, and others set a switch to the value it has. The last kind is where a
// setter that dropped claims without comparing values first would fail.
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

// A fixture of its own, so that these cases run with this test and not with the LostClaims ones.
class KeptClaims : public EventsFixture, public ::testing::WithParamInterface<KeptClaimCase> {};

TEST_P(KeptClaims, TheMovesAndTheEndStillArrive) {
    // Starts above the sibling at z 0, so that the row setting -5 really moves it behind.
    Node* node = addNode(root, 1);
    // Tag 77 is the one "a sibling removed" looks up; change both together, or that row removes
    // nothing.
    root->addChild(Node::create(), 0, 77);
    EventListenerTouchOneByOne* l = oneByOne(node, "l");
    down();
    // Runs between the began and the move, while "l" holds the touch.
    GetParam().act(*dispatcher, *root, *node, *l);
    move();
    up();
    EXPECT_EQ(take(), (Calls{"l began", "l moved", "l ended"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptClaims, ::testing::ValuesIn(kKeptClaims), [](const auto& info) { return ::test::caseName(info.param.label); });

}  // namespace
}  // namespace eng::test
