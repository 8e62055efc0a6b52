// The iris transition on the virtual clock: the mask closes over the outgoing scene in t/2,
// the scenes swap, it opens over the incoming one; input is off throughout; the incoming
// scene's timers start with the transition. Then the same drawn headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Harness.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/LayerColor.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/ScreenCapture.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "shell/Globals.h"
#include "toolkit/TransitionRoundFade.h"

using eng::Vec2;
using eng::harness::Harness;
using eng::harness::Options;

namespace {

constexpr double kFrame = 1.0 / 60;

// A scene holding one layer that counts the touches and keys it hears. Kept alive by the
// test, as the frames drain the release pool.
struct CountingScene {
    eng::RefPtr<eng::Scene> hold;
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
    int touches = 0;
    int keys = 0;

    explicit CountingScene(eng::Layer* content = nullptr) {
        scene = eng::Scene::create();
        hold = scene;
        layer = content ? content : eng::Layer::create();
        scene->addChild(layer);
        auto* touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++touches;
            return true;
        };
        auto* key = eng::EventListenerKeyboard::create();
        key->onKeyReleased = [this](eng::KeyCode, eng::Event*) { ++keys; };
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        events->addEventListenerWithSceneGraphPriority(touch, layer);
        events->addEventListenerWithSceneGraphPriority(key, layer);
    }
};

class RoundFadeTest : public ::testing::Test {
protected:
    explicit RoundFadeTest(Options options = {}) : h(options) {}
    void SetUp() override {
        resetGlobals();
        h.runScene(out.scene);
        h.step(2);
    }
    // Asks for the transition between frames; it becomes the running scene in the next one.
    TransitionRoundFade* start(float seconds) {
        TransitionRoundFade* fade = TransitionRoundFade::create(seconds, in.scene);
        eng::Director::getInstance()->replaceScene(fade);
        h.step();
        EXPECT_EQ(h.runningScene(), fade);
        begun = h.now();
        return fade;
    }
    eng::Sprite* mask(TransitionRoundFade* fade) const {
        return dynamic_cast<eng::Sprite*>(fade->getChildByTag(TransitionRoundFade::kMaskTag));
    }
    bool inputOn() const { return eng::Director::getInstance()->getEventDispatcher()->isDispatchEffective(); }

    Harness h;
    CountingScene out, in;
    double begun = 0;
};

TEST_F(RoundFadeTest, MaskSitsOverBothScenesCentredAtSeventeenTimes) {
    TransitionRoundFade* fade = start(1.0f);
    eng::Sprite* m = mask(fade);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getLocalZOrder(), 2);
    EXPECT_EQ(m->getTag(), static_cast<int>(0xFADEFADEu));
    EXPECT_EQ(m->getTag(), -86050082);
    EXPECT_EQ(m->getPosition(), Vec2(512, 384));
    EXPECT_FLOAT_EQ(m->getScaleX(), 17);
    EXPECT_EQ(m->getTexture(), eng::TextureCache::getInstance()->addImage("RoundFade_Mask.png"));
    EXPECT_EQ(m->getContentSize(), eng::Size(1024, 768));
    EXPECT_FALSE(in.scene->isVisible());
    EXPECT_TRUE(out.scene->isVisible());
    EXPECT_EQ(fade->getInScene(), in.scene);
    EXPECT_EQ(fade->getOutScene(), out.scene);
}

