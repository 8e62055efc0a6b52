#pragma once
// A tool's or a button's state held in its opacity, as the levels test it: 255 usable, 150 not
// yet usable or finished, 250 in use or used, 254 a pressed button. Reach for it wherever a
// level tests or sets an opacity to say what a node may do; `isIdle` and `isUsableAndIdle` are
// the tap tests of buttons and items that must not take a second tap while they still move.
#include <cstdint>

namespace eng {
class Node;
}

enum class ToolState : std::uint8_t { NotYet = 150, Used = 250, Pressed = 254, Usable = 255 };

// Whether the node's opacity is exactly the state's.
bool isState(const eng::Node* node, ToolState state);
inline bool isUsable(const eng::Node* node) { return isState(node, ToolState::Usable); }
void setState(eng::Node* node, ToolState state);

// The node runs no action (a tap counts only then).
bool isIdle(const eng::Node* node);
// Usable and running no action.
inline bool isUsableAndIdle(const eng::Node* node) { return isUsable(node) && isIdle(node); }
