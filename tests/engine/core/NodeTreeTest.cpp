// The node tree: (z, arrival) order, tags, removal and its logged no-ops, re-parenting.
#include "CoreTestSupport.h"


namespace {

using namespace coretest;

// Probe::make leaves a new node to the release pool, so the handle is what keeps the root alive
// when a test steps a frame.
class NodeTreeTest : public EngineTest {
protected:
    eng::RefPtr<Probe> root{Probe::make("root")};

    // Reads names in the order getChildren() gives, so a whole child order can be compared with a
    // plain list of strings.
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (eng::Node* child : root->getChildren()) names.push_back(child->getName());
        return names;
    }
};

struct Add {
    const char* name;
    int z;
};

// The adds run from left to right, so a child's place in the list is its arrival and z is the main
// key. In "ties among mixed", b and d share z 1 and come first in arrival order, then a and c at z
// 2.
struct OrderCase {
    const char* label;
    std::vector<Add> adds;
    std::vector<std::string> expected;
};

TEST_F(NodeTreeTest, ChildrenSortByZThenArrival) {
    const std::vector<OrderCase> cases = {
        {"equal z keep arrival", {{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {"higher z later", {{"a", 5}, {"b", 1}, {"c", 3}}, {"b", "c", "a"}},
        {"negative z first", {{"a", 0}, {"b", -1}, {"c", -6}, {"d", 2}}, {"c", "b", "a", "d"}},
        {"ties among mixed", {{"a", 2}, {"b", 1}, {"c", 2}, {"d", 1}}, {"b", "d", "a", "c"}},
    };
    for (const OrderCase& c : cases) {
        // The root is shared by the cases; children left from the last one would join the next
        // order.
        root->removeAllChildren();
        for (const Add& add : c.adds) root->addChild(Probe::make(add.name), add.z);
        EXPECT_EQ(order(), c.expected) << c.label;
        EXPECT_EQ(root->getChildren().front()->getName(), c.expected.front()) << c.label << ": first child";
    }
}

TEST_F(NodeTreeTest, AddChildWithoutZUsesTheChildsOwnZAndTag) {
    Probe* fresh = Probe::make("fresh");
    root->addChild(fresh);
    EXPECT_EQ(fresh->getLocalZOrder(), 0);
    EXPECT_EQ(fresh->getTag(), eng::TAG_INVALID);
    // Pins the number behind the constant as well as its name.
    EXPECT_EQ(fresh->getTag(), -1);
}

struct ReorderCase {
    const char* label;
    const char* moved;
    int newZ;
    std::vector<std::string> expected;
};

// Setting z renews the arrival even when the value stays the same: with a, b and c all at 0,
// setting a to 0 again moves it behind b and c.
TEST_F(NodeTreeTest, SetLocalZOrderGivesANewArrival) {
    const std::vector<ReorderCase> cases = {
        {"same z draws after its equals", "a", 0, {"b", "c", "a", "up"}},
        {"to an equal of another", "c", 0, {"a", "b", "c", "up"}},
        {"joins z 5 after the one there", "a", 5, {"b", "c", "up", "a"}},
        {"behind everything", "up", -1, {"up", "a", "b", "c"}},
    };
    for (const ReorderCase& c : cases) {
        root->removeAllChildren();
        for (const char* name : {"a", "b", "c"}) root->addChild(Probe::make(name), 0);
        root->addChild(Probe::make("up"), 5);
        // The children are made inline without keeping pointers, so the one to move is found again
        // by name.
        eng::Node* moved = nullptr;
        for (eng::Node* child : root->getChildren())
            if (child->getName() == c.moved) moved = child;
        ASSERT_NE(moved, nullptr);
        const auto before = moved->getArrivalOrder();
        moved->setLocalZOrder(c.newZ);
        // The case that sets c to 0 leaves the order as it was, so there only this check can see
        // that a new arrival was given.
        EXPECT_GT(moved->getArrivalOrder(), before) << c.label;
        EXPECT_EQ(order(), c.expected) << c.label;
    }
}

// The two nodes go to different parents, so comparing their arrivals is only meaningful with one
// counter for both.
TEST_F(NodeTreeTest, TheArrivalCounterIsSharedByEveryParent) {
    eng::RefPtr<Probe> other(Probe::make("other"));
    Probe* first = Probe::make("first");
    Probe* second = Probe::make("second");
    root->addChild(first);
    other->addChild(second);
    EXPECT_LT(first->getArrivalOrder(), second->getArrivalOrder());
    // Re-parenting: removed without clean-up, added elsewhere, it arrives after the others.
    Probe* stay = Probe::make("stay");
    root->addChild(stay, 2);
    // Holds the node while it has no parent.
    eng::RefPtr<eng::Node> keep(second);
    second->removeFromParentAndCleanup(false);
    // Second entered a tree before stay did, yet must now come after it at the same z 2, because
    // being added again counts as a new arrival.
    root->addChild(second, 2);
    EXPECT_EQ(order(), (std::vector<std::string>{"first", "stay", "second"}));
    EXPECT_EQ(second->getParent(), root.get());
}

TEST_F(NodeTreeTest, TagsAreSigned32BitAndLookupTakesTheFirstInOrder) {
    // The unsigned value 4208917214 does not fit a signed 32-bit int; less 4294967296 it becomes
    // -86050082.
    const int fadeTag = static_cast<int>(0xFADEFADEu);
    EXPECT_EQ(fadeTag, -86050082);
    // The names refer to the place in z order: late is added first but sits at z 3, early is added
    // second at z -1. A lookup that went by arrival would return the wrong one.
    Probe* late = Probe::make("late");
    Probe* early = Probe::make("early");
    root->addChild(late, 3, fadeTag);
    root->addChild(early, -1, fadeTag);
    root->addChild(Probe::make("big"), 0, 10000001);
    EXPECT_EQ(root->getChildByTag(fadeTag), early) << "index order, not arrival";
    EXPECT_EQ(root->getChildByTag(10000001)->getName(), "big");
    EXPECT_EQ(root->getChildByTag(42), nullptr);
    // Takes away only the first match, early; late carries the same tag and is found from then on.
    root->removeChildByTag(fadeTag, true);
    EXPECT_EQ(root->getChildByTag(fadeTag), late);
}

// Every refused call must write exactly one line and leave both trees as they were, so the same
// checks can follow each case.
TEST_F(NodeTreeTest, LoggedNoOps) {
    Probe* child = Probe::make("child");
    root->addChild(child);
    // Has neither parent nor children, so it can stand in as a second parent, as a parentless node
    // and as a node that is not the root's child.
    eng::RefPtr<Probe> elsewhere(Probe::make("elsewhere"));

    struct NoOp {
        const char* label;
        std::function<void()> call;
    };
    const std::vector<NoOp> noOps = {
        {"adding null", [&] { root->addChild(nullptr); }},
        {"adding null with z and tag", [&] { root->addChild(nullptr, 3, 4); }},
        {"adding a node that has a parent", [&] { elsewhere->addChild(child, 7); }},
        {"removing a parentless node", [&] { elsewhere->removeFromParent(); }},
        {"removing a non-child", [&] { root->removeChild(elsewhere.get()); }},
        {"removing by a missing tag", [&] { root->removeChildByTag(999); }},
    };
    for (const NoOp& op : noOps) {
        const std::size_t linesBefore = logs.lines.size();
        op.call();
        EXPECT_EQ(logs.lines.size(), linesBefore + 1) << op.label << " logs one line";
        EXPECT_EQ(root->getChildrenCount(), 1u) << op.label;
        EXPECT_EQ(child->getParent(), root.get()) << op.label;
        // The case that offers the child to another parent passes z 7; a refusal that came after
        // storing z would show here.
        EXPECT_EQ(child->getLocalZOrder(), 0) << op.label;
        EXPECT_EQ(elsewhere->getChildrenCount(), 0u) << op.label;
    }
}

// The root is above below, which is above deeper, so this add would close a loop. The root has no
// parent, so the refusal of nodes that already have one does not cover it.
TEST_F(NodeTreeTest, AddingANodeBelowItselfIsALoggedNoOp) {
    Probe* below = Probe::make("below");
    Probe* deeper = Probe::make("deeper");
    root->addChild(below);
    below->addChild(deeper);
    const std::size_t linesBefore = logs.lines.size();
    deeper->addChild(root.get());
    EXPECT_EQ(logs.lines.size(), linesBefore + 1);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(deeper->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, ASecondRemovalIsALoggedNoOp) {
    bool gone = false;
    Probe* child = Probe::make("child", nullptr, &gone);
    root->addChild(child);
    // The extra reference lets the child outlive its first removal, so that the second call is
    // made on a live object. The count goes from 2 after the step to 1 after the removal, and the
    // refused call must not lower it again.
    child->retain();
    step();  // only the parent and this test hold it now
    child->removeFromParent();
    const std::size_t linesBefore = logs.lines.size();
    child->removeFromParent();
    EXPECT_EQ(logs.lines.size(), linesBefore + 1);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    EXPECT_TRUE(gone);
}

TEST_F(NodeTreeTest, RemovalReleasesTheChild) {
    bool gone = false;
    root->addChild(Probe::make("child", nullptr, &gone), 0, 5);
    step();  // the pool lets go; only the parent holds it
    EXPECT_FALSE(gone);
    root->removeChildByTag(5);
    EXPECT_TRUE(gone);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, RemoveAllChildrenEmptiesTheList) {
    // The z values run 0, 1, 0, 1, so the list to be emptied holds ties as well as two levels.
    for (int i = 0; i < 4; ++i) root->addChild(Probe::make("c" + std::to_string(i)), i % 2);
    root->removeAllChildrenWithCleanup(false);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

// A scene counts as its own enclosing scene, and a node whose topmost ancestor is no scene gets
// null.
TEST_F(NodeTreeTest, GetSceneFindsTheEnclosingScene) {
    eng::RefPtr<eng::Scene> scene(eng::Scene::create());
    Probe* layer = Probe::make("layer");
    Probe* leaf = Probe::make("leaf");
    scene->addChild(layer);
    layer->addChild(leaf);
    EXPECT_EQ(leaf->getScene(), scene.get());
    EXPECT_EQ(scene->getScene(), scene.get());
    EXPECT_EQ(root->getScene(), nullptr);
}

}  // namespace
