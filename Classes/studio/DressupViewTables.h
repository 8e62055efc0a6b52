#pragma once
// The dress-up's data: where the scene's parts stand, the eight tools with their slot groups,
// voices, praise animations and choice-particle points, the praise clips, and the stars on the
// thumbnails and on the girl. Tools run 1 to 8 (dress, hair style, necklace, earrings,
// bracelet, purse, hat, shoes), items 1 to 10; 0 is no item.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "eng/Types.h"

namespace dressup {

using eng::Vec2;

enum Tool { Dress = 1, HairStyle, Necklace, Earrings, Bracelet, Purse, Hat, Shoes };
inline constexpr int kToolCount = 8;
inline constexpr int kItemCount = 10;
inline constexpr int kPerPage = 4;

// Items as a set: bit k for item k.
using Items = std::uint16_t;
constexpr Items items(std::initializer_list<int> list) {
    Items set = 0;
    for (int k : list) set = static_cast<Items>(set | (1u << k));
    return set;
}
inline constexpr Items kEveryItem = items({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
constexpr bool holds(Items set, int item) { return item > 0 && (set >> item & 1u) != 0; }

// --- places (design units, in the layer before its squeeze) --------------------------------
inline constexpr Vec2 kBackgroundAt{512, 384};
inline constexpr float kPanelY = 380;
inline constexpr float kLeftPanelX = 80, kRightPanelX = 940;  // minus and plus I5_Width
inline constexpr float kToolX = 70;                           // minus I5_Width
inline constexpr std::array<float, kPerPage> kToolY = {635, 500, 365, 220};
inline constexpr float kThumbX = 955 + 130;  // the right-edge push of the squeeze
inline constexpr std::array<float, kPerPage> kThumbY = {625, 490, 355, 215};
inline constexpr float kToolArrowX = 65;    // minus I5_Width
inline constexpr float kThumbArrowX = 955;  // plus I5_Width
inline constexpr float kNextArrowY = 60, kPrevArrowY = 710;
inline constexpr Vec2 kCharacterAt{460, -30};  // in the zoom container
inline constexpr float kCharacterScale = 0.8f;
inline constexpr int kCharacterZOrder = 10;
inline constexpr Vec2 kShadowAt{0, 100};  // in the character
inline constexpr float kShadowScale = 1.3f;
inline constexpr Vec2 kParkedAt{100000, 100000};
inline constexpr int kGlitterZOrder = 15;
inline constexpr int kParticleZOrder = 10000;
inline constexpr int kBurstZOrder = 1000;
inline constexpr Vec2 kBigBurstAt{512, 384};
inline constexpr float kZoomIn = 1.4f, kZoomTime = 0.3f;
inline constexpr float kDoneLock = 10.0f;
inline constexpr float kCompletionDelay = 0.5f;
inline constexpr float kRefreshAfterToolChange = 0.2f, kRefreshAfterPaging = 0.3f;

inline constexpr std::array<Vec2, 8> kSceneStars = {{
    {254, 686}, {235, 483}, {675, 683}, {786, 463}, {796, 225}, {615, 369}, {385, 255}, {248, 63},
}};
// The stars on tool buttons 3, 4 and 5, as offsets from the button's centre.
inline constexpr std::array<Vec2, 3> kToolStarOffsets = {{{-10, -30}, {0, 0}, {0, -40}}};
inline constexpr int kFirstStarredTool = Necklace;

// --- files -----------------------------------------------------------------------------------
inline constexpr const char* kBackground = "DressupView_Bg.png";
inline constexpr const char* kLeftPanel = "Dressup_Panel_Left.png";
inline constexpr const char* kRightPanel = "Dressup_Panel_Right.png";
inline constexpr const char* kToolImage = "DV_Main_Panel_Tool%d.png";
inline constexpr const char* kNextImage = "Dressup_Panel_Next.png";
inline constexpr const char* kPrevImage = "Dressup_Panel_Prev.png";
inline constexpr const char* kStarImage = "DV_Star.png";
inline constexpr const char* kShadowImage = "DropShadow.png";
inline constexpr const char* kDoneImage = "Setting_2_11.png";
inline constexpr const char* kChoiceParticle = "eventPartical1.plist";
inline constexpr const char* kSkeletonJson = "girl.json";
inline constexpr const char* kSkeletonAtlas = "girl.atlas";
inline constexpr const char* kIdleAnimation = "Idle_EB";
inline constexpr const char* kChoiceSound = "particle 1.mp3";

// --- the girl's slots ------------------------------------------------------------------------
// Hidden at set-up: every group and the two exact slots; then the default look is shown.
inline constexpr std::array<const char*, 8> kGroupsHiddenAtSetUp = {
    "Braclate", "Dress/images", "Earing", "Hair", "Hat", "necklace", "Purse", "Shoes"};
inline constexpr std::array<const char*, 2> kExactHiddenAtSetUp = {"Thumb_Black", "Back_Patta"};
inline constexpr std::array<const char*, 4> kDefaultLook = {"Dress/images/Default", "Hair/Defult_Hair",
                                                            "Hair/B_defult", "Shoes/DF_Shoes"};

inline constexpr const char* kDefaultDress = "Dress/images/Default";
inline constexpr const char* kDressBlack = "Thumb_Black";
inline constexpr int kBlackDress = 2;
struct BackPart {
    int dress;
    const char* slot;
};
inline constexpr std::array<BackPart, 3> kDressBackParts = {{
    {4, "Dress/images/4_Back_Part"}, {6, "Dress/images/6_Back_Part"}, {8, "Dress/images/8_Back_PArt"}}};
inline constexpr const char* kDefaultHair = "Hair/Defult_Hair";
inline constexpr const char* kDefaultHairBack = "Hair/B_defult";
inline constexpr const char* kHairBack = "Hair/B_%d";
inline constexpr Items kHairWithoutBack = items({2, 3, 4, 8});
inline constexpr const char* kHatOnHair = "Hair_%d_Hat_%d";  // hair style, hat
inline constexpr int kDefaultHairHats = 1;                   // the default hair wears these
inline constexpr const char* kEarringLeft = "Earing/%d_L";
inline constexpr const char* kEarringRight = "Earing/%d_R";
inline constexpr const char* kBraceletSecond = "Braclate/%d_2";
inline constexpr int kTwoPieceBracelet = 2;
inline constexpr const char* kPurseWithDress4 = "Purse/1_Dress_4";
inline constexpr int kStrapDress = 4, kStrapPurse = 1;
inline constexpr const char* kStrap = "Back_Patta";
inline constexpr const char* kDefaultShoes = "Shoes/DF_Shoes";
inline constexpr const char* kShoesWithoutDress = "Shoes/%d_Df";
inline constexpr int kVariantShoes = 1;

// --- the tools -------------------------------------------------------------------------------
// What each tool owns: its group key and item slot, its voice, its praise animation (null: a
// "Random_%d" of five), its choice-particle point in the zoom container, and whether its
// choices zoom the girl in.
struct ToolRow {
    const char* group;
    const char* itemSlot;
    const char* voice;
    const char* praiseAnimation;
    Vec2 particleAt;
    bool zooms;
};

inline constexpr std::array<ToolRow, kToolCount> kTools = {{
    {"Dress/images", "Dress/images/%d", "choose your favourite one.mp3", nullptr, {470, 405}, false},
    {"Hair", "Hair/%d", "choose a beautiful hair style.mp3", "Hair", {453, 671}, false},
    {"necklace", "necklace/%d", "choose your favourite one.mp3", "Nackless", {466, 571}, true},
    {"Earing", nullptr, "select some nice hair accesories.mp3", nullptr, {450, 625}, true},
    {"Braclate", "Braclate/%d", "select a nice bracelet.mp3", nullptr, {342, 407}, true},
    {"Purse", "Purse/%d", "choose your favourite one.mp3", nullptr, {320, 399}, false},
    {"Hat", nullptr, "choose your favourite one.mp3", "Hat", {445, 690}, false},
    {"Shoes", "Shoes/%d", "choose your favourite pair of shoes.mp3", "Shoes", {465, 86}, false},
}};
constexpr const ToolRow& tool(int t) { return kTools[static_cast<std::size_t>(t - 1)]; }

inline constexpr const char* kRandomAnimation = "Random_%d";
inline constexpr int kRandomAnimations = 5;

// The bracelets whose particle lands elsewhere than the tool's point.
struct ItemPoint {
    int item;
    Vec2 at;
};
inline constexpr std::array<ItemPoint, 2> kBraceletPoints = {{{4, {398, 501}}, {6, {575, 533}}}};

inline constexpr std::array<const char*, 6> kPraise = {"Girl i love this one.mp3", "Girl looks good.mp3",
                                                       "Girl it suits me.mp3",     "Girl very pretty.mp3",
                                                       "Girl_gorgeous.mp3",        "Girl_stylish.mp3"};
inline constexpr int kPraiseEvery = 3;

// --- stars -----------------------------------------------------------------------------------
// Thumbnail stars: for a tool, the thumbnails that carry one and its offset from their centre.
struct ThumbStarRow {
    int tool;
    Items thumbs;
    Vec2 offset;
};
inline constexpr std::array<ThumbStarRow, 6> kThumbStars = {{
    {Dress, items({1}), {0, 0}},
    {Necklace, items({1, 3, 4, 6, 7, 8, 9, 10}), {10, 10}},
    {Necklace, items({5}), {10, -40}},
    {Earrings, kEveryItem, {0, 0}},
    {Bracelet, items({2, 7, 10}), {-10, -30}},
    {Hat, items({10}), {-30, 0}},
}};

// Glitter stars on the girl (star entries 9 to 16), shown for a tool's item choice; every
// other star its tool's rows name is hidden. Groups in the order they apply.
struct GlitterRow {
    int tool;
    int star;
    Items choices;
    Vec2 at;  // in the zoom container
};
inline constexpr std::array<int, 5> kGlitterTools = {Dress, Necklace, Earrings, Bracelet, Hat};
inline constexpr std::array<GlitterRow, 15> kGlitter = {{
    {Dress, 9, items({1}), {378, 455}},
    {Dress, 10, items({1}), {557, 521}},
    {Dress, 9, items({8}), {443, 473}},
    {Dress, 10, items({8}), {482, 472}},
    {Necklace, 11, items({1, 3, 4}), {461, 565}},
    {Necklace, 11, items({5}), {474, 498}},
    {Necklace, 11, items({6}), {439, 497}},
    {Necklace, 11, items({7}), {466, 555}},
    {Necklace, 11, items({9, 10}), {457, 582}},
    {Earrings, 12, kEveryItem, {424, 615}},
    {Earrings, 13, kEveryItem, {481, 615}},
    {Bracelet, 14, items({2}), {347, 418}},
    {Bracelet, 15, items({2}), {575, 530}},
    {Bracelet, 14, items({7, 10}), {349, 419}},
    {Hat, 16, items({10}), {425, 691}},
}};

// Star entries of the level's one array: 1-8 the scene, 9-16 the glitter, 17-19 the tools,
// 20-29 the thumbnails.
inline constexpr int kFirstGlitterStar = 9, kLastGlitterStar = 16;
inline constexpr int kFirstToolStar = 17;
inline constexpr int kFirstThumbStar = 20;
inline constexpr int kStarCount = 29;

}  // namespace dressup
