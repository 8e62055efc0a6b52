// Which listener hears an event first: the reverse of drawing, for touches and keys alike.
#include <map>

#include "EventsFixture.h"
#include "support/CaseName.h"

namespace eng::test {
namespace {

// One node of a test tree. Names must be unique within a case, since build() keys its map by them,
// and free of spaces, since names() cuts each recorded call at the first space.
struct NodeSpec {
    const char* name;
    // Because build() looks the parent up with at(), a name that is neither "root" nor already
    // built throws std::out_of_range.
    const char* parent;  // "root" or an earlier node
    // At 0 or above the node is drawn after its parent and hears before it; below 0 it is drawn
    // first and hears after it. Equal values fall back to the order of adding.
    int z;
};

// One tree and the single order expected of it. Four tests share each case, so a new case has to
// hold for one-by-one touches, all-at-once touches, keys and the end of a claimed touch.
struct OrderCase {
    const char* label;
    std::vector<NodeSpec> nodes;  // added in this order; each gets a listener named after it
    Calls expected;               // the root's listener is "root"
};

// GoogleTest finds this by argument-dependent lookup and shows the label in a failure instead of
// the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

// Take the "whole subtree" case: b at z 1 beats a at z 0, so everything under b goes first. Inside
// it b2 (z 0) comes before b and b1 (z -1) after it, then a1, a and the root follow. A z value
// competes only among siblings: b1 at -1 still comes before a1 at 0.
const std::vector<OrderCase> kOrderCases = {
    {"child at z 0 before its parent", {{"a", "root", 0}}, {"a", "root"}},
    {"child at negative z after its parent", {{"a", "root", -1}}, {"root", "a"}},
    {"higher z first", {{"a", "root", 1}, {"b", "root", 2}, {"c", "root", 0}}, {"b", "a", "c", "root"}},
    {"equal z: the later added first", {{"a", "root", 0}, {"b", "root", 0}, {"c", "root", 0}}, {"c", "b", "a", "root"}},
    {"negative z: higher first, all after the parent", {{"a", "root", -2}, {"b", "root", -1}, {"c", "root", -1}},
     {"root", "c", "b", "a"}},
    {"front, parent, back", {{"back", "root", -5}, {"front", "root", 3}}, {"front", "root", "back"}},
    {"a whole subtree before its lower siblings",
     {{"a", "root", 0}, {"a1", "a", 0}, {"b", "root", 1}, {"b1", "b", -1}, {"b2", "b", 0}},
     {"b2", "b", "b1", "a1", "a", "root"}},
    {"grandchild behind its parent stays in front of the grandparent",
     {{"a", "root", 0}, {"a1", "a", -1}, {"a2", "a", -3}}, {"a", "a1", "a2", "root"}},
    {"a deep chain: deepest first", {{"a", "root", 0}, {"b", "a", 0}, {"c", "b", 0}}, {"c", "b", "a", "root"}},
    {"a subtree behind the root keeps its own order",
     {{"a", "root", -1}, {"a1", "a", 2}, {"a2", "a", -2}}, {"root", "a1", "a", "a2"}},
};

// Each test passes build() a different way of attaching a listener, sends one input and compares
// the names of the callers with the same expected list.
class SceneGraphOrder : public EventsFixture, public ::testing::WithParamInterface<OrderCase> {
protected:
    // Builds the tree with a listener of the given kind on every node.
    template <class AddListener>
    void build(AddListener add) {
        std::map<std::string, Node*> nodes{{"root", root}};
        // The root's listener is registered before the others, yet most cases expect it after some
        // of them, so plain registration order could not pass.
        add(root, std::string("root"));
        for (const NodeSpec& spec : GetParam().nodes) {
            Node* node = addNode(nodes.at(spec.parent), spec.z);
            // Stored after the node is made, so that later specs can name it as their parent.
            nodes[spec.name] = node;
            add(node, std::string(spec.name));
        }
    }

