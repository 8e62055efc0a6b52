#pragma once
// The spa's data: the eighteen icons and their tools, the check-sprite places, the tints, the
// areas, the rub sounds and the praise. Tool numbers run 1 to 18; icon i is the icon of tool
// i + 1 (icon 9 is the blusher's base and icon 13 the cucumber plate: neither is picked).
#include <array>

#include "eng/Types.h"
#include "toolkit/SoundThrottle.h"

namespace spa {

using eng::Vec2;

inline constexpr int kToolCount = 18;
inline constexpr int kStepCount = 14;
inline constexpr int kPageCount = 5;
inline constexpr int kBlusherPage = 3;
inline constexpr int kStripPage = 2;

// What a tool does on the face; each kind has one move rule.
enum class Kind { HandMask, MaskBrush, Shower, DarkCircles, Popper, Cleaner, Strip, Steamer, Blusher, Slice, Spray };

struct Icon {
    const char* image;
    int page;
    Vec2 position;  // in the panel, before the right-edge shift
};

inline constexpr std::array<Icon, kToolCount> kIcons = {{
    {"Spa_Tool_1.png", 0, {200, 198}},  {"Spa_Tool_2.png", 0, {425, 198}},  {"Spa_Tool_3.png", 0, {640, 198}},
    {"Spa_Tool_4.png", 0, {865, 215}},  {"Spa_Tool_5.png", 2, {233, 103}},  {"Spa_Tool_6.png", 2, {550, 99}},
    {"Spa_Tool_7.png", 2, {815, 109}},  {"Spa_Tool_8.png", 3, {253, 205}},  {"Spa_Tool_9.png", 3, {523, 103}},
    {"Spa_Tool_10.png", 3, {796, 136}}, {"Spa_Tool_11.png", 1, {160, 168}}, {"Spa_Tool_12.png", 1, {330, 168}},
    {"Spa_Tool_13.png", 1, {500, 168}}, {"Spa_Tool_14.png", 1, {670, 130}}, {"Spa_Tool_4.png", 1, {865, 215}},
    {"Spa_Sprey_1.png", 4, {253, 180}}, {"Spa_Sprey_2.png", 4, {523, 180}}, {"Spa_Sprey_3.png", 4, {796, 180}},
}};
inline constexpr const char* kBlusherPieceImage = "Spa_Tool_10_2.png";
inline constexpr Vec2 kBlusherPiecePosition{827, 121};
inline constexpr int kPlateIcon = 13;
inline constexpr int kStripIcon = 6;
inline constexpr std::array<const char*, 2> kSliceImages = {"Spa_cucmber_1.png", "Spa_cucmber_2.png"};

inline constexpr const char* kEyeMaskVoice = "its time for eye mask.mp3";
inline constexpr const char* kGlowVoice = "lets make the fac more glowing.mp3";

// What a picked tool is: its kind, its pick voice (null: none), whether it keeps a pick count,
// whether holding it closes the eyes, its held image and anchor, and the offset of its
// eraser stamps from the finger (window units).
struct Tool {
    Kind kind;
    const char* pickVoice;
    bool counted;
    bool eyes;
    const char* heldImage;
    Vec2 anchor;
    Vec2 stampOffset{};
};

inline constexpr std::array<Tool, kToolCount> kTools = {{
    {Kind::HandMask, "apply another mask.mp3", true, true, "hand (2).png", {0.5f, 0.5f}, {0, 0}},
    {Kind::HandMask, "apply another mask.mp3", true, true, "hand (2).png", {0.5f, 0.5f}, {0, 0}},
    {Kind::HandMask, "apply another mask.mp3", true, true, "hand (2).png", {0.5f, 0.5f}, {0, 0}},
    {Kind::Shower, "shower it again.mp3", true, true, "Spa_Tool_4_2.png", {0.8f, 0.2f}, {-100, 50}},
    {Kind::Popper, "remove all the pimples.mp3", true, true, "Spa_Tool_5_2.png", {0.8f, 0.2f}},
    {Kind::Cleaner, nullptr, false, true, "Spa_Tool_6_2.png", {0.8f, 0.2f}},
    {Kind::Strip, nullptr, false, false, "Spa_Tool_7_2.png", {0.8f, 0.2f}},
    {Kind::Steamer, kGlowVoice, true, true, "Spa_Tool_8.png", {0.4f, 0.2f}},
    {Kind::DarkCircles, "this will remove the dark circles.mp3", true, false, "Spa_Tool_9_2.png", {0.9f, 0.5f},
     {-150 + 20, 10}},
    {Kind::Blusher, kGlowVoice, true, false, "Spa_Tool_10_2.png", {0.5f, 0.0f}},
    {Kind::MaskBrush, "use the mask.mp3", true, true, "Spa_mskBrush1.png", {0.5f, 0.0f}, {0, 50}},
    {Kind::MaskBrush, "use the mask.mp3", true, true, "Spa_mskBrush2.png", {0.5f, 0.0f}, {0, 50}},
    {Kind::MaskBrush, "use the mask.mp3", true, true, "Spa_mskBrush3.png", {0.5f, 0.0f}, {0, 50}},
    {Kind::Slice, kEyeMaskVoice, true, false, "used_Cucumber.png", {0.5f, 0.0f}},
    {Kind::Shower, "shower time.mp3", true, true, "Spa_Tool_4_2.png", {0.8f, 0.2f}, {-100, 50}},
    {Kind::Spray, kGlowVoice, true, false, "Spa_Sprey_1.png", {0.5f, 0.0f}},
    {Kind::Spray, kGlowVoice, true, false, "Spa_Sprey_2.png", {0.5f, 0.0f}},
    {Kind::Spray, kGlowVoice, true, false, "Spa_Sprey_3.png", {0.5f, 0.0f}},
}};
inline constexpr const Tool& tool(int number) { return kTools[static_cast<std::size_t>(number - 1)]; }

// The tool numbers of the pickers, in the order a touch tests them: the panel's first group,
// then (after the two slices) the second group with the blusher piece (0) in its place.
inline constexpr std::array<int, 8> kFirstPickers = {11, 12, 13, 15, 1, 2, 3, 4};
inline constexpr std::array<int, 9> kSecondPickers = {5, 6, 7, 8, 9, 0, 16, 17, 18};
inline constexpr int kSliceTool = 14;
inline constexpr int kFirstShower = 4;
inline constexpr int kSecondShower = 15;
inline constexpr int kDarkCircleTool = 9;
inline constexpr int kBlusherTool = 10;
inline constexpr int kPopperTool = 5;

// Step flags.
enum Step : int {
    kBrushMaskStep = 1, kSecondShowerStep, kHandMaskStep, kShowerStep, kCucumberStep, kPoppedStep, kCleanedStep,
    kStripStep, kSteamerStep, kDarkCircleStep, kBlusherStep, kSpray1Step, kSpray2Step, kSpray3Step,
};

// The rub sounds, exactly as long as the pause that throttles them.
inline constexpr ThrottledSound kMaskRub{"face mask.mp3", 1.02f};
inline constexpr ThrottledSound kShowerRub{"shower.mp3", 2.53f};
inline constexpr ThrottledSound kDarkCircleRub{"dark circle remove.mp3", 1.07f};
inline constexpr ThrottledSound kBlusherRub{"blusher.mp3", 3.34f};

inline constexpr std::array<Vec2, 37> kFaceDots = {{
    {483, 584}, {509, 587}, {544, 587}, {577, 583}, {583, 581}, {609, 542}, {447, 549}, {484, 548},
    {484, 548}, {522, 549}, {568, 521}, {516, 492}, {544, 469}, {528, 446}, {426, 506}, {414, 458},
    {416, 458}, {416, 458}, {423, 425}, {441, 392}, {473, 404}, {456, 358}, {479, 333}, {511, 313},
    {553, 312}, {587, 335}, {613, 358}, {630, 389}, {636, 419}, {644, 454}, {633, 505}, {573, 423},
    {604, 400}, {573, 384}, {537, 411}, {507, 384}, {505, 422},
}};
inline constexpr std::array<Vec2, 17> kDrops = {{
    {482, 561}, {528, 565}, {582, 555}, {521, 530}, {538, 475}, {589, 419}, {625, 385}, {483, 418}, {441, 398},
    {451, 543}, {621, 533}, {456, 357}, {460, 359}, {508, 326}, {593, 344}, {554, 432}, {556, 321},
}};
inline constexpr std::array<Vec2, 10> kEyeDots = {{
    {425, 437}, {435, 429}, {448, 423}, {469, 421}, {485, 425},
    {637, 440}, {627, 428}, {614, 420}, {589, 426}, {577, 434},
}};
inline constexpr std::array<Vec2, 6> kPimples = {{{508, 542}, {537, 508}, {575, 546}, {459, 378}, {534, 302}, {620, 369}}};

// Mask-brush tints, tools 11 to 13.
inline constexpr std::array<eng::Color3B, 3> kBrushTints = {{{200, 80, 255}, {220, 92, 146}, {223, 123, 69}}};

inline constexpr eng::Rect kFaceArea{440, 335, 190, 255};
inline constexpr eng::Rect kNoseArea{520, 370, 50, 50};
inline constexpr float kEyeArea = 80;
inline constexpr Vec2 kLeftEye{467, 467};
inline constexpr Vec2 kRightEye{600, 467};
inline constexpr Vec2 kStripPlace{530.5f, 414};
inline constexpr float kPeelDistance = 30;
inline constexpr int kCountedMoves = 100;
inline constexpr float kHeldLift = 40;  // the held sprite sits this far above the finger

inline constexpr Vec2 kFaceBurst{533, 438};
inline constexpr Vec2 kCucumberBurst{540, 457};

inline constexpr int kHeldZ = 20;
inline constexpr int kBurstZ = 100;
inline constexpr int kBigBurstZ = 1000;
inline constexpr int kTextureZ = 7;

// Tags as state.
inline constexpr int kUnticked = 1;
inline constexpr int kTicked = 10;
inline constexpr int kPopped = 10;
inline constexpr int kCleaned = 20;
inline constexpr int kHeldStrip = 10;
inline constexpr int kLoose = 1;
inline constexpr int kLaid = 10;

inline constexpr std::array<const char*, 5> kPraise = {"Girl i love this one.mp3", "Girl looks good.mp3",
                                                       "Girl it suits me.mp3", "Girl very pretty.mp3",
                                                       "Girl_gorgeous.mp3"};

}  // namespace spa
