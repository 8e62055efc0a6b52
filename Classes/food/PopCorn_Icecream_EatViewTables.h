#pragma once
// The eating scene's data: each treat's homes and drop zones, the characters' skeletons and
// clips, and the slots that dress the girl in her default outfit.
#include <array>

#include "eng/Types.h"

namespace eating {

enum Variant { kPopcorn = 0, kIceCream = 1 };
enum Character { kGirl = 0, kBoy = 1 };

struct Treat {
    std::array<eng::Vec2, 2> homes;  // item 1, item 2
    std::array<eng::Rect, 2> zones;  // the girl's, the boy's: lower-left corner, size; edges count
    std::array<const char*, 2> eats;      // girl, boy
    std::array<const char*, 2> eatIdles;  // girl, boy
};

// Indexed by Variant.
inline constexpr std::array<Treat, 2> kTreats = {{
    {{{{395, 260}, {629, 260}}},
     {{{500, 330, 170, 400}, {730, 330, 150, 400}}},
     {{"PopCorn_Eat", "Eat_Popcorn"}},
     {{"PopCorn_With_Idle", "Eat_Idle_popcorn"}}},
    {{{{395, 330}, {629, 330}}},
     {{{550, 430, 100, 100}, {730, 430, 100, 100}}},
     {{"Icecream_Eat", "Eat"}},
     {{"Icecream_With_Idle", "Eat_Idle"}}},
}};

inline constexpr int kItemZOrder = 10;
inline constexpr int kHeldZOrder = 20;
inline constexpr eng::Vec2 kHold{0, 40};  // the item is drawn above the finger
inline constexpr float kIceCreamScale = 1.2f;
inline constexpr float kGlassShadowScale = 0.5f;
// The hint hand points from item 1's home to the girl, or to the boy once she is fed.
inline constexpr eng::Vec2 kHintToGirl{580, 430};
inline constexpr eng::Vec2 kHintToBoy{750, 430};

inline constexpr const char* kBucketBack = "Popcorn_Machine_Popcorn_Bucket_Part2.png";
inline constexpr const char* kBucketFront = "Popcorn_Machine_Popcorn_Bucket_Part1.png";
inline constexpr const char* kBucketShadow = "Popcorn_Machine_Popcorn_Bucket_Shadow.png";
inline constexpr const char* kDefaultHeap = "Flavor_Machine_Flavor_Popcorn_Default.png";
inline constexpr const char* kFlavourHeap = "Flavor_Machine_Flavor_Popcorn%d.png";
inline constexpr int kFlavourCount = 6;
inline constexpr const char* kGlass = "IceCream_Glass_Final_Eating.png";
inline constexpr const char* kGlassShadow = "DropShadow.png";

// The boy number is whichCharacterBoy + 1.
struct Boy {
    int number;
    const char* json;
    const char* atlas;
    float scale;  // times the design factors
    eng::Vec2 position;
};
inline constexpr std::array<Boy, 2> kBoys = {{
    {2, "Car_Boy_2.json", "Car_Boy_2.atlas", 0.9f, {785, -120}},
    {3, "Car_Boy_3.json", "Car_Boy_3.atlas", 0.7f, {765, -120}},
}};
inline constexpr float kGirlScale = 0.9f;
inline constexpr eng::Vec2 kGirlPosition{590, -150};
inline constexpr int kCharacterZOrder = 4;
inline constexpr int kTrack = 1;
inline constexpr unsigned kFedTag = 10;

// The girl's default outfit, applied in this order.
inline constexpr std::array<const char*, 8> kOutfitHiddenParts = {
    {"Braclate", "Dress/images", "Earing", "Hair", "Hat", "necklace", "Purse", "Shoes"}};
inline constexpr std::array<const char*, 2> kOutfitHiddenSlots = {{"Thumb_Black", "Back_Patta"}};
inline constexpr std::array<const char*, 4> kOutfitShownSlots = {
    {"Dress/images/Default", "Hair/Defult_Hair", "Hair/B_defult", "Shoes/DF_Shoes"}};
inline constexpr const char* kPopcornBox = "Glass/PopCorn_BOx";

// Idle clip r (1 to 4) is kIdles[r - 1][character]; "Idle" and "Idle_EB" follow it.
inline constexpr std::array<std::array<const char*, 2>, 4> kIdles = {{
    {{"Idle_Left", "Left"}},
    {{"Random_3", "Lookaround"}},
    {{"Idle_Right", "Right"}},
    {{"Idle_Down", "Happy"}},
}};

inline constexpr float kAnimationInterval = 0.5f;
inline constexpr float kCloudInterval = 6.0f;
inline constexpr const char* kCloud = "MainScreen_cloud.png";

inline constexpr eng::Vec2 kParked{100000, 100000};

}  // namespace eating
