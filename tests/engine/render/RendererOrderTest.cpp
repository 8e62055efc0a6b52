// The draw data: global z then tree order, stencil and target groups, render now.
#include "RenderTestFixture.h"

#include "eng/ClippingNode.h"
#include "eng/RenderTexture.h"
#include "eng/Sprite.h"

namespace {

using eng::RenderOpKind;
using K = eng::RenderOpKind;

// Feeds nodes and raw commands to a renderer and compares the recorded ops with the expected
// order. The back-end is shared by all renderers, so a test's local Renderer and the Director's
// both write to `log_`, one entry in `renders` for each render. Sprites are told apart by the x of
// their first vertex, which is why the tests give them different positions.
class RendererOrder : public test::RenderLogicTest {
protected:
    // The base SetUp must come first: it stops the running back-end, which would undo the
    // recording one, and creates the folder that `writePng` writes into.
    void SetUp() override {
        RenderLogicTest::SetUp();
        useRecordingBackend();
        writePng("s.png", 2, 2);
    }
    // A sprite whose first vertex sits at x (anchor at the lower left).
    eng::Sprite* at(float x, float globalZ = 0) {
        eng::Sprite* s = eng::Sprite::create("s.png");
        // With the default centre anchor the 2-wide picture would start one unit further left, and
        // `at(1)` would be recorded as 0.
        s->setAnchorPoint(eng::Vec2(0, 0));
        s->setPosition(x, 0);
        s->setGlobalZOrder(globalZ);
        return s;
    }
    // Keeps the recorded order and skips clears, targets and stencil ops, so the result reads as
    // the list of sprites in the order they were drawn.
    std::vector<float> drawnXs(const std::vector<test::RecordedOp>& ops) {
        std::vector<float> xs;
        for (const auto& op : ops)
            if (op.kind == K::Triangles) xs.push_back(op.firstX);
        return xs;
    }
    std::vector<K> kinds(const std::vector<test::RecordedOp>& ops) {
        std::vector<K> out;
        for (const auto& op : ops) out.push_back(op.kind);
        return out;
    }
};

TEST_F(RendererOrder, TreeOrderWithinAGlobalZAndLowerGlobalZFirst) {
    eng::Renderer r;
    eng::Node* root = eng::Node::create();
    root->addChild(at(1), 0);
    root->addChild(at(2, 5), 0);   // drawn last: highest global z
    root->addChild(at(3), -1);     // drawn before its parent's later children
    root->addChild(at(4, -2), 1);  // drawn first
    r.beginFrame();
    root->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    ASSERT_EQ(log_.renders.size(), 1u);
    // The clear comes from `beginFrame`; tests that call only `visit` and `render` record none.
    EXPECT_EQ(log_.renders[0].front().kind, K::Clear);
    // Global z sorts first: -2 gives 4, then the two at 0, then 5 gives 2. Within global z 0 the
    // local order decides, so 3 (local -1) comes before 1 (local 0).
    EXPECT_EQ(drawnXs(log_.renders[0]), (std::vector<float>{4, 3, 1, 2}));
}

TEST_F(RendererOrder, ANodeFlattenedToNoAreaQueuesNothingForItselfOrItsChildren) {
    eng::Renderer r;
    eng::Node* root = eng::Node::create();
    eng::Sprite* closed = at(1);
    closed->addChild(at(2));  // at x 1 + 2 at scale 1
    root->addChild(closed);
    root->addChild(at(3));
    struct Case {
        float scaleX, scaleY;
        std::vector<float> drawn;
    };
    // A zero on either axis is enough to drop the sprite and its child, leaving only the sibling
    // at 3. At scale 0.5 the child lands at 1 + 2 * 0.5 = 2, and at scale 1 on 3, the same x as
    // the sibling, hence the double 3.
    const Case cases[] = {{0, 0, {3}}, {0, 1, {3}}, {1, 0, {3}}, {0.5f, 1, {1, 2, 3}}, {1, 1, {1, 3, 3}}};
    for (const Case& c : cases) {
        // One log serves all the cases, so it is emptied for `renders[0]` to belong to this one.
        log_.renders.clear();
        closed->setScale(c.scaleX, c.scaleY);
        r.beginFrame();
        root->visit(r, eng::Affine::identity(), 0);
        r.endFrame();
        ASSERT_EQ(log_.renders.size(), 1u);
        EXPECT_EQ(drawnXs(log_.renders[0]), c.drawn) << c.scaleX << " x " << c.scaleY;
    }
}

TEST_F(RendererOrder, ClippingMakesAStencilGroupThatSortsAsAWhole) {
    eng::Renderer r;
    eng::Node* root = eng::Node::create();
    // The sprite at 10 is the stencil shape; the children added to the node are the content it
    // clips.
    eng::ClippingNode* clip = eng::ClippingNode::create(at(10));
    clip->addChild(at(11, -9));  // inside the group: its z only sorts among the group's content
    root->addChild(at(1));
    root->addChild(clip);
    root->addChild(at(2));
    root->visit(r, eng::Affine::identity(), 0);
    r.render();
    ASSERT_EQ(log_.renders.size(), 1u);
    // The shape is drawn between StencilBegin and StencilContent, the clipped content between
    // StencilContent and StencilEnd. Sorted on its own, the child with global z -9 would have come
    // before the sprite at 1.
    EXPECT_EQ(kinds(log_.renders[0]), (std::vector<K>{K::Triangles, K::StencilBegin, K::Triangles, K::StencilContent,
                                                      K::Triangles, K::StencilEnd, K::Triangles}));
    EXPECT_EQ(drawnXs(log_.renders[0]), (std::vector<float>{1, 10, 11, 2}));
}

TEST_F(RendererOrder, RenderNowInsideAnOpenTargetKeepsDrawingIntoIt) {
    eng::Renderer r;
    r.pushTarget({7, 16, 16});
    r.addClear({0, 0, 0, 0});
    at(1)->visit(r, eng::Affine::identity(), 0);
    // Renders while the target is still open. The recorded list is closed with a PopTarget all the
    // same, and the target is pushed again at the start of the next one.
    r.render();
    at(2)->visit(r, eng::Affine::identity(), 0);
    r.popTarget();
    r.render();
    ASSERT_EQ(log_.renders.size(), 2u);
    EXPECT_EQ(kinds(log_.renders[0]), (std::vector<K>{K::PushTarget, K::Clear, K::Triangles, K::PopTarget}));
    // No Clear this time: repeating it would wipe the sprite drawn by the first render.
    EXPECT_EQ(kinds(log_.renders[1]), (std::vector<K>{K::PushTarget, K::Triangles, K::PopTarget}));
    EXPECT_EQ(log_.renders[1][0].framebuffer, 7u);
}

TEST_F(RendererOrder, CustomCommandsRunInTheirPlaceAndMayQueueMore) {
    eng::Renderer r;
    std::vector<int> order;
    r.addCustom([&] { order.push_back(1); });
    // The back-end calls this while it is still looping over the queue's ops, so the nested
    // command must go into a different queue from the one being executed.
    r.addCustom([&] {
        order.push_back(2);
        r.addCustom([&] { order.push_back(3); });  // waits for the next render
    });
    r.render();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    r.render();
    // 1 and 2 do not run again, since a render uses up its queue.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RendererOrder, CustomCommandsRunWithoutABackEnd) {
    // Takes away the recording back-end that SetUp installed, so the counter has to show that the
    // command ran.
    eng::stopRenderBackend();
    eng::Renderer r;
    int runs = 0;
    r.addCustom([&] { ++runs; });
    r.render();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r.getLastDrawCalls(), 0u);
}

