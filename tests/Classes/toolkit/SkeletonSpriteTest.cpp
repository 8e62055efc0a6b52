// The bone-following sprite: position from the bone's world place plus offsets, rotation
// from the bone's own (local) turn, each switchable; a missing bone is never followed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/SkeletonData.h"
#include "eng/SkeletonJson.h"
#include "eng/SkeletonNode.h"
#include "shell/Globals.h"
#include "toolkit/SkeletonSprite.h"

using eng::Vec2;
using eng::harness::Harness;

namespace {

// The root turned 90 degrees counter-clockwise; "Up_Hair" 100 along the root's x axis and
// turned 30 degrees on its own, so its world turn is 120 and its world place (0, 100).
// "spin" turns "Up_Hair" a further 30 degrees over 1 s.
const char* kSkeleton = R"({"skeleton": {"spine": "3.8.99"},
  "bones": [{"name": "root", "rotation": 90},
            {"name": "Up_Hair", "parent": "root", "x": 100, "rotation": 30}],
  "slots": [], "skins": [{"name": "default", "attachments": {}}],
  "animations": {"spin": {"bones": {"Up_Hair": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 30}]}}}}})";

::testing::AssertionResult near(Vec2 got, Vec2 want, float tolerance = 1e-3f) {
    if (std::fabs(got.x - want.x) <= tolerance && std::fabs(got.y - want.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << "), want (" << want.x << ", " << want.y
                                         << ")";
}

// Puts a skeleton with a sprite attached to it into a running scene, so that each h.step() poses
// the bones and lets the sprite follow. No bone is attached yet; each test does that itself.
class BoneSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        const auto read = eng::readSkeletonJson(kSkeleton, nullptr);
        // A parse failure stops the set-up here with the reader's message, before the data is
        // used.
        ASSERT_TRUE(read.data) << read.error;
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        skeleton = eng::SkeletonNode::createWithData(read.data);
        skeleton->setPosition(Vec2(400, 200));
        skeleton->setScale(0.5f);  // the node's own transform plays no part
        layer->addChild(skeleton);
        sprite = SkeletonSprite::create("Prcl_Water.png", skeleton);
        ASSERT_NE(sprite, nullptr);
        h.runScene(scene);
        h.step();  // the scene starts at the end of this frame
    }
    // Counts the debug lines that contain the text, so a message repeated on every frame shows up
    // as a large number.
    int logCount(const std::string& text) const {
        const auto lines = h.debugLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    Harness h;
    // Plain pointers that own nothing: the running scene holds the layer, which holds the skeleton
    // and, through it, the sprite.
    eng::SkeletonNode* skeleton = nullptr;
    SkeletonSprite* sprite = nullptr;
};

// Being the skeleton's child puts the sprite in the same space as the bones, so bone coordinates
// can serve as its position without conversion.
TEST_F(BoneSpriteTest, CreateAddsTheSpriteToTheSkeleton) {
    EXPECT_EQ(sprite->getParent(), skeleton);
    EXPECT_EQ(sprite->getLocalZOrder(), 0);
    EXPECT_EQ(sprite->getTag(), eng::TAG_INVALID);
    EXPECT_GT(sprite->getContentSize().width, 0);
}

TEST_F(BoneSpriteTest, BeforeABoneIsAttachedNothingMoves) {
    sprite->setPosition(Vec2(7, 8));
    sprite->setRotation(12);
    h.step(10);
    EXPECT_EQ(sprite->getPosition(), Vec2(7, 8));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 12);
}

