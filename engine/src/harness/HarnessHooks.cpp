#include "HarnessHooks.h"

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Harness.h"

namespace eng::harness::hooks {

// Filled in as the bridge, renderer and application modules land.
void installBridge(Harness&) {}
void installRenderer(Harness&, const std::string&) {}
void uninstall(Harness&) {}
void launchApplication(Application&) {}
void sendBackground(Application&) {
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    Director::getInstance()->pause();
}
void sendForeground(Application&) { Director::getInstance()->resume(); }
void describeNode(const Node&, nlohmann::ordered_json&) {}
bool captureFrame(Harness&, const std::string&) { return false; }

}  // namespace eng::harness::hooks