// With t = 1 the iris is smallest at 0.5 s; the incoming scene is hidden until then and the
// outgoing one from then on.
TEST_F(RoundFadeTest, IrisClosesInHalfTheTimeThenOpens) {
    TransitionRoundFade* fade = start(1.0f);
    eng::Sprite* m = mask(fade);
    ASSERT_NE(m, nullptr);
    fade->retain();
    m->retain();
    double smallestAt = -1, swappedAt = -1;
    float smallest = 100, previous = 17;
    bool closing = true;
    while (h.runningScene() == fade) {
        h.step();
        const double t = h.now() - begun;
        ASSERT_LT(t, 1.2) << "the transition does not end";
        if (h.runningScene() != fade) break;
        const float s = m->getScaleX();
        if (s < smallest) {
            smallest = s;
            smallestAt = t;
        }
        if (closing && s > previous) closing = false;
        if (closing) {
            EXPECT_LE(s, previous) << "t " << t;
        } else {
            EXPECT_GE(s, previous) << "t " << t;
        }
        previous = s;
        // Exactly one of the two scenes is shown at any time.
        EXPECT_NE(in.scene->isVisible(), out.scene->isVisible()) << "t " << t;
        if (in.scene->isVisible() && swappedAt < 0) swappedAt = t;
        if (swappedAt >= 0) {
            EXPECT_TRUE(in.scene->isVisible()) << "t " << t;
        }
    }
    EXPECT_FLOAT_EQ(smallest, 1.0f);
    EXPECT_NEAR(smallestAt, 0.5, 2 * kFrame);
    EXPECT_NEAR(swappedAt, 0.5, 2 * kFrame);
    EXPECT_GE(swappedAt, 0.5 - 1e-9);  // never before half the time
    EXPECT_NEAR(previous, 17.0f, 0.01f);
    EXPECT_NEAR(h.now() - begun, 1.0, 3 * kFrame);
    // Leaving: the incoming scene runs, the mask is gone, both scenes are back at rest.
    EXPECT_EQ(h.runningScene(), in.scene);
    EXPECT_EQ(m->getParent(), nullptr);
    EXPECT_TRUE(in.scene->isVisible());
    EXPECT_FLOAT_EQ(in.scene->getScaleX(), 1);
    EXPECT_FLOAT_EQ(in.scene->getScaleY(), 1);
    EXPECT_FALSE(out.scene->isRunning());
    m->release();
    fade->release();
}

TEST_F(RoundFadeTest, HalfASecondFadeSwapsAtAQuarter) {
    TransitionRoundFade* fade = start(0.5f);
    double swappedAt = -1;
    while (h.runningScene() == fade && h.now() - begun < 1.0) {
        h.step();
        if (swappedAt < 0 && in.scene->isVisible()) swappedAt = h.now() - begun;
    }
    EXPECT_NEAR(swappedAt, 0.25, 2 * kFrame);
    EXPECT_GE(swappedAt, 0.25 - 1e-9);
    EXPECT_NEAR(h.now() - begun, 0.5, 3 * kFrame);
    EXPECT_EQ(h.runningScene(), in.scene);
}

TEST_F(RoundFadeTest, TheColourFormBehavesTheSame) {
    TransitionRoundFade* fade = TransitionRoundFade::create(1.0f, in.scene, eng::Color3B{255, 0, 0});
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    EXPECT_EQ(fade->getInScene(), in.scene);
    eng::Director::getInstance()->replaceScene(fade);
    h.advance(1.2);
    EXPECT_EQ(h.runningScene(), in.scene);
}

// Touches and keys during the transition reach neither scene; from the first frame after it
// has left they work.
TEST_F(RoundFadeTest, InputIsOffThroughoutAndBackAfterwards) {
    TransitionRoundFade* fade = start(1.0f);
    int frames = 0;
    while (h.runningScene() == fade && frames < 100) {
        EXPECT_FALSE(inputOn()) << "frame " << frames;
        h.touchDown(0, Vec2(500, 400));
        h.keyBack();
        h.step();
        h.touchUp(0, Vec2(500, 400));
        ++frames;
    }
    EXPECT_EQ(in.touches, 0);
    EXPECT_EQ(in.keys, 0);
    EXPECT_EQ(out.touches, 0);
    EXPECT_EQ(out.keys, 0);
    ASSERT_EQ(h.runningScene(), in.scene);
    EXPECT_TRUE(inputOn());
    h.tap(Vec2(500, 400));
    h.keyBack();
    h.step();
    EXPECT_EQ(in.touches, 1);
    EXPECT_EQ(in.keys, 1);
}

// A layer that arms a 1.5 s timer and a 1.5 s action in its set-up, before it is shown.
class StoryLikeLayer : public eng::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        scheduleOnce([this](float) { timerAt = eng::Director::getInstance()->getTotalTime(); }, 1.5f, "story");
        return true;
    }
    double timerAt = -1;
};

