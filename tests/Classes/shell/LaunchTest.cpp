/*
 * Launches the whole GameApplication inside a Harness and checks what start-up leaves behind:
 * stored settings, globals, bridge calls and the first two screens. The fixture resets the globals
 * before a test, and any stored settings a case needs are written before launch so that start-up
 * reads them. Results are read back from the harness's event trace, from the settings store or by
 * looking for a screen by type. The later tests move the simulated clock and send the application
 * to the background and back.
 */
#include <gtest/gtest.h>

#include "eng/Application.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Harness.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "shell/GameApplication.h"
#include "shell/Globals.h"
#include "shell/MainScreen.h"
#include "shell/SplashScreen.h"

using eng::harness::Harness;

namespace {

// Flattens the settings trace to "key=value" and "flush" in recorded order, so one comparison
// covers values, order and flushes. Values must be recorded as strings, since get<std::string>
// throws on any other JSON type.
std::vector<std::string> settingsWrites(const Harness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.events("settings")) {
        if (e.fields["op"] == "flush") out.push_back("flush");
        else out.push_back(e.fields["key"].get<std::string>() + "=" + e.fields["value"].get<std::string>());
    }
    return out;
}

// The arguments are dumped as a JSON array, so a string keeps its quotes, as in
// My_LanguageCodeIs["13"], and a call without arguments ends in [].
std::vector<std::string> bridgeCalls(const Harness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.events("bridge")) out.push_back(e.fields["method"].get<std::string>() + e.fields["args"].dump());
    return out;
}

struct LaunchTest : ::testing::Test {
    void SetUp() override { resetGlobals(); }
};

}  // namespace

TEST_F(LaunchTest, FirstRunWritesTheLaunchSettingsInOrder) {
    Harness h;
    GameApplication app;
    h.launch(app);
    // Every write is followed by its own flush, so merging flushes or reordering the writes fails
    // this test.
    const std::vector<std::string> expected = {
        "SpineIndex=1", "flush", "IsAppOpenFirsTime_Spine=false", "flush", "SpineResetData=1000", "flush",
        "AdScaleRatio=1", "flush", "Scale_Ratio=1", "flush", "Ad_Gravity_Bottom=true", "flush"};
    EXPECT_EQ(settingsWrites(h), expected);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(I5_Width, 132);
    EXPECT_FLOAT_EQ(BtnScaleY, 0.8f);
    EXPECT_EQ(eng::Director::getInstance()->getWinSize(), eng::Size(1024, 768));
    EXPECT_DOUBLE_EQ(eng::Director::getInstance()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(eng::Application::getGLContextAttrs(), (eng::GLContextAttrs{8, 8, 8, 8, 24, 8}));

    const auto calls = bridgeCalls(h);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "My_LanguageCodeIs[\"13\"]");
    // Just the start of the entry is compared, which leaves the tracker's arguments unchecked.
    EXPECT_EQ(calls[1].rfind("setTrackerWithTrackingId", 0), 0u);
    EXPECT_EQ(calls[2], "ZelPromotion_HideMoreButton[]");  // the splash's set-up
}

TEST_F(LaunchTest, StoredRegistryFlagsAreClearedAndTheCountersReset) {
    Harness h;
    auto& settings = *eng::UserDefault::getInstance();
    // Three paths go under the keys 1000 to 1002, and the counter is stored as 1003, one past the
    // last key. Launch must walk that range to find which flags to clear.
    const std::vector<std::string> paths = {"girl.atlas", "bath view final.atlas", "Germ_1.atlas"};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        settings.setStringForKey(std::to_string(1000 + i), paths[i]);
        settings.setBoolForKey("SpineDataFlag_" + paths[i], true);
    }
    settings.setIntegerForKey("SpineResetData", 1003);
    GameApplication app;
    h.launch(app);
    for (const std::string& path : paths) EXPECT_FALSE(settings.getBoolForKey("SpineDataFlag_" + path)) << path;
    EXPECT_EQ(settings.getIntegerForKey("SpineResetData"), 1000);
    EXPECT_EQ(settings.getIntegerForKey("SpineIndex"), 1);
}

TEST_F(LaunchTest, AHugeStoredResetCounterDoesNotHangTheLaunch) {
    Harness h;
    eng::UserDefault::getInstance()->setIntegerForKey("SpineResetData", 2000000000);
    GameApplication app;
    h.launch(app);
    std::size_t flagWrites = 0;
    for (const auto& e : h.events("settings"))
        if (e.fields["op"] == "set" && e.fields["key"].get<std::string>().rfind("SpineDataFlag_", 0) == 0) ++flagWrites;
    // With a stored counter of two billion, launch must stop after 200 flag writes instead of
    // walking the whole range.
    EXPECT_EQ(flagWrites, 200u);
}

TEST_F(LaunchTest, SplashShowsForOneSecondThenTheTitleScreen) {
    Harness h;
    GameApplication app;
    h.launch(app);
    h.step();
    ASSERT_NE(h.find<SplashScreen>(), nullptr);
    h.advanceTo(0.98);
    EXPECT_NE(h.find<SplashScreen>(), nullptr);
    h.advanceTo(1.1);
    EXPECT_EQ(h.find<SplashScreen>(), nullptr);
    EXPECT_NE(h.find<MainScreen>(), nullptr);
}

TEST_F(LaunchTest, BackgroundAndForegroundFollowTheSoundSwitches) {
    struct Case {
        int music, effects;
        std::vector<std::string> foregroundCalls;
    };
    const Case cases[] = {
        {1, 1, {"resumeAllEffects", "setMusicVolume=1.0", "setEffectsVolume=1.0"}},
        {0, 1, {"resumeAllEffects", "setEffectsVolume=1.0"}},
        {1, 0, {"resumeAllEffects", "setMusicVolume=1.0"}},
        {0, 0, {"resumeAllEffects"}},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole test, so the globals have to be reset again for each case.
        resetGlobals();
        Harness h;
        GameApplication app;
        h.launch(app);
        h.step(3);
        // The switches are set after launch, so the expected calls hold only if the foreground
        // handler reads their current values.
        music = c.music;
        effects = c.effects;
        // Audio events from the launch come before this index and are left out of the comparison.
        const std::size_t before = h.events("audio").size();
        h.background();
        h.foreground();
        std::vector<std::string> ops;
        const auto audio = h.events("audio");
        for (std::size_t i = before; i < audio.size(); ++i) {
            std::string op = audio[i].fields["op"];
            if (audio[i].fields.contains("volume")) op += "=" + audio[i].fields["volume"].dump();
            ops.push_back(op);
        }
        std::vector<std::string> expected = {"pauseAllEffects", "setEffectsVolume=0.0", "setMusicVolume=0.0"};
        expected.insert(expected.end(), c.foregroundCalls.begin(), c.foregroundCalls.end());
        EXPECT_EQ(ops, expected) << "music " << c.music << " effects " << c.effects;
    }
}

TEST_F(LaunchTest, BackgroundPausesTheGameClock) {
    Harness h;
    GameApplication app;
    h.launch(app);
    h.advanceTo(0.5);
    h.background();
    // The splash has used 0.5 s of its one second. These five seconds must not count, so 0.4 s
    // after the return it stands at 0.9 s and still shows, and 0.2 s more takes it past the end.
    h.advance(5.0);
    EXPECT_NE(h.find<SplashScreen>(), nullptr);
    h.foreground();
    h.advance(0.4);
    EXPECT_NE(h.find<SplashScreen>(), nullptr);
    h.advance(0.2);
    EXPECT_NE(h.find<MainScreen>(), nullptr);
}
