#pragma once
// The harness's ties to the modules that record or draw: the Android bridge stand-in, the
// renderer back-end, the application's life cycle and sprite details in dumps.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Application;
class Node;
}

namespace eng::harness {
class Harness;
}

namespace eng::harness::hooks {

void installBridge(Harness& harness);
void installRenderer(Harness& harness, const std::string& kind);
void uninstall(Harness& harness);
void launchApplication(Application& app);
void sendBackground(Application& app);
void sendForeground(Application& app);
void describeNode(const Node& node, nlohmann::ordered_json& out);
bool captureFrame(Harness& harness, const std::string& file);

}  // namespace eng::harness::hooks
