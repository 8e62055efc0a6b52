/*
 * Owns the one bridge the program calls through, creating a desktop bridge on first use or
 * whenever the slot is empty.
 */
#include "eng/NativeBridge.h"

#include "eng/DesktopNativeBridge.h"

namespace eng {
namespace {

std::unique_ptr<NativeBridge>& installed() {
    static std::unique_ptr<NativeBridge> bridge;
    return bridge;
}

}  // namespace

NativeBridge* NativeBridge::getInstance() {
    auto& bridge = installed();
    if (!bridge) bridge = std::make_unique<DesktopNativeBridge>();
    return bridge.get();
}

// Destroys the previous bridge, so pointers from getInstance() dangle; after a null, the next
// getInstance() makes a desktop bridge.
void NativeBridge::setInstance(std::unique_ptr<NativeBridge> bridge) { installed() = std::move(bridge); }

void NativeBridge::resetInstance() { installed() = std::make_unique<DesktopNativeBridge>(); }

DesktopNativeBridge* desktopNativeBridge() { return dynamic_cast<DesktopNativeBridge*>(NativeBridge::getInstance()); }

}  // namespace eng
