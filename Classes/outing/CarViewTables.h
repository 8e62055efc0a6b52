#pragma once
// The car repair's data: what the car is built of, the five tools and their targets, the rust's
// polish rule, the arrows and glitters, the lamp popup's steps, the wire colours, the battery's
// fuses, the praise list and the pictures loaded with the scene.
#include <array>

#include "eng/Types.h"
#include "toolkit/ProgressRule.h"
#include "toolkit/SoundThrottle.h"
#include "toolkit/StepEnd.h"

namespace car {

using eng::Rect;
using eng::Vec2;

// --- the car -------------------------------------------------------------------------------

// The car body's own parts, in its space, built in this order.
struct BodyPart {
    const char* file;
    int zOrder;
    Vec2 position;
};
enum BodyPartIndex { kEngineCompartment, kBrokenLamp, kRust, kSeat1, kSeat2, kCarShadow, kBodyPartCount };
inline constexpr std::array<BodyPart, kBodyPartCount> kBodyParts = {{
    {"Car_Engine_Compartment.png", 0, {276, 249}},
    {"Car_LampBroken.png", 0, {456, 168}},
    {"Car_Rust.png", 0, {278, 190}},
    {"Car_Seat1.png", -5, {186, 336}},
    {"Car_Seat2.png", -5, {357, 343}},
    {"Car_Shadow.png", -6, {272, 213}},
}};

// The main layer's effects that wait stopped until the level (or a task) starts them.
struct Effect {
    const char* file;
    int zOrder;
    Vec2 position;
    float scale;
};
inline constexpr Effect kWireSpark{"blueWireTail.plist", 10, {615, 343}, 0.8f};
inline constexpr Effect kEngineSmoke{"Prtcl_Car_smoke.plist", 10, {550, 345}, 0.8f};
inline constexpr Effect kGlassSparkle{"Prtcl_Car_Glass.plist", 0, {738, 299}, 1.0f};
inline constexpr Effect kPolishingDust{"Prtcl_Dust.plist", 10, {100000, 100000}, 0.8f};
inline constexpr Effect kFuelFlow{"Prtcl_Fuel.plist", 0, {493, 370}, 1.0f};
inline constexpr std::array<Vec2, 5> kGlitters = {{{480, 410}, {635, 403}, {690, 265}, {344, 264}, {563, 210}}};
inline constexpr const char* kGlitterFile = "Prtcl_Gliter.plist";

inline constexpr Vec2 kCarStart{532, 500};
inline constexpr Vec2 kCarPlace{552, 357};
inline constexpr float kCarStartScale = 0.1f;
inline constexpr std::array<Vec2, 2> kTrees = {{{909, 430}, {196, 430}}};
inline constexpr Vec2 kFuelGaugePlace{335, 565};
inline constexpr float kGaugeParkedAbove = 1000;
inline constexpr Vec2 kNeedleAt{164, 155};

struct Boy {
    const char* json;
    const char* atlas;
    Vec2 position;
    float scale;
};
// Boy number 2 and 3: `whichCharacterBoy` + 1.
inline constexpr std::array<Boy, 2> kBoys = {{
    {"Car_Boy_2.json", "Car_Boy_2.atlas", {361, -114}, 0.7f},
    {"Car_Boy_3.json", "Car_Boy_3.atlas", {318, -103}, 0.55f},
}};
inline constexpr Vec2 kGirlAt{200, -235};
inline constexpr float kGirlScale = 0.8f;
// The girl's default outfit: no accessories.
inline constexpr std::array<const char*, 8> kOutfitHiddenParts = {
    "Braclate", "Dress/images", "Earing", "Hair", "Hat", "necklace", "Purse", "Shoes"};
inline constexpr std::array<const char*, 2> kOutfitHiddenSlots = {"Thumb_Black", "Back_Patta"};
inline constexpr std::array<const char*, 4> kOutfitShownSlots = {"Dress/images/Default", "Hair/Defult_Hair",
                                                                 "Hair/B_defult", "Shoes/DF_Shoes"};
// Idle gestures 1 to 4, drawn as (r AND 3) + 1.
inline constexpr std::array<const char*, 4> kIdleGestures = {"C_Left", "C_Lookaround", "C_Right", "C_Sad"};

inline constexpr float kCloudEvery = 6.0f;
inline constexpr float kIdleFirst = 1.0f;
inline constexpr float kIdleEvery = 0.1f;

// --- the tools -----------------------------------------------------------------------------

enum ToolNumber { kRustTool = 1, kBatteryTool = 2, kLampTool = 3, kWireTool = 4, kFuelTool = 5, kToolCount = 5 };
inline constexpr int kDoneTag = 10;  // a tool whose hints are off, a fitted fuse, an end put in

struct Tool {
    Vec2 home;      // before the panel's shift by I5_Width
    HintRow arrow;  // shown on hint layer A when picked up, tag not 10 (tool 1: its own five)
    Vec2 jump;      // tools 2 to 4: where the tool jumps as its popup opens
};
inline constexpr HintRow arrowAt(Vec2 point) { return {.kind = HintKind::Arrow, .offset = point}; }
// Index = tool number - 1.
inline constexpr std::array<Tool, kToolCount> kTools = {{
    {{80, 665}, {}, {}},
    {{88, 515}, arrowAt({538, 395}), {520, 330}},
    {{88, 375}, arrowAt({761, 360}), {740, 310}},
    {{84, 225}, arrowAt({624, 394}), {}},  // jumps to the wire spark
    {{87, 83}, arrowAt({483, 405}), {}},
}};
inline constexpr Vec2 kHeldOffset{0, 50};
inline constexpr float kHeldZoom = 1.1f;
inline constexpr float kZoomTime = 0.2f;
inline constexpr float kHomeTrip = 0.2f;
inline constexpr Vec2 kPanelAt{90, 375};

inline constexpr std::array<Vec2, 5> kRustArrows = {{{384, 415}, {560, 455}, {421, 275}, {682, 265}, {750, 445}}};
inline constexpr Rect kRustZone{-150, -120, 300, 240};   // around the rust's world position
inline constexpr Rect kLampZone{-30, -30, 60, 60};       // around the broken lamp's world position
inline constexpr Rect kWireZone{-50, -50, 100, 100};     // around the wire spark
inline constexpr Rect kBatteryZone{490, 300, 120, 70};
inline constexpr Rect kFuelZone{460, 340, 100, 100};
inline constexpr float kDropJumpHeight = 60;
inline constexpr float kDropTime = 0.3f;

// The rust's opacity falls by 2 a hit and finishes once it is below 11.
inline constexpr ProgressRule kRustPolish{0.0f, 2.0, 10.0};
inline constexpr ThrottledSound kPolishSound{"Polish Tool.mp3", 1.0f};

inline constexpr const char* kFuelPrompt = "lets put some fuel in the car.mp3";
inline constexpr Vec2 kFuelSpot{560, 310};
inline constexpr int kFuelDragZ = 5;
inline constexpr float kFuelTilt = -10;

// --- voices --------------------------------------------------------------------------------

inline constexpr std::array<const char*, 6> kPraise = {"Awesome job.mp3", "Good.mp3",       "Great.mp3",
                                                       "Perfect.mp3",     "Thats right.mp3", "Welldone.mp3"};
inline constexpr std::array<const char*, 3> kStartSounds = {"Bulb Glass Joint 1.mp3", "Bulb cable Joint.mp3",
                                                            "ow lets check whats wrong with it.mp3"};
inline constexpr const char* kSecondStartVoice = "ow the bulb seems to be broken its fix it.mp3";
inline constexpr const char* kClosingVoice = "hey don't let this little things bether you we are ready to go now.mp3";

// --- the popups ----------------------------------------------------------------------------

inline constexpr int kPopupZOrder = 100;
inline constexpr Vec2 kCentre{512, 384};
inline constexpr float kCloseBounce = 0.1f;
inline constexpr float kCloseDelay = 0.2f;
inline constexpr float kShrinkTime = 0.2f;

// The lamp: the item of steps 1 to 3 (held item n rests at home 4 - n), its target and reach,
// and the hint ghost's trip.
struct LampStep {
    const char* ghostImage;
    Vec2 ghostFrom;
    Vec2 ghostTo;
    float reach;  // placed when closer to its target than this
};
inline constexpr std::array<LampStep, 3> kLampSteps = {{
    {"Car_Bulb_Piece.png", {426, 466}, {508, 408}, 30},
    {"Car_Bulb_Light_Fix.png", {509, 408}, {547, 430}, 30},
    {"Car_Repaired_Bulb.png", {540, 423}, {576, 456}, 40},
}};
// Homes 1 to 3: the bulb base, the bulb, the glass piece.
inline constexpr std::array<Vec2, 3> kLampHomes = {{{540, 423}, {509, 408}, {426, 466}}};
inline constexpr Vec2 kLampSocket{576, 456};
inline constexpr Vec2 kLampSettled{610, 480};
inline constexpr int kBaseDragZ = 20;
inline constexpr int kLampItemZ = 5;
inline constexpr float kLampOpening = 1.7f;
inline constexpr std::array<float, 3> kLampPlacedLocks = {1.0f, 0.5f, 0.8f};
inline constexpr const char* kShowHintTimer = "show_Hint";  // the ghost's next start, pending

// The lamp's two sides: cable and switch pictures, where the cable goes, the step-4 arrow loop
// and the step-5 blink. Blue first (hint layer B), then red (hint layer A).
struct LampSide {
    const char* switchOff;
    const char* switchOn;
    Vec2 switchAt;
    const char* cable;
    Vec2 cableAt;
    Vec2 cableTo;
    float arrowRotation;
    Vec2 arrowFrom;
    Vec2 arrowTo;
    Vec2 blinkAt;
};
enum LampSideIndex { kBlueSide, kRedSide };
inline constexpr std::array<LampSide, 2> kLampSides = {{
    {"Car_Blue_Button_Off.png", "Car_Blue_Button_On.png", {769, 171}, "Car_Bulb_Blue_Wire_Use.png", {665, 143},
     {685, 143}, 0, {690, 220}, {770, 235}, {825, 142}},
    {"Car_Bulb_Red_Button_Off.png", "Car_Bulb_Red_Button_On.png", {245, 170}, "Car_Bulb_Red_Wire_Use.png",
     {208, 335}, {208, 290}, 45, {265, 262}, {288, 175}, {288, 139}},
}};

// The wires: colour c = index + 1 (1 blue, 2 red, 3 yellow).
struct WireEnd {
    const char* loose;
    Vec2 looseAt;
    Vec2 anchor;
    Vec2 handle;
    Vec2 socket;
    const char* joined;
    Vec2 joinedAt;
};
struct WireColour {
    WireEnd left;
    WireEnd right;
    const char* boxOff;
    const char* boxOn;
    Vec2 boxAt;
    const char* spark;
};
inline constexpr std::array<WireColour, 3> kWires = {{
    {{"Car_Blue_Wire_Broken1_Shadow.png", {164, 205}, {0, 0.5f}, {330, 215}, {460, 390},
      "Car_WirePopup_Blue_Wire1_Shadow.png", {319, 295}},
     {"Car_Blue_Wire_Broken2_Shadow.png", {860, 600}, {1, 0.5f}, {730, 615}, {565, 385},
      "Car_WirePopup_Blue_Wire2_Shadow.png", {702, 490}},
     "Car_Wire_Popup_Blue_Box_Off.png", "Car_Wire_Popup_Blue_Box_On.png", {512, 390}, "blueWireTail.plist"},
    {{"Car_Red_Wire_Broken1_Shadow.png", {156, 406}, {0, 0.3f}, {290, 440}, {460, 215},
      "Car_WirePopup_Red_Wire1_Shadow.png", {323, 319}},
     {"Car_Red_Wire_Broken2_Shadow.png", {860, 202}, {1, 0.5f}, {730, 195}, {565, 215},
      "Car_WirePopup_Red_Wire2_Shadow.png", {707, 212}},
     "Car_Wire_Popup_Red_Box_Off.png", "Car_Wire_Popup_Red_Box_On.png", {512, 220}, "redWireTail.plist"},
    {{"Car_Yellow_Wire_Broken1_Shadow.png", {161, 612}, {0, 0.8f}, {295, 590}, {460, 570},
      "Car_WirePopup_Yellow_Wire1_Shadow.png", {355, 589}},
     {"Car_Yellow_Wire_Broken2_Shadow.png", {862, 398}, {1, 0.3f}, {730, 420}, {565, 570},
      "Car_WirePopup_Yellow_Wire2_Shadow.png", {665, 510}},
     "Car_Wire_Popup_Yellow_Box_Off.png", "Car_Wire_Popup_Yellow_Box_On.png", {512, 575}, "yellowWireTail.plist"},
}};
inline constexpr std::array<int, 3> kBoxBuildOrder = {2, 0, 1};  // yellow, blue, red
inline constexpr int kSparkZOrder = 15;
inline constexpr Vec2 kParked{100000, 100000};
inline constexpr const char* kWireVoice = "connect the wires to the right socket.mp3";
// The start hand drags blue's left end to its socket.
inline constexpr HintRow kWireHint{.kind = HintKind::MovingHand, .offset = {350, 185}, .to = {480, 360}};
// The finish after the last end: the burst's delay and the wait before the popup shrinks.
struct WireFinish {
    float burstDelay;
    float shrinkDelay;
};
inline constexpr WireFinish kLeftEndFinish{0.5f, 3.0f};
inline constexpr WireFinish kRightEndFinish{0.2f, 3.5f};

// The battery's four fuses: socket, start point just above it, slot on the panel.
struct Fuse {
    Vec2 socket;
    Vec2 start;
    Vec2 slot;
};
inline constexpr std::array<Fuse, 4> kFuses = {{
    {{635, 635}, {645, 645}, {255, 55}},
    {{564, 635}, {565, 645}, {415, 55}},
    {{492, 630}, {496, 638}, {575, 55}},
    {{423, 628}, {429, 638}, {735, 55}},
}};
inline constexpr float kFirstFuseFalls = 0.5f;
inline constexpr float kNextFuseFalls = 0.4f;
inline constexpr float kFuseReach = 20;
inline constexpr float kFuseJumpHeight = 80;
inline constexpr Vec2 kBatteryAt{490, 425};
inline constexpr Vec2 kBatterySwitchAt{380, 393};
inline constexpr Vec2 kChargeBarAt{525, 717};
inline constexpr Vec2 kChargeParticlesAt{340, 720};
inline constexpr int kArmedTag = 10;
inline constexpr int kUsedTag = 20;
inline constexpr int kChargeTag = 0x0b47;
// The first hand drags fuse 1 up into its socket; the switch blinks once all four are in.
inline constexpr HintRow kFuseHint{.kind = HintKind::MovingHand, .offset = {275, 35}, .delay = 1.7f, .to = {655, 605}};
inline constexpr HintRow kSwitchBlink{.kind = HintKind::BlinkingHand, .offset = {420, 353}, .delay = 0.5f};

// The pictures the popups and held tools show later, loaded with the scene.
inline constexpr auto kLaterPictures = std::to_array<const char*>({
    "Car_MainPanel_Tool1.png", "Car_MainPanel_Tool2.png", "Car_MainPanel_Tool3.png", "Car_MainPanel_Tool4.png",
    "Car_MainPanel_Tool5.png", "PopUp_Bg.png", "CarView_Common_Popup.png", "CarView_Common_Popup_Up.png",
    "CarView_PopupClose.png", "Car_Bulb_Popup_Bg.png", "Car_Bulb_TopPart.png", "Car_Bulb_Light_Screw.png",
    "Car_Bulb_Broken.png", "Car_Bulb_Piece.png", "Car_Bulb_Light_Fix.png", "Car_Repaired_Bulb.png",
    "Car_Bulb_Light.png", "Car_Blue_Button_Off.png", "Car_Blue_Button_On.png", "Car_Bulb_Red_Button_Off.png",
    "Car_Bulb_Red_Button_On.png", "Car_Bulb_Blue_Wire_Use.png", "Car_Bulb_Red_Wire_Use.png",
    "CarView_Popup_Dummy.png", "Car_Blue_Wire_Broken1_Shadow.png", "Car_Red_Wire_Broken1_Shadow.png",
    "Car_Yellow_Wire_Broken1_Shadow.png", "Car_Blue_Wire_Broken2_Shadow.png", "Car_Red_Wire_Broken2_Shadow.png",
    "Car_Yellow_Wire_Broken2_Shadow.png", "Car_WirePopup_Blue_Wire1_Shadow.png", "Car_WirePopup_Red_Wire1_Shadow.png",
    "Car_WirePopup_Yellow_Wire1_Shadow.png", "Car_WirePopup_Blue_Wire2_Shadow.png",
    "Car_WirePopup_Red_Wire2_Shadow.png", "Car_WirePopup_Yellow_Wire2_Shadow.png", "Car_Wire_Popup_Blue_Box_Off.png",
    "Car_Wire_Popup_Red_Box_Off.png", "Car_Wire_Popup_Yellow_Box_Off.png", "Car_Wire_Popup_Blue_Box_On.png",
    "Car_Wire_Popup_Red_Box_On.png", "Car_Wire_Popup_Yellow_Box_On.png", "CarView_Bottom_Panel.png",
    "Car_Battery.png", "Car_Battery_Shadow.png", "Car_Battery_Button_Off.png", "Car_Battery_Button_On.png",
    "Car_Battery_Progress.png", "Car_Battery_Progress_Bg.png", "Car_Battery_Fuse1.png", "Car_Battery_Fuse2.png",
    "Car_Battery_Fuse3.png", "Car_Battery_Fuse4.png", "Car_Battery_Fuse1_Shadow.png", "Car_Battery_Fuse2_Shadow.png",
    "Car_Battery_Fuse3_Shadow.png", "Car_Battery_Fuse4_Shadow.png", "Car_Battery_Fuse1_Use.png",
    "Car_Battery_Fuse2_Use.png", "Car_Battery_Fuse3_Use.png", "Car_Battery_Fuse4_Use.png", "MainScreen_cloud.png"});

}  // namespace car
