/*
 * Follows a tool through being taken in the hand, dragged and sent home, with its shadow hidden on
 * the way and shown on arrival. HeldTool covers the whole path through take or takeCopy, follow
 * and putBack, while sendHome makes the trip without a hand. The tests stop the clock during and
 * after the trip, because z-order changes at once but position and shadow are settled only on
 * arrival. Interrupted trips get tests of their own, since a leftover move or a late shadow would
 * spoil the next drag.
 */
#include <gtest/gtest.h>

#include "../support/LayerSceneTest.h"
#include "eng/Sprite.h"
#include "toolkit/Helpers.h"
#include "toolkit/HeldTool.h"

using eng::Vec2;

namespace {

struct HeldToolTest : LayerSceneTest {
    eng::Sprite* tool = nullptr;
    eng::Sprite* shadow = nullptr;
    void SetUp() override {
        LayerSceneTest::SetUp();
        tool = createSprite(layer, "Bv_Hair_Shampoo.png", Vec2(864, 340), 16);
        // The shadow is a child of the tool, so it travels along and only its visibility needs
        // checking.
        shadow = createSprite(tool, "Bv_Hair_Shampoo_Shadow.png", Vec2(10, 10), -1);
    }
};

}  // namespace

TEST_F(HeldToolTest, TheToolFollowsWithItsOffsetAndGoesHomeWithZAndShadow) {
    // The z-orders apply in turn: pickZ on take, dragZ on follow, homeZ on putBack. kKeepZ in any
    // of them leaves the z-order as it is at that step.
    struct Case {
        const char* name;
        Vec2 offset;
        int pickZ, dragZ, homeZ;
        float seconds;
    };
    const Case cases[] = {
        {"above the finger", Vec2(0, 50), 10, 20, 16, 0.2f},
        {"below the finger", Vec2(0, -400), 10, 20, 16, 0.2f},
        {"z kept", Vec2(5, 5), HeldTool::kKeepZ, HeldTool::kKeepZ, 16, 0.1f},
        {"home keeps the drag's z", Vec2(0, 0), HeldTool::kKeepZ, 20, HeldTool::kKeepZ, 0.2f},
    };
    for (const Case& c : cases) {
        // Position and z-order are set anew because a case can end with another z-order: the last
        // one leaves the tool at 20.
        tool->setPosition(864, 340);
        tool->setLocalZOrder(16);
        HeldTool hand;
        hand.take({.tool = tool, .shadow = shadow, .home = {Vec2(864, 340), c.homeZ}}, c.offset, c.pickZ);
        EXPECT_TRUE(hand.holding()) << c.name;
        EXPECT_FALSE(shadow->isVisible()) << c.name;
        EXPECT_EQ(tool->getLocalZOrder(), c.pickZ == HeldTool::kKeepZ ? 16 : c.pickZ) << c.name;
        hand.follow(Vec2(300, 500), c.dragZ);
        // The offset is added to the touch point, so "below the finger" puts the tool at (300,
        // 100) for a touch at (300, 500).
        EXPECT_EQ(tool->getPosition(), Vec2(300, 500) + c.offset) << c.name;
        EXPECT_EQ(tool->getLocalZOrder(), c.dragZ == HeldTool::kKeepZ ? 16 : c.dragZ) << c.name;
        bool arrived = false;
        hand.putBack(c.seconds, [&] { arrived = true; });
        // The hand is free and the home z-order set as soon as putBack returns, while the tool is
        // still on its way.
        EXPECT_FALSE(hand.holding()) << c.name;
        // A kept home z-order expects the drag's value, so such a case must give a real dragZ, as
        // the last one does with 20.
        EXPECT_EQ(tool->getLocalZOrder(), c.homeZ == HeldTool::kKeepZ ? c.dragZ : c.homeZ) << c.name;
        // The checks come 0.05 s before and 0.05 s after arrival. The shadow and the callback both
        // wait for the end of the trip.
        h.advance(c.seconds - 0.05);
        EXPECT_FALSE(shadow->isVisible()) << c.name;
        EXPECT_FALSE(arrived) << c.name;
        h.advance(0.1);
        EXPECT_TRUE(arrived) << c.name;
        EXPECT_TRUE(shadow->isVisible()) << c.name;
        EXPECT_EQ(tool->getPosition(), Vec2(864, 340)) << c.name;
    }
}

