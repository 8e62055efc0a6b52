// The render module's interval actions stepped by the director on 1/60 s frames: the first
// step is t = 0, frame i of n shows from t = i / n, the end is exactly the target, nothing is
// restored afterwards, and eased time runs past both ends.
#include "RenderTestFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "eng/Actions.h"
#include "eng/Animate.h"
#include "eng/ProgressTimer.h"
#include "eng/ProgressTo.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "support/CaseName.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class RenderActionRules : public test::RenderLogicTest {
protected:
    void SetUp() override {
        RenderLogicTest::SetUp();
        eng::Director::resetInstance();
        director = eng::Director::getInstance();
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->stepFrame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) director->stepFrame(kFrame);
    }
    eng::Director* director = nullptr;
    eng::Scene* scene = nullptr;
};

// ---- Animate -------------------------------------------------------------------------------

struct AnimateCase {
    const char* name;
    int frameCount;
    double delay;
    bool forever;
    // Frame shown after each step, from the first (t = 0); -1: still the sprite's own picture.
    std::vector<int> shown;
};

class AnimateRules : public RenderActionRules, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(AnimateRules, FramesFollowTheFraction) {
    const AnimateCase& c = GetParam();
    std::vector<std::string> files;
    auto* animation = eng::Animation::create();
    for (int i = 0; i < c.frameCount; ++i) {
        files.push_back(writePng("frame" + std::to_string(i) + ".png", 10 + i, 20 + 2 * i));
        animation->addSpriteFrameWithFile(files.back());
    }
    animation->setDelayPerUnit(c.delay);
    writePng("own.png", 50, 40);
    eng::Sprite* sprite = eng::Sprite::create("own.png");
    scene->addChild(sprite);
    eng::Action* animate = eng::Animate::create(animation);
    sprite->runAction(c.forever ? eng::RepeatForever::create(static_cast<eng::ActionInterval*>(animate)) : animate);
    for (std::size_t k = 0; k < c.shown.size(); ++k) {
        frames(1);
        const int i = c.shown[k];
        SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(k));
        if (i < 0) {
            EXPECT_EQ(sprite->getContentSize(), eng::Size(50, 40));
            continue;
        }
        const auto* texture = eng::TextureCache::getInstance()->getTextureForKey(files[static_cast<std::size_t>(i)]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(sprite->getTexture(), texture);
        EXPECT_EQ(sprite->getTextureRect(), eng::Rect(0, 0, 10.0f + i, 20.0f + 2 * i));
        EXPECT_EQ(sprite->getContentSize(), eng::Size(10.0f + i, 20.0f + 2 * i));
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), c.forever ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimateRules,
    ::testing::Values(
        // 0.1 s a frame is 6 steps; the last frame stays after the end (step 18) and is not undone.
        AnimateCase{"three frames", 3, 0.1, false, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        // The one-frame swap of an image change: shown at once, kept after its 0.1 s.
        AnimateCase{"one frame", 1, 0.1, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // A delay handed over as float (0.2f is a hair above 0.2) keeps the frames on their steps.
        AnimateCase{"seven frames, float delay", 7, 0.2f, false,
                    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2,
                     2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5,
                     5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}},
        // Endless: each cycle begins again with frame 0.
        AnimateCase{"two frames forever", 2, 0.05, true, {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0}}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

// ---- ProgressTo / ProgressFromTo -----------------------------------------------------------

struct ProgressCase {
    const char* name;
    float current;  // the timer's percentage when the action is run
    std::function<eng::ActionInterval*()> make;
    double duration;
    float from, to;
};

class ProgressRules : public RenderActionRules, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressRules, FromTheStartValueToExactlyTheEnd) {
    const ProgressCase& c = GetParam();
    writePng("bar.png", 100, 10);
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    scene->addChild(timer);
    timer->setPercentage(c.current);
    timer->runAction(c.make());
    int k = 0;
    while (timer->getNumberOfRunningActions() > 0 && k < 100) {
        frames(1);
        const double t = k * kFrame / c.duration;
        if (t < 1 - 1e-9) {
            EXPECT_NEAR(timer->getPercentage(), c.from + (c.to - c.from) * t, 1e-3) << c.name << " step " << k;
        }
        ++k;
    }
    EXPECT_EQ(timer->getPercentage(), c.to) << c.name;
    frames(10);
    EXPECT_EQ(timer->getPercentage(), c.to) << c.name << ": kept after the end";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressRules,
    ::testing::Values(
        ProgressCase{"to, from the current", 12.5f, [] { return eng::ProgressTo::create(0.37, 87.3f); }, 0.37, 12.5f,
                     87.3f},
        ProgressCase{"to, down", 90, [] { return eng::ProgressTo::create(0.5, 15.1f); }, 0.5, 90, 15.1f},
        ProgressCase{"from-to ignores the current", 55, [] { return eng::ProgressFromTo::create(0.37, 20, 80.7f); }, 0.37,
                     20, 80.7f},
        ProgressCase{"to, 0 s", 30, [] { return eng::ProgressTo::create(0, 100); }, eng::kMinActionDuration, 30, 100}),
    [](const auto& info) { return ::test::caseName(info.param.name); });

TEST_F(RenderActionRules, ProgressToInASequenceStartsFromThePercentageItFinds) {
    writePng("bar.png", 100, 10);
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    scene->addChild(timer);
    timer->setPercentage(0);
    timer->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::ProgressTo::create(0.2, 100)));
    frames(1 + 6);
    timer->setPercentage(60);
    frames(6 + 6);  // halfway through the fill
    EXPECT_NEAR(timer->getPercentage(), 80, 1e-3);
}

// Eased time beyond 1 carries the fill past its target, below the timer's own 100 % cap.
TEST_F(RenderActionRules, EasedProgressOvershootsAndSettles) {
    writePng("bar.png", 100, 10);
    eng::ProgressTimer* timer = eng::ProgressTimer::create(eng::Sprite::create("bar.png"));
    scene->addChild(timer);
    timer->setPercentage(0);
    timer->runAction(eng::EaseBackOut::create(eng::ProgressTo::create(1.0, 50)));
    float highest = 0;
    for (int i = 0; i < 70; ++i) {
        frames(1);
        highest = std::max(highest, timer->getPercentage());
    }
    EXPECT_NEAR(highest, 55.0, 0.05);
    EXPECT_EQ(timer->getPercentage(), 50);
}

}  // namespace
