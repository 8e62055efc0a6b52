/*
 * Keeps slots in the order they were added and searches them from the front, so where boxes
 * overlap the earlier slot wins. Slots are not removed, so an index from add stays good.
 */
#include "toolkit/ToolTray.h"

#include "eng/Node.h"

int ToolTray::add(const ToolSlot& slot) {
    slots_.push_back(slot);
    return size() - 1;
}

bool ToolTray::holds(const ToolSlot& slot, eng::Vec2 point) const {
    if (slot.tool && slot.tool->getBoundingBox().containsPoint(point)) return true;
    return slot.alsoPickedBy && slot.alsoPickedBy->getBoundingBox().containsPoint(point);
}

int ToolTray::pick(eng::Vec2 point) const {
    for (int i = 0; i < size(); ++i) {
        const ToolSlot& s = slots_[i];
        if (holds(s, point) && (s.pickByBoxAlone || isUsable(s.tool))) return i;
    }
    return kNone;
}

int ToolTray::pickAny(eng::Vec2 point) const {
    for (int i = 0; i < size(); ++i)
        if (holds(slots_[i], point)) return i;
    return kNone;
}

int ToolTray::pickUntagged(eng::Vec2 point, int tag) const {
    for (int i = 0; i < size(); ++i) {
        const ToolSlot& s = slots_[i];
        if (holds(s, point) && s.tool && s.tool->getTag() != tag) return i;
    }
    return kNone;
}

eng::Node* ToolTray::tool(int index) const { return slot(index).tool; }

const ToolSlot& ToolTray::slot(int index) const {
    // Static, so the returned reference outlives the call; a reference into slots_ lasts only
    // until add makes the vector grow.
    static const ToolSlot kEmpty;
    return index >= 0 && index < size() ? slots_[static_cast<std::size_t>(index)] : kEmpty;
}
