#pragma once
// A choice popup over the level map, checked over a table of popups: each picture opens its
// scene 2 s after the tap through a 0.5 s round fade, a second tap makes no second change,
// and the back key (after 3 s) opens a fresh map at once. Each test folder instantiates
// ChoicePopupTest with its own rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelHarness.h"
#include "shell/LevelScreen.h"
#include "eng/Layer.h"

namespace levelentry {

// One row per picture of a popup.
struct ChoicePopupCase {
    std::string className;
    std::function<eng::Layer*()> create;
    std::string screenName;
    eng::Vec2 chosen, other;   // the pictures, design units in the popup's space
    std::string opens;         // the layer class of the scene the chosen picture opens
    std::string narration;     // the story of that scene
    bool stopsEffects;         // all effects stop before the change
};

inline void PrintTo(const ChoicePopupCase& c, std::ostream* os) { *os << c.className << " -> " << c.narration; }

inline std::string popupName(const ::testing::TestParamInfo<ChoicePopupCase>& info) {
    return info.param.className + "_" + std::to_string(info.index);
}

class ChoicePopupTest : public ::testing::TestWithParam<ChoicePopupCase> {
protected:
    void SetUp() override { launchGlobals(); }

    // The map with the popup where the map's navigation puts it.
    eng::Layer* openOverMap() {
        h.runScene(LevelScreen::createScene());
        h.step();
        map = h.find<LevelScreen>();
        if (!map) return nullptr;
        popup = GetParam().create();
        if (popup) map->addChild(popup, 1000, LevelScreen::kPopupTag);
        h.step();
        return popup;
    }
    // A tap on a picture, in window coordinates (the popup is squeezed about its centre).
    void tapPicture(eng::Vec2 picture) { h.tap(popup->convertToWorldSpace(picture)); }

    std::size_t stopAllCount() const {
        std::size_t n = 0;
        for (const auto& e : h.events("audio")) n += e.fields["op"] == "stopAllEffects";
        return n;
    }
    std::size_t sceneChanges() const { return h.events("scene").size(); }

    Harness h;
    LevelScreen* map = nullptr;
    eng::Layer* popup = nullptr;
};

TEST_P(ChoicePopupTest, SetsUpOverTheMapSqueezedAndNamed) {
    ASSERT_NE(openOverMap(), nullptr);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 0.8f);
    const auto screens = h.analyticsScreens();
    EXPECT_NE(std::find(screens.begin(), screens.end(), GetParam().screenName), screens.end());
    h.advance(1.0);
    EXPECT_TRUE(eng::missingResources().empty()) << eng::missingResources().front();
}

TEST_P(ChoicePopupTest, PictureOpensItsSceneTwoSecondsLater) {
    const ChoicePopupCase& c = GetParam();
    ASSERT_NE(openOverMap(), nullptr);
    const std::size_t stopsBefore = stopAllCount();
    const double tapped = h.now();
    tapPicture(c.chosen);
    EXPECT_EQ(count(effectsPlayed(h), "Other button.mp3"), 1u);
    EXPECT_EQ(map->getChildByTag(LevelScreen::kPopupTag), popup);
    h.advanceTo(tapped + 1.9);
    EXPECT_TRUE(h.events("transition").empty());
    h.advanceTo(tapped + 2.1);
    ASSERT_TRUE(onlyRoundFadeTo(h, 0.5, c.opens));
    EXPECT_EQ(stopAllCount() > stopsBefore, c.stopsEffects);
    h.advanceTo(tapped + 2.0 + 1.6);  // the story starts 1.5 s after the scene enters
    EXPECT_NE(findClass(h, c.opens), nullptr);
    EXPECT_EQ(count(effectsPlayed(h), c.narration), 1u);
}

TEST_P(ChoicePopupTest, OnceAPictureIsTakenBothRefuseTaps) {
    const ChoicePopupCase& c = GetParam();
    ASSERT_NE(openOverMap(), nullptr);
    const double tapped = h.now();
    tapPicture(c.chosen);
    h.advanceTo(tapped + 0.5);
    tapPicture(c.other);
    h.advanceTo(tapped + 0.7);
    tapPicture(c.chosen);
    h.advanceTo(tapped + 3.5);
    EXPECT_EQ(count(effectsPlayed(h), "Other button.mp3"), 1u);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["to"], nlohmann::ordered_json::array({c.opens}));
}

TEST_P(ChoicePopupTest, BackKeyOpensAFreshMapAtOnce) {
    ASSERT_NE(openOverMap(), nullptr);
    h.advanceTo(2.9);
    h.keyBack();
    h.step(2);
    EXPECT_EQ(map->getChildByTag(LevelScreen::kPopupTag), popup) << "back key before 3 s";
    const std::size_t before = sceneChanges();
    h.advanceTo(3.1);
    h.keyBack();
    h.step(2);
    EXPECT_EQ(sceneChanges(), before + 1);
    EXPECT_EQ(h.events("scene").back().fields["layers"], nlohmann::ordered_json::array({"LevelScreen"}));
    auto* fresh = h.find<LevelScreen>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getChildByTag(LevelScreen::kPopupTag), nullptr);
    h.advance(3.0);
    EXPECT_TRUE(h.events("transition").empty());
    EXPECT_EQ(sceneChanges(), before + 1);
}

TEST_P(ChoicePopupTest, BackKeyDropsAPendingChoice) {
    const ChoicePopupCase& c = GetParam();
    ASSERT_NE(openOverMap(), nullptr);
    h.advanceTo(2.5);
    tapPicture(c.chosen);
    h.advanceTo(3.1);
    h.keyBack();
    h.step(2);
    ASSERT_NE(h.find<LevelScreen>(), nullptr);
    h.advance(3.0);
    EXPECT_TRUE(h.events("transition").empty());
    EXPECT_EQ(findClass(h, c.opens), nullptr);
}

// Whatever frame of the 2 s wait the back key lands in, even the one in which the choice's
// own scene change comes due, a press taken before that change has started gives the map,
// and there is never more than one scene change.
TEST_P(ChoicePopupTest, BackKeyInTheLastFramesOfTheWaitWins) {
    const ChoicePopupCase& c = GetParam();
    for (int frame = 116; frame <= 122; ++frame) {
        SCOPED_TRACE("back key " + std::to_string(frame) + " frames after the tap");
        launchGlobals();
        Harness run;
        run.runScene(LevelScreen::createScene());
        run.step();
        auto* onMap = run.find<LevelScreen>();
        ASSERT_NE(onMap, nullptr);
        eng::Layer* shown = c.create();
        onMap->addChild(shown, 1000, LevelScreen::kPopupTag);
        run.advanceTo(1.2);
        run.tap(shown->convertToWorldSpace(c.chosen));
        run.step(frame - 1);
        const bool changeStarted = !run.events("transition").empty();
        run.keyBack();
        run.step(2);
        run.advance(1.0);
        const auto t = run.events("transition");
        ASSERT_LE(t.size(), 1u);
        if (!changeStarted) {
            EXPECT_TRUE(t.empty());
            EXPECT_NE(run.find<LevelScreen>(), nullptr);
        } else {
            EXPECT_EQ(t[0].fields["to"], nlohmann::ordered_json::array({c.opens}));
        }
    }
}

}  // namespace levelentry
