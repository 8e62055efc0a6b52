#pragma once
// The star popup's data: the five boards' stars (in each board picture's own space) and where
// the two playable boards rest.
#include <array>
#include <span>

#include "eng/Types.h"

namespace starjoin {

inline constexpr int kOpenTag = 2373;  // the popup's tag while it is open
inline constexpr int kBoardCount = 5;
inline constexpr int kMaxBoards = 10;
inline constexpr int kDoneEntry = 50;  // a board's done flag, after its segment flags
inline constexpr int kNone = 100;      // no board zoomed, no star current
inline constexpr int kLineTag = 1000;  // segment k's draw node: 1000 + k
inline constexpr int kClosedTag = 1;
inline constexpr int kZoomedTag = 10;  // the close button's tag while a board is zoomed

inline constexpr std::array<eng::Vec2, 9> kBoard0 = {{{24.79f, 125.63f}, {67.72f, 320.31f}, {227.46f, 342.27f},
                                                      {283.37f, 277.38f}, {170.55f, 250.42f}, {148.59f, 172.55f},
                                                      {190.52f, 65.73f}, {255.42f, 200.51f}, {355.25f, 172.55f}}};
inline constexpr std::array<eng::Vec2, 10> kBoard1 = {{{16.81f, 97.67f}, {85.69f, 216.48f}, {219.47f, 277.38f},
                                                       {381.21f, 267.4f}, {465.07f, 221.47f}, {543.94f, 123.63f},
                                                       {453.09f, 49.75f}, {345.27f, 52.75f}, {219.47f, 49.75f},
                                                       {150.59f, 49.75f}}};
inline constexpr std::array<eng::Vec2, 9> kBoard2 = {{{12.81f, 259.41f}, {141.6f, 172.55f}, {262.4f, 180.54f},
                                                      {355.25f, 232.45f}, {413.16f, 354.25f}, {429.13f, 209.49f},
                                                      {374.22f, 104.66f}, {246.43f, 40.77f}, {91.68f, 99.67f}}};
inline constexpr std::array<eng::Vec2, 15> kBoard3 = {
    {{81.7f, 315.32f}, {185.53f, 263.4f}, {242.44f, 356.25f}, {315.32f, 469.06f}, {288.36f, 302.34f},
     {410.16f, 303.34f}, {490.03f, 405.17f}, {493.02f, 309.33f}, {385.2f, 240.44f}, {444.1f, 197.51f},
     {260.41f, 190.52f}, {464.07f, 119.64f}, {405.17f, 47.76f}, {257.41f, 102.67f}, {124.63f, 178.54f}}};
inline constexpr std::array<eng::Vec2, 12> kBoard4 = {
    {{24.79f, 267.4f}, {160.57f, 261.41f}, {278.38f, 202.5f}, {399.18f, 258.41f}, {539.95f, 260.41f},
     {455.09f, 124.63f}, {380.21f, 37.77f}, {327.3f, 111.65f}, {286.36f, 58.74f}, {261.41f, 107.66f},
     {206.5f, 35.78f}, {117.64f, 117.64f}}};

inline constexpr std::array<std::span<const eng::Vec2>, kBoardCount> kStars = {kBoard0, kBoard1, kBoard2, kBoard3,
                                                                               kBoard4};

// Only boards 1 and 2 are ever shown: they rest here at half size.
struct RestingBoard {
    int board;
    eng::Vec2 place;
};
inline constexpr float kRestingScale = 0.5f;
inline constexpr std::array<RestingBoard, 2> kResting = {{{1, {399.19f, 520.77f}}, {2, {601.85f, 273.18f}}}};

inline constexpr eng::Color4F kLineColour{1.0f, 1.0f, 100.0f / 255.0f, 1.0f};
inline constexpr float kLineRadius = 5;

// The segment between neighbours a and b of a board of n stars: min(a, b), and n - 1 for the
// pair that closes the loop.
constexpr int segmentBetween(int a, int b, int n) {
    if ((a == 0 && b == n - 1) || (b == 0 && a == n - 1)) return n - 1;
    return a < b ? a : b;
}

}  // namespace starjoin
