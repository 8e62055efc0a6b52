#pragma once
// The hair treatment's data: its eleven tools, where the foam bubbles and water drops sit on
// the girl, the girl's slots and clips, the voices and the numbers the tool rules use.
#include <array>
#include <string_view>

#include "eng/Types.h"
#include "toolkit/ProgressRule.h"

namespace hair {

enum Step { kShampoo = 0, kShower = 1, kBlower = 2, kComb = 3, kColour = 4, kStepCount = 5 };

struct Tool {
    int step;
    const char* trayImage;
    const char* heldImage;
    const char* shadowImage;
    eng::Vec2 home;  // design units, in the layer's space
};

// Index = tray index = held tool.
inline constexpr std::array<Tool, 11> kTools = {{
    {kShampoo, "Second_Shapo_Bottle.png", "Usind_Hand_Shaompu.png", "Bolltel_Shaodw.png", {175, 156}},
    {kShampoo, "Thrid_Shapo_Bottle.png", "Usind_Hand_Shaompu.png", "Bolltel_Shaodw.png", {504, 156}},
    {kShampoo, "Fist_Shapo_Bottle.png", "Usind_Hand_Shaompu.png", "Bolltel_Shaodw.png", {822, 156}},
    {kShower, "Panle_Show_img.png", "Used_showe.png", "Showr_Shadow.png", {-60, -260}},
    {kBlower, "Panle_Blowe.png", "used_blowe_img.png", "Blwor_Shadow.png", {499, 125}},
    {kComb, "panle_Comb.png", "panle_Comb.png", "Panle_comb_Shdow.png", {512, 88}},
    {kColour, "Close_Change_Tool_1.png", "choise_Color_Brush_1.png", "Tube_Shadow.png", {189, 136}},
    {kColour, "Close_Change_Tool_2.png", "choise_Color_Brush_2.png", "Tube_Shadow.png", {349, 136}},
    {kColour, "Close_Change_Tool_3.png", "choise_Color_Brush_3.png", "Tube_Shadow.png", {509, 136}},
    {kColour, "Close_Change_Tool_4.png", "choise_Color_Brush_4.png", "Tube_Shadow.png", {669, 136}},
    {kColour, "Close_Change_Tool_5.png", "choise_Color_Brush_5.png", "Tube_Shadow.png", {829, 136}},
}};
inline constexpr int kShowerTool = 3;
inline constexpr int kBlowerTool = 4;
inline constexpr int kCombTool = 5;
inline constexpr int kFirstTube = 6;

// What each step says when it starts; the shampoo's line comes 1.0 s after the step.
struct StepStart {
    const char* voice;
    float voiceDelay;
};
inline constexpr std::array<StepStart, kStepCount> kStepStarts = {{
    {"apply the shampoo.mp3", 1.0f},
    {"shower time.mp3", 0},
    {"wipe it well.mp3", 0},
    {"comb the hair.mp3", 0},
    {"choose your favourite colour for hair.mp3", 0},
}};

// Bubble k sits at kBubblePoints[k - 1], drop k at kDropPoints[k - 1] (layer space).
inline constexpr std::array<eng::Vec2, 8> kBubblePoints = {
    {{424, 637}, {584, 576}, {416, 482}, {410, 343}, {618, 375}, {426, 248}, {430, 209}, {591, 208}}};
inline constexpr std::array<eng::Vec2, 4> kDropPoints = {{{499, 603}, {396, 404}, {631, 358}, {503, 245}}};

// Where each tool's rule looks for its targets, relative to the copy (shampoo) or the touch.
inline constexpr eng::Rect kShampooSquare{-50, -50, 100, 100};
inline constexpr eng::Rect kShowerReach{-200, 0, 100, 100};
inline constexpr eng::Rect kBlowerReach{-300, 100, 150, 70};
inline constexpr int kBlowerPasses = 8;
// Foam rises by tenths to full on the ninth hit; water washes it off by tenths in nine; warm
// air dries a drop by hundredths in 91 passes.
inline constexpr ProgressRule kFoam{1.0f, 0.1, 0.9, ProgressOrder::StepFirst};
inline constexpr ProgressRule kWash{0.0f, 0.1, 0.1, ProgressOrder::StepFirst};
inline constexpr ProgressRule kDry{0.0f, 0.01, 0.1, ProgressOrder::StepFirst};
// The comb and the tubes act where the copy touches this rectangle.
inline constexpr eng::Rect kHairRect{506, 365, 300, 300};
inline constexpr int kStrokesPerChange = 5;

inline constexpr const char* kBubbleSlot = "bubbels%d";
inline constexpr const char* kDropSlot = "Drop_%d";
inline constexpr const char* kDustSlot = "Dust_%d";
inline constexpr int kDustCount = 4;
// The three slots of a colour style (formatted with 1 to 5), and of the default hair.
inline constexpr std::array<const char*, 3> kStyleSlots = {"Front_Hair_Style_%d", "Hair_Style_Back_%d",
                                                           "Front_Back_Hair_Style_%d"};
inline constexpr std::array<const char*, 3> kDefaultHairSlots = {"Hair_Back_df", "Hair_Df_Frnt", "Hair_Df_Frnt_up"};
inline constexpr int kStyleCount = 5;

inline constexpr int kGirlTrack = 1;
inline constexpr std::array<const char*, 7> kIdleClips = {"Left", "Lipsing", "Random_1", "Rendom_2",
                                                          "Right", "Up", "Wink"};
inline constexpr const char* kAnimationVoice = "Hair_Care_View_%s.mp3";

inline constexpr std::array<const char*, 5> kPraise = {"Girl i love this one.mp3", "Girl looks good.mp3",
                                                      "Girl it suits me.mp3", "Girl very pretty.mp3",
                                                      "Girl_gorgeous.mp3"};

// Tool sounds, and how long the scrub sounds keep their flag down.
inline constexpr const char* kShampooSound = "shampoo bottle.mp3";
inline constexpr float kShampooSoundPause = 1.54f;
inline constexpr const char* kBrushSound = "brush comb.mp3";
inline constexpr float kBrushSoundPause = 0.52f;
inline constexpr const char* kShowerSound = "shower.mp3";
inline constexpr const char* kBlowerSound = "blower .mp3";
inline constexpr const char* kShowerParticle = "shower_view1_particle.plist";
inline constexpr const char* kBlowerParticle = "Dryer.plist";

// Every small burst of the level's own burst layer goes here.
inline constexpr eng::Vec2 kBurstPoint{496, 390};

// --- the germ popup ---------------------------------------------------------------------------
inline constexpr int kGermCount = 5;
inline constexpr int kGermKinds = 3;
inline constexpr eng::Vec2 kGermStart{523, 384};
// Targets are drawn in this box of the germ layer's space; a leg takes its length times kGermSecondsPerUnit.
inline constexpr eng::Rect kGermBox{270, 140, 460, 420};
inline constexpr float kGermSecondsPerUnit = 0.01f;
inline constexpr int kGermPathTag = 150;

}  // namespace hair
