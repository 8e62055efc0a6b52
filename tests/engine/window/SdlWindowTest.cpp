// The SDL window back-end draws the same picture as headless EGL. Without a display the test
// starts its own Xvfb (when installed) for the duration of the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/gl/GlPixelFixture.h"
#include "eng/ClippingNode.h"
#include "eng/Label.h"
#include "eng/LayerColor.h"
#include "eng/Scene.h"
#include "eng/ScreenCapture.h"
#include "eng/VirtualDisplay.h"

namespace {

// A scene using what the window must draw alike: colour layers, sprites, clipping, text.
eng::Scene* testScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({30, 60, 90, 255}));
    eng::Sprite* sprite = eng::Sprite::createWithTexture(test::solidTexture(200, 120, {250, 180, 20, 200}));
    sprite->setPosition(300, 500);
    sprite->setRotation(20);
    scene->addChild(sprite);
    eng::Sprite* stencil = eng::Sprite::createWithTexture(test::solidTexture(150, 150, {255, 255, 255, 255}));
    stencil->setPosition(700, 300);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.95f);
    eng::LayerColor* inside = eng::LayerColor::create({0, 200, 0, 255}, 1024, 768);
    clip->addChild(inside);
    scene->addChild(clip);
    eng::Label* label = eng::Label::createWithSystemFont("Quillmere", "arial", 48);
    label->setPosition(512, 100);
    scene->addChild(label);
    return scene;
}

eng::Image* captureOf(eng::Scene* scene) {
    eng::Renderer& r = *eng::Director::getInstance()->getRenderer();
    r.beginFrame();
    scene->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    eng::Image* image = eng::captureScreen();
    image->retain();
    return image;
}

TEST(SdlWindow, CaptureMatchesTheHeadlessCapture) {
    eng::harness::VirtualDisplay server;
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display and no Xvfb";
    if (!eng::startRenderBackend(eng::BackendKind::Sdl)) {
        eng::stopRenderBackend();
        GTEST_SKIP() << "no SDL window";
    }
    eng::Image* windowed = captureOf(testScene());
    eng::AutoreleasePool::drain();
    ASSERT_TRUE(eng::startRenderBackend(eng::BackendKind::Egl));
    eng::Image* headless = captureOf(testScene());
    eng::AutoreleasePool::drain();
    eng::Director::resetInstance();
    eng::stopRenderBackend();

    ASSERT_EQ(windowed->getWidth(), headless->getWidth());
    ASSERT_EQ(windowed->getHeight(), headless->getHeight());
    int differing = 0;
    for (int y = 0; y < headless->getHeight(); ++y)
        for (int x = 0; x < headless->getWidth(); ++x)
            if (!test::near(test::pixel(windowed, x, y), test::pixel(headless, x, y))) ++differing;
    EXPECT_EQ(differing, 0);
    // And the scene really drew: the clip shows green, the background blue-grey.
    EXPECT_TRUE(test::near(test::pixel(headless, 700, 767 - 300), {0, 200, 0, 255}));
    EXPECT_TRUE(test::near(test::pixel(headless, 900, 767 - 700), {30, 60, 90, 255}));
    windowed->release();
    headless->release();
}

}  // namespace
