// Node transforms, conversions between spaces, bounding boxes and rectangles.
#include <cmath>
#include <functional>

#include "CoreTestSupport.h"
#include "eng/Layer.h"

namespace {

using namespace coretest;
using eng::Rect;
using eng::Size;
using eng::Vec2;

// Compares node geometry with tables of worked values. A Placement is applied to a newly made
// probe, and its transform, world conversion or bounding box is then checked within a tolerance
// such as kTol. The chain test instead multiplies the single transforms together and compares the
// product with the node's own conversion. Rect is tested without nodes, and the last test sets a
// node whose transform was already read beside one that was never read.
constexpr float kTol = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected, const std::string& label, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol) << label;
    EXPECT_NEAR(actual.y, expected.y, tol) << label;
}

void expectRectNear(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, kTol) << label;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, kTol) << label;
    EXPECT_NEAR(actual.size.width, expected.size.width, kTol) << label;
    EXPECT_NEAR(actual.size.height, expected.size.height, kTol) << label;
}

// The tables fill this by position, so the order of the fields matters. A row that needs lowerLeft
// has to spell out scale and rotation first, as in 1, 1, 0, true.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    bool lowerLeft = false;  // position is the lower-left corner (scenes, layers)

    // Sets every property the transform depends on, so the expected values do not rest on a
    // probe's defaults.
    void apply(eng::Node* node) const {
        node->setPosition(position);
        node->setAnchorPoint(anchor);
        node->setContentSize(size);
        node->setScale(scaleX, scaleY);
        node->setRotation(rotation);
        node->setIgnoreAnchorPointForPosition(lowerLeft);
    }
};

// Clockwise rotation of a vector by degrees.
Vec2 cw(Vec2 v, float degrees) {
    // With y pointing up, (1, 0) turned by 90 becomes (0, -1), which is clockwise.
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(v.x * std::cos(r) + v.y * std::sin(r)),
            static_cast<float>(-v.x * std::sin(r) + v.y * std::cos(r))};
}

struct TransformCase {
    const char* label;
    Placement placement;
    // Measured from the node's lower-left corner, before scale and rotation.
    Vec2 nodePoint;
    Vec2 parentPoint;
};

class NodeTransformTest : public EngineTest {};

