/*
 * Turns a reported height share into a vertical scale for the running scene and carries that scale
 * over to later scenes. A valid report sets ScalePixels, which ScaleMyView_Global reads to animate
 * the scene and to save the factor; the scene-change hook then reads the saved factor back from
 * the settings. The two halves therefore meet only through ScalePixels and the "Scale_Ratio" key.
 */
#include "shell/SceneScale.h"

#include <cctype>

#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "shell/AndroidCall.h"
#include "shell/AndroidClasses.h"
#include "shell/Globals.h"
#include "shell/demoClass.h"

namespace {

constexpr float kSqueezeSeconds = 0.5f;
constexpr int kLargestShare = 99;

eng::UserDefault& settings() { return *eng::UserDefault::getInstance(); }

}  // namespace

std::optional<int> parseBannerRoomReport(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // The limit is tested after each digit, so a long run of digits cannot overflow: "100" is
        // refused at its third digit. Reading stops at the first character that is not a digit, so
        // " +45px" gives 45.
        value = value * 10 + (text[i] - '0');
        if (value > kLargestShare) return std::nullopt;
    }
    // "-0" passes as 0, while "-5" is refused.
    if (negative && value != 0) return std::nullopt;
    return static_cast<int>(value);
}

void ScaleMyView(const std::string& text) {
    const std::optional<int> n = parseBannerRoomReport(text);
    if (!n) {
        eng::log("ScaleMyView: ignored report \"%s\"", text.c_str());
        return;
    }
    // A report of 89 stores 90, which becomes the factor 0.9. With reports limited to 0..99 the
    // factor runs from 0.01 to 1.0 and is never zero.
    ScalePixels = static_cast<float>(*n + 1);
    if (eng::Director::getInstance()->getRunningScene()) {
        demoClass::ScaleMyView_Global();
    } else {
        callAndroid("demoClass", "taskbarRemoveCallback", {android::kMakerBridge, "taskbarRemoveCallback", "()V"});
    }
    eng::log("%d View Scale", *n);
}

void demoClass::ScaleMyView_Global() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // A banner at the top keeps the bottom edge in place; the game only ever puts it at the
    // bottom, and the same share applies either way.
    const bool bottom = settings().getBoolForKey("Ad_Gravity_Bottom");
    scene->setAnchorPoint(bottom ? eng::Vec2(0.5f, 1.0f) : eng::Vec2(0.5f, 0.0f));
    const float s = ScalePixels / 100.0f;
    eng::log("Scale : %f", s);
    // A repeated report ends here, without a new animation or another write of the settings.
    if (scene->getScaleY() == s) return;
    scene->setScaleY(1.0f);
    scene->runAction(eng::ScaleTo::create(kSqueezeSeconds, 1.0f, s));
    settings().setFloatForKey("Scale_Ratio", s);
    settings().flush();
}

void applySceneScaleRule(eng::Scene* running, eng::Scene* incoming) {
    if (!incoming) return;
    if (!running) {
        // The first scene: only a loaded banner view sets its factor.
        if (settings().getBoolForKey("AdView") && settings().getBoolForKey("isAdLoaded"))
            incoming->setScaleY(settings().getFloatForKey("AdScaleRatio"));
        return;
    }
    // A squeeze still in progress would go on changing the height after the reset on the next
    // line, so it is stopped first.
    running->stopAllActions();
    running->setScaleY(1.0f);
    const float ratio = settings().getFloatForKey("Scale_Ratio");
    if (incoming->getScaleY() != ratio) {
        incoming->setScaleY(1.0f);
        incoming->setScaleY(ratio);
    }
}

void installSceneScaleRule() { eng::Director::getInstance()->setSceneChangeHook(applySceneScaleRule); }
