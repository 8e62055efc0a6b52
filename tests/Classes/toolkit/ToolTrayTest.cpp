#include <gtest/gtest.h>

#include "../support/LayerSceneTest.h"
#include "eng/Sprite.h"
#include "toolkit/Helpers.h"
#include "toolkit/ToolTray.h"

using eng::Vec2;

namespace {

using ToolTrayTest = LayerSceneTest;

}  // namespace

// Two tools that overlap, a bowl that picks the first one: the tray's order and the opacity
// state decide.
TEST_F(ToolTrayTest, PicksTheFirstUsableToolWhoseBoxHoldsThePoint) {
    eng::Sprite* brush = createSprite(layer, "Bv_Mask_Brush.png", Vec2(100, 100));
    eng::Sprite* plate = createSprite(layer, "BV_Flower_Plat.png", Vec2(110, 100));
    eng::Sprite* bowl = createSprite(layer, "Bv_Mask_Bowl.png", Vec2(400, 400));
    ToolTray tray;
    const int brushIndex = tray.add({.tool = brush, .alsoPickedBy = bowl});
    const int plateIndex = tray.add({.tool = plate});
    struct Case {
        ToolState brush, plate;
        Vec2 at;
        int expected;
    };
    const Case cases[] = {
        {ToolState::Usable, ToolState::Usable, Vec2(105, 100), brushIndex},
        {ToolState::NotYet, ToolState::Usable, Vec2(105, 100), plateIndex},
        {ToolState::Used, ToolState::Usable, Vec2(105, 100), plateIndex},
        {ToolState::Pressed, ToolState::NotYet, Vec2(105, 100), ToolTray::kNone},
        {ToolState::Usable, ToolState::Usable, Vec2(400, 400), brushIndex},
        {ToolState::NotYet, ToolState::Usable, Vec2(400, 400), ToolTray::kNone},
        {ToolState::Usable, ToolState::Usable, Vec2(900, 700), ToolTray::kNone},
    };
    for (const Case& c : cases) {
        setState(brush, c.brush);
        setState(plate, c.plate);
        EXPECT_EQ(tray.pick(c.at), c.expected) << c.at.x << "," << c.at.y << " brush " << int(c.brush);
    }
    setState(brush, ToolState::NotYet);
    EXPECT_EQ(tray.pickAny(Vec2(105, 100)), brushIndex);
    EXPECT_TRUE(isState(brush, ToolState::NotYet));
    EXPECT_EQ(brush->getOpacity(), 150);
    setState(plate, ToolState::Pressed);
    EXPECT_EQ(plate->getOpacity(), 254);
    EXPECT_FALSE(isUsable(plate));
    EXPECT_EQ(tray.tool(7), nullptr);
    EXPECT_EQ(tray.slot(-1).tool, nullptr);
}

// A slot that picks by its box alone answers at any opacity; the others still need 255.
TEST_F(ToolTrayTest, ASlotPickedByItsBoxAloneIgnoresTheState) {
    eng::Sprite* comb = createSprite(layer, "Bv_Mask_Brush.png", Vec2(100, 100));
    eng::Sprite* tube = createSprite(layer, "BV_Flower_Plat.png", Vec2(400, 400));
    ToolTray tray;
    const int combIndex = tray.add({.tool = comb, .pickByBoxAlone = true});
    tray.add({.tool = tube});
    setState(comb, ToolState::NotYet);
    setState(tube, ToolState::NotYet);
    EXPECT_EQ(tray.pick(Vec2(100, 100)), combIndex);
    EXPECT_EQ(tray.pick(Vec2(400, 400)), ToolTray::kNone);
}

// Pieces put in place carry a tag: the first untagged piece under the point is picked, whatever
// its opacity; a tagged one lets the point through to the next.
TEST_F(ToolTrayTest, PickUntaggedSkipsPiecesThatCarryTheTag) {
    eng::Sprite* first = createSprite(layer, "Bv_Mask_Brush.png", Vec2(100, 100));
    eng::Sprite* second = createSprite(layer, "BV_Flower_Plat.png", Vec2(110, 100));
    ToolTray tray;
    const int firstIndex = tray.add({.tool = first});
    const int secondIndex = tray.add({.tool = second});
    setState(first, ToolState::NotYet);
    struct Case {
        int firstTag, secondTag;
        Vec2 at;
        int expected;
    };
    const Case cases[] = {
        {0, 0, Vec2(105, 100), firstIndex},
        {10, 0, Vec2(105, 100), secondIndex},
        {10, 10, Vec2(105, 100), ToolTray::kNone},
        {20, 0, Vec2(105, 100), firstIndex},
        {0, 0, Vec2(900, 700), ToolTray::kNone},
    };
    for (const Case& c : cases) {
        first->setTag(c.firstTag);
        second->setTag(c.secondTag);
        EXPECT_EQ(tray.pickUntagged(c.at, 10), c.expected) << c.firstTag << " " << c.secondTag;
    }
}

// The tap tests: a node that runs an action takes no tap; the second test also wants 255.
TEST_F(ToolTrayTest, TapTestsSeeTheRunningActionAndTheState) {
    eng::Sprite* button = createSprite(layer, "BV_Flower_Plat.png", Vec2(100, 100));
    EXPECT_TRUE(isIdle(button));
    EXPECT_TRUE(isUsableAndIdle(button));
    setState(button, ToolState::NotYet);
    EXPECT_TRUE(isIdle(button));
    EXPECT_FALSE(isUsableAndIdle(button));
    setState(button, ToolState::Usable);
    TapEffect(button);
    EXPECT_FALSE(isIdle(button));
    EXPECT_FALSE(isUsableAndIdle(button));
    h.advance(0.5);
    EXPECT_TRUE(isUsableAndIdle(button));
    EXPECT_FALSE(isIdle(nullptr));
}
