// Whole frames through the director on the headless screen: capture, exact-fit design space,
// global z, batching of consecutive commands.
#include "GlPixelFixture.h"

#include "eng/LayerColor.h"
#include "eng/Scene.h"
#include "eng/ScreenCapture.h"

namespace {

using test::near;
using test::pixel;
using test::Rgba;

class Frames : public test::GlPixelTest {
protected:
    void TearDown() override {
        eng::Director::resetInstance();
        GlPixelTest::TearDown();
    }
    eng::Sprite* square(Rgba c, float x, float y, int size = 16) {
        eng::Sprite* s = eng::Sprite::createWithTexture(test::solidTexture(size, size, c));
        s->setAnchorPoint(eng::Vec2(0, 0));
        s->setPosition(x, y);
        return s;
    }
};

TEST_F(Frames, DirectorFrameIsCapturedUpright) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({0, 0, 255, 255}));
    scene->addChild(square({255, 0, 0, 255}, 0, 752));  // top-left corner of the design space
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(scene);
    director->stepFrame(1.0 / 60);
    eng::Image* frame = eng::captureScreen();
    ASSERT_EQ(frame->getWidth(), 1024);
    ASSERT_EQ(frame->getHeight(), 768);
    EXPECT_TRUE(near(pixel(frame, 8, 8), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(frame, 500, 400), {0, 0, 255, 255}));
}

TEST_F(Frames, GlobalZDrawsOverLaterTreeOrder) {
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* front = square({255, 0, 0, 255}, 100, 100);
    front->setGlobalZOrder(1);
    scene->addChild(front);
    scene->addChild(square({0, 255, 0, 255}, 100, 100));
    eng::Renderer& r = renderer();
    r.beginFrame();
    scene->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    EXPECT_TRUE(near(pixel(eng::captureScreen(), 108, 767 - 108), {255, 0, 0, 255}));
}

TEST_F(Frames, ConsecutiveCommandsWithOneTextureAndBlendAreOneDrawCall) {
    eng::Texture2D* shared = test::solidTexture(4, 4, {255, 255, 255, 255});
    eng::Texture2D* other = test::solidTexture(4, 4, {255, 0, 0, 255});
    eng::Node* root = eng::Node::create();
    for (int i = 0; i < 100; ++i) {
        eng::Sprite* s = eng::Sprite::createWithTexture(shared);
        s->setPosition(static_cast<float>(i * 5), 10);
        root->addChild(s);
    }
    eng::Renderer& r = renderer();
    r.beginFrame();
    root->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    EXPECT_EQ(r.getLastDrawCalls(), 1u);

    // A different texture, then a different blend, each break the run.
    root->addChild(eng::Sprite::createWithTexture(other));
    eng::Sprite* erased = eng::Sprite::createWithTexture(shared);
    erased->setBlendFunc(eng::BlendFunc::ADDITIVE);
    root->addChild(erased);
    root->addChild(eng::Sprite::createWithTexture(shared));
    r.beginFrame();
    root->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    EXPECT_EQ(r.getLastDrawCalls(), 4u);
}

// Sprites flattened by a scale of 0, their own or a parent's, on either axis, cost no draw call
// and leave the frame as it was; a sprite shown again draws.
TEST_F(Frames, SpritesAtScaleZeroCostNoDrawCall) {
    eng::Node* root = eng::Node::create();
    eng::Node* hiddenParent = eng::Node::create();
    hiddenParent->setScale(0);
    root->addChild(hiddenParent);
    std::vector<eng::Sprite*> flat;
    for (int i = 0; i < 6; ++i) {
        // Each its own texture, so that nothing could merge them into one call.
        eng::Sprite* s = eng::Sprite::createWithTexture(test::solidTexture(4, 4, {255, 0, 0, 255}));
        s->setPosition(500, 400);
        s->setScale(100);
        if (i == 0) s->setScale(0);
        if (i == 1) s->setScaleX(0);
        if (i == 2) s->setScaleY(0);
        (i < 3 ? root : hiddenParent)->addChild(s);
        flat.push_back(s);
    }
    eng::Renderer& r = renderer();
    r.beginFrame();
    root->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    EXPECT_EQ(r.getLastDrawCalls(), 0u);
    EXPECT_TRUE(near(pixel(eng::captureScreen(), 500, 767 - 400), {0, 0, 0, 255}));

    flat[0]->setScale(100);
    r.beginFrame();
    root->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    EXPECT_EQ(r.getLastDrawCalls(), 1u);
    EXPECT_TRUE(near(pixel(eng::captureScreen(), 500, 767 - 400), {255, 0, 0, 255}));
}

TEST_F(Frames, DesignSpaceIsStretchedOntoTheScreen) {
    // Restart at 512 x 384 pixels: the 1024 x 768 design space is shown at half size.
    eng::BackendOptions half;
    half.width = 512;
    half.height = 384;
    ASSERT_TRUE(eng::startRenderBackend(eng::BackendKind::Egl, half));
    eng::Node* root = eng::Node::create();
    root->addChild(square({255, 0, 0, 255}, 512, 384, 64));  // design centre, 64 units
    eng::Renderer& r = renderer();
    r.beginFrame();
    root->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    eng::Image* frame = eng::captureScreen();
    EXPECT_EQ(frame->getWidth(), 512);
    EXPECT_TRUE(near(pixel(frame, 256 + 16, 191 - 16), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(frame, 256 + 40, 191 - 16), {0, 0, 0, 255}));
    ASSERT_TRUE(eng::startRenderBackend(eng::BackendKind::Egl));
}

}  // namespace
