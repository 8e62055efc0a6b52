#pragma once
// A level's tools, one slot each: the tool's node, its shadow, its home and a second node that
// also picks it (a bowl that picks its brush). A level fills one slot per tool at set-up and
// reads everything about a tool from it: the pick, the hand that takes it (HeldTool), the trip
// home. The pick is the first slot, in the tray's order, whose tool box (or stand-in box) holds
// the point and whose tool is usable (opacity 255), unless the slot picks by its box alone.
#include <vector>

#include "eng/Types.h"
#include "toolkit/ToolState.h"

namespace eng {
class Node;
}

struct ToolHome {
    eng::Vec2 position{};
    int zOrder = 0;
};

// Nodes owned by the scene.
struct ToolSlot {
    eng::Node* tool = nullptr;
    eng::Node* shadow = nullptr;        // hidden while the tool is out of its home; none: null
    ToolHome home{};
    eng::Node* alsoPickedBy = nullptr;
    bool pickByBoxAlone = false;        // picked whatever its opacity (a tool off its step is at scale 0)
};

class ToolTray {
public:
    static constexpr int kNone = -1;

    // Adds a slot and returns its index, which names the tool from then on.
    int add(const ToolSlot& slot);
    // The first slot whose box (or its stand-in's) holds `point`, in the tools' parent space,
    // and whose tool is usable or picked by its box alone; kNone when there is none.
    int pick(eng::Vec2 point) const;
    // The same, whatever the opacity.
    int pickAny(eng::Vec2 point) const;
    // The first slot whose box holds `point` and whose tool's tag is not `tag` (the tag marking
    // a piece already placed), whatever the opacity.
    int pickUntagged(eng::Vec2 point, int tag) const;
    eng::Node* tool(int index) const;
    // The slot at `index`; an index out of range gives an empty slot.
    const ToolSlot& slot(int index) const;
    int size() const { return static_cast<int>(slots_.size()); }

private:
    bool holds(const ToolSlot& slot, eng::Vec2 point) const;
    std::vector<ToolSlot> slots_;
};
