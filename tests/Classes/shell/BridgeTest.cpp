#include <gtest/gtest.h>

#include "eng/DesktopNativeBridge.h"
#include "eng/Harness.h"
#include "shell/GoogleAnalytics.h"
#include "shell/demoClass.h"

using eng::harness::Harness;

namespace {

// Each argument brings its own leading space, so a call without arguments ends right after its
// signature, as the expected strings for showMore and getInstance do.
std::string describe(const eng::BridgeCall& call) {
    std::string text = call.className + "." + call.method + " " + call.signature;
    for (const eng::BridgeValue& v : call.args) text += " " + eng::describeBridgeValue(v);
    return text;
}

}  // namespace

TEST(Bridge, EachGameCallReachesItsAndroidMethod) {
    struct Case {
        std::function<void()> call;
        std::string reaches;
    };
    const std::string activity = "com/quillmere/game/AppActivity";
    const std::string returnsActivity = "()L" + activity + ";";
    const Case cases[] = {
        {[] { demoClass::ZelPromotion_ShowMoreButton(); }, activity + ".showMore " + returnsActivity},
        {[] { demoClass::ZelPromotion_HideMoreButton(); }, activity + ".hideMore " + returnsActivity},
        {[] { demoClass::ZelPromotion_ShowHomeScreenPopup(true); }, activity + ".mainScreenTrue " + returnsActivity},
        {[] { demoClass::ZelPromotion_ShowHomeScreenPopup(false); }, activity + ".mainScreenFalse " + returnsActivity},
        {[] { demoClass::getInstance(); }, activity + ".getInstance " + returnsActivity},
        {[] { demoClass::My_LanguageCodeIs(13); }, activity + ".call_multilang (Ljava/lang/String;)V \"13\""},
        {[] { demoClass::Open_Share_Sheet(); },
         "com/quillmere/game/MakerBridge.SaveImageAndroidJNI (Ljava/lang/String;)V \"Image_Save.png\""},
        {[] { demoClass::saveToGallry("Image_Save.png"); },
         "com/quillmere/game/MakerBridge.SaveImageToGallery (Ljava/lang/String;)V \"Image_Save.png\""},
        {[] { GoogleAnalytics::sendScreen("Quillmere : BathView"); },
         "com/quillmere/game/Analytics.sendScreen (Ljava/lang/String;)V \"Quillmere : BathView\""},
    };
    for (const Case& c : cases) {
        // A new harness per case starts the record empty, so the count of one below belongs to
        // this case alone.
        Harness h;
        c.call();
        const auto& calls = eng::desktopNativeBridge()->calls();
        // This has to stop the test on failure, because calls[0] would read past an empty list.
        ASSERT_EQ(calls.size(), 1u) << c.reaches;
        EXPECT_EQ(describe(calls[0]), c.reaches);
        EXPECT_EQ(h.events("bridge").size(), 1u) << c.reaches;
    }
}

TEST(Bridge, StartUpHooksCallNothing) {
    Harness h;
    demoClass::Initialize_AdmobBanner();
    demoClass::LoadZelPromotion();
    EXPECT_TRUE(eng::desktopNativeBridge()->calls().empty());
    EXPECT_TRUE(h.events("bridge").empty());
}

TEST(Bridge, AMissingAnalyticsMethodIsLogged) {
    Harness h;
    // The method is marked missing before the call, so the lookup itself fails. The two log lines
    // then show that the wrapper was entered and that it reported the failure.
    eng::desktopNativeBridge()->setMissing("com/quillmere/game/Analytics", "sendScreen");
    GoogleAnalytics::sendScreen("Quillmere : MainScreen");
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GoogleAnalyticsJni: called"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GoogleAnalyticsJni: Failed to find static method of sendScreen"),
              lines.end());
}
