#pragma once
// The greeting card's data: the seven categories, where things sit on the card and in the
// panels, the pencil's path, the praise draw. Positions are design units in the space of the
// node they sit in (the card layer, the main panel or a sub-panel).
#include <array>
#include <cstdint>

#include "eng/Types.h"

namespace card {

enum class Kind { None, Picture, Text };

struct Category {
    Kind kind;
    const char* openingVoice;  // played at the first opening in a visit
    int items;                 // 10 on two pages for pictures, 3 for texts
};

inline constexpr int kCategoryCount = 7;

// Index = category (0 unused). Odd categories put a picture on the card, even ones a text.
inline constexpr std::array<Category, 8> kCategories = {{
    {Kind::None, nullptr, 0},
    {Kind::Picture, "Choose the one that you like.mp3", 10},
    {Kind::Text, "Choose your favourite text.mp3", 3},
    {Kind::Picture, "Choose your favourite sticker.mp3", 10},
    {Kind::Text, "Choose your favourite text.mp3", 3},
    {Kind::Picture, "select a nice design.mp3", 10},
    {Kind::Text, "Choose your favourite text.mp3", 3},
    {Kind::Picture, "select  the nice bow.mp3", 10},
}};

inline constexpr int kPageSize = 5;

// File formats, filled with the category (and the item).
inline constexpr const char* kCategoryButtonFormat = "ph1_card_MainpanelThumb_%d.png";
inline constexpr const char* kItemFormat = "ph1_card_SubPanelThumb%d_%d.png";
inline constexpr const char* kCardPictureFormat = "ph1_card_SubPanelUse%d_%d.png";
inline constexpr const char* kTextFormat = "ph1_card_TextUse%d_%d.png";
inline constexpr const char* kPencilFormat = "ph1_cardview_pensil%d.png";
inline constexpr const char* kSparkleFormat = "Sparkle %d.mp3";

inline constexpr const char* kBackground = "ph1_card_bg.png";
inline constexpr const char* kDoneButton = "Setting_2_11.png";

// A picture and where it sits.
struct Placed {
    const char* file;
    eng::Vec2 at;
};
inline constexpr Placed kPaper{"ph1_card_paper.png", {604, 444}};
inline constexpr Placed kPencilAtRest{"ph1_cardview_pensil2.png", {498, 550}};
// In the main panel and in each sub-panel.
inline constexpr Placed kPanel{"ph1_card_panel.png", {115, 384}};
// In each sub-panel.
inline constexpr Placed kPageDown{"ph1_card_next.png", {65, 30}};
inline constexpr Placed kPageUp{"ph1_card_pec.png", {67, 726}};
inline constexpr Placed kSubPanelDone{"Setting_done.png", {200, 700}};

// The card layers in the order they are added (that order is their draw order at z 1: the
// design under the sticker, the bow on top); each starts with its category's item 1.
struct CardLayerPlace {
    int category;
    eng::Vec2 at;
};
inline constexpr std::array<CardLayerPlace, 4> kCardLayers = {{
    {1, {630, 201}},
    {5, {760, 442}},
    {3, {618, 209}},
    {7, {722, 322}},
}};
inline constexpr int kCardLayerZOrder = 1;
inline constexpr int kStickerLayer = 3;
inline constexpr int kBowLayer = 7;
// The pictures a finger can drag, in the order they are tried: the sticker wins over the bow.
inline constexpr std::array<int, 2> kDraggableLayers = {kStickerLayer, kBowLayer};

// The done button sits this far in from the top right corner (before the squeeze's push).
inline constexpr eng::Vec2 kDoneButtonInset{60, 70};
inline constexpr float kEdgePush = 130;
inline constexpr float kBackgroundWiden = 1.25f;

// Index = category button (0 unused), in the main panel.
inline constexpr std::array<eng::Vec2, 8> kCategoryButtons = {{
    {0, 0}, {68, 647}, {71, 548}, {63, 439}, {79, 338}, {71, 239}, {74, 149}, {62, 81},
}};

// Index = item (0 unused): items 6 to 10 are the second page at the places of 1 to 5.
inline constexpr std::array<eng::Vec2, 11> kItemSlots = {{
    {0, 0},
    {78, 645}, {78, 537}, {78, 390}, {78, 255}, {78, 110},
    {78, 645}, {78, 537}, {78, 390}, {78, 255}, {78, 110},
}};
// The three texts of a text category sit further apart than the picture slots.
inline constexpr std::array<eng::Vec2, 4> kTextItemPlaces = {{{0, 0}, {88, 606}, {88, 399}, {88, 167}}};

// Off-screen to the left: where every sub-panel starts and where a closed one rests.
inline constexpr float kPanelAway = -500;
inline constexpr eng::Vec2 kParked{100000, 100000};

// Slides: wait, then move.
inline constexpr float kSlideOutDelay = 0.2f;
inline constexpr float kSlideInDelay = 0.5f;
inline constexpr float kSlideTime = 0.3f;

// The done button's press: up to 1.1 and back to 1, each way in 0.2 s, then the exit.
inline constexpr float kPressScale = 1.1f;
inline constexpr float kPressHalf = 0.2f;

// Input locks, seconds.
inline constexpr float kDoneLock = 1.0f;
inline constexpr float kPanelLock = 1.0f;
inline constexpr float kPageLock = 0.4f;
inline constexpr float kPictureLock = 0.5f;
inline constexpr float kTextLock = 4.0f;

inline constexpr float kPageShowTime = 0.3f;
inline constexpr float kCompletionDelay = 1.1f;

// The chosen item's endless wobble: each step rotates to an angle in 0.4 s.
inline constexpr std::array<float, 4> kWobbleAngles = {-3, 0, 3, 0};
inline constexpr float kWobbleStep = 0.4f;

// The text: written by the pencil in two legs, each a move with three turns, then parked.
inline constexpr eng::Vec2 kPencilStart{538, 442};
inline constexpr float kPencilRotation = -17;
inline constexpr std::array<eng::Vec2, 2> kPencilLegs = {{{554, 399}, {577, 338}}};
inline constexpr float kPencilLegTime = 1.2f;
struct Turn {
    float angle;
    float seconds;
};
inline constexpr std::array<Turn, 3> kPencilTurns = {{{-47, 0.3f}, {13, 0.6f}, {-17, 0.3f}}};
inline constexpr eng::Vec2 kTextAt{571, 556};
inline constexpr eng::Vec2 kTextBurstAt{498, 550};
inline constexpr float kTextSparkleDelay = 2.5f;
inline constexpr float kTextRevealTime = 3.0f;

// A dragged sticker or bow never follows the finger inside this rectangle (edges included).
inline constexpr eng::Rect kDragForbidden{0, 50, 200, 900};

// The praise draw: fifteen outcomes, five of them silent (null).
inline constexpr std::array<const char*, 15> kPraise = {
    "Boy_Awesome job.mp3", "Boy_Awesome work.mp3", "Boy_Good work.mp3", "Boy_Great.mp3",
    "Boy_Nice job.mp3",    "Boy_Perfect.mp3",      "Boy_Nice.mp3",      "Boy_Fantastic work.mp3",
    "Boy_Good choice.mp3", nullptr,                "Boy_Wow.mp3",       nullptr,
    nullptr,               nullptr,                nullptr,
};
inline constexpr float kPraiseWindow = 3.0f;

}  // namespace card