    // Reduces each recorded call to the node's name: "b2 began" and "b2 released 6" both become
    // "b2", so one expected list serves touches and keys. Without a space find() gives npos and
    // substr() keeps the whole string.
    static Calls names(const Calls& calls) {
        Calls out;
        for (const std::string& c : calls) out.push_back(c.substr(0, c.find(' ')));
        return out;
    }
};

TEST_P(SceneGraphOrder, TouchBeganReachesListenersInReverseDrawOrder) {
    // Nobody claims the touch, so it runs through the whole tree and each listener is recorded
    // once.
    build([this](Node* n, const std::string& name) { oneByOne(n, name, /*claim=*/false); });
    down();
    EXPECT_EQ(names(take()), GetParam().expected);
}

TEST_P(SceneGraphOrder, AllAtOnceListenersFollowTheSameOrder) {
    build([this](Node* n, const std::string& name) { allAtOnce(n, name); });
    down();
    EXPECT_EQ(names(take()), GetParam().expected);
}

TEST_P(SceneGraphOrder, KeysReachEveryListenerChildrenFirst) {
    build([this](Node* n, const std::string& name) { keys(n, name); });
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(names(take()), GetParam().expected);
}

TEST_P(SceneGraphOrder, ClaimedMovesAndEndsKeepTheOrder) {
    build([this](Node* n, const std::string& name) { oneByOne(n, name, /*claim=*/true); });
    down();
    // Throws away the began calls, leaving just what up() causes to be compared. All the listeners
    // claimed the touch, so all of them must hear its end.
    take();
    up();
    EXPECT_EQ(names(take()), GetParam().expected);
}

// The labels contain spaces and punctuation, which GoogleTest does not accept in test names, so
// caseName() converts them.
INSTANTIATE_TEST_SUITE_P(Cases, SceneGraphOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return ::test::caseName(info.param.label); });

using ListenerOrder = EventsFixture;

// Listeners on the same node run first come, first served, the opposite of siblings with equal z,
// where the later added node goes first. Touch and key listeners are registered alternately to
// show that each kind keeps its own order.
TEST_F(ListenerOrder, ListenersOnOneNodeInRegistrationOrder) {
    Node* a = addNode(root);
    oneByOne(a, "first", false);
    keys(a, "first");
    oneByOne(a, "second", false);
    keys(a, "second");
    oneByOne(a, "third", false);
    down();
    key(KeyCode::KEY_BACK);
    // The 6 is the numeric value of KEY_BACK.
    EXPECT_EQ(take(), (Calls{"first began", "second began", "third began", "first released 6",
                             "second released 6"}));
}

// With both nodes at z 0, b would go first as the later added. Raising a to 5 puts it ahead, and
// lowering it to -1 puts it behind again, so the order has to be worked out anew after a z change.
TEST_F(ListenerOrder, ReorderingANodeChangesItsPlaceForTheNextEvent) {
    Node* a = addNode(root, 0);
    Node* b = addNode(root, 0);
    oneByOne(a, "a", false);
    oneByOne(b, "b", false);
    a->setLocalZOrder(5);
    down();
    EXPECT_EQ(take(), (Calls{"a began", "b began"}));
    // Ends the first touch before the next one starts. It was not claimed, so this records
    // nothing.
    up();
    a->setLocalZOrder(-1);
    down();
    EXPECT_EQ(take(), (Calls{"b began", "a began"}));
}

// Neither visibility nor scale filters the listeners; a node that must not react has to check for
// itself or have its listener paused or disabled.
TEST_F(ListenerOrder, InvisibleAndScaleZeroNodesStillReceive) {
    Node* hidden = addNode(root);
    hidden->setVisible(false);
    Node* flat = addNode(root);
    flat->setScale(0);
    Node* underHidden = addNode(hidden);
    oneByOne(hidden, "hidden", false);
    oneByOne(flat, "flat", false);
    oneByOne(underHidden, "under", false);
    keys(hidden, "hidden");
    down();
    key(KeyCode::KEY_BACK);
    // The nodes hidden and flat share z 0 and flat was added later, so it leads; underHidden comes
    // before its parent as a child at z 0.
    EXPECT_EQ(take(), (Calls{"flat began", "under began", "hidden began", "hidden released 6"}));
}

TEST_F(ListenerOrder, NodesThatAreNotRunningReceiveNothing) {
    // Never added to the scene, so it never starts running and its listeners stay silent.
    Node* detached = Node::create();
    oneByOne(detached, "detached", false);
    keys(detached, "detached");
    Node* inside = addNode(root);
    oneByOne(inside, "inside", false);
    tap();
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"inside began"}));

    // Taken out without clean-up: silent while away, its listener back once it is added again.
    inside->retain();
    // The extra reference taken above keeps the node alive while it has no parent; skipping the
    // clean-up is what lets its listener survive.
    inside->removeFromParentAndCleanup(false);
    tap();
    EXPECT_EQ(take(), Calls{});
    root->addChild(inside);
    // Given back once the root holds the node again.
    inside->release();
    down();
    EXPECT_EQ(take(), (Calls{"inside began"}));
}

// Being in the running state is not enough: the node must also be reachable from the scene,
// because the order of listeners comes from walking that tree.
TEST_F(ListenerOrder, ARunningNodeOutsideTheSceneGetsNothing) {
    Node* other = Node::create();
    // Called by hand to make a node without a parent count as running; the onExit() at the end
    // balances it.
    other->onEnter();
    oneByOne(other, "other", false);
    keys(other, "other");
    down();
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), Calls{});
    other->onExit();
}

TEST_F(ListenerOrder, PausedListenersGetNothingUntilResumed) {
    Node* a = addNode(root);
    Node* a1 = addNode(a);
    oneByOne(a, "a", false);
    oneByOne(a1, "a1", false);
    keys(a1, "a1");

    // Without recursion the pause stops at the node itself, so its child still hears.
    dispatcher->pauseEventListenersForTarget(a, /*recursive=*/false);
    tap();
    EXPECT_EQ(take(), (Calls{"a1 began"}));

    // Here a is paused for the second time, yet the single resume below wakes it: pauses do not
    // add up.
    dispatcher->pauseEventListenersForTarget(a, /*recursive=*/true);
    tap();
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), Calls{});

    dispatcher->resumeEventListenersForTarget(a, /*recursive=*/true);
    down();
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"a1 began", "a began", "a1 released 6"}));
}

