#pragma once
// The bath's data: its tools and their homes, the flowers' places, the praise voices, what a
// pick does per tool, how an unfinished tool goes back, and how each step ends. Points are
// design units (scaled by POSX and POSY where they are used).
#include <array>

#include "care/BathView.h"
#include "eng/Types.h"
#include "toolkit/StepEnd.h"
#include "toolkit/ToolTray.h"

namespace bathtables {

struct ToolRow {
    const char* file;
    const char* shadow;  // nullptr: none
    int home;            // entry of toolHome
    eng::Vec2 at;        // where it starts (the shower off screen, the others at home)
    int zOrder;
    ToolState start;
};
// In tray order (BathView::TrayIndex), the tap last.
extern const std::array<ToolRow, BathView::TraySize> kTools;
// toolHome entries 1 to 6.
extern const std::array<eng::Vec2, 7> kToolHomes;
// flowerPos entries 1 to 9.
extern const std::array<eng::Vec2, 10> kFlowerPlaces;
extern const std::array<const char*, 6> kPraise;

struct PickRow {
    int activeTool;
    eng::Vec2 offset;      // where the tool is held, from the touch
    bool hideHintFirst;    // both hint sprites go (the plate and the blower)
    HintRow arrow;         // absolute
    const char* loop;      // started looped at the pick, nullptr none
};
// In tray order, the shower's row for its first stage (the others change only the arrow).
extern const std::array<PickRow, BathView::TrayTap> kPicks;
// The shower's arrow by stage.
extern const std::array<eng::Vec2, 3> kShowerArrows;

enum class GirlOnPutBack { Leave, Stop, MaskStep3, BlowerStep3IfBlowing };
struct PutBackRow {
    GirlOnPutBack girl;
    HintRow hint;          // anchored at the tool's home
    const char* image;     // the tool's image again, nullptr to keep
};
// By activeTool (0 and 9 do nothing of their own).
extern const std::array<PutBackRow, 10> kPutBacks;

// Steps 1 to 9 (index = step); 0 unused.
extern const std::array<StepEndRow, 10> kSteps;

}  // namespace bathtables
