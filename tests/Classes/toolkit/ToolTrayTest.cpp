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
    const int brushIndex = tray.add(brush, bowl);
    const int plateIndex = tray.add(plate);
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
}