// As the bath sets it up: position and rotation, no scaling.
TEST_F(BoneSpriteTest, FollowsTheBoneWorldPlaceAndItsLocalTurn) {
    sprite->AttachBone("Up_Hair", 30, 60);
    sprite->CanUpdatePosition(true);
    sprite->CanUpdateRotation(true);
    sprite->CanUpdateScaling(false);
    h.step();
    // The sum is in the skeleton's own space, giving (30, 160); the node's place (400, 200) and
    // scale 0.5 would show here if they were wrongly applied.
    EXPECT_TRUE(near(sprite->getPosition(), Vec2(0 + 30, 100 + 60)));
    // Local 30 counter-clockwise, not the world's 120.
    EXPECT_NEAR(sprite->getRotation(), -30, 1e-3f);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 1);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1);

    // Played without looping, so the last pose stays after 1 s. Halfway through, the bone has
    // turned 30 + 15 = 45 degrees.
    skeleton->setAnimation(0, "spin", false);
    h.advance(0.5);
    const eng::Bone* bone = skeleton->findBone("Up_Hair");
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(bone->rotation, 45, 1.0f);
    // The bone turns about half a degree per frame, so this tight tolerance fails if the sprite
    // lags one frame behind. The sign flips because bones turn counter-clockwise and sprites
    // clockwise.
    EXPECT_NEAR(sprite->getRotation(), -bone->rotation, 1e-4f);  // the same frame's pose
    EXPECT_TRUE(near(sprite->getPosition(), Vec2(bone->worldX + 30, bone->worldY + 60)));
    // Now 1.5 s in, past the end of the animation: the bone rests at 30 + 30 = 60.
    h.advance(1.0);
    EXPECT_NEAR(sprite->getRotation(), -60, 1e-3f);
}

// CanUpdatePosition is not called here, so this also relies on position following being on without
// it.
TEST_F(BoneSpriteTest, FollowsTheBoneAsItMoves) {
    sprite->AttachBone("Up_Hair", 0, 0);
    sprite->CanUpdateScaling(false);
    eng::Bone* bone = skeleton->findBone("Up_Hair");
    ASSERT_NE(bone, nullptr);
    bone->x = 50;  // along the root's x axis, which points up
    h.step();
    EXPECT_TRUE(near(sprite->getPosition(), Vec2(0, 50)));
}

// One sprite serves all the cases, so each pass first puts back a place and turn that following
// would not produce. A part that is switched off must still hold them after three frames.
TEST_F(BoneSpriteTest, SwitchedOffPartsKeepTheirValues) {
    struct Case {
        bool position, rotation;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        sprite->setPosition(Vec2(-5, -6));
        sprite->setRotation(77);
        sprite->AttachBone("Up_Hair", 30, 60);
        sprite->CanUpdatePosition(c.position);
        sprite->CanUpdateRotation(c.rotation);
        sprite->CanUpdateScaling(false);
        h.step(3);
        EXPECT_TRUE(near(sprite->getPosition(), c.position ? Vec2(30, 160) : Vec2(-5, -6)))
            << c.position << c.rotation;
        EXPECT_NEAR(sprite->getRotation(), c.rotation ? -30.0f : 77.0f, 1e-3f) << c.position << c.rotation;
    }
}

// The look-up fails once per attach, not once per frame: 30 frames leave a single message, and the
// offsets 30 and 60 are not applied either.
TEST_F(BoneSpriteTest, AMissingBoneIsLoggedOnceAndNeverFollowed) {
    sprite->setPosition(Vec2(3, 4));
    sprite->setRotation(5);
    sprite->AttachBone("No_Such_Bone", 30, 60);
    h.step(30);
    EXPECT_EQ(sprite->getPosition(), Vec2(3, 4));
    EXPECT_FLOAT_EQ(sprite->getRotation(), 5);
    EXPECT_EQ(logCount("Can not find Bone"), 1);
}

TEST_F(BoneSpriteTest, AMissingBoneAfterAGoodOneStopsTheFollowing) {
    sprite->AttachBone("Up_Hair", 0, 0);
    sprite->CanUpdateScaling(false);
    h.step();
    // Proves that following worked before the failed attach; otherwise the stillness checked below
    // would mean nothing.
    ASSERT_TRUE(near(sprite->getPosition(), Vec2(0, 100)));
    sprite->AttachBone("Gone", 0, 0);
    // Set after the failed attach, so a bone kept from the earlier call would pull the sprite back
    // to (0, 100).
    sprite->setPosition(Vec2(1, 2));
    h.step(5);
    EXPECT_EQ(sprite->getPosition(), Vec2(1, 2));
}

TEST(BoneSpriteCreate, AMissingImageIsReported) {
    Harness h;
    eng::SkeletonNode* skeleton = eng::SkeletonNode::createWithData(nullptr);
    SkeletonSprite* sprite = SkeletonSprite::create("No_Such_Image.png", skeleton);
    const auto& missing = eng::missingResources();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "No_Such_Image.png"), missing.end());
    // Both outcomes are accepted, no sprite or one of zero size; what must hold is that the file
    // name was recorded as missing.
    if (sprite) {
        EXPECT_EQ(sprite->getContentSize(), eng::Size(0, 0));
    }
}

}  // namespace
