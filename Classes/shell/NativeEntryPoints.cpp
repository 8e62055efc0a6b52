/*
 * Fills the engine's table of native entry handlers and supplies the handlers for ad and share
 * events. The app-init entry is stored while static objects are built; the rest wait for
 * registerNativeEntryHandlers. Both ad handlers go through one helper, which shows a message and
 * records whether a video is available.
 */
#include "shell/NativeEntryPoints.h"

#include "eng/Log.h"
#include "eng/MessageBox.h"
#include "eng/NativeEntries.h"
#include "eng/UserDefault.h"
#include "shell/AndroidClasses.h"
#include "shell/GameApplication.h"
#include "shell/SceneScale.h"

namespace {

void noteVideoAd(const char* message, bool available) {
    eng::MessageBox(android::kActivityBase, message, message);
    eng::UserDefault& settings = *eng::UserDefault::getInstance();
    settings.setBoolForKey("isAdColonyAdAvailable", available);
    settings.flush();
}

// The library's load hook finds the app-init entry here before anything else runs.
const bool kAppInitRegistered = [] {
    eng::NativeEntryHandlers::get()->appInit = appInitEntry;
    return true;
}();

}  // namespace

void onAdColonyAdAvailable() { noteVideoAd("AdColony ad Available", true); }

void onAdColonyVideoShown() { noteVideoAd("AdColony Video Compelte", false); }

void onSaveShareCallback() { eng::log("Sharing Done"); }

void registerNativeEntryHandlers() {
    eng::NativeEntryHandlers& handlers = *eng::NativeEntryHandlers::get();
    // Stores the same function as the static initializer above, so the order of the two does not
    // matter.
    handlers.appInit = appInitEntry;
    handlers.scaleMyView = ScaleMyView;
    handlers.adColonyAdAvailable = onAdColonyAdAvailable;
    handlers.adColonyVideoShown = onAdColonyVideoShown;
    handlers.saveShareCallback = onSaveShareCallback;
}
