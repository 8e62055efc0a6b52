/*
 * Wraps each request to the Android side in a static method that names the Java class, the method
 * and its JNI signature. Most go through the small helper call, which adds this class's name and
 * hands over to callAndroid. The full-screen ad goes through the application object instead, and
 * ScaleMyView_Global is defined with the scene scaling code.
 */
#include "shell/demoClass.h"

#include <string>

#include "eng/Application.h"
#include "eng/BridgeTrace.h"
#include "shell/AndroidCall.h"
#include "shell/AndroidClasses.h"

namespace {

using android::kAppActivity;
using android::kMakerBridge;

// The activity's promotion methods return the activity object, which the game ignores.
const std::string kReturnsActivity = std::string("()L") + kAppActivity + ";";
// JNI notation for a method that takes one String and returns nothing.
const std::string kTakesText = "(Ljava/lang/String;)V";

void call(const char* function, const AndroidMethod& method, const std::vector<eng::BridgeValue>& args = {}) {
    callAndroid("demoClass", function, method, args);
}

}  // namespace

void demoClass::ZelPromotion_ShowMoreButton() {
    call("ZelPromotion_ShowMoreButton", {kAppActivity, "showMore", kReturnsActivity});
}

void demoClass::ZelPromotion_HideMoreButton() {
    call("ZelPromotion_HideMoreButton", {kAppActivity, "hideMore", kReturnsActivity});
}

// Calls callAndroid directly because it passes two lists, the flag in one and an empty one for the
// Java arguments, and the helper has room for one.
void demoClass::ZelPromotion_ShowHomeScreenPopup(bool show) {
    // The choice is in the method's name; the Android method takes no argument.
    callAndroid("demoClass", "ZelPromotion_ShowHomeScreenPopup", {show},
                {kAppActivity, show ? "mainScreenTrue" : "mainScreenFalse", kReturnsActivity}, {});
}

void demoClass::getInstance() { call("getInstance", {kAppActivity, "getInstance", kReturnsActivity}); }

void demoClass::ShowFullScreenAd() {
    // This path does not use callAndroid, so it records the call itself. The record is made even
    // when there is no application object and no ad is requested.
    eng::traceBridgeCall("demoClass", "ShowFullScreenAd", {});
    if (eng::Application* app = eng::Application::getInstance()) app->showFullScreenAd();
}

void demoClass::Open_Share_Sheet() {
    call("Open_Share_Sheet", {kMakerBridge, "SaveImageAndroidJNI", kTakesText}, {std::string("Image_Save.png")});
}

void demoClass::saveToGallry(std::string name) {
    call("saveToGallry", {kMakerBridge, "SaveImageToGallery", kTakesText}, {name});
}

void demoClass::My_LanguageCodeIs(int id) {
    // The Java method takes text, so 3 is sent as "3".
    call("My_LanguageCodeIs", {kAppActivity, "call_multilang", kTakesText}, {std::to_string(id)});
}

void demoClass::Initialize_AdmobBanner() {}

void demoClass::LoadZelPromotion() {}
