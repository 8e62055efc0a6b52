#pragma once
// The popcorn scene's data: the machine's parts, where each of the forty pieces lands, the heap
// on the bucket, the six flavours, and the numbers its two phases move by.
#include <array>

#include "eng/Types.h"
#include "toolkit/SoundThrottle.h"

namespace popcorn {

// --- phase 1: the machine -----------------------------------------------------------------

struct MachinePart {
    const char* image;
    eng::Vec2 position;
    int zOrder;
};

enum Part { kBack = 0, kBowl, kBowlHandle, kDropPart, kFront, kOnButton, kTop, kTop2, kPartCount };

// Built in this order; the z-orders put the popping pieces (5) between the bowl and the front.
inline constexpr std::array<MachinePart, kPartCount> kParts = {{
    {"Popcorn_Machine_Back_Part.png", {523, 390}, 0},
    {"Popcorn_Machine_Bowl_Part1.png", {462, 475}, 2},
    {"Popcorn_Machine_Bowl_Handle_Part1.png", {462, 470}, 2},
    {"Popcorn_Machine_Popcorn_Drop_Part.png", {714, 494}, 0},
    {"Popcorn_Machine_Front_Part.png", {525, 392}, 6},
    {"Popcorn_Machine_On_Button.png", {525, 256}, 6},
    {"Popcorn_Machine_Top_Part.png", {525, 659}, 6},
    {"Popcorn_Machine_Top_Part2.png", {525, 659}, 6},
}};

inline constexpr int kPieceCount = 40;
// Piece k lands on kTargets[k - 1].
inline constexpr std::array<eng::Vec2, kPieceCount> kTargets = {{
    {650, 439}, {644, 415}, {610, 434}, {580, 431}, {587, 407}, {601, 389}, {635, 387}, {632, 358},
    {639, 331}, {605, 354}, {574, 380}, {578, 346}, {596, 326}, {621, 313}, {648, 299}, {597, 298},
    {560, 328}, {547, 361}, {518, 379}, {520, 352}, {523, 332}, {394, 383}, {428, 377}, {438, 355},
    {403, 339}, {427, 327}, {396, 310}, {416, 292}, {447, 302}, {471, 307}, {459, 334}, {492, 346},
    {501, 325}, {478, 374}, {548, 397}, {401, 412}, {433, 410}, {619, 411}, {494, 408}, {627, 292},
}};

// Heap piece k sits at kHeap[k - 1] on the bucket (its own space); they pop in from 10 down.
inline constexpr int kHeapCount = 10;
inline constexpr std::array<eng::Vec2, kHeapCount> kHeap = {{
    {24, 125}, {38, 138}, {47, 149}, {63, 151}, {81, 151}, {94, 138}, {106, 127}, {55, 131}, {81, 121}, {31, 125},
}};

inline constexpr const char* kPiece = "Popcorn_Machine_Popcorn.png";
inline constexpr const char* kMachineShadow = "Popcorn_Machine_Shadow.png";
inline constexpr const char* kBucketBack = "Popcorn_Machine_Popcorn_Bucket_Part2.png";
inline constexpr const char* kBucketFront = "Popcorn_Machine_Popcorn_Bucket_Part1.png";
inline constexpr const char* kBucketShadow = "Popcorn_Machine_Popcorn_Bucket_Shadow.png";
inline constexpr const char* kHand1 = "Popcorn_Flavor_Machine_Hand_Part1.png";
inline constexpr const char* kHand2 = "Popcorn_Flavor_Machine_Hand_Part2.png";
inline constexpr std::array<const char*, 3> kBowlFrames = {
    {"Popcorn_Machine_Bowl_Part3.png", "Popcorn_Machine_Bowl_Part2.png", "Popcorn_Machine_Bowl_Part1.png"}};
inline constexpr std::array<const char*, 2> kHandleFrames = {
    {"Popcorn_Machine_Bowl_Handle_Part2.png", "Popcorn_Machine_Bowl_Handle_Part1.png"}};

// The bucket waits 900 to the right of the chute; the drop part brings it in.
inline constexpr eng::Vec2 kBucketBeside{892, 392};
inline constexpr float kBucketTrip = 900;
// Pieces start behind the bowl at (400 + r mod 121, 450 + r' mod 21).
inline constexpr eng::Vec2 kPieceStart{400, 450};
inline constexpr unsigned kPieceSpreadX = 121;
inline constexpr unsigned kPieceSpreadY = 21;

// The On button: 8 s busy, then spent; the bowl and its handle turn as long.
inline constexpr float kOnButtonBusy = 8.0f;
inline constexpr unsigned kSpentTag = 10;
inline constexpr int kBowlRounds = 18;
inline constexpr int kHandleRounds = 20;
inline constexpr double kPopSpacing = 0.2;  // the first pop and the step between pops
inline constexpr eng::Vec2 kOnHintOffset{20, -30};
inline constexpr eng::Vec2 kDropHint{748, 458};

// The pop steps after the drop part's tap: every 0.15 s, 32 in all, the first after 0.5 s.
inline constexpr float kPopStepInterval = 0.15f;
inline constexpr unsigned kPopStepRepeats = 31;
inline constexpr float kPopStepDelay = 0.5f;
inline constexpr int kLastPopStep = 32;
inline constexpr int kFlyingCount = 4;
inline constexpr eng::Vec2 kFlyFrom{697, 530};
inline constexpr eng::Vec2 kFlyTo{855, 460};
inline constexpr ThrottledSound kBucketSound{"pop corn take in bucket.mp3", 1.25f};
inline constexpr float kFlavourMachineDelay = 0.8f;

// --- phase 2: the flavour machine and the bucket -------------------------------------------

struct Flavour {
    eng::Vec2 dispenser;
    const char* particle;
};

inline constexpr int kFlavourCount = 6;
// Flavour j is kFlavours[j - 1]; its images are numbered j.
inline constexpr std::array<Flavour, kFlavourCount> kFlavours = {{
    {{265, 495}, "Corn_Popcorn.plist"},
    {{365, 495}, "Butter_Popcorn.plist"},
    {{465, 495}, "Onion_Popcorn.plist"},
    {{565, 495}, "Cheese_Popcorn.plist"},
    {{665, 495}, "Onion_Popcorn.plist"},  // flavour 5 pours the onion sprinkle as well
    {{765, 495}, "Chilly_Popcorn.plist"},
}};
inline constexpr const char* kDispenserIdle = "Flavor_Machine_Flavor%d_1.png";
inline constexpr const char* kDispenserPouring = "Flavor_Machine_Flavor%d_2.png";
inline constexpr const char* kDispenserShadow = "Flavor_Machine_Flavor_Shadow1.png";
inline constexpr const char* kDispenserShadowPouring = "Flavor_Machine_Flavor_Shadow2.png";
inline constexpr const char* kDefaultPopcorn = "Flavor_Machine_Flavor_Popcorn_Default.png";
inline constexpr const char* kFlavouredPopcorn = "Flavor_Machine_Flavor_Popcorn%d.png";

inline constexpr eng::Vec2 kBucketHome{915, 310};
inline constexpr int kBucketZOrder = 2;
inline constexpr float kFlavourTrip = 800;       // the bucket and hands wait this far right
inline constexpr float kFlavourHandsX = 140;     // the hands stand right of the bucket
inline constexpr float kFlavourHandsDrop = -10;
inline constexpr eng::Vec2 kBucketHold{0, 70};   // the bucket hangs above the finger
inline constexpr float kArrowAbove = 70;         // each dispenser's arrow
// The drop: the finger in this rectangle about the chosen dispenser.
inline constexpr eng::Rect kDropZone{-20, -250, 40, 50};
inline constexpr float kUnderDispenser = -160;   // where the dropped bucket stands
inline constexpr float kSprinkleBelow = -30;     // where the sprinkle plays

inline constexpr unsigned kHeldTag = 10;         // the bucket in hand
inline constexpr unsigned kRestTag = 1;          // let go or dropped
inline constexpr unsigned kChosenTag = 10;       // the flavour background once a flavour is chosen
inline constexpr unsigned kNextPressedTag = 10;

inline constexpr eng::Vec2 kParked{100000, 100000};
inline constexpr int kArrowCount = 10;

}  // namespace popcorn
