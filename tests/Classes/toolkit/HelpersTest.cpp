/*
 * Checks the shared helpers for making sprites and skeletons, tap sounds, scale effects, slot
 * alpha, hit tests and numbered file names. Most tests build nodes on the layer of the shared
 * scene fixture, call a helper and read the node back, at once or after stepping the clock. The
 * formatter tests need no scene and use plain TEST.
 */
#include <gtest/gtest.h>

#include "../support/LayerSceneTest.h"
#include "eng/ActionEase.h"
#include "eng/Director.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"

using eng::Vec2;

namespace {

using HelpersTest = LayerSceneTest;

}  // namespace

TEST_F(HelpersTest, SpritesUnderLayersTakeTheDesignScaleAndOthersKeepOne) {
    eng::Sprite* onLayer = createSprite(layer, "Splash.png", Vec2(512, 384), 3);
    // A sprite on another sprite already inherits its parent's scale, so it keeps 1, as a second
    // design scale would multiply with the first. This call also leaves out the z-order, which
    // then is 0.
    eng::Sprite* onSprite = createSprite(onLayer, "Splash.png", 10.0f, 20.0f);
    EXPECT_EQ(onLayer->getParent(), layer);
    EXPECT_EQ(onLayer->getLocalZOrder(), 3);
    EXPECT_EQ(onLayer->getPosition(), Vec2(512, 384));
    EXPECT_FLOAT_EQ(onLayer->getScaleX(), POSX());
    EXPECT_FLOAT_EQ(onLayer->getScaleY(), POSY());
    EXPECT_EQ(onSprite->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(onSprite->getScaleX(), 1.0f);
    EXPECT_EQ(onLayer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The content size stays that of the image, because the design scale is applied through the
    // node's scale.
    EXPECT_EQ(onLayer->getContentSize(), eng::Size(1024, 768));
}

TEST_F(HelpersTest, TapSoundsPlayOnceEach) {
    TapSound();
    TapButtonSound();
    const auto audio = h.events("audio");
    ASSERT_EQ(audio.size(), 2u);
    EXPECT_EQ(audio[0].fields["file"], "other button.mp3");
    EXPECT_EQ(audio[1].fields["file"], "Tap button.mp3");
    EXPECT_EQ(audio[1].fields["loop"], false);
}

TEST_F(HelpersTest, TapEffectBouncesBelowTheRestingScaleBeforeSettling) {
    auto* node = eng::Node::create();
    // The uneven start shows that the effect ends on averageDesignScale() for both axes and does
    // not return to the scale it found.
    node->setScale(0.8f, 1.0f);
    layer->addChild(node);
    TapEffect(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    float lowest = 10;
    for (int frame = 0; frame < 30; ++frame) {
        h.step();
        lowest = std::min(lowest, node->getScaleX());
    }
    EXPECT_LT(lowest, 1.0f);  // the back-out easing overshoots below A
    EXPECT_FLOAT_EQ(node->getScaleX(), averageDesignScale());
    EXPECT_FLOAT_EQ(node->getScaleY(), averageDesignScale());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(HelpersTest, PulsesAddActionsWithoutReplacingOnes) {
    auto* node = eng::Node::create();
    layer->addChild(node);
    ScaleInOutEffect(node);
    // A second pulse does not replace the first: both run on together. Only the single pulse is
    // gone after 0.5 s, so the count falls from three to two and stays there.
    ScaleInOutEffect(node);
    ScaleInOutEffectOnce(node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_NE(node->getActionByTag(kPulseTag), nullptr);
    h.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    h.advance(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
}

TEST_F(HelpersTest, NarrowPulseSwingsBetweenTheSqueezedScalesWithoutEnd) {
    // BtnScaleY is a global, so its old value is put back at the end. The checks are EXPECTs,
    // which do not leave the function early and so cannot skip that.
    const float saved = BtnScaleY;
    BtnScaleY = 0.8f;
    auto* node = eng::Node::create();
    layer->addChild(node);
    ScaleInOutEffectNarrow(node);
    EXPECT_NE(node->getActionByTag(kPulseTag), nullptr);
    h.step();  // the frame the pulse starts on
    h.advance(0.5);
    // The x scale is the y scale times BtnScaleY: 0.8 x 0.8 = 0.64 at the low point, 1.0 x 0.8 =
    // 0.8 at the high one. Each leg takes 0.5 s.
    EXPECT_NEAR(node->getScaleX(), 0.64f, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), 0.8f, 1e-3f);
    h.advance(0.5);
    EXPECT_NEAR(node->getScaleX(), 0.8f, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-3f);
    h.advance(20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    BtnScaleY = saved;
}

TEST_F(HelpersTest, CompletionPulseNarrowsByTheButtonFactorAndNeverEnds) {
    BtnScaleY = 0.8f;
    auto* node = eng::Node::create();
    node->setScale(0.0f);  // a button hidden by scale shows with the pulse
    layer->addChild(node);
    ScaleInOutEffectNarrow(node);
    // The first leg starts from scale 0. Sampling during it would record 0 as the lowest scale
    // instead of the pulse's own low point.
    h.advance(0.6);  // the first leg: down to the low point
    // The start values lie outside the pulse's range, so the first sample replaces them. The 120
    // frames then span 2 s, two full swings of 1 s.
    Vec2 low(10, 10), high(0, 0);
    for (int frame = 0; frame < 120; ++frame) {
        h.step();
        low = Vec2(std::min(low.x, node->getScaleX()), std::min(low.y, node->getScaleY()));
        high = Vec2(std::max(high.x, node->getScaleX()), std::max(high.y, node->getScaleY()));
    }
    EXPECT_NEAR(low.x, 0.64f, 1e-3);
    EXPECT_NEAR(low.y, 0.8f, 1e-3);
    EXPECT_NEAR(high.x, 0.8f, 1e-3);
    EXPECT_NEAR(high.y, 1.0f, 1e-3);
    h.advance(60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(HelpersTest, SlotHelpersTouchOnlyAlpha) {
    eng::SkeletonNode* germ = createSkeletonAnimation(layer, "Germ_1.json", "Germ_1.atlas", 0.5f, Vec2(100, 100), 4);
    ASSERT_FALSE(germ->isEmpty());
    EXPECT_FLOAT_EQ(germ->getScaleX(), 0.5f);
    EXPECT_EQ(germ->getLocalZOrder(), 4);
    eng::Slot* body = germ->findSlot("body");
    ASSERT_NE(body, nullptr);
    // A copy of the colour, not a reference, so the red value can be compared after the slot has
    // changed.
    const eng::Color4F before = body->color;
    HideSlot(germ, "body");
    EXPECT_FLOAT_EQ(body->color.a, 0.0f);
    EXPECT_FLOAT_EQ(body->color.r, before.r);
    ShowSlot(germ, "body");
    EXPECT_FLOAT_EQ(body->color.a, 1.0f);
    ShowSlot(germ, "no such slot");  // logged, nothing else

    // Matches by part of the name: "od" is found inside "body". The helper also writes debug
    // lines, and the test relies on their exact text.
    HideSlotSubStr(germ, "od");
    EXPECT_FLOAT_EQ(body->color.a, 0.0f);
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Slot body"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Str od"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Hidden 0"), lines.end());

    EXPECT_GT(GetAnimationDuration(germ, "Animation"), 0.0f);
    // Animation names are case-sensitive, and an unknown one gives a duration of 0 instead of
    // failing.
    EXPECT_EQ(GetAnimationDuration(germ, "animation"), 0.0f);
}

// A node directly on the given layer is tested by its scaled box, a deeper one by its unscaled
// size around its place in the layer. `direct` is 40 x 2 = 80 wide and spans x 260 to 340. `deep`
// lies at (200 + 50, 200 + 50) and spans x 230 to 270 and y 240 to 260, its scale of 3 ignored.
TEST_F(HelpersTest, PointInNodeUsesTheBoxOrTheUnscaledSize) {
    auto* parent = eng::Node::create();
    parent->setContentSize(eng::Size(100, 100));
    parent->setPosition(200, 200);
    layer->addChild(parent);
    auto* direct = eng::Node::create();
    direct->setContentSize(eng::Size(40, 20));
    direct->setAnchorPoint(Vec2(0.5f, 0.5f));
    direct->setPosition(300, 300);
    direct->setScale(2.0f);
    layer->addChild(direct);
    auto* deep = eng::Node::create();
    deep->setContentSize(eng::Size(40, 20));
    deep->setAnchorPoint(Vec2(0.5f, 0.5f));
    deep->setScale(3.0f);
    deep->setPosition(50, 50);
    parent->addChild(deep);

    struct Case { Vec2 point; eng::Node* node; bool inside; };
    const Case cases[] = {
        {Vec2(340, 300), direct, true},   // scaled box: 80 wide
        {Vec2(341, 300), direct, false},
        {Vec2(270, 250), deep, true},     // unscaled 40 x 20 around (250, 250): edge counts
        {Vec2(271, 250), deep, false},
        {Vec2(250, 261), deep, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isObjectIntersect(c.point, c.node, layer), c.inside) << c.point.x << "," << c.point.y;
}

TEST(Formatter, FillsTheOneNumber) {
    EXPECT_EQ(getFormatedString("Level_Number_%d.png", 7), "Level_Number_7.png");
    // Two digits go in whole, with no padding or cutting.
    EXPECT_EQ(getFormatedString("Spa_Tool_%d.png", 12), "Spa_Tool_12.png");
}

TEST(Formatter, FillsTwoNumbersInOrder) {
    // The two numbers differ, so a swapped order would show in the name.
    EXPECT_EQ(getFormatedString("MakeupThumb_%d_%d.png", 4, 9), "MakeupThumb_4_9.png");
    EXPECT_EQ(getFormatedString("Shine_MakeupThumb_%d_%d.png", 8, 10), "Shine_MakeupThumb_8_10.png");
}