TEST_F(ListenerOrder, RemovingForATargetRecursiveOrNot) {
    Node* a = addNode(root);
    Node* a1 = addNode(a);
    oneByOne(a, "a", false);
    oneByOne(a1, "a1", false);
    dispatcher->removeEventListenersForTarget(a, /*recursive=*/false);
    tap();
    EXPECT_EQ(take(), (Calls{"a1 began"}));
    // By now a has no listener of its own, but the recursive call must still go down and remove
    // the one on a1.
    dispatcher->removeEventListenersForTarget(a, /*recursive=*/true);
    tap();
    EXPECT_EQ(take(), Calls{});
}

TEST_F(ListenerOrder, CleanupAndDestructionRemoveTheListeners) {
    Node* a = addNode(root);
    EventListenerTouchOneByOne* cleaned = oneByOne(a, "a", false);
    // Our own reference keeps the listener valid for the checks after the dispatcher has let go of
    // it.
    cleaned->retain();
    a->removeFromParent();  // with clean-up
    EXPECT_FALSE(cleaned->isRegistered());
    EXPECT_EQ(cleaned->getAssociatedNode(), nullptr);
    cleaned->release();

    Node* b = addNode(root);
    EventListenerKeyboard* destroyed = keys(b, "b");
    destroyed->retain();
    root->removeChild(b, false);  // no clean-up; the node goes with its last reference
    // Releases pending autoreleased references, so that the node is really destroyed before the
    // check; its destruction is what takes the listener out.
    AutoreleasePool::drain();
    EXPECT_FALSE(destroyed->isRegistered());
    destroyed->release();
}

// The first registration wins: adding the listener again to a does not make it fire twice, and
// adding it to b does not move it. A null listener and a null node are both ignored without a
// crash.
TEST_F(ListenerOrder, AddingTwiceOrWithoutANodeIsIgnored) {
    Node* a = addNode(root);
    Node* b = addNode(root);
    EventListenerTouchOneByOne* listener = oneByOne(a, "a", false);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, a);
    dispatcher->addEventListenerWithSceneGraphPriority(listener, b);
    dispatcher->addEventListenerWithSceneGraphPriority(nullptr, a);
    EventListenerTouchOneByOne* loose = oneByOne(nullptr, "loose", false);
    dispatcher->addEventListenerWithSceneGraphPriority(loose, nullptr);
    down();
    EXPECT_EQ(take(), (Calls{"a began"}));
    EXPECT_EQ(listener->getAssociatedNode(), a);
    EXPECT_FALSE(loose->isRegistered());
}

TEST_F(ListenerOrder, ARemovedListenerCanBeAddedAgain) {
    Node* a = addNode(root);
    Node* b = addNode(root);
    EventListenerTouchOneByOne* listener = oneByOne(a, "l", false);
    oneByOne(b, "b", false);
    // Removal drops the dispatcher's hold on the listener, so it has to be retained until it is
    // registered again.
    listener->retain();
    dispatcher->removeEventListener(listener);
    dispatcher->removeEventListener(listener);  // a second removal does nothing
    dispatcher->addEventListenerWithSceneGraphPriority(listener, b);
    listener->release();
    down();
    // The re-added listener now sits on b and runs after b's own, because its place counts from
    // the second registration.
    EXPECT_EQ(take(), (Calls{"b began", "l began"}));
}

// --- A re-parented node keeps its listener, in its new place ---------------------------------

struct ReparentCase {
    const char* label;
    int z;  // under the new parent
    Calls expected;
};

void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.label; }

class Reparented : public EventsFixture, public ::testing::WithParamInterface<ReparentCase> {};

// At first painter (z 0 under finger) leads, then finger (z 2), then clip (z 1). Under clip, z 4
// puts painter just before clip and z -1 just after it, while finger keeps the lead. No listener
// is registered again after the move, so the old registration must follow the node.
TEST_P(Reparented, TheListenerStaysAttachedAndTakesTheNodesNewPlace) {
    Node* finger = addNode(root, 2);
    Node* clip = addNode(root, 1);
    Node* painter = addNode(finger, 0);
    oneByOne(finger, "finger", false);
    oneByOne(clip, "clip", false);
    oneByOne(painter, "painter", false);
    tap();
    EXPECT_EQ(take(), (Calls{"painter began", "finger began", "clip began"}));
    // The old parent's reference goes with the removal, so the node is held by hand until the new
    // parent takes it.
    painter->retain();
    painter->removeFromParentAndCleanup(false);
    clip->addChild(painter, GetParam().z);
    painter->release();
    tap();
    EXPECT_EQ(take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reparented,
                         ::testing::Values(ReparentCase{"in front of the clip", 4, {"finger began", "painter began", "clip began"}},
                                           ReparentCase{"behind the clip", -1, {"finger began", "clip began", "painter began"}}),
                         [](const auto& info) { return ::test::caseName(info.param.label); });

}  // namespace
}  // namespace eng::test
