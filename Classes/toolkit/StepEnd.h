#pragma once
// For a level of steps that end alike: what a level does when a step is done, from one row
// (written with designated initialisers): a small burst at the step's point, the praise voice,
// the next tool made usable, its hint, and a busy or input lock. A level's special effects of
// the step (its tools' own moves, its voice lines timed to them) stay in the level; the row is
// what the steps share.
#include <functional>

#include "eng/Types.h"

namespace eng {
class Node;
}
class HintAnimation;
class ParticleSetup;
class ToolTray;

enum class HintKind { None, Arrow, BlinkingHand, MovingHand };

// A hint at an anchor the level gives (a tool's home, or the layer's origin for absolute
// points). Offsets and points are design units, scaled by POSX and POSY at use.
struct HintRow {
    HintKind kind = HintKind::None;
    eng::Vec2 offset{};   // from the anchor (the moving hand's start)
    float rotation = 0;   // arrow only
    float delay = 0;
    int direction = 0;    // arrow only: 0 down, 1 up, 2 right, 3 left
    eng::Vec2 to{};       // moving hand only: its end, from the anchor
};

void showHint(HintAnimation* hints, const HintRow& row, eng::Vec2 anchor);

struct StepEndRow {
    bool burst = false;   // a small burst, no delay, at the step's point
    bool praise = false;
    int nextTool = -1;    // tray index made usable; -1 none
    HintRow hint{};       // anchored at the next tool's position (the layer's origin without one)
    float busy = 0;       // seconds of busy lock on the context's lock node
    float inputLock = 0;  // seconds of input switched off through the context's lockInput
};

// The level's parts a step end touches.
struct StepEndContext {
    ParticleSetup* bursts = nullptr;
    HintAnimation* hints = nullptr;
    const ToolTray* tray = nullptr;
    eng::Node* lock = nullptr;
    std::function<void()> praise{};
    std::function<void(float)> lockInput{};  // the level's Touch_Method
};

void endStep(const StepEndContext& level, const StepEndRow& row, eng::Vec2 burstAt);
// The same with the hint at an anchor of the level's choosing (a tool's home it is still
// travelling to).
void endStep(const StepEndContext& level, const StepEndRow& row, eng::Vec2 burstAt, eng::Vec2 hintAnchor);
