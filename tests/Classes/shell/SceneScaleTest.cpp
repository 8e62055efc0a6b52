// Banner room: the report squeezes the running scene toward its top edge in 0.5 s and stores
// the factor; every later scene change carries it, through a round fade too; reports that
// carry no usable share are ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"
#include "shell/Globals.h"
#include "shell/SceneScale.h"
#include "toolkit/TransitionRoundFade.h"

using eng::Vec2;
using eng::harness::Harness;

namespace {

constexpr double kFrame = 1.0 / 60;

eng::UserDefault& settings() { return *eng::UserDefault::getInstance(); }

eng::Scene* makeScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    return scene;
}

class SceneScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlobals();
        installSceneScaleRule();
        // What the launch writes before the first scene.
        settings().setFloatForKey("AdScaleRatio", 1.0f);
        settings().setFloatForKey("Scale_Ratio", 1.0f);
        settings().setBoolForKey("Ad_Gravity_Bottom", true);
        settings().flush();
    }
    void startFirstScene() {
        first = makeScene();
        keepFirst = first;
        h.runScene(first);
        h.step(2);
        ASSERT_EQ(h.runningScene(), first);
    }
    // Scale_Ratio writes recorded since the harness started.
    std::vector<std::string> ratioWrites() const {
        std::vector<std::string> out;
        for (const auto& e : h.events("settings"))
            if (e.fields.contains("key") && e.fields["key"] == "Scale_Ratio") out.push_back(e.fields["value"]);
        return out;
    }
    bool logged(const std::string& line) const {
        const auto lines = h.debugLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool loggedContaining(const std::string& part) const {
        const auto lines = h.debugLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Runs the squeeze from a report to its end.
    void reportAndSettle(const std::string& text) {
        ScaleMyView(text);
        h.advance(0.5 + 3 * kFrame);
    }
    // Where a point of `node` lands in the window.
    static float windowY(const eng::Node* node, float y) { return node->convertToWorldSpace(Vec2(512, y)).y; }

    Harness h;
    eng::Scene* first = nullptr;
    eng::RefPtr<eng::Scene> keepFirst;  // so the leaving scene can still be read after it is replaced
};

TEST_F(SceneScaleTest, Report90SqueezesTheSceneTowardItsTopEdgeInHalfASecond) {
    startFirstScene();
    const std::size_t writesBefore = ratioWrites().size();
    ScaleMyView("90");
    EXPECT_FLOAT_EQ(ScalePixels, 91.0f);
    EXPECT_EQ(first->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
    EXPECT_TRUE(logged("Scale : 0.910000"));
    EXPECT_TRUE(logged("90 View Scale"));
    EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), 0.91f);
    ASSERT_EQ(ratioWrites().size(), writesBefore + 1);

    const double begun = h.now();
    float previous = 1.0f;
    double settledAt = -1;
    while (h.now() - begun < 0.7) {
        h.step();
        const float s = first->getScaleY();
        EXPECT_LE(s, previous + 1e-6f);
        EXPECT_FLOAT_EQ(first->getScaleX(), 1.0f);
        // The top edge stays; the bottom rises to leave the lowest part of the window free.
        EXPECT_NEAR(windowY(first, 768), 768, 1e-3f);
        EXPECT_NEAR(windowY(first, 0), 768 * (1 - s), 1e-2f);
        if (std::fabs(h.now() - begun - (0.25 + kFrame)) < kFrame / 2) {
            EXPECT_NEAR(s, 0.955f, 0.01f);  // halfway
        }
        if (settledAt < 0 && s <= 0.91f + 1e-6f) settledAt = h.now() - begun;
        previous = s;
    }
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.91f);
    EXPECT_NEAR(settledAt, 0.5, 2 * kFrame);
    EXPECT_NEAR(windowY(first, 0), 69.12f, 0.05f);
}

TEST_F(SceneScaleTest, NextSceneIsShownSqueezedFromItsFirstFrame) {
    startFirstScene();
    reportAndSettle("90");
    eng::Scene* next = makeScene();
    eng::Director::getInstance()->replaceScene(next);
    h.step();
    ASSERT_EQ(h.runningScene(), next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.91f);
    EXPECT_NEAR(windowY(next, 0), 69.12f, 0.05f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);  // the leaving scene is back at rest
}

// While the iris runs the transition carries the factor and both scenes inside it are at 1;
// either way the picture is 0.91 high in every frame, and the incoming scene keeps it after.
TEST_F(SceneScaleTest, NextSceneIsSqueezedThroughoutARoundFade) {
    startFirstScene();
    reportAndSettle("90");
    eng::Scene* next = makeScene();
    TransitionRoundFade* fade = TransitionRoundFade::create(1.0f, next);
    const eng::RefPtr<eng::Scene> keepFade(fade);  // read after the hand-over released it
    eng::Director::getInstance()->replaceScene(fade);
    h.step();
    ASSERT_EQ(h.runningScene(), fade);
    int frames = 0;
    while (h.runningScene() == fade && frames < 100) {
        EXPECT_FLOAT_EQ(fade->getScaleY(), 0.91f) << "frame " << frames;
        EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f) << "frame " << frames;
        EXPECT_NEAR(windowY(next, 0), 69.12f, 0.05f) << "frame " << frames;
        EXPECT_NEAR(windowY(next, 768), 768, 1e-3f) << "frame " << frames;
        EXPECT_NEAR(windowY(first, 0), 69.12f, 0.05f) << "frame " << frames;
        h.step();
        ++frames;
    }
    ASSERT_EQ(h.runningScene(), next);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(next->getScaleY(), 0.91f);
        EXPECT_NEAR(windowY(next, 0), 69.12f, 0.05f);
        h.step();
    }
    EXPECT_FLOAT_EQ(fade->getScaleY(), 1.0f);
}

