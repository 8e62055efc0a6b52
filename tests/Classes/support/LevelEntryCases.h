#pragma once
// The entry every level shares, checked over a table of levels: its scene holds its layer,
// names itself to analytics, shows its story, starts when the story closes, and leaves for
// the level map by the back key (closing an open story first). Each test folder instantiates
// LevelEntryTest with its own rows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelHarness.h"
#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "shell/Globals.h"
#include "shell/LevelEntries.h"
#include "shell/LevelProtocol.h"
#include "shell/LevelScreen.h"
#include "shell/Story_view.h"
#include "support/CaseName.h"

namespace levelentry {

struct LevelEntryCase {
    std::string className;
    std::function<eng::Scene*()> makeScene;
    std::string screenName;
    std::string narration;    // the story's narration, which tells the story number
    double narrationLength;   // seconds
    double backDelay;         // seconds after set-up until the back key works
    std::string openingVoice; // the first effect StartView plays, "" for none
    bool squeezed;            // the layer's own horizontal scale is 0.8
};

inline void PrintTo(const LevelEntryCase& c, std::ostream* os) { *os << c.className; }

inline std::string caseName(const ::testing::TestParamInfo<LevelEntryCase>& info) {
    return ::test::caseName(info.param.className + "_" + std::to_string(info.index));
}

class LevelEntryTest : public ::testing::TestWithParam<LevelEntryCase> {
protected:
    void SetUp() override { launchGlobals(); }
    // Runs the level's scene and returns its layer after the first frame.
    eng::Node* enter() {
        h.runScene(GetParam().makeScene());
        h.step();
        return findClass(h, GetParam().className);
    }
    Harness h;
};

TEST_P(LevelEntryTest, SceneHoldsTheLayerItsNameAndItsStory) {
    const LevelEntryCase& c = GetParam();
    eng::Node* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), h.runningScene());
    EXPECT_FLOAT_EQ(layer->getScaleX(), c.squeezed ? 0.8f : 1.0f);

    const auto screens = h.analyticsScreens();
    EXPECT_NE(std::find(screens.begin(), screens.end(), c.screenName), screens.end());

    eng::Node* overlay = layer->getChildByTag(kStoryOverlayTag);
    ASSERT_NE(dynamic_cast<Story_view*>(overlay), nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 10000);

    h.advanceTo(1.6);
    EXPECT_EQ(count(effectsPlayed(h), c.narration), 1u);
    EXPECT_TRUE(eng::missingResources().empty()) << eng::missingResources().front();
}

TEST_P(LevelEntryTest, StoryEndStartsTheLevel) {
    const LevelEntryCase& c = GetParam();
    eng::Node* layer = enter();
    ASSERT_NE(layer, nullptr);
    const double close = 1.5 + c.narrationLength + 0.2;
    h.advanceTo(close - 0.1);
    EXPECT_NE(layer->getChildByTag(kStoryOverlayTag), nullptr);
    if (!c.openingVoice.empty()) {
        EXPECT_EQ(count(effectsPlayed(h), c.openingVoice), 0u);
    }
    h.advanceTo(close + 0.2);
    EXPECT_EQ(layer->getChildByTag(kStoryOverlayTag), nullptr);
    if (!c.openingVoice.empty()) {
        EXPECT_EQ(count(effectsPlayed(h), c.openingVoice), 1u);
    }
    EXPECT_TRUE(h.events("transition").empty());
}

TEST_P(LevelEntryTest, StoryOverlayReachesTheLevelsStart) {
    eng::Node* layer = enter();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(startLevelUnder(layer));
    EXPECT_FALSE(startLevelUnder(h.runningScene()));
}

TEST_P(LevelEntryTest, BackKeyClosesTheStoryThenLeavesForTheMap) {
    const LevelEntryCase& c = GetParam();
    eng::Node* layer = enter();
    ASSERT_NE(layer, nullptr);
    h.advanceTo(c.backDelay - 0.1);
    h.keyBack();
    h.step(2);
    EXPECT_NE(layer->getChildByTag(kStoryOverlayTag), nullptr) << "back key before its delay";

    h.advanceTo(c.backDelay + 0.1);
    h.keyBack();
    h.step(4);  // the key, StartView's next frame, then a frame for a voice started by an action
    EXPECT_EQ(layer->getChildByTag(kStoryOverlayTag), nullptr);
    EXPECT_TRUE(h.events("transition").empty());
    if (!c.openingVoice.empty()) {
        EXPECT_EQ(count(effectsPlayed(h), c.openingVoice), 1u);
    }

    const std::size_t audioBefore = h.events("audio").size();
    h.keyBack();
    h.step(2);
    EXPECT_TRUE(leftForLevelMap(h));
    const auto audio = h.events("audio");
    bool stopped = false;
    for (std::size_t i = audioBefore; i < audio.size(); ++i) stopped = stopped || audio[i].fields["op"] == "stopAllEffects";
    EXPECT_TRUE(stopped);

    h.keyBack();  // during the way out: no second scene change
    h.advance(1.2);
    EXPECT_EQ(h.events("transition").size(), 1u);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
    EXPECT_EQ(findClass(h, c.className), nullptr);
}

}  // namespace levelentry
