#pragma once
// A level's tools whose opacity is their state: a touch picks a tool only while its opacity is
// exactly 255 (150 not yet usable or finished, 250 in use or used, 254 a pressed button). The
// pick is the first tool, in the tray's order, whose bounding box (or that of a stand-in node,
// like a bowl that picks its brush) holds the point.
#include <cstdint>
#include <vector>

#include "eng/Types.h"

namespace eng {
class Node;
}

enum class ToolState : std::uint8_t { NotYet = 150, Used = 250, Pressed = 254, Usable = 255 };

// Whether the node's opacity is exactly the state's.
bool isState(const eng::Node* node, ToolState state);
inline bool isUsable(const eng::Node* node) { return isState(node, ToolState::Usable); }
void setState(eng::Node* node, ToolState state);

class ToolTray {
public:
    static constexpr int kNone = -1;

    // Adds a tool and returns its index; `alsoPickedBy` is a second node whose box picks it.
    int add(eng::Node* tool, eng::Node* alsoPickedBy = nullptr);
    // The first usable tool whose box (or its stand-in's) holds `point`, in the tools' parent
    // space; kNone when there is none.
    int pick(eng::Vec2 point) const;
    // The same, whatever the opacity.
    int pickAny(eng::Vec2 point) const;
    eng::Node* tool(int index) const;
    int size() const { return static_cast<int>(slots_.size()); }

private:
    struct Slot {
        eng::Node* tool;
        eng::Node* alsoPickedBy;
    };
    bool holds(const Slot& slot, eng::Vec2 point) const;
    std::vector<Slot> slots_;  // nodes owned by their parents
};