TEST_F(SceneScaleTest, ReportBeforeAnySceneAsksTheAndroidSideAndStoresNothing) {
    const std::size_t writesBefore = ratioWrites().size();
    ScaleMyView("90");
    EXPECT_FLOAT_EQ(ScalePixels, 91.0f);
    EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), 1.0f);
    EXPECT_EQ(ratioWrites().size(), writesBefore);
    std::vector<std::string> methods;
    for (const auto& e : h.events("bridge")) methods.push_back(e.fields["method"]);
    EXPECT_EQ(methods, std::vector<std::string>{"taskbarRemoveCallback"});
    EXPECT_TRUE(logged("90 View Scale"));
    // The first scene then starts at full height.
    startFirstScene();
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
}

TEST_F(SceneScaleTest, TheSameReportAgainAfterTheSqueezeChangesNothing) {
    startFirstScene();
    reportAndSettle("90");
    const std::size_t writes = ratioWrites().size();
    ScaleMyView("90");
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.91f);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.91f);
    EXPECT_EQ(ratioWrites().size(), writes);
}

TEST_F(SceneScaleTest, AReportDuringTheSqueezeStartsItAgainFromFullHeight) {
    startFirstScene();
    ScaleMyView("90");
    h.advance(0.25);
    ASSERT_LT(first->getScaleY(), 0.99f);
    ScaleMyView("90");
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
    h.step(2);
    EXPECT_GT(first->getScaleY(), 0.99f);
    h.advance(0.25);  // the first squeeze would have ended by now
    EXPECT_GT(first->getScaleY(), 0.93f);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.91f);
}

TEST_F(SceneScaleTest, ALaterReportWithAnotherShareSqueezesAgain) {
    startFirstScene();
    reportAndSettle("90");
    reportAndSettle("80");
    EXPECT_FLOAT_EQ(ScalePixels, 81.0f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.81f);
    EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), 0.81f);
}

TEST_F(SceneScaleTest, ASceneReplacedDuringItsSqueezeGoesBackToFullHeight) {
    startFirstScene();
    ScaleMyView("90");
    h.advance(0.2);
    eng::Scene* next = makeScene();
    eng::Director::getInstance()->replaceScene(next);
    h.step();
    ASSERT_EQ(h.runningScene(), next);
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(next->getScaleY(), 0.91f);
}

struct ValidReport {
    const char* text;
    float pixels;
};

class ValidReports : public SceneScaleTest, public ::testing::WithParamInterface<ValidReport> {};

// Blanks, a plus sign and trailing text are read as the number leads.
TEST_P(ValidReports, SqueezeToTheShareTheyCarry) {
    startFirstScene();
    reportAndSettle(GetParam().text);
    EXPECT_FLOAT_EQ(ScalePixels, GetParam().pixels);
    EXPECT_FLOAT_EQ(first->getScaleY(), GetParam().pixels / 100.0f);
    EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), GetParam().pixels / 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Texts, ValidReports,
                         ::testing::Values(ValidReport{"90", 91}, ValidReport{"  42abc", 43}, ValidReport{"+7", 8},
                                           ValidReport{"98", 99}, ValidReport{"0", 1}, ValidReport{"007", 8}));

class IgnoredReports : public SceneScaleTest, public ::testing::WithParamInterface<const char*> {};

// No leading digit, a negative number or more than 99: logged, and nothing changes.
TEST_P(IgnoredReports, LeaveShareSceneAndSettingAsTheyWere) {
    startFirstScene();
    reportAndSettle("90");
    const std::size_t writes = ratioWrites().size();
    const std::string text = GetParam();
    ScaleMyView(text);
    EXPECT_FLOAT_EQ(ScalePixels, 91.0f);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.91f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(first->getScaleY(), 0.91f);
    EXPECT_FLOAT_EQ(settings().getFloatForKey("Scale_Ratio"), 0.91f);
    EXPECT_EQ(ratioWrites().size(), writes);
    EXPECT_TRUE(loggedContaining("\"" + text + "\""));
    EXPECT_FALSE(parseBannerRoomReport(text).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, IgnoredReports,
                         ::testing::Values("", "abc", " x90", "-5", "-1", "100", "250", "99999999999999999999999",
                                           "+-3", "."));

TEST_F(SceneScaleTest, IgnoredReportBeforeAnySceneCallsNothing) {
    ScaleMyView("-20");
    EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
    EXPECT_TRUE(h.events("bridge").empty());
}

// The first scene takes "AdScaleRatio" only when a banner view exists and has loaded.
TEST_F(SceneScaleTest, FirstSceneTakesTheAdRatioOnlyWithALoadedBanner) {
    struct Case {
        bool view, loaded;
        float expected;
    };
    for (const Case c : {Case{false, false, 1.0f}, Case{true, false, 1.0f}, Case{false, true, 1.0f},
                         Case{true, true, 0.8f}}) {
        Harness local;
        installSceneScaleRule();
        settings().setFloatForKey("AdScaleRatio", 0.8f);
        settings().setBoolForKey("AdView", c.view);
        settings().setBoolForKey("isAdLoaded", c.loaded);
        eng::Scene* scene = makeScene();
        local.runScene(scene);
        local.step(2);
        EXPECT_FLOAT_EQ(scene->getScaleY(), c.expected) << c.view << c.loaded;
    }
}

}  // namespace