TEST_F(HeldToolTest, ACopyStandsInAndIsRemovedAtHome) {
    eng::Sprite* copy = createSprite(layer, "Bv_Hair_Shampoo.png", Vec2(500, 500), 0);
    // The tag lets the test ask the layer whether the copy is still there without touching a
    // pointer to a removed node.
    copy->setTag(500);
    HeldTool hand;
    hand.takeCopy(copy, {.tool = tool, .shadow = shadow, .home = {Vec2(864, 340), 0}}, Vec2());
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    hand.follow(Vec2(200, 250));
    EXPECT_EQ(copy->getPosition(), Vec2(200, 250));
    // Only the copy follows the finger. The hidden tool stays at its home position, ready to be
    // shown when the copy arrives.
    EXPECT_EQ(tool->getPosition(), Vec2(864, 340));
    hand.putBack(0.1f);
    h.advance(0.05);
    EXPECT_NE(layer->getChildByTag(500), nullptr);
    h.advance(0.1);
    EXPECT_EQ(layer->getChildByTag(500), nullptr);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(shadow->isVisible());
}

TEST_F(HeldToolTest, ATakeDuringTheTripHomeStopsItSoMovesDoNotAddUp) {
    HeldTool hand;
    const ToolHome home{Vec2(864, 340), 16};
    const ToolSlot slot{.tool = tool, .shadow = shadow, .home = home};
    hand.take(slot, Vec2(0, 50), 10);
    hand.follow(Vec2(300, 300));
    hand.putBack(0.2f);
    // Halfway through the 0.2 s trip. The 0.3 s advance after the new take outlasts the rest of
    // it, so an old move still running would pull the tool away from (500, 550).
    h.advance(0.1);
    hand.take(slot, Vec2(0, 50), 10);
    hand.follow(Vec2(500, 500));
    h.advance(0.3);
    EXPECT_EQ(tool->getPosition(), Vec2(500, 550));
    hand.putBack(0.2f);
    h.advance(0.3);
    EXPECT_EQ(tool->getPosition(), home.position);
    tool->setPosition(100, 100);
    // This trip was started by sendHome and not by the hand, yet take must stop it just the same.
    sendHome(slot, 0.2f);
    h.advance(0.1);
    hand.take(slot, Vec2(), 10);
    hand.follow(Vec2(700, 700));
    h.advance(0.3);
    EXPECT_EQ(tool->getPosition(), Vec2(700, 700));
}

// Taken again before its shadow has shown, the tool keeps it hidden in the hand; the next
// put-back shows it on arrival as ever.
TEST_F(HeldToolTest, ATakeDuringTheTripHomeKeepsTheShadowHidden) {
    HeldTool hand;
    const ToolSlot slot{.tool = tool, .shadow = shadow, .home = {Vec2(864, 340), 16}};
    hand.take(slot, Vec2(0, 50), 10);
    hand.follow(Vec2(300, 300));
    hand.putBack(0.2f);
    h.advance(0.1);
    hand.take(slot, Vec2(0, 50), 10);
    // The first trip would have ended 0.1 s into this advance, so a shadow step left over from it
    // would show the shadow in the hand.
    h.advance(0.3);
    EXPECT_FALSE(shadow->isVisible());
    hand.putBack(0.2f);
    h.advance(0.25);
    EXPECT_TRUE(shadow->isVisible());
    tool->setPosition(100, 100);
    // The same must hold for a trip that sendHome began, whose pending shadow step the hand did
    // not start.
    sendHome(slot, 0.2f);
    h.advance(0.1);
    hand.take(slot, Vec2(), 10);
    h.advance(0.3);
    EXPECT_FALSE(shadow->isVisible());
}

// A finished step sends its tool home by itself: the home z-order back, the trip, and the
// shadow once it has arrived.
TEST_F(HeldToolTest, SendingHomeRestoresZAndShowsTheShadowOnArrival) {
    tool->setPosition(300, 300);
    tool->setLocalZOrder(20);
    // No take has run here, so the test itself sets up the state a drag leaves: raised z-order and
    // hidden shadow.
    shadow->setVisible(false);
    sendHome({.tool = tool, .shadow = shadow, .home = {Vec2(864, 340), 16}}, 0.2f);
    EXPECT_EQ(tool->getLocalZOrder(), 16);
    h.advance(0.1);
    EXPECT_FALSE(shadow->isVisible());
    h.advance(0.15);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(tool->getPosition(), Vec2(864, 340));
}

// A home whose z-order is kKeepZ leaves the tool at the z-order it has when sent.
TEST_F(HeldToolTest, SendingHomeWithAKeptZLeavesTheZOrder) {
    tool->setPosition(300, 300);
    tool->setLocalZOrder(5);
    // The slot names no shadow, so the trip also has to work for a tool that has none.
    sendHome({.tool = tool, .home = {Vec2(864, 340), HeldTool::kKeepZ}}, 0.2f);
    h.advance(0.25);
    EXPECT_EQ(tool->getLocalZOrder(), 5);
    EXPECT_EQ(tool->getPosition(), Vec2(864, 340));
}
