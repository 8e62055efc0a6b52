#pragma once
// The outing's data: the dust on the ground, the five items and their spots, the voices, the
// characters' playlists, the panel layout, the praise clips and the beach scenery.
#include <array>

#include "eng/Types.h"
#include "outing/OutingStarJoinViewTables.h"

namespace outing {

inline constexpr int kItemCount = 5;
enum Item { kCarpet = 0, kBasket = 1, kRadio = 2, kTelescope = 3, kHeart = 4 };

// Tags and z-orders the scene and its tests share.
inline constexpr int kStarPopupTag = starjoin::kOpenTag;  // the star popup while it is open
inline constexpr int kPhotoFrameTag = 2324;  // the photo frame
inline constexpr int kBroomHeldTag = 10;
inline constexpr int kBroomLetGoTag = 1;
inline constexpr int kIconTag = 101;
inline constexpr int kStarPopupZOrder = 100;
inline constexpr int kBurstZOrder = 1000;
inline constexpr eng::Vec2 kParked{100000, 100000};

struct ItemRow {
    const char* picture;   // at build
    eng::Vec2 spot;        // in the background's space
    int zOrder;            // on the background
    const char* voice;     // when chosen while not placed; null: none
};
inline constexpr std::array<ItemRow, kItemCount> kItems = {{
    {"OV_Carpet_1.png", {687.71f, 252.22f}, 0, "choose your favourite matt.mp3"},
    {"OV_Basket_Use_1.png", {633.8f, 172.35f}, 10, "select your favourite basket.mp3"},
    {"OV_Radio.png", {953.28f, 187.32f}, 10, "wana plays some music.mp3"},
    {"OV_Binocular.png", {424.15f, 441.91f}, 0, "lets select a telescope to look at the stars.mp3"},
    {"OV_Panel_MoveItem_5.png", {696.7f, 580.7f}, 10, nullptr},
}};
inline constexpr const char* kDragPicture = "OV_Panel_MoveItem_%d.png";  // item index + 1

// Speck i lies at kDust[i], in the layer's space.
inline constexpr std::array<eng::Vec2, 50> kDust = {{
    {328.3f, 296.14f},  {413.16f, 315.11f}, {495.03f, 329.09f}, {631.8f, 335.08f},  {718.66f, 333.08f},
    {769.58f, 308.13f}, {830.48f, 275.18f}, {792.54f, 221.27f}, {692.7f, 255.21f},  {635.8f, 296.14f},
    {595.86f, 350.06f}, {537.96f, 363.03f}, {470.07f, 363.03f}, {432.13f, 298.14f}, {390.2f, 236.24f},
    {291.36f, 216.28f}, {350.27f, 169.35f}, {462.08f, 177.34f}, {619.82f, 123.43f}, {713.67f, 170.35f},
    {743.62f, 203.3f},  {737.63f, 277.18f}, {719.66f, 317.11f}, {679.73f, 362.04f}, {607.84f, 239.24f},
    {539.96f, 280.17f}, {569.91f, 315.11f}, {574.9f, 259.21f},  {484.05f, 272.18f}, {450.1f, 265.2f},
    {460.09f, 208.29f}, {554.93f, 196.31f}, {657.76f, 244.23f}, {637.79f, 274.18f}, {614.83f, 295.15f},
    {699.69f, 278.17f}, {667.75f, 201.3f},  {678.73f, 317.11f}, {622.82f, 178.34f}, {528.97f, 150.38f},
    {497.03f, 210.29f}, {552.93f, 253.22f}, {578.89f, 158.37f}, {696.7f, 163.36f},  {402.18f, 185.33f},
    {350.27f, 233.25f}, {395.19f, 304.13f}, {397.19f, 357.04f}, {465.08f, 336.08f}, {510.0f, 235.25f},
}};
inline constexpr const char* kDustPicture = "OV_Dust_%d.png";  // 1 to 5, drawn per speck

// The sweep: a speck counts as cleared below this opacity, or pushed right of the window's
// right edge less 100 (plus the edge offset), or below this height.
inline constexpr int kClearedBelowOpacity = 50;
inline constexpr int kHittableFromOpacity = 11;
inline constexpr float kClearedBelowY = 10;
inline constexpr eng::Vec2 kSweepBurst{503.02f, 227.26f};

// Characters, in the background's space: they start 1500 off-screen and walk in.
inline constexpr float kWalkIn = 1500;
inline constexpr eng::Vec2 kBoyPlace{813.66f + 1500 + 100, -65.92f};
inline constexpr float kBoy2Shift = -50;
inline constexpr eng::Vec2 kGirlPlace{516.15f - 1500, -112.81f};
inline constexpr eng::Vec2 kBoyShadowPlace{-164, 302};

inline constexpr std::array<const char*, 24> kBoyPlaylist = {
    "Idle", "Idle", "Random_1", "Idle", "Idle", "Idle_EB", "Idle", "Idle", "Random_3", "Idle", "Idle", "Idle_EB",
    "Idle", "Idle", "Random_5", "Idle", "Idle", "Random_2", "Idle", "Idle", "Idle_EB", "Idle", "Idle", "Random_4"};
inline constexpr std::array<const char*, 22> kGirlPlaylist = {
    "Idle", "Random_1", "Idle", "Idle_EB", "Idle", "Random_4", "Idle", "Idle", "Random_2", "Idle", "Idle_EB",
    "Idle", "Random_5", "Idle", "Idle", "Random_3", "Idle", "Idle_EB", "Idle", "Happy", "Idle", "Idle"};

// The opening.
inline constexpr const char* kOpeningVoice = "a perfect place and a perfect momennt.mp3";
inline constexpr const char* kBroomVoice = "use a broom to clean the area.mp3";
inline constexpr float kBroomVoiceDelay = 2.7f;
inline constexpr eng::Vec2 kHintHandTarget{528, 270};
inline constexpr float kVoiceBlock = 5.0f;  // praise waits this long after any voice

// Praise: the first draw's lowest bit picks the list, the second draw mod 10 the row.
inline constexpr std::array<const char*, 10> kGirlPraise = {
    "Girl very good.mp3", "Girl wondeful.mp3", "Girl_awesome.mp3", "Girl_beautiful.mp3", "Girl_cool.mp3",
    "Girl_fantastic.mp3", "Girl_gorgeous.mp3", "Girl_lovely.mp3", "Girl_perfect.mp3", "Girl_pretty.mp3"};
inline constexpr std::array<const char*, 10> kGeneralPraise = {
    "Awesome.mp3", "Good.mp3",   "Great.mp3",     "Lovely.mp3",   "Nice.mp3",
    "Perfect.mp3", "Pretty.mp3", "Very nice.mp3", "Welldone.mp3", "Wow.mp3"};

// Panels: buttons and design entries in their panel's space, counted from its top edge.
inline constexpr float kPanelButtonTop = 100;
inline constexpr float kPanelButtonStep = 130;
inline constexpr float kEntryTop = 162;
inline constexpr int kDesignCount = 7;
inline constexpr int kFirstPageDesigns = 4;
inline constexpr float kPrevFromTop = 60;  // the arrows stand in the panel's middle
inline constexpr float kNextY = 60;
inline constexpr float kDoneEntryFromTop = 30;   // on the panel's right edge
struct SubPanelRow {
    const char* design;   // "…%d.png", design m + 1
    float iconScale;
};
inline constexpr std::array<SubPanelRow, 2> kSubPanels = {{
    {"OV_Carpet_%d.png", 0.12f},
    {"OV_Basket_Use_%d.png", 0.4f},
}};
inline constexpr float kChosenCarpetScale = 0.9f;
inline constexpr eng::Color3B kChosenColour{150, 150, 150};
inline constexpr eng::Color3B kWhite{255, 255, 255};

// Zoom.
inline constexpr float kZoomScale = 1.5f;
inline constexpr float kZoomTime = 0.3f;

// The heart's kiss: scale steps of t = 3.5 / 4.5 s, "kiss.mp3" after the first.
struct KissStep {
    float scale;
    float timesT;
};
inline constexpr float kKissT = 3.5f / 4.5f;
inline constexpr std::array<KissStep, 6> kKissSteps = {
    {{2.0f, 1.0f}, {1.9f, 0.5f}, {2.1f, 1.5f}, {2.0f, 0.25f}, {2.1f, 0.25f}, {0.0f, 1.0f}}};
inline constexpr std::array<const char*, 4> kGirlKiss = {"Kiss_Step_1", "Kiss_Step_2", "Kiss_Step_3", "Random_1"};
inline constexpr std::array<const char*, 4> kBoyKiss = {"Kiss_Step_1", "Kiss_Step_2", "Kiss_Step_3",
                                                        "sitting_Rendom_3"};

// The panel comes back this long after a landing.
inline constexpr float kPanelBackAfterPlay = 1.0f;   // radio, telescope
inline constexpr float kPanelBackAfterKiss = 3.8f;

// Telescope tap square, relative to its position.
inline constexpr eng::Rect kTelescopeSquare{-50, 0, 100, 100};

// The shooting star (the background's space): a random start above the top edge, to one end.
inline constexpr float kStarStartX = 772.73f - 100;
inline constexpr int kStarStartSpread = 600;  // whole numbers 0 to 600
inline constexpr float kStarStartY = 845.61f;
inline constexpr eng::Vec2 kStarEnd{122.8f, 499.18f};
inline constexpr float kStarSpeed = 1200.0f / 5.0f;
inline constexpr float kStarEvery = 10.0f;

// The beach (the background's space).
inline constexpr float kSkyY = 452.05f;
inline constexpr eng::Vec2 kSun{859.66f, 705.63f};
inline constexpr eng::Vec2 kBigTree{133.85f, 585.83f};
// The last cloud starts off the left edge, where every cloud jumps back to.
inline constexpr std::array<eng::Vec2, 4> kClouds = {
    {{903.51f, 690.86f}, {663.91f, 756.76f}, {498.18f, 677.88f}, {220.64f, 748.77f}}};
inline constexpr float kLastCloudY = 748.77f;
inline constexpr float kCloudOffEdge = 200;
inline constexpr int kSmallCloud = 2;  // scaled to 0.6, behind the picture
inline constexpr float kCloudLap = 35;
inline constexpr eng::Vec2 kSwayAnchor{0.66f, 0.07f};
struct Swayer {
    const char* picture;
    eng::Vec2 place;
    float maxAngle;  // the sway's angle is drawn from -max to max
};
inline constexpr std::array<Swayer, 4> kSwayers = {{
    {"OV_BV_Tree.png", {1186.05f, 524.14f}, 2},
    {"OV_BV_Tree.png", {1119.16f, 459.24f}, 2},
    {"OV_BV_Boat.png", {691.86f, 599.01f}, 5},
    {"OV_BV_Boat.png", {304.5f, 604}, 5},
}};
inline constexpr eng::Vec2 kBeachObject{1116.23f, 435.08f};

}  // namespace outing
