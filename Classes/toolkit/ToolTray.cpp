#include "toolkit/ToolTray.h"

#include "eng/Node.h"

bool isState(const eng::Node* node, ToolState state) {
    return node && node->getOpacity() == static_cast<std::uint8_t>(state);
}

void setState(eng::Node* node, ToolState state) {
    if (node) node->setOpacity(static_cast<std::uint8_t>(state));
}

int ToolTray::add(eng::Node* tool, eng::Node* alsoPickedBy) {
    slots_.push_back({tool, alsoPickedBy});
    return size() - 1;
}

bool ToolTray::holds(const Slot& slot, eng::Vec2 point) const {
    if (slot.tool && slot.tool->getBoundingBox().containsPoint(point)) return true;
    return slot.alsoPickedBy && slot.alsoPickedBy->getBoundingBox().containsPoint(point);
}

int ToolTray::pick(eng::Vec2 point) const {
    for (int i = 0; i < size(); ++i)
        if (holds(slots_[i], point) && isUsable(slots_[i].tool)) return i;
    return kNone;
}

int ToolTray::pickAny(eng::Vec2 point) const {
    for (int i = 0; i < size(); ++i)
        if (holds(slots_[i], point)) return i;
    return kNone;
}

eng::Node* ToolTray::tool(int index) const {
    return index >= 0 && index < size() ? slots_[index].tool : nullptr;
}
