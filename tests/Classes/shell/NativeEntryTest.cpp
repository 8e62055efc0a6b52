/*
 * Runs the native callbacks through a fully launched application to show that posting one only
 * queues it: its effect appears when the harness steps the next frame. Each test posts two
 * callbacks, steps once, then reads what they left in the bridge calls, the settings, a global or
 * the debug lines.
 */
#include <gtest/gtest.h>

#include "eng/DesktopNativeBridge.h"
#include "eng/Harness.h"
#include "eng/NativeEntries.h"
#include "eng/UserDefault.h"
#include "shell/GameApplication.h"
#include "shell/Globals.h"

using eng::harness::Harness;

TEST(NativeEntries, VideoAdNoticesShowAMessageAndLeaveTheLaterValue) {
    resetGlobals();
    Harness h;
    GameApplication app;
    h.launch(app);
    eng::postAdColonyAdAvailable();
    eng::postAdColonyVideoShown();
    // Nothing runs before the next frame.
    EXPECT_TRUE(eng::desktopNativeBridge()->calls().empty() ||
                eng::desktopNativeBridge()->calls().back().method != "showDialog");
    h.step();
    // The fallback is true, so a key that was never written would fail here; false must have been
    // stored.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("isAdColonyAdAvailable", true));
    std::vector<std::string> dialogs;
    for (const eng::BridgeCall& call : eng::desktopNativeBridge()->calls())
        if (call.method == "showDialog") dialogs.push_back(std::get<std::string>(call.args.at(1)));
    EXPECT_EQ(dialogs, (std::vector<std::string>{"AdColony ad Available", "AdColony Video Compelte"}));
}

TEST(NativeEntries, ShareDoneAndBannerRoomRunOnTheNextFrame) {
    resetGlobals();
    Harness h;
    GameApplication app;
    h.launch(app);
    h.step(2);
    eng::postSaveShareCallback();
    eng::postScaleMyView("90");
    EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
    h.step();
    // The share kept is the reported number plus one: 90 gives 91.
    EXPECT_FLOAT_EQ(ScalePixels, 91.0f);
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sharing Done"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "90 View Scale"), lines.end());
}