TEST_F(NodeTransformTest, NodeToParentFollowsPositionRotationScaleAnchor) {
    const Vec2 centre{100, 100};
    const std::vector<TransformCase> cases = {
        {"anchor 0: origin at position", {{10, 20}, {0, 0}, {100, 50}}, {0, 0}, {10, 20}},
        {"anchor 0: far corner", {{10, 20}, {0, 0}, {100, 50}}, {100, 50}, {110, 70}},
        {"centre anchor: corner", {centre, {0.5f, 0.5f}, {40, 20}}, {0, 0}, {80, 90}},
        {"centre anchor: centre at position", {centre, {0.5f, 0.5f}, {40, 20}}, {20, 10}, centre},
        {"scale 2 about the anchor", {centre, {0.5f, 0.5f}, {40, 20}, 2, 2}, {0, 0}, {60, 80}},
        {"rotation 90 is clockwise", {centre, {0.5f, 0.5f}, {40, 20}, 1, 1, 90}, {40, 10}, {100, 80}},
        {"rotation -90 is counter-clockwise", {centre, {0.5f, 0.5f}, {40, 20}, 1, 1, -90}, {40, 10}, {100, 120}},
        {"scaleX -1 mirrors about the anchor", {centre, {0.5f, 0.5f}, {40, 20}, -1, 1}, {0, 0}, {120, 90}},
        {"non-uniform scale before rotation", {centre, {0.5f, 0.5f}, {40, 20}, 0.75f, 0.9f, 30},
         {40, 20}, centre + cw({20 * 0.75f, 10 * 0.9f}, 30)},
        {"anchor (0.5, 1) pivots on the top centre", {{512, 768}, {0.5f, 1}, {1024, 768}, 1, 0.5f},
         {0, 0}, {0, 384}},
        {"lower-left position, unscaled", {{30, 40}, {0.5f, 0.5f}, {1024, 768}, 1, 1, 0, true}, {0, 0}, {30, 40}},
        {"lower-left position scales about the centre", {{0, 0}, {0.5f, 0.5f}, {1024, 768}, 0.8f, 1, 0, true},
         {0, 0}, {512 - 512 * 0.8f, 0}},
        {"the squeeze: x goes to 512 + (x - 512) * 0.8", {{0, 0}, {0.5f, 0.5f}, {1024, 768}, 0.8f, 1, 0, true},
         {900, 300}, {512 + (900 - 512) * 0.8f, 300}},
        {"lower-left position moves the pivot with it", {{100, 0}, {0.5f, 0.5f}, {1024, 768}, 1, 1, 90, true},
         {512, 384}, {612, 384}},
        {"a scene keeps its top edge under scaleY", {{0, 0}, {0.5f, 1}, {1024, 768}, 1, 0.9f, 0, true},
         {200, 768}, {200, 768}},
        {"a scene frees the lowest part of the window", {{0, 0}, {0.5f, 1}, {1024, 768}, 1, 0.9f, 0, true},
         {200, 0}, {200, 768 - 768 * 0.9f}},
    };
    for (const TransformCase& c : cases) {
        eng::RefPtr<Probe> node(Probe::make("n"));
        c.placement.apply(node.get());
        // The point is taken relative to the anchor, scaled, turned, then moved to the position.
        // For rotation 90, (40, 10) less the anchor (20, 10) is (20, 0), which turns to (0, -20)
        // and lands on (100, 80). With a lower-left position the pivot is position plus anchor: in
        // the squeeze it is 512, so x = 900 goes to 512 + 388 * 0.8 = 822.4.
        expectNear(node->getNodeToParentTransform().apply(c.nodePoint), c.parentPoint, c.label);
    }
}

TEST_F(NodeTransformTest, ScenesAndLayersArePlacedByTheirLowerLeftCorner) {
    eng::RefPtr<eng::Scene> scene(eng::Scene::create());
    eng::RefPtr<eng::Layer> layer(eng::Layer::create());
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    for (eng::Node* node : {static_cast<eng::Node*>(scene.get()), static_cast<eng::Node*>(layer.get())}) {
        EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(node->getContentSize(), Size(1024, 768));
        EXPECT_EQ(node->getPosition(), Vec2(0, 0));
        // At scale 1 and without rotation the anchor has no effect, so both kinds of node agree
        // despite their different anchors.
        expectNear(node->convertToWorldSpace({0, 0}), {0, 0}, "lower-left corner at the origin");
    }
    // The anchor (0.5, 0.5) of a 1024 x 768 layer is (512, 384), the one point that scaling leaves
    // in place. For the scene below it is (512, 768).
    layer->setScale(0.5f);
    expectNear(layer->convertToWorldSpace({512, 384}), {512, 384}, "a layer scales about its centre");
    scene->setScaleY(0.5f);
    expectNear(scene->convertToWorldSpace({512, 768}), {512, 768}, "a scene scales about its top centre");
}

struct ChainCase {
    const char* label;
    std::vector<Placement> chain;  // outermost first
};

