/*
 * Constant data for the canteen room and its close-up, with no logic of its own. Positions of
 * things placed straight on the room's layer go through designPoint before use, while points
 * inside a parent are in that parent's space. Playlist names serve twice: they name the skeleton's
 * animations, and for voices with a %s pattern they also complete the sound's file name, so
 * renaming one affects both.
 */
#pragma once
// The canteen's data: where the room and the close-up put their parts, the six playlists with
// their voices, and the two conversations. Points are design units in the layer's space.
#include <array>

#include "eng/Types.h"

namespace canteen {

using eng::Vec2;

// Setting the first animation, reading the current one and queueing the list must all use this
// same track, or the playlist would watch an idle one.
inline constexpr int kTrack = 1;
// The room's update looks for a child with this tag and skips the playlists while it finds one.
inline constexpr int kCloseUpTag = 2373;
// Above the characters at 10 and the home button at 100, so the close-up covers the room.
inline constexpr int kCloseUpZOrder = 1000;
inline constexpr int kChosenTag = 10;  // the boy a tap opens the close-up on
inline constexpr int kCharacterZOrder = 10;
inline constexpr int kHomeZOrder = 100;
// Comes to -70, left of the layer's x = 0. The room uses it as it is, without designPoint.
inline constexpr float kHomeX = 60 - 130;  // the right-edge rule under the layout squeeze
inline constexpr float kWideBackgroundScaleX = 1.25f;
inline constexpr const char* kBackground = "Canteen_bg.png";
inline constexpr const char* kHomeButton = "Setting_2_11.png";

struct Character {
    const char* json;
    const char* atlas;
    float scale;
    Vec2 at;
};
inline constexpr Character kGirl{"Canteen_Girl.json", "Canteen_Girl.atlas", 0.57f, {312.33f, 112.45f}};
inline constexpr Character kGuitarBoy{"Boy_2_Canteen.json", "Boy_2_Canteen.atlas", 0.52f, {641.79f, 176.34f}};
inline constexpr Character kReadingBoy{"boy-3 body ani.json", "boy-3 body ani.atlas", 0.37f, {899.36f, 210.29f}};
// The close-up reuses the room's skeleton files at about twice the scale, 1.2 against 0.57 for the
// girl. The negative y puts each origin below the layer's zero line, leaving the upper body in
// view.
inline constexpr Character kCloseGirl{"Canteen_Girl.json", "Canteen_Girl.atlas", 1.2f, {370, -530}};
inline constexpr Character kCloseGuitarBoy{"Boy_2_Canteen.json", "Boy_2_Canteen.atlas", 1.0f, {671.79f, -300}};
inline constexpr Character kCloseReadingBoy{"boy-3 body ani.json", "boy-3 body ani.atlas", 0.75f, {600, -270}};

// --- the room ---------------------------------------------------------------------------------
inline constexpr std::array<Vec2, 3> kShadows = {{{311.33f, 178.34f}, {619.82f, 183.33f}, {900.36f, 172.35f}}};
inline constexpr Vec2 kTable{135.62f, 153.38f};
inline constexpr Vec2 kThoughtBubble{407.17f, 657.55f};
inline constexpr Vec2 kBubblePicture{74, 81};  // in the bubble's own space
inline constexpr float kThoughtDelay = 5.0f;

// "1_Idle" also follows itself, three times running where the list wraps round. The name alone
// can't show such a restart, so there the voice depends on the skeleton's hold running out.
inline constexpr std::array<const char*, 7> kGirlPlaylist = {"1_Idle", "2_Hi",   "1_Idle", "1_Idle",
                                                             "3_Food", "1_Idle", "1_Idle"};
inline constexpr std::array<const char*, 1> kGuitarPlaylist = {"Playing_Guitar_3"};
// The room starts this boy on "Book_Read", the last name here, so the list follows on from its own
// end. "Book_Laugh" is voiced from "Boy_3_Book_Laugh.mp3".
inline constexpr std::array<const char*, 5> kReadingPlaylist = {"Book_Laugh", "Book_Idle", "Book_Lookaround",
                                                                "Book_Read_EB", "Book_Read"};

// --- the close-up -----------------------------------------------------------------------------
inline constexpr std::array<const char*, 3> kCloseGirlHiddenSlots = {"Tray", "Tray_Hand_1", "Tray_Hand_2"};
inline constexpr const char* kGuitarSlot = "Guitar2";
inline constexpr std::array<const char*, 14> kCloseGirlPlaylist = {
    "5_Saay",   "Idle_Right", "6_Wink",   "4_Lookaround", "Happy_1",   "Idle_Down", "Random_1",
    "Random_2", "Random_3",   "Random_4", "Random_5",     "Idle_Left", "Random_4",  "7_Saay_2"};
// The length is part of the type: an extra name without a new count fails to compile, and a
// missing one leaves a null pointer at the end.
inline constexpr std::array<const char*, 32> kCloseGuitarPlaylist = {
    "Left",     "Idle", "Laugh_EB", "Idle", "Laugh",    "Idle", "Idle_EB",  "Idle",     "Random_1", "Idle", "Idle_EB",
    "Idle",     "Random_2", "Idle", "Idle_EB", "Idle",  "Random_3", "Idle", "Idle_EB",  "Idle",     "Random_4", "Idle",
    "Idle_EB",  "Random_5", "Idle", "Idle_EB", "Random_6", "Idle", "Idle_EB", "Random_3", "Idle",     "Idle_EB"};
// Spelled as the skeleton names them.
inline constexpr std::array<const char*, 23> kCloseReadingPlaylist = {
    "Idle",    "Idle_EB",  "Lookaround", "Idle",    "Idle_EB", "Rendom_2", "Idle",   "Idle_EB",
    "Rendom_3", "Idle",    "Idle_EB",    "Rendom_4", "Idle",   "Idle_EB",  "Rendom_5", "Idle_EB",
    "Rendom",  "Idle",     "Rendom_6",   "Right",   "Right",   "Happy",    "Happy_EB"};

inline constexpr const char* kGirlBubble = "CV_thinkPopup1.png";
inline constexpr const char* kBoyBubble = "CV_thinkPopup2.png";
inline constexpr Vec2 kGirlBubbleAt{150, 400};
inline constexpr Vec2 kBoyBubbleAt{870, 400};
inline constexpr int kBubbleZOrder = 10;
inline constexpr float kBubbleTime = 0.2f;
inline constexpr const char* kLabelFont = "arial";
inline constexpr float kLabelSize = 30;
inline constexpr float kLabelWidth = 200;
inline constexpr Vec2 kLabelAboveCentre{0, 50};

inline constexpr const char* kCloseTable = "CZ_table.png";
inline constexpr Vec2 kCloseTableAt{508.01f, 103.16f};
// One picture on the table. The three foods stand 110 apart in x at y 163.46 - 5 = 158.46, which
// is 60 above the tray's 98.46.
struct Dish {
    const char* file;
    Vec2 at;  // in the table's own space
};
// Drawn in this order, over the table.
inline constexpr std::array<Dish, 4> kDishes = {{{"CZ_tray.png", {508.01f, 103.46f - 5}},
                                                 {"CZ_popcone.png", {408.01f, 163.46f - 5}},
                                                 {"CZ_burgger.png", {518.01f, 163.46f - 5}},
                                                 {"CZ_drink.png", {628.01f, 163.46f - 5}}}};
inline constexpr int kDishZOrder = 11;

inline constexpr float kLineInterval = 3.0f;
inline constexpr const char* kLineSound = "pop up Window open.mp3";
inline constexpr const char* kEndVoice = "You are too good.mp3";
inline constexpr Vec2 kBigBurstUnused{100000, 100000};  // the big burst has its own place
inline constexpr float kBurstDelay = 1.0f;
inline constexpr float kEndWait = 3.0f;

// "Special  but" has two spaces.
inline constexpr std::array<const char*, 8> kGuitarBoyLines = {
    "Hey! What's up!", "Cool.. you say;", "Well Nothing Special  but you look awesome!", "Thank you!",
    "Most Welcome! hey if you don't mind lets go for lunch.", "Sure..", "Hey what would you like to eat..",
    "As you like dear."};
// One line shorter than the guitar boy's eight, so a loop over a conversation has to take its end
// from the array it reads.
inline constexpr std::array<const char*, 7> kReadingBoyLines = {
    "Hi!", "Hello!", "You look new here, hey by the way you look cool.", "Thanks.",
    "Would you like to join with me for a lunch?", "Ohh Great! .. Thanks", "Your Most welcome."};

}  // namespace canteen
