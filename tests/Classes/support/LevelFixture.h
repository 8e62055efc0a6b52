#pragma once
// The fixture of a level's tests: the launch's layout flags, the level's scene run for one
// frame, its layer found, a driver for the finger, and, after every test, no resource the
// level named missing from the pack. A level made with arguments overrides makeScene().
#include <gtest/gtest.h>

#include <memory>

#include "LevelDriver.h"
#include "LevelHarness.h"
#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "shell/LevelProtocol.h"
#include "shell/Story_view.h"

namespace levelentry {

template <class Level>
class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        launchGlobals();
        h.runScene(makeScene());
        h.step();
        level = h.find<Level>();
        ASSERT_NE(level, nullptr);
        drive = std::make_unique<leveldriver::LevelDriver>(h, level);
    }
    void TearDown() override {
        EXPECT_TRUE(eng::missingResources().empty()) << eng::missingResources().front();
    }
    // A level made with arguments has no createScene() of its own: its fixture overrides this.
    virtual eng::Scene* makeScene() {
        if constexpr (requires { Level::createScene(); }) return Level::createScene();
        else return nullptr;
    }

    // The story closes as its skip button closes it, and `frames` frames run.
    void closeStory(int frames = 1) {
        ASSERT_TRUE(closeStoryOverlay(level->getChildByTag(kStoryOverlayTag)));
        h.step(frames);
    }

    Harness h;
    Level* level = nullptr;
    std::unique_ptr<leveldriver::LevelDriver> drive;
};

}  // namespace levelentry
