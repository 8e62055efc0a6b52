#pragma once
// The tool in hand, for a level whose finger carries a tool (or a copy of it) and brings it
// back; taken from its tray slot: the tool itself, or a copy standing in for it
// while the tool and its shadow hide. It follows the touch at a fixed offset, raised while
// dragged; put back, it moves to the slot's home and gets the home z-order back (a home z-order
// of kKeepZ leaves it as the drag left it), and its shadow shows again when it has arrived (a
// copy is removed and the tool and its shadow come back instead). A tool taken again while it
// is still on its way home stops that trip first: moves add up, so the trip and the drag would
// otherwise carry it off, and the shadow's delayed show with it.
#include <functional>

#include "eng/Types.h"
#include "toolkit/ToolTray.h"

namespace eng {
class Node;
}

class HeldTool {
public:
    static constexpr int kKeepZ = -1000;

    // The slot's tool itself: its shadow hides and it rises to `pickZ` (kKeepZ: stays).
    void take(const ToolSlot& slot, eng::Vec2 offset, int pickZ = kKeepZ);
    // A copy made by the level stands in for the slot's tool, which hides with its shadow.
    void takeCopy(eng::Node* copy, const ToolSlot& slot, eng::Vec2 offset);
    // At the touch plus the offset, at `dragZ` (kKeepZ: stays).
    void follow(eng::Vec2 touch, int dragZ = kKeepZ);
    // Home in `seconds`; `then` runs when it has arrived. The hand is empty afterwards.
    void putBack(float seconds, std::function<void()> then = {});
    // The hand is empty; the tool stays where it is (a completion that moves it itself).
    void release();

    bool holding() const { return held_ != nullptr; }
    // What follows the touch: the tool or its copy.
    eng::Node* node() const { return held_; }
    eng::Node* tool() const { return slot_.tool; }
    eng::Node* shadow() const { return slot_.shadow; }
    const ToolHome& home() const { return slot_.home; }

private:
    eng::Node* held_ = nullptr;  // owned by the scene
    ToolSlot slot_;
    eng::Vec2 offset_;
    bool copy_ = false;
};

inline constexpr int kHomeTripTag = 0x40e;
// A tool that goes home by itself (a finished step): its home z-order back, the move to its
// home in `seconds` as a trip a later take stops, and its shadow shown when it arrives.
void sendHome(const ToolSlot& slot, float seconds);

// The shadow of a tool shows `seconds` from now (a tool's put-back and its completions). A
// take before then keeps it hidden: the show belongs to the trip the take stops.
inline constexpr int kShadowShowTag = 0x40f;
void showShadowAfter(eng::Node* shadow, float seconds);
