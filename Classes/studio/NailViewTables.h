#pragma once
// The nail studio's data: categories, fingers, rings, tap hints, zooms, input locks, voices.
#include <array>

#include "eng/Types.h"

namespace nailview {

using eng::Vec2;

// Nail categories; category button b selects category b - 1.
enum Category : int { kShape = 0, kColour = 1, kPattern = 2, kBracelet = 3, kRing = 4 };
inline constexpr int kCategoryCount = 5;
inline constexpr int kMaxItems = 8;
inline constexpr int kItemsPerPage = 4;
inline constexpr int kNoUsedFlag = -1;

struct CategoryRow {
    const char* button;     // the category button's picture
    const char* thumbnail;  // item k's thumbnail, %d = k
    const char* applied;    // the picture an item puts on the hand
    int items;
    int usedFlag;           // its Nail_isToolUsed index; colour counts by its strokes
};

inline constexpr std::array<CategoryRow, kCategoryCount> kCategories{{
    {"Nail_Art_Main_Panle_3.png", "Nail_Art_Img_Simple_Shap_%d.png", "Shap_Nail_%d.png", 6, 0},
    {"Nail_Art_Main_Panle_2.png", "Nail_Art_Img_Color_%d.png", "Nail_Art_usind_color_%d copy.png", 8, kNoUsedFlag},
    {"Nail_Art_Main_Panle_1.png", "Nail_Art_Img_Shap_%d.png", "Nail_Art_usind_Patten_%d.png", 8, 2},
    {"Nail_Art_Main_Panle_0.png", "Nail_Art_Img_Brshlate_%d.png", "Nail_Art_usind_Bracket_%d.png", 8, 3},
    {"Nail_Art_Main_Panle_4.png", "Nail_Art_Img_Ring_%d.png", "Nail_Art_usind_Ring_%d.png", 8, 4},
}};
// The order the thumbnails of one item number are made in (and so drawn).
inline constexpr std::array<Category, kCategoryCount> kThumbnailOrder{kShape, kColour, kPattern, kRing, kBracelet};

inline constexpr int kPaintUsedFlag = 1;
inline constexpr int kCompletionFlag = 7;

inline constexpr Vec2 kCategoryButtonAt(int button) { return {959, 790 - 138.0f * static_cast<float>(button)}; }
inline constexpr Vec2 kItemSlotAt(int slot) { return {820, 600 - 145.0f * static_cast<float>(slot)}; }

// The hand and what sits on it, in the hand layer's space.
struct FingerPlace {
    Vec2 scale;
    float rotation;
    Vec2 position;
};
inline constexpr std::array<FingerPlace, 5> kFingers{{
    {{0.8f, 0.8f}, 338, {-370, 623}},
    {{0.9f, 0.9f}, 354, {73, 642}},
    {{1, 1}, 0, {324, 537}},
    {{1, 1}, 3, {454, 261}},
    {{0.75f, 0.9f}, 29, {264, -364}},
}};
inline constexpr const char* kStartShape = "Shap_Nail_0.png";
inline constexpr const char* kStartColour = "Nail_Art_usind_color_1 copy.png";
inline constexpr Vec2 kPainterAt{342, 222};

struct RingPlace {
    Vec2 position;
    float rotation;
    float scale;  // 0: the window factors
};
inline constexpr std::array<RingPlace, 5> kRings{{
    {{-6, 556}, -30, 0},
    {{231, 542}, -10, 0},
    {{389, 442}, 0, 0},
    {{514, 266}, 10, 1.05f},
    {{424, -134}, 40, 1.05f},
}};
inline constexpr Vec2 kBraceletAt{-257, -354};
inline constexpr Vec2 kHandPictureAt{44, 110};
inline constexpr float kHandScale = 0.43f;
inline constexpr float kHandScaleAfterPhoto = 0.48f;

inline constexpr std::array<Vec2, 5> kTapHints{{{344, 679}, {528, 676}, {630, 630}, {690, 515}, {610, 245}}};
inline constexpr int kUsedTapHintTag = 2;
inline constexpr Vec2 kParked{100000, 100000};

// The hand layer's target when zooming onto finger i, reached in kZoomTime.
struct Zoom {
    float rotation;
    Vec2 position;
};
inline constexpr std::array<Zoom, 5> kZooms{{
    {-20, {1022, -800}},
    {-34, {519, -1150}},
    {-40, {110, -1300}},
    {-45, {-300, -1000}},
    {-75, {-850, -230}},
}};
inline constexpr float kZoomScale = 2.0f;
inline constexpr float kZoomTime = 0.5f;
inline constexpr float kZoomOutClosureDelay = 1.0f;

// Input locks: a delay on the background, by what was tapped.
namespace lock {
inline constexpr float kZoomIn = 1.0f;
inline constexpr float kArrow = 0.8f;
inline constexpr float kCategory = 1.2f;
inline constexpr float kItem = 1.0f;
inline constexpr float kZoomOut = 1.5f;
}  // namespace lock

// Bracelet and rings: one rule over a row.
struct AdornmentRow {
    Category category;
    Vec2 burstAt;  // in the burst layer's space
};
inline constexpr AdornmentRow kBraceletRow{kBracelet, {212, 144}};
inline constexpr AdornmentRow kRingRow{kRing, {512, 344}};
inline constexpr const char* kAdornmentSound = "ring and bracelet put sound.mp3";

// Buttons and their places.
inline constexpr Vec2 kHomeAt{60, 705};
inline constexpr int kHomeZ = 100;
inline constexpr Vec2 kApplyAllAt{670, 705};
inline constexpr Vec2 kDoneAt{60, 705};
// Below the top edge, clear of the home button and tap hint 1 (the layout's own place lies
// above the screen).
inline constexpr Vec2 kCameraAt{200, 705};
inline constexpr Vec2 kUpArrowAt{812, 708};
inline constexpr Vec2 kDownArrowAt{810, 56};
inline constexpr int kBurstLayerZ = 1000;
inline constexpr int kCompletionBurstZ = 10000;
inline constexpr float kCompletionBurstDelay = 1.0f;
inline constexpr float kItemBurstDelay = 0.1f;
inline constexpr float kRedirectDelay = 0.5f;
inline constexpr float kLeaveFade = 1.0f;

// Voices, by category button 1..5 (index 0 unused).
inline constexpr const char* kZoomInVoice = "lets paint the nails .mp3";
inline constexpr float kZoomInVoiceLock = 1.72f;
inline constexpr float kOpeningVoiceLock = 4.5f;
inline constexpr float kGeneralVoiceLock = 2.0f;
inline constexpr std::array<const char*, 6> kGeneralVoices{
    nullptr, "select your favourite one.mp3", nullptr, "choose your favourite decorative items.mp3",
    "pick a nice nail paint.mp3", "lets add some shine to it.mp3"};
// Button 2's general line is one of two, by a random bit.
inline constexpr std::array<const char*, 2> kButton2Voices{"Choose an amzing shape of nail.mp3", "Select a nice shape.mp3"};
inline constexpr std::array<const char*, 6> kCategoryVoices{
    nullptr, "select your favourite shape of nail.mp3", "select your favourite colour.mp3", "choose a great patterm.mp3",
    "select a nice bracelet.mp3", "select a nice ring.mp3"};

inline constexpr const char* kEraserPicture = "nailview_nailShape_null.png";
inline constexpr const char* kPhotoFile = "Image_Save.png";

}  // namespace nailview
