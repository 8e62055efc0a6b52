/*
 * Connects a harness to the engine's bridge, renderer and application host, mostly by resetting or
 * starting process-wide state. Bridge calls flow through an observer into the harness's trace as
 * JSON. installBridge() and installRenderer() are undone together by uninstall(), which must run
 * while the harness is still alive.
 */
#include "HarnessHooks.h"

#include <variant>

#include "eng/AppHost.h"
#include "eng/BridgeTrace.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/GLBackend.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/ScreenCapture.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "eng/Harness.h"
#include "eng/NativeBridge.h"
#include "eng/NativeEntries.h"

namespace eng::harness::hooks {

namespace {

nlohmann::ordered_json toJson(const BridgeValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            // An empty bridge value becomes JSON null; the other alternatives convert directly.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return v;
        },
        value);
}

}  // namespace

void installBridge(Harness& harness) {
    NativeBridge::resetInstance();
    NativeEntryHandlers::reset();
    AppHost::reset();
    // The observer holds a reference to the harness, so uninstall() has to clear it before the
    // harness is destroyed.
    setBridgeTraceObserver([&harness](const BridgeTraceCall& call) {
        auto args = nlohmann::ordered_json::array();
        for (const BridgeValue& v : call.args) args.push_back(toJson(v));
        harness.record("bridge", {{"class", call.className}, {"method", call.method}, {"args", args}});
        // A screen call yields a second event after its bridge event, which
        // Harness::analyticsScreens() collects.
        if (call.className == "GoogleAnalytics" && call.method == "sendScreen" && !call.args.empty())
            harness.record("analytics", {{"screen", toJson(call.args.front())}});
    });
}

void installRenderer(Harness&, const std::string& kind) {
    if (kind == "egl") {
        // A failed start is only logged. The run goes on without pictures, and captureFrame() can
        // then return false.
        if (!startRenderBackend(BackendKind::Egl)) log("harness: headless GL is not available; drawing nothing");
    } else {
        stopRenderBackend();
    }
}

void uninstall(Harness&) {
    stopRenderBackend();
    setBridgeTraceObserver({});
    NativeBridge::resetInstance();
    NativeEntryHandlers::reset();
    AppHost::reset();
}

void launchApplication(Application&) {
    // The GL context is prepared first, so that it is there when the application's start-up code
    // runs.
    AppHost::prepareGLContext();
    AppHost::launch();
}

void sendBackground(Application&) { AppHost::enterBackground(); }

void sendForeground(Application&) { AppHost::enterForeground(); }

void describeNode(const Node& node, nlohmann::ordered_json& out) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        const Texture2D* texture = sprite->getTexture();
        // Every sprite gets the image key; an empty string means it has no texture.
        out["image"] = texture ? texture->getSourceName() : std::string();
    }
}

bool captureFrame(Harness&, const std::string& file) {
    if (currentBackendKind() == BackendKind::None) return false;
    Image* frame = captureScreen();
    // False covers both a missing image and a failed save.
    return frame && frame->saveToFile(file);
}

}  // namespace eng::harness::hooks
