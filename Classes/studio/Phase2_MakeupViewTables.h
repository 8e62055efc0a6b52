#pragma once
// The makeup level's data: the face layers on the body, the eight categories and what an item
// of each does to its layer, where the panels' parts sit, the paging, the praise draw.
// Positions are design units in the space of the node they sit in (the layer, the body, the
// bottom panel or the side panel).
#include <array>

#include "eng/Types.h"
#include "shell/Globals.h"

namespace makeup {

// The face layers, in the order they are added to the body (equal z-orders draw in that order).
enum Face { EyeWhite, Eyeball, EyeShadow, EyeLashes, EyeBrows, Hair, Ear, Lips, Blush, Earring, EarringShine, kFaceCount };

struct FaceLayer {
    const char* image;  // at start; a category's default image is its layer's start image
    eng::Vec2 at;
    int zOrder;
    bool shown;
    bool hue;  // drawn through the hue shader at the uniform design scale
};

inline constexpr std::array<FaceLayer, kFaceCount> kFaceLayers = {{
    {"Makeup_CharEyeWhite.png", {275, 596}, 1, true, false},
    {"Makeup_CharEyeball.png", {276, 597}, 1, true, false},
    {"MakeupUse_5_0.png", {275, 607}, 2, false, false},
    {"Makeup_CharEyeLiner.png", {276, 603}, 2, true, false},
    {"Makeup_CharEyeBrow.png", {275, 663}, 2, true, false},
    {"Makeup_CharHair.png", {281, 517}, 2, true, true},
    {"Makeup_Charear.png", {275, 562}, 2, true, false},
    {"Makeup_CharLip.png", {276, 477}, 2, true, false},
    {"MakeupUse_3_6.png", {268, 509}, 2, false, false},
    {"MakeupUse_8_1.png", {276, 472}, 2, false, true},
    {"MakeupUse_8_1.png", {276, 472}, 2, false, false},
}};

// What choosing the applied item again does to the category's face layer.
enum class Again {
    DefaultImage,    // back to the layer's start image
    Hide,            // hidden
    HideWithSlider,  // hidden, and the hue slider with it
};

struct Category {
    int* choice;  // the global: -1 nothing applied, else the item
    Face layer;
    Again again;
    const char* itemImage;  // %d = the item
    const char* logText;    // %d = the item
    eng::Vec2 sparkleAt;    // layer space
    const char* prompt;
    float* storedHue;        // the hue the slider recolours this layer with; null: no slider
    const char* hueLog;      // %f = the hue
    const char* shineImage;  // a shine layer that follows the item (%d = the item); null: none
};

inline constexpr int kCategoryCount = 8;
inline constexpr int kItemCount = 10;

// Index = category (the buttons' order): choice global, face layer, same item again, item image,
// log text, sparkle point, prompt, stored hue, hue log, shine image.
inline constexpr std::array<Category, kCategoryCount> kCategories = {{
    {&SetEyeBall, Eyeball, Again::DefaultImage, "MakeupUse_1_%d.png", "SetEyeBall===%d", {555, 412},
     "select a suitable eye lenses.mp3", nullptr, nullptr, nullptr},
    {&SetEyeBrow, EyeBrows, Again::DefaultImage, "MakeupUse_2_%d.png", "SetEyeBrow===%d", {552, 483},
     "choose a nice shape of eye brows.mp3", nullptr, nullptr, nullptr},
    {&SetBlush, Blush, Again::Hide, "MakeupUse_3_%d.png", "SetBlush===%d", {553, 316},
     "select your favourite blusher.mp3", nullptr, nullptr, nullptr},
    {&SetHair, Hair, Again::DefaultImage, "MakeupUse_4_%d.png", "SetHair===%d", {555, 650},
     "choose a beautiful hair style.mp3", &SetColorHair, "SetColorHair==%f", nullptr},
    {&SetEyeShadow, EyeShadow, Again::Hide, "MakeupUse_5_%d.png", "SetEyeShadow===%d", {547, 420},
     "pick a nice shade of eye shadow.mp3", nullptr, nullptr, nullptr},
    {&SetLipstick, Lips, Again::DefaultImage, "MakeupUse_6_%d.png", "SetLipstick===%d", {551, 297},
     "choose a nice shade of lipstick.mp3", nullptr, nullptr, nullptr},
    {&SetEyeLash, EyeLashes, Again::DefaultImage, "MakeupUse_7_%d.png", "SetEyeLash===%d", {551, 422},
     "chose your favourite eye lashes.mp3", nullptr, nullptr, nullptr},
    {&SetEarring, Earring, Again::HideWithSlider, "MakeupUse_8_%d.png", "SetEarring===%d", {554, 320},
     "choose a beautiful earings.mp3", &SetColorEarring, "SetColorEarring==%f", "Shine_MakeupUse_8_%d.png"},
}};
// The layer that shows and hides with the earring.
inline constexpr Face kShineLayer = EarringShine;

// Numbered file names, filled with one or two numbers (getFormatedString).
inline constexpr const char* kCategoryButtonFormat = "Makeup_MainPanel_%d.png";
inline constexpr const char* kCategoryShineFormat = "Shine_Makeup_MainPanel_%d.png";
inline constexpr const char* kThumbnailFormat = "MakeupThumb_%d_%d.png";  // category + 1, item
inline constexpr const char* kThumbnailShineFormat = "Shine_MakeupThumb_%d_%d.png";

inline constexpr const char* kBackground = "Makeup_bg.png";
inline constexpr const char* kDoneButton = "Setting_2_11.png";
inline constexpr const char* kBody = "Makeup_CharBody.png";
inline constexpr const char* kBottomPanel = "Common_panel2.png";
inline constexpr const char* kSidePanel = "G_Common_panel.png";
inline constexpr const char* kDot = "Common_round.png";
inline constexpr const char* kCurrentDot = "Common_round2.png";
inline constexpr const char* kBottomPrev = "Makeup_Common_prev.png";
inline constexpr const char* kBottomNext = "Makeup_Common_next.png";
inline constexpr const char* kSidePrev = "Makeup_Common_prev_side.png";
inline constexpr const char* kSideNext = "Makeup_Common_next_side.png";
inline constexpr const char* kCelebration = "wow i am looking beautiful thank you for the help.mp3";

// The hue slider: its images, its range (set in this order), its place at the right edge.
struct SliderRow {
    const char* track;
    const char* progress;
    const char* thumb;
    float minimum, maximum, value, maximumAllowed, minimumAllowed;
    float inset;  // from the right edge, at half the window's height
    float rotation;
    int zOrder;
};
inline constexpr SliderRow kSlider{"hue_slider.png", "hue_slider.png", "hue_slider_scroll_btn_sel.png",
                                   0, 6.8f, 0.2f, 6.5f, 0.2f, 70, 90, 90};
// A new hair or earring item sets the slider here before its own colours come back (hue 0).
inline constexpr float kNewItemSliderValue = 0.2f;

inline constexpr eng::Vec2 kDoneButtonInset{60, 70};
inline constexpr float kEdgePush = 130;
inline constexpr eng::Vec2 kBodyAt{557, 237};
inline constexpr int kPlayZOrder = 2;
inline constexpr int kBurstZOrder = 100;
inline constexpr int kCelebrationZOrder = 1000;

// The bottom panel: at the window's centre, this high; its parts relative to its size.
inline constexpr float kBottomPanelY = 50;
inline constexpr int kBottomPages = 4;
inline constexpr int kCategoriesPerPage = 2;
inline constexpr float kButtonSpread = 150;  // even categories left of the middle, odd right
inline constexpr float kButtonY = 20;
inline constexpr float kArrowOut = 30;       // the arrows stand this far outside the panel
inline constexpr float kArrowRaise = 20;     // above its middle
inline constexpr std::array<float, kBottomPages> kDotX = {-30, 10, 50, 90};  // from the middle
inline constexpr float kDotY = 10;

// The side panel: parked outside the left edge, shown next to it.
inline constexpr float kSideParkedX = -160;
inline constexpr float kSideShownX = 68;
inline constexpr float kSideRaise = 20;  // above the window's middle
inline constexpr float kSideArrowIn = 10;  // left of the panel's middle
inline constexpr float kSideArrowOut = 10;  // the previous arrow above the panel's top, the next one above its foot
inline constexpr float kSideArrowRotation = 90;
inline constexpr float kSlideTime = 0.2f;

// Items k of every category sit at row k; three side pages of four, four and two.
inline constexpr std::array<float, kItemCount> kThumbnailY = {450, 330, 210, 90, 450, 330, 210, 90, 450, 330};
inline constexpr float kThumbnailIn = 10;  // left of the panel's middle
struct SidePage {
    int first, last;
};
inline constexpr std::array<SidePage, 3> kSidePages = {{{0, 3}, {4, 7}, {8, 9}}};

inline constexpr float kShowTime = 0.1f;

// Input pauses and the voice lock, seconds.
inline constexpr float kArrowLock = 1.0f;
inline constexpr float kChoiceLock = 0.5f;
inline constexpr float kPraiseLock = 2.0f;
inline constexpr float kPromptLock = 3.0f;
inline constexpr float kSparkleDelay = 0.1f;

// The done press: up by a tenth of the design scale and back, each way in 0.5 s.
inline constexpr float kDonePressGrow = 0.1f;
inline constexpr float kDonePressHalf = 0.5f;
inline constexpr float kDoneFade = 0.5f;

// The wobble of the chosen category button or item, each way in 0.8 s.
inline constexpr std::array<float, 2> kWobbleAngles = {-2, 2};
inline constexpr float kWobbleStep = 0.8f;

// A shine's twinkle: wait a + b r1, fade in over c + d r2, fade out over e + f r3.
struct Twinkle {
    float wait, waitSpread, fadeIn, fadeInSpread, fadeOut, fadeOutSpread;
};
inline constexpr Twinkle kTwinkle{0.5f, 0.5f, 1.0f, 1.0f, 1.0f, 0.5f};

// The praise draw: a 32-bit random number modulo 18.
inline constexpr std::array<const char*, 18> kPraise = {
    "Girl_awesome.mp3",     "Girl_beautiful.mp3",      "Girl_cool.mp3",       "Girl_fantastic.mp3",
    "Girl_gorgeous.mp3",    "Girl i love this one.mp3", "Girl it suits me.mp3", "Girl looks good.mp3",
    "Girl_lovely.mp3",      "Girl_perfect.mp3",        "Girl_pretty.mp3",     "Girl so different.mp3",
    "Girl_stylish.mp3",     "Girl_terrific.mp3",       "Girl thats stunning.mp3", "Girl very good.mp3",
    "Girl wondeful.mp3",    "Girl_unbelievable.mp3",
};

// Used flags of a category.
inline constexpr int kUnused = 0;
inline constexpr int kUsed = 1;
inline constexpr int kCelebrated = 2;

}  // namespace makeup