TEST_F(NodeTransformTest, WorldConversionsRoundTripThroughEveryAncestor) {
    const std::vector<ChainCase> cases = {
        {"plain offsets", {{{10, 10}, {0, 0}, {100, 100}}, {{5, 7}, {0, 0}, {10, 10}}}},
        {"rotated and scaled hand over a finger",
         {{{512, 384}, {0.5f, 0.5f}, {300, 400}, 1.2f, 1.2f, 35}, {{40, 60}, {0.5f, 0.5f}, {80, 120}, 0.75f, 0.9f, -20}}},
        {"mirrored girl", {{{0, 0}, {0.5f, 0.5f}, {1024, 768}, 0.8f, 1, 0, true}, {{300, 200}, {0.5f, 0}, {200, 400}, -1, 1}}},
        {"scene with banner scale, layer, sprite",
         {{{0, 0}, {0.5f, 1}, {1024, 768}, 1, 0.85f, 0, true},
          {{0, 0}, {0.5f, 0.5f}, {1024, 768}, 0.8f, 1, 0, true},
          {{700, 100}, {0.5f, 0.5f}, {64, 64}, 2, 2, 180}}},
    };
    // The second and third points lie outside some of the content rects, as conversions are not
    // limited to a node's own area.
    const std::vector<Vec2> points = {{0, 0}, {13, -7}, {250.5f, 640}};
    for (const ChainCase& c : cases) {
        std::vector<eng::RefPtr<Probe>> nodes;
        for (const Placement& p : c.chain) {
            nodes.emplace_back(Probe::make("n"));
            p.apply(nodes.back().get());
            // Each node goes under the one before it, so the last is the leaf. The chain is never
            // added to a scene.
            if (nodes.size() > 1) nodes[nodes.size() - 2]->addChild(nodes.back().get());
        }
        eng::Node* leaf = nodes.back().get();
        for (Vec2 p : points) {
            // The world point is the product of every node-to-parent transform.
            Vec2 expected = p;
            // Goes from the leaf outwards, since each transform leads only one level up. In the
            // plain case (13, -7) becomes (18, 0) in the outer node and (28, 10) in the world.
            for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) expected = (*it)->getNodeToParentTransform().apply(expected);
            const Vec2 world = leaf->convertToWorldSpace(p);
            expectNear(world, expected, c.label, 2e-3f);
            // The way back is allowed ten times the error, because it starts from an already
            // rounded world point and has to undo every scale and rotation.
            expectNear(leaf->convertToNodeSpace(world), p, std::string(c.label) + " back", 2e-2f);
        }
        // The AR conversions measure from the anchor, so (0, 0) there must be the same place as
        // the anchor point in the plain ones.
        const Vec2 a = leaf->getAnchorPointInPoints();
        expectNear(leaf->convertToWorldSpaceAR({0, 0}), leaf->convertToWorldSpace(a), std::string(c.label) + " AR");
        expectNear(leaf->convertToNodeSpaceAR(leaf->convertToWorldSpace(a)), {0, 0}, std::string(c.label) + " AR back",
                   2e-2f);
    }
}

TEST_F(NodeTransformTest, ConversionIntoAScaleZeroChainGivesTheSentinelAndLogsOncePerNode) {
    eng::RefPtr<Probe> parent(Probe::make("parent"));
    Probe* child = Probe::make("child");
    Probe* sibling = Probe::make("sibling");
    parent->addChild(child);
    parent->addChild(sibling);
    // The zero scale sits on the parent, while the child being asked keeps its own scale. One
    // flattened ancestor is enough to leave no way back from world to node space.
    parent->setScale(0);
    // Lines are counted from here, so anything logged earlier does not matter.
    const std::size_t before = logs.lines.size();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(child->convertToNodeSpace({100, 100}), Vec2(1e9f, 1e9f));
        EXPECT_EQ(child->convertToNodeSpaceAR({100, 100}), Vec2(1e9f, 1e9f));
    }
    // Six failed conversions through two different methods add one line in all, so both methods
    // share the record of what was logged.
    EXPECT_EQ(logs.lines.size(), before + 1) << "one line for this node";
    EXPECT_EQ(sibling->convertToNodeSpace({0, 0}), Vec2(1e9f, 1e9f));
    EXPECT_EQ(logs.lines.size(), before + 2) << "another node logs its own line";
    // A box test against the sentinel never hits.
    EXPECT_FALSE(Rect(0, 0, 1024, 768).containsPoint(child->convertToNodeSpace({1, 1})));
}

