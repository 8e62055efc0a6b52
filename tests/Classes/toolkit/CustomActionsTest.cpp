/*
 * Runs the custom actions on real nodes and checks what they leave behind: textures, sounds,
 * z-order, tags and slot alpha. Each test adds its node to the fixture's layer, starts an action
 * and moves the virtual clock to either side of the moment the change is due. Wrong node types and
 * early removal are covered too.
 */
#include <gtest/gtest.h>

#include "eng/ActionComposite.h"
#include "eng/ActionInterval.h"
#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/RecordingAudioBackend.h"
#include "eng/AudioEngine.h"
#include "eng/Scene.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "toolkit/CustomActions.h"

using eng::harness::Harness;

namespace {

struct CustomActionsTest : ::testing::Test {
    Harness h;
    eng::Layer* layer = nullptr;
    void SetUp() override {
        layer = eng::Layer::create();
        auto* scene = eng::Scene::create();
        scene->addChild(layer);
        h.runScene(scene);
        h.step();
    }
    // The downcast is unchecked, so it holds only while the engine's current backend is the
    // recording one.
    eng::RecordingAudioBackend& audio() {
        return static_cast<eng::RecordingAudioBackend&>(eng::AudioEngine::getInstance()->backend());
    }
};

}  // namespace

TEST_F(CustomActionsTest, ImageChangeSwapsAtTheEndOfItsDelayAndKeepsTheImage) {
    auto* sprite = eng::Sprite::create("Splash.png");
    layer->addChild(sprite);
    eng::Texture2D* before = sprite->getTexture();
    sprite->runAction(ImageChange::create("MS_Tittle_Word_1.png", 0.2f));
    // The checks fall at 0.15 s and 0.35 s, on either side of the 0.2 s delay.
    h.advance(0.15);
    EXPECT_EQ(sprite->getTexture(), before);
    h.advance(0.2);
    EXPECT_NE(sprite->getTexture(), before);
    // Splash.png is 1024 x 768, so a different size shows that the sprite took the new image's
    // size along with its texture.
    EXPECT_NE(sprite->getContentSize(), eng::Size(1024, 768));
    eng::Texture2D* after = sprite->getTexture();
    h.advance(1.0);
    EXPECT_EQ(sprite->getTexture(), after);
}

TEST_F(CustomActionsTest, ImageChangeOnANodeThatIsNoSpriteDoesNothing) {
    auto* node = eng::Node::create();
    layer->addChild(node);
    // A plain node has no texture to swap. The action must still finish and leave the node, even
    // with a delay of 0.
    node->runAction(ImageChange::create("Splash.png", 0.0f));
    h.advance(0.5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CustomActionsTest, SoundActionIsCutAtItsEndButNotWhenActionsAreRemoved) {
    auto* node = eng::Node::create();
    layer->addChild(node);
    node->runAction(SoundAction::create("Tap button.mp3", 1.5f, 0));
    h.step();
    // The last recorded call is the play only because nothing else has made a sound since the
    // step, so the id is read before time moves on.
    const unsigned first = audio().calls().back().id;
    ASSERT_NE(first, 0u);
    h.advance(1.6);
    EXPECT_FALSE(audio().isEffectPlaying(first));

    node->runAction(SoundAction::create("Tap button.mp3", 1.5f, 0));
    h.step();
    const unsigned second = audio().calls().back().id;
    h.advance(0.5);
    // The stop belongs to the action reaching its end. Removed at 0.5 s, the action never gets
    // there, and the effect still plays 2 s after its start, past the 1.5 s it was given.
    node->stopAllActions();
    h.advance(1.5);
    EXPECT_TRUE(audio().isEffectPlaying(second));
}

TEST_F(CustomActionsTest, SoundActionInACountedRepeatPlaysEachCycle) {
    auto* node = eng::Node::create();
    layer->addChild(node);
    // Four cycles of 0.25 s end at 1 s, and the 1.2 s advance leaves slack for frame rounding.
    // Equal counts of plays and stops show that each cycle starts afresh and cuts its own sound.
    node->runAction(eng::Repeat::create(SoundAction::create("Tap button.mp3", 0.25f, 0), 4));
    h.advance(1.2);
    int plays = 0, stops = 0;
    for (const auto& e : h.events("audio")) {
        plays += e.fields["op"] == "playEffect";
        stops += e.fields["op"] == "stopEffect";
    }
    EXPECT_EQ(plays, 4);
    EXPECT_EQ(stops, 4);
}

TEST_F(CustomActionsTest, ZorderAndTagChangeWhenTheSequenceReachesThem) {
    auto* node = eng::Node::create();
    layer->addChild(node);
    node->runAction(eng::Sequence::create(
        {eng::MoveBy::create(0.5, eng::Vec2(10, 0)), ZorderLocal::create(2), TagChange::create(77)}));
    // At 0.4 s the 0.5 s move still runs, so z-order and tag keep their defaults of 0 and -1. By
    // 0.6 s both instant actions have run.
    h.advance(0.4);
    EXPECT_EQ(node->getLocalZOrder(), 0);
    EXPECT_EQ(node->getTag(), -1);
    h.advance(0.2);
    EXPECT_EQ(node->getLocalZOrder(), 2);
    EXPECT_EQ(node->getTag(), 77);
}

TEST_F(CustomActionsTest, SlotFadesSetAlphaAlongTheirTime) {
    auto* germ = eng::SkeletonNode::createWithFile("Germ_1.json", "Germ_1.atlas");
    layer->addChild(germ);
    eng::Slot* body = germ->findSlot("body");
    ASSERT_NE(body, nullptr);
    germ->runAction(FadeOutSlot::create(0.1f, "body"));
    // The first frame applies the start value, so alpha is still 1 here, and the fade's 0.1 s has
    // passed after the next advance.
    h.step();
    EXPECT_FLOAT_EQ(body->color.a, 1.0f);
    h.advance(0.15);
    EXPECT_FLOAT_EQ(body->color.a, 0.0f);

    // Even a fade of 0 s takes two frames: the first sets alpha 0, the second alpha 1.
    germ->runAction(FadeInSlot::create(0.0f, "body"));
    h.step();
    EXPECT_FLOAT_EQ(body->color.a, 0.0f);  // the start value for one frame
    h.step();
    EXPECT_FLOAT_EQ(body->color.a, 1.0f);

    auto* sprite = eng::Sprite::create("Splash.png");
    layer->addChild(sprite);
    // A sprite has no slots, so the action must leave it alone and not fall back to fading the
    // sprite's own opacity.
    sprite->runAction(FadeOutSlot::create(0.1f, "body"));
    h.advance(0.2);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

// Both clone and reverse return null, so code that needs the action twice has to create it twice.
TEST_F(CustomActionsTest, CopyingGivesNoAction) {
    SoundAction* action = SoundAction::create("Tap button.mp3", 1.0f, 0);
    EXPECT_EQ(action->clone(), nullptr);
    EXPECT_EQ(action->reverse(), nullptr);
}
