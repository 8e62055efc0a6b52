/*
 * Fills the constant tables behind the bath: where a tool starts, what picking it up sets, how it
 * goes back and what a finished step leads to. The tables are tied together by position: tool and
 * pick rows follow the tray order, put-back rows the active tool's number, step rows the step
 * number. A row moved in one table therefore breaks the lookups that count on its place.
 */
#include "care/BathViewTables.h"

namespace bathtables {

using eng::Vec2;
using S = ToolState;

const std::array<eng::Vec2, 7> kToolHomes = {Vec2(), Vec2(972, 131), Vec2(799, 184), Vec2(864, 340),
                                             Vec2(95, 658), Vec2(204, 696), Vec2(180, 0)};

// The third column is an index into kToolHomes, not the tray index: the bottle is row 3 but has
// home 5, (204, 696). The shower starts at x -820, 1000 units left of its home at (180, 0). The
// tap's 0 points at the empty entry, so only its own position here is meaningful.
const std::array<ToolRow, BathView::TraySize> kTools = {{
    {"Bv_Mask_Brush.png", "Bv_Mask_Brush_Shadow.png", 1, Vec2(972, 131), 16, S::NotYet},
    {"BV_Flower_Plat.png", nullptr, 2, Vec2(799, 184), 14, S::Usable},
    {"Bv_Hair_Shampoo.png", "Bv_Hair_Shampoo_Shadow.png", 3, Vec2(864, 340), 16, S::NotYet},
    {"Bv_Water_Shampoo.png", "Bv_Water_Shampoo_Shadow.png", 5, Vec2(204, 696), 16, S::NotYet},
    {"Bv_Blower_1.png", "Bv_Blower_Shadow.png", 4, Vec2(95, 658), 16, S::NotYet},
    {"Bv_Shower.png", nullptr, 6, Vec2(-820, 0), 16, S::NotYet},
    {"Bv_Nal_Off.png", nullptr, 0, Vec2(31, 378), 0, S::Used},
}};

const std::array<eng::Vec2, 10> kFlowerPlaces = {Vec2(),         Vec2(35, 220),  Vec2(250, 190), Vec2(360, 145),
                                                 Vec2(150, 255), Vec2(430, 200), Vec2(195, 355), Vec2(280, 300),
                                                 Vec2(420, 300), Vec2(520, 275)};

const std::array<const char*, 6> kPraise = {"Girl i love this one.mp3", "Girl looks good.mp3", "Girl it suits me.mp3",
                                            "Girl very pretty.mp3",     "Girl_gorgeous.mp3",   "Girl_stylish.mp3"};

namespace {
// Rotation and direction go in pairs throughout these tables: 0 with 0, 180 with 1, -90 with 2, 90
// with 3. Change both together.
constexpr HintRow arrow(Vec2 at, float rotation, float delay, int direction) {
    return {HintKind::Arrow, at, rotation, delay, direction, {}};
}
constexpr HintRow blink(Vec2 at, float delay) { return {HintKind::BlinkingHand, at, 0, delay, 0, {}}; }
}  // namespace

const std::array<PickRow, BathView::TrayTap> kPicks = {{
    {BathView::MaskBrush, Vec2(0, 50), false, arrow(Vec2(490, 410), 180, 0, 1), nullptr},
    {BathView::FlowerPlate, Vec2(0, 50), true, arrow(Vec2(450, 350), 0, 0, 0), nullptr},
    {BathView::HairShampoo, Vec2(0, 50), false, arrow(Vec2(555, 710), 0, 0, 0), nullptr},
    {BathView::FoamBottle, Vec2(0, 50), false, arrow(Vec2(450, 350), 0, 0, 0), nullptr},
    {BathView::Blower, Vec2(0, 50), true, arrow(Vec2(490, 590), 180, 0, 1), "blower .mp3"},
    {BathView::ShowerMask, Vec2(0, -400), false, arrow(Vec2(490, 410), 180, 0, 1), "shower.mp3"},
}};

// Entry 0 equals the arrow in the shower's kPicks row; keep the two in step.
const std::array<eng::Vec2, 3> kShowerArrows = {Vec2(490, 410), Vec2(490, 590), Vec2(490, 590)};

namespace {
constexpr HintRow kShowerHome = arrow(Vec2(50, 300), -90, 0.2f, 2);
}  // namespace

// Hints are offsets from the tool's home: for the brush at (972, 131), (0, 50) gives (972, 181).
// Rows 6 to 8 are the shower's three stages and share one hint.
const std::array<PutBackRow, 10> kPutBacks = {{
    {GirlOnPutBack::Leave, {}, nullptr},
    {GirlOnPutBack::MaskStep3, arrow(Vec2(0, 50), 0, 0.2f, 0), nullptr},
    {GirlOnPutBack::Leave, arrow(Vec2(0, 50), 0, 0.2f, 0), nullptr},
    {GirlOnPutBack::Leave, arrow(Vec2(-50, 0), -90, 0.2f, 2), nullptr},
    {GirlOnPutBack::BlowerStep3IfBlowing, blink(Vec2(40, -50), 0.2f), "Bv_Blower_1.png"},
    {GirlOnPutBack::Leave, arrow(Vec2(60, 0), 90, 0.2f, 3), nullptr},
    {GirlOnPutBack::Stop, kShowerHome, nullptr},
    {GirlOnPutBack::Stop, kShowerHome, nullptr},
    {GirlOnPutBack::Stop, kShowerHome, nullptr},
    {GirlOnPutBack::Leave, {}, nullptr},
}};

namespace {
// Negative because 0 is a real tray index, the brush, which step 2 names as its next tool.
constexpr int kNoTool = -1;
constexpr HintRow kShowerArrives = arrow(Vec2(50, 300), -90, 1.2f, 2);
}  // namespace

// burst, praise, next tool, hint, busy lock, input lock
const std::array<StepEndRow, 10> kSteps = {{
    {},
    {true, true, BathView::TrayBottle, arrow(Vec2(60, 0), 90, 0, 3), 0, 0},
    {false, false, BathView::TrayBrush, arrow(Vec2(0, 50), 0, 0, 0), 0, 0},
    {true, true, kNoTool, kShowerArrives, 0, 0},
    {true, true, kNoTool, kShowerHome, 0, 0},
    {true, true, BathView::TrayShampoo, arrow(Vec2(-50, 0), -90, 0.6f, 2), 1.0f, 0},
    {false, false, kNoTool, {HintKind::MovingHand, Vec2(520, 630), 0, 1.0f, 0, Vec2(600, 630)}, 0, 0},
    {true, true, kNoTool, kShowerArrives, 0, 0},
    {true, true, BathView::TrayBlower, blink(Vec2(40, -50), 0.7f), 1.0f, 0},
    {true, true, BathView::TrayTap, blink(Vec2(40, -50), 0.7f), 0, 0},
}};

}  // namespace bathtables