TEST_F(NodeTransformTest, ConversionsUseTheTreeOfNodesThatAreNotRunning) {
    eng::RefPtr<Probe> parent(Probe::make("parent"));
    Probe* child = Probe::make("child");
    parent->addChild(child);
    parent->setPosition(100, 50);
    child->setPosition(10, 10);
    ASSERT_FALSE(child->isRunning());
    // Both positions were set after the child was attached, and they still add up: 100 + 10 and 50
    // + 10.
    expectNear(child->convertToWorldSpace({0, 0}), {110, 60}, "not running");
}

struct BoxCase {
    const char* label;
    Placement placement;
    // The lower-left corner and size in the parent's space. The size stays positive even when the
    // node is mirrored.
    Rect expected;
};

TEST_F(NodeTransformTest, BoundingBoxIsTheContentRectInTheParentsSpace) {
    const std::vector<BoxCase> cases = {
        {"centre anchor", {{100, 100}, {0.5f, 0.5f}, {40, 20}}, {80, 90, 40, 20}},
        {"anchor 0", {{100, 100}, {0, 0}, {40, 20}}, {100, 100, 40, 20}},
        {"scaled", {{100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 0.5f}, {60, 95, 80, 10}},
        {"rotated 90 swaps the sides", {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90}, {90, 80, 20, 40}},
        {"rotated 45 grows the box", {{0, 0}, {0.5f, 0.5f}, {10, 10}, 1, 1, 45},
         {-5 * std::sqrt(2.0f), -5 * std::sqrt(2.0f), 10 * std::sqrt(2.0f), 10 * std::sqrt(2.0f)}},
        {"mirrored keeps the box", {{100, 100}, {0.5f, 0.5f}, {40, 20}, -1, 1}, {80, 90, 40, 20}},
        {"mirrored off-centre anchor", {{100, 100}, {0.25f, 0}, {40, 20}, -1, 1}, {70, 100, 40, 20}},
        {"scale 0 has no area", {{100, 100}, {0.5f, 0.5f}, {40, 20}, 0, 0}, {100, 100, 0, 0}},
        {"lower-left layer squeezed", {{0, 0}, {0.5f, 0.5f}, {1024, 768}, 0.8f, 1, 0, true},
         {102.4f, 0, 819.2f, 768}},
    };
    for (const BoxCase& c : cases) {
        eng::RefPtr<Probe> node(Probe::make("n"));
        c.placement.apply(node.get());
        // For the mirrored off-centre anchor, the anchor lies 10 from the left of a width of 40.
        // Mirroring puts the longer part, 30, on the left, so the box runs from 70 to 110. For the
        // 45 degree square, the half diagonal 5 * sqrt(2) gives each side's distance from the
        // centre.
        expectRectNear(node->getBoundingBox(), c.expected, c.label);
    }
}

TEST_F(NodeTransformTest, AScaleZeroNodeCannotBeHitEvenAtItsCentre) {
    eng::RefPtr<Probe> node(Probe::make("n"));
    node->setContentSize({40, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(200, 200);
    node->setScale(0);
    // The box shrinks to size 0 at (200, 200). Points on an edge count as inside, so it is the
    // rule that empty rects hold nothing that turns this point away.
    EXPECT_FALSE(node->getBoundingBox().containsPoint({200, 200}));
    EXPECT_FALSE(node->getBoundingBox().intersectsRect({0, 0, 1024, 768}));
}

TEST_F(NodeTransformTest, AnInvisibleNodeKeepsItsBox) {
    eng::RefPtr<Probe> node(Probe::make("n"));
    node->setContentSize({40, 40});
    node->setVisible(false);
    // Visibility plays no part in the box, so a hit test meant to pass over hidden nodes has to
    // check for that itself.
    EXPECT_TRUE(node->getBoundingBox().containsPoint({20, 20}));
}

struct PointCase {
    const char* label;
    Rect rect;
    Vec2 point;
    bool inside;
};

TEST(RectTest, PointsOnTheEdgeAreInsideAndEmptyRectsHoldNothing) {
    // Covers x from 10 to 40 and y from 20 to 60, both ends included.
    const Rect r{10, 20, 30, 40};
    const std::vector<PointCase> cases = {
        {"centre", r, {25, 40}, true},
        {"left edge", r, {10, 40}, true},
        {"right edge", r, {40, 40}, true},
        {"bottom edge", r, {25, 20}, true},
        {"top edge", r, {25, 60}, true},
        {"corner", r, {40, 60}, true},
        {"just left", r, {9.99f, 40}, false},
        {"just above", r, {25, 60.01f}, false},
        {"zero width at its origin", {10, 20, 0, 40}, {10, 30}, false},
        {"zero height at its origin", {10, 20, 30, 0}, {20, 20}, false},
        {"negative width", {10, 20, -5, 40}, {8, 30}, false},
        {"zero size at its only point", {5, 5, 0, 0}, {5, 5}, false},
    };
    // The negative width is not turned round: x = 8 lies between 5 and 10, yet the rect counts as
    // empty.
    for (const PointCase& c : cases) EXPECT_EQ(c.rect.containsPoint(c.point), c.inside) << c.label;
}

struct OverlapCase {
    const char* label;
    Rect a, b;
    bool meet;
};

TEST(RectTest, TouchingEdgesMeetAndEmptyRectsMeetNothing) {
    // Covers 0 to 10 on both axes, so a rect starting at 10 touches it and one starting at 10.5
    // does not. A rect with a zero side meets nothing, even when it lies within this one.
    const Rect r{0, 0, 10, 10};
    const std::vector<OverlapCase> cases = {
        {"overlapping", r, {5, 5, 10, 10}, true},
        {"inside", r, {2, 2, 1, 1}, true},
        {"touching right edge", r, {10, 0, 5, 5}, true},
        {"touching top edge", r, {0, 10, 5, 5}, true},
        {"touching corner", r, {10, 10, 5, 5}, true},
        {"apart", r, {10.5f, 0, 5, 5}, false},
        {"empty inside", r, {5, 5, 0, 0}, false},
        {"empty on the edge", r, {10, 5, 0, 3}, false},
        {"empty self", {5, 5, 0, 2}, r, false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(c.a.intersectsRect(c.b), c.meet) << c.label;
        // The answer must not depend on which rect is asked.
        EXPECT_EQ(c.b.intersectsRect(c.a), c.meet) << c.label << " (swapped)";
    }
}

// --- The cached node-to-parent transform follows every setter --------------------------------

struct SetterCase {
    const char* label;
    // Applied to both nodes of a pair, so they end with the same properties and differ only in
    // whether they were read before.
    std::function<void(eng::Node*)> change;
};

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
    // Gives both nodes the same start, under which (0, 0) maps to (80, 90).
    const auto base = [](eng::Node* n) {
        n->setPosition(100, 100);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setContentSize({40, 20});
    };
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
        // The children sit away from their parent's origin, so that reading through them also
        // shows whether a change in the parent reaches its descendants.
        readChild->setPosition(5, 5);
        freshChild->setPosition(5, 5);
        base(read.get());
        base(fresh.get());
        (void)read->getNodeToParentTransform();
        (void)read->getBoundingBox();
        (void)readChild->convertToWorldSpace({0, 0});
        // A setter that left the cached transform in place would part the two nodes here. After
        // setPositionX(300), (0, 0) must map to (280, 90) and no longer to (80, 90).
        c.change(read.get());
        c.change(fresh.get());
        for (Vec2 p : points) {
            // Compared exactly, without a tolerance, because both nodes work out the same values
            // from the same properties.
            EXPECT_EQ(read->getNodeToParentTransform().apply(p), fresh->getNodeToParentTransform().apply(p));
            EXPECT_EQ(readChild->convertToWorldSpace(p), freshChild->convertToWorldSpace(p)) << "through the parent";
        }
        // The box was also read before the change, so it is checked separately from the transform.
        const eng::Rect a = read->getBoundingBox(), b = fresh->getBoundingBox();
        EXPECT_EQ(a.origin, b.origin);
        EXPECT_EQ(a.size, b.size);
    }
}

}  // namespace
