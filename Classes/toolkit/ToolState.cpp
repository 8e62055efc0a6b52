/*
 * Compares and writes exact opacities, so 200 matches no state; a null node has no state and is
 * not idle.
 */
#include "toolkit/ToolState.h"

#include "eng/Node.h"
#include "toolkit/BusyLock.h"

bool isState(const eng::Node* node, ToolState state) {
    return node && node->getOpacity() == static_cast<std::uint8_t>(state);
}

void setState(eng::Node* node, ToolState state) {
    if (node) node->setOpacity(static_cast<std::uint8_t>(state));
}

bool isIdle(const eng::Node* node) { return node && !isBusy(node); }