TEST(RoundFadeTimers, IncomingTimersStartWithTheTransition) {
    resetGlobals();
    Harness h;
    h.runScene(eng::Scene::create());
    h.step(2);
    auto* layer = eng::create<StoryLikeLayer>();
    eng::Scene* incoming = eng::Scene::create();
    incoming->addChild(layer);
    eng::Director::getInstance()->replaceScene(TransitionRoundFade::create(1.0f, incoming));
    h.step();
    const double begun = eng::Director::getInstance()->getTotalTime();
    double endedAt = -1;
    while (h.now() < 3.0 && layer->timerAt < 0) {
        h.step();
        if (endedAt < 0 && h.runningScene() == incoming) endedAt = eng::Director::getInstance()->getTotalTime();
    }
    ASSERT_GT(layer->timerAt, 0) << "the timer never fired";
    EXPECT_NEAR(layer->timerAt - begun, 1.5, 2 * kFrame);
    // 0.5 s after the iris has opened, not 1.5 s.
    ASSERT_GT(endedAt, 0);
    EXPECT_NEAR(layer->timerAt - endedAt, 0.5, 3 * kFrame);
}

// Drawn headless: a red outgoing and a blue incoming scene, each filling the window.
class RoundFadePixels : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        Options options;
        options.renderer = "egl";
        h = std::make_unique<Harness>(options);
        if (!eng::Renderer::getBackend()) GTEST_SKIP() << "no headless EGL";
    }
    void TearDown() override { h.reset(); }

    static eng::Scene* filled(eng::Color4B colour) {
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(colour));
        return scene;
    }

    std::unique_ptr<Harness> h;
};

enum class Seen { Out, In, Black, Other };

Seen classify(std::uint32_t rgba) {
    const int r = int(rgba >> 24), g = int((rgba >> 16) & 255), b = int((rgba >> 8) & 255);
    if (r > 200 && g < 40 && b < 40) return Seen::Out;
    if (b > 200 && r < 40 && g < 40) return Seen::In;
    if (r < 40 && g < 40 && b < 40) return Seen::Black;
    return Seen::Other;
}

TEST_F(RoundFadePixels, IncomingNeverDrawnBeforeHalfTimeOutgoingNeverAfter) {
    h->runScene(filled({255, 0, 0, 255}));
    h->step(2);
    eng::Scene* incoming = filled({0, 0, 255, 255});
    TransitionRoundFade* fade = TransitionRoundFade::create(1.0f, incoming);
    eng::Director::getInstance()->replaceScene(fade);
    h->step();
    const double begun = h->now();
    // Centre, corners and edge middles of the 1024 x 768 screen (row 0 at the top).
    const std::vector<std::pair<int, int>> points = {{512, 384}, {2, 2},     {1021, 2},  {2, 765},
                                                     {1021, 765}, {512, 2},  {512, 765}, {2, 384}, {1021, 384}};
    bool sawOut = false, sawIn = false, sawClosed = false;
    while (h->runningScene() == fade && h->now() - begun < 1.2) {
        h->step();
        const double t = h->now() - begun;
        eng::Image* frame = eng::captureScreen();
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame->getWidth(), 1024);
        int corners = 0;
        for (const auto& [x, y] : points) {
            const Seen seen = classify(frame->pixelAt(x, y));
            if (t < 0.5 - 1e-9) {
                EXPECT_NE(seen, Seen::In) << "t " << t << " at " << x << "," << y;
            }
            if (t > 0.5 + 2 * kFrame) {
                EXPECT_NE(seen, Seen::Out) << "t " << t << " at " << x << "," << y;
            }
            sawOut |= seen == Seen::Out;
            sawIn |= seen == Seen::In;
            if (x != 512 || y != 384) corners += seen == Seen::Black;
        }
        // Closed but for the hole in the middle.
        if (corners == static_cast<int>(points.size()) - 1) sawClosed = true;
        // Near the start and the end the opening clears the whole window.
        if (t < 3 * kFrame) {
            for (const auto& [x, y] : points) EXPECT_EQ(classify(frame->pixelAt(x, y)), Seen::Out) << "t " << t;
        }
    }
    EXPECT_TRUE(sawOut);
    EXPECT_TRUE(sawIn);
    EXPECT_TRUE(sawClosed);
    h->step(2);
    ASSERT_EQ(h->runningScene(), incoming);
    eng::Image* after = eng::captureScreen();
    for (const auto& [x, y] : points) EXPECT_EQ(classify(after->pixelAt(x, y)), Seen::In) << x << "," << y;
}

}  // namespace