TEST_F(RendererOrder, RenderTextureBeginAndEndQueueOnTheDirectorsRenderer) {
    eng::RenderTexture* rt = eng::RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(at(3));
    rt->end();
    // `begin`, `visitNode` and `end` only queue work; the log gets its one entry here.
    eng::Director::getInstance()->getRenderer()->render();
    ASSERT_EQ(log_.renders.size(), 1u);
    EXPECT_EQ(kinds(log_.renders[0]), (std::vector<K>{K::PushTarget, K::Clear, K::Triangles, K::PopTarget}));
}

TEST_F(RendererOrder, DirectVisitUsesOnlyTheNodesOwnTransform) {
    eng::RenderTexture* rt = eng::RenderTexture::create(64, 64);
    eng::Node* parent = eng::Node::create();
    // If the parent's transform were applied, the child would land at 100 + 3 * 5 = 115.
    parent->setPosition(100, 0);
    parent->setScale(3);
    eng::Sprite* child = at(5);
    parent->addChild(child);
    rt->begin();
    rt->visitNode(child);                                           // own transform: x 5
    rt->visitNode(child, eng::Affine::translation({20, 0}));        // explicit parent: x 25
    rt->end();
    eng::Director::getInstance()->getRenderer()->render();
    EXPECT_EQ(drawnXs(log_.renders[0]), (std::vector<float>{5, 25}));
}

TEST_F(RendererOrder, HiddenNodesDrawNothing) {
    eng::Renderer r;
    eng::Sprite* s = at(1);
    s->addChild(at(2));
    s->setVisible(false);
    s->visit(r, eng::Affine::identity(), 0);
    r.render();
    // The render is still recorded, with no triangles; the child is hidden along with its parent.
    EXPECT_TRUE(drawnXs(log_.renders[0]).empty());
}

}  // namespace
