#pragma once
// The bath's data: its tools and their homes, the flowers' places, the praise voices, the
// progress rules, what a pick does per tool, how an unfinished tool goes back, and how each
// step ends. Points are design units (scaled by POSX and POSY where they are used).
#include <array>

#include "eng/Types.h"
#include "toolkit/ProgressRule.h"
#include "toolkit/StepEnd.h"
#include "toolkit/ToolState.h"

namespace bathtables {

using eng::Vec2;

// `activeTool`: the tool in hand.
enum Tool { None = 0, MaskBrush = 1, FlowerPlate = 2, HairShampoo = 3, Blower = 4, FoamBottle = 5,
            ShowerMask = 6, ShowerHair = 7, ShowerFoam = 8, FingerRub = 9 };
// The tray's order, which is the order a touch tests the tools in.
enum TrayIndex { TrayBrush, TrayPlate, TrayShampoo, TrayBottle, TrayBlower, TrayShower, TrayTap, TraySize };

// A slot's alpha moves by a hundredth a qualifying move; the step is done past 0.95 rising or
// 0.05 falling, tested before the move.
inline constexpr ProgressRule kRiseByHundredths{1.0f, 0.01, 0.95};
inline constexpr ProgressRule kFallByHundredths{0.0f, 0.01, 0.05};

struct ToolRow {
    const char* file;
    const char* shadow;  // nullptr: none
    int home;            // entry of toolHome
    Vec2 at;             // where it starts (the shower off screen, the others at home)
    int zOrder;
    ToolState start;
};
// In tray order, the tap last.
inline constexpr std::array<ToolRow, TraySize> kTools = {{
    {"Bv_Mask_Brush.png", "Bv_Mask_Brush_Shadow.png", 1, Vec2(972, 131), 16, ToolState::NotYet},
    {"BV_Flower_Plat.png", nullptr, 2, Vec2(799, 184), 14, ToolState::Usable},
    {"Bv_Hair_Shampoo.png", "Bv_Hair_Shampoo_Shadow.png", 3, Vec2(864, 340), 16, ToolState::NotYet},
    {"Bv_Water_Shampoo.png", "Bv_Water_Shampoo_Shadow.png", 5, Vec2(204, 696), 16, ToolState::NotYet},
    {"Bv_Blower_1.png", "Bv_Blower_Shadow.png", 4, Vec2(95, 658), 16, ToolState::NotYet},
    {"Bv_Shower.png", nullptr, 6, Vec2(-820, 0), 16, ToolState::NotYet},
    {"Bv_Nal_Off.png", nullptr, 0, Vec2(31, 378), 0, ToolState::Used},
}};
// toolHome entries 1 to 6.
inline constexpr std::array<Vec2, 7> kToolHomes = {Vec2(),         Vec2(972, 131), Vec2(799, 184), Vec2(864, 340),
                                                   Vec2(95, 658),  Vec2(204, 696), Vec2(180, 0)};
// flowerPos entries 1 to 9.
inline constexpr std::array<Vec2, 10> kFlowerPlaces = {Vec2(),         Vec2(35, 220),  Vec2(250, 190), Vec2(360, 145),
                                                       Vec2(150, 255), Vec2(430, 200), Vec2(195, 355), Vec2(280, 300),
                                                       Vec2(420, 300), Vec2(520, 275)};
inline constexpr std::array<const char*, 6> kPraise = {"Girl i love this one.mp3", "Girl looks good.mp3",
                                                       "Girl it suits me.mp3",     "Girl very pretty.mp3",
                                                       "Girl_gorgeous.mp3",        "Girl_stylish.mp3"};

constexpr HintRow arrow(Vec2 at, float rotation, float delay, int direction) {
    return {.kind = HintKind::Arrow, .offset = at, .rotation = rotation, .delay = delay, .direction = direction};
}
constexpr HintRow blink(Vec2 at, float delay) { return {.kind = HintKind::BlinkingHand, .offset = at, .delay = delay}; }

struct PickRow {
    int activeTool;
    Vec2 offset;           // where the tool is held, from the touch
    bool hideHintFirst;    // both hint sprites go (the plate and the blower)
    HintRow arrow;         // absolute
    const char* loop;      // started looped at the pick, nullptr none
};
// In tray order, the shower's row for its first stage (the others change only the arrow).
inline constexpr std::array<PickRow, TrayTap> kPicks = {{
    {MaskBrush, Vec2(0, 50), false, arrow(Vec2(490, 410), 180, 0, 1), nullptr},
    {FlowerPlate, Vec2(0, 50), true, arrow(Vec2(450, 350), 0, 0, 0), nullptr},
    {HairShampoo, Vec2(0, 50), false, arrow(Vec2(555, 710), 0, 0, 0), nullptr},
    {FoamBottle, Vec2(0, 50), false, arrow(Vec2(450, 350), 0, 0, 0), nullptr},
    {Blower, Vec2(0, 50), true, arrow(Vec2(490, 590), 180, 0, 1), "blower .mp3"},
    {ShowerMask, Vec2(0, -400), false, arrow(Vec2(490, 410), 180, 0, 1), "shower.mp3"},
}};
// The shower's arrow by stage.
inline constexpr std::array<Vec2, 3> kShowerArrows = {Vec2(490, 410), Vec2(490, 590), Vec2(490, 590)};

inline constexpr HintRow kShowerHome = arrow(Vec2(50, 300), -90, 0.2f, 2);
inline constexpr HintRow kShowerArrives = arrow(Vec2(50, 300), -90, 1.2f, 2);

enum class GirlOnPutBack { Leave, Stop, MaskStep3, BlowerStep3IfBlowing };
struct PutBackRow {
    GirlOnPutBack girl;
    HintRow hint;          // anchored at the tool's home
    const char* image;     // the tool's image again, nullptr to keep
};
// By activeTool (0 and 9 do nothing of their own).
inline constexpr std::array<PutBackRow, 10> kPutBacks = {{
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

// Steps 1 to 9 (index = step); 0 unused.
inline constexpr std::array<StepEndRow, 10> kSteps = {{
    {},
    {.burst = true, .praise = true, .nextTool = TrayBottle, .hint = arrow(Vec2(60, 0), 90, 0, 3)},
    {.nextTool = TrayBrush, .hint = arrow(Vec2(0, 50), 0, 0, 0)},
    {.burst = true, .praise = true, .hint = kShowerArrives},
    {.burst = true, .praise = true, .hint = kShowerHome},
    {.burst = true, .praise = true, .nextTool = TrayShampoo, .hint = arrow(Vec2(-50, 0), -90, 0.6f, 2), .busy = 1.0f},
    {.hint = {.kind = HintKind::MovingHand, .offset = Vec2(520, 630), .delay = 1.0f, .to = Vec2(600, 630)}},
    {.burst = true, .praise = true, .hint = kShowerArrives},
    {.burst = true, .praise = true, .nextTool = TrayBlower, .hint = blink(Vec2(40, -50), 0.7f), .busy = 1.0f},
    {.burst = true, .praise = true, .nextTool = TrayTap, .hint = blink(Vec2(40, -50), 0.7f)},
}};

}  // namespace bathtables
