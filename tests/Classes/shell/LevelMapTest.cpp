/*
 * Opens the level map in a Harness with small probe layers in place of the real levels and popups,
 * then drives it with touches, drags and the back key. The fixture's boot() rebuilds everything,
 * and a test then moves the clock past the map's busy time before touching it. Outcomes are read
 * from the map's nodes and from the audio, bridge, transition and debug records, often from an
 * index taken just before the action. Times given to at() count from the start of the current
 * harness.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ScreenTestSupport.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "shell/Globals.h"
#include "shell/LevelEntries.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;
using eng::harness::Harness;
using screens::audioOps;
using screens::bridgeMethods;
using json = nlohmann::ordered_json;

namespace {

// One frame at the game's 60 frames per second.
constexpr double kFrame = 1.0 / 60.0;

// What a map level opens in these tests.
class MapProbeLevel : public eng::Layer {};
class MapProbePopup : public eng::Layer {};

// Owns the harness and keeps a raw pointer to the map inside it. That pointer goes stale when the
// map is replaced or boot() runs again.
struct LevelMap : ::testing::Test {
    std::unique_ptr<Harness> h;
    LevelScreen* map = nullptr;
    int scenesMade = 0;

    void boot(bool fromTitle = false, float layerY = 0) {
        // The old harness is destroyed first. Assigning the new one directly would build it while
        // the old one was still alive.
        h.reset();
        resetGlobals();
        scenesMade = 0;
        h = std::make_unique<Harness>();
        // These two globals are the map's input. They must be set after resetGlobals() and before
        // createScene().
        FromLevelScreen = fromTitle;
        LayerPOSY = layerY;
        for (int level = 1; level <= 9; ++level)
            setLevelSceneMaker(level, [this] {
                ++scenesMade;
                auto* scene = eng::Scene::create();
                scene->addChild(eng::create<MapProbeLevel>());
                return scene;
            });
        for (int level : {10, 11}) setChoicePopupMaker(level, [] { return eng::create<MapProbePopup>(); });
        h->runScene(LevelScreen::createScene());
        h->step();
        map = h->find<LevelScreen>();
        ASSERT_NE(map, nullptr);
    }
    // The scene makers capture this fixture, so the real entries are put back before it is
    // destroyed.
    void TearDown() override { restoreLevelEntries(); }
    // Goes one frame beyond the given time, so that work due exactly then has run. at(2.95) stops
    // near 2.967 s, still short of a 3 s timer.
    void at(double seconds) { h->advanceTo(seconds + kFrame); }
    // Badge of `level` in window coordinates.
    Vec2 badge(int level) const { return screens::onScreen(map->badges()[static_cast<std::size_t>(level - 1)].get()); }
    float mapY() const { return map->mapLayer()->getPositionY(); }
    // The steps let the map handle the touch down before the lift arrives. Both points are window
    // coordinates, so badge() has to be asked after any scrolling.
    void press(Vec2 down, Vec2 up) {
        h->touchDown(0, down);
        h->step();
        h->touchUp(0, up);
        h->step();
    }
    // The tap sound marks an accepted tap, which shows at once, long before the level opens.
    // Starting at audioFrom leaves out earlier taps.
    bool badgeTapped(std::size_t audioFrom) const {
        return screens::contains(audioOps(*h, audioFrom), "playEffect Tap button.mp3");
    }
};

bool isRoundFadeTo(const eng::harness::TraceEvent& e, const char* layer) {
    return e.fields["kind"] == "TransitionRoundFade" && e.fields["duration"] == 1.0 &&
           e.fields["to"] == json::array({layer});
}

}  // namespace

TEST_F(LevelMap, FromTheTitleTheMapSlidesInOtherwiseItReturnsToTheLastScroll) {
    boot(true);
    EXPECT_FALSE(FromLevelScreen);
    EXPECT_FLOAT_EQ(mapY(), -768);
    at(0.5);
    // The slide covers 768 units in a second, about 13 a frame, so a tolerance of 20 allows for
    // the extra frame that at() adds.
    EXPECT_NEAR(mapY(), -384, 20);
    at(1.1);
    EXPECT_FLOAT_EQ(mapY(), 0);

    boot(false, -500);
    at(1.5);
    EXPECT_FLOAT_EQ(mapY(), -500);
}

TEST_F(LevelMap, EveryOpeningStartsTheMapMusicAndAsksForAnAdAfterOneSecond) {
    for (int opening = 0; opening < 2; ++opening) {
        boot();
        const auto ops = audioOps(*h);
        ASSERT_FALSE(ops.empty());
        EXPECT_EQ(ops.front(), "playMusic level screen.mp3");
        EXPECT_EQ(h->events("audio").front().fields["loop"], true);
        EXPECT_EQ(h->analyticsScreens(), std::vector<std::string>{"brindleway : LevelScreen"});
        // The mark is taken after the opening's own bridge calls, so what follows it comes from
        // the one-second timer.
        const std::size_t mark = h->events("bridge").size();
        at(0.95);
        EXPECT_TRUE(bridgeMethods(*h, mark).empty());
        at(1.05);
        EXPECT_EQ(bridgeMethods(*h, mark),
                  (std::vector<std::string>{"ShowFullScreenAd", "ZelPromotion_ShowMoreButton"}));
    }
}

TEST_F(LevelMap, MapHoldsItsBackgroundsHousesTreesLightsAndTwelveBadges) {
    boot();
    eng::Layer* layer = map->mapLayer();
    EXPECT_EQ(layer->getLocalZOrder(), 1);
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(map->houses().size(), 9u);
    EXPECT_EQ(map->lights().size(), 17u);
    EXPECT_EQ(map->trees().size(), 10u);
    // The rows below index up to badges()[11], so a short list must stop the test here.
    ASSERT_EQ(map->badges().size(), 12u);
    struct Row {
        const char* what;
        eng::Sprite* sprite;
        Vec2 position;
        int z;
        const char* image;
    };
    const Row rows[] = {
        {"busy background", map->busyBackground(), {512, 0}, 1, "Level_bg-1.png"},
        {"house 0", map->houses()[0].get(), {678, 166}, 2, "Level_Home_0.png"},
        {"house 8", map->houses()[8].get(), {425, 1747}, 2, "Level_Home_8.png"},
        {"tree 9", map->trees()[9].get(), {96, 1759}, 3, "Level_tree.png"},
        {"light 16", map->lights()[16].get(), {636, 1004}, 2, "Level_light.png"},
        {"badge 1", map->badges()[0].get(), {513, 105}, 2, "Level_Number_0.png"},
        {"badge 11", map->badges()[10].get(), {465, 1526}, 2, "Level_Number_10.png"},
        {"twelfth badge", map->badges()[11].get(), {709, 1706000000}, 2, "Level_Number_11.png"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.sprite->getParent(), layer) << r.what;
        EXPECT_EQ(r.sprite->getPosition(), r.position) << r.what;
        EXPECT_EQ(r.sprite->getLocalZOrder(), r.z) << r.what;
        EXPECT_TRUE(screens::shows(r.sprite, r.image)) << r.what;
    }
    EXPECT_EQ(map->busyBackground()->getAnchorPoint(), Vec2(0.5f, 0));
    for (const auto& tree : map->trees()) EXPECT_EQ(tree->getAnchorPoint(), Vec2(0.65f, 0.1f));

    eng::Sprite* home = map->homeButton();
    // The home button hangs on the screen and not on the map layer, so scrolling leaves it in
    // place.
    EXPECT_EQ(home->getParent(), map);
    EXPECT_EQ(home->getPosition(), Vec2(60, 708));
    EXPECT_EQ(home->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(home->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(map->getScaleX(), 1.0f);
}

TEST_F(LevelMap, TreesWobbleWithinTwoDegrees) {
    boot();
    // A tree that never turned would also pass the two-degree limit, so each must be seen away
    // from zero at least once.
    std::vector<bool> moved(10, false);
    while (h->now() < 12) {
        h->step();
        for (std::size_t i = 0; i < 10; ++i) {
            const float r = map->trees()[i]->getRotation();
            EXPECT_LE(std::abs(r), 2.0f + 1e-4f);
            if (r != 0) moved[i] = true;
        }
    }
    for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(moved[i]) << "tree " << i;
}

TEST_F(LevelMap, CloudsComeInPairsEveryThreeSecondsAndLeaveBehindTheMap) {
    boot();
    auto clouds = [&] {
        std::vector<eng::Sprite*> out;
        for (eng::Node* child : map->mapLayer()->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child); s && screens::shows(s, "LS_cloud.png")) out.push_back(s);
        return out;
    };
    // The cloud picture is decoded with the map, not when the first cloud appears.
    EXPECT_NE(eng::TextureCache::getInstance()->getTextureForKey("LS_cloud.png"), nullptr);
    at(2.95);
    EXPECT_TRUE(clouds().empty());
    at(3.05);
    auto pair = clouds();
    ASSERT_EQ(pair.size(), 2u);
    const float y0 = pair[0]->getPositionY(), y1 = pair[1]->getPositionY();
    // Made at y 200 r and 200 r (9 + r), r from 1 to 9; they have drifted a frame since.
    const float r = std::round(y0 / 200);
    EXPECT_NEAR(y0, 200 * r, 0.5f);
    EXPECT_GE(r, 1);
    EXPECT_LE(r, 9);
    EXPECT_NEAR(y1, 200 * r * (9 + r), 0.5f);
    for (eng::Sprite* c : pair) {
        EXPECT_EQ(c->getLocalZOrder(), 10);
        // Clouds start 100 units beyond the right edge of the 1024-wide window. The tolerance
        // covers the drift since then.
        EXPECT_NEAR(c->getPositionX(), 1124, 2);
        EXPECT_GE(c->getScale(), 0.4f);
        EXPECT_LE(c->getScale(), 1.0f);
    }
    at(6.05);
    EXPECT_EQ(clouds().size(), 4u);
    // A cloud crosses in at most 23.5 s and then removes itself.
    at(40);
    // At 40 s the pairs made at 18, 21 and so on up to 39 s may still be crossing: eight pairs, 16
    // clouds. The pair from 15 s is 25 s old and must be gone. The lower bound leaves room for one
    // faster pair to have finished.
    EXPECT_LE(clouds().size(), 16u);
    EXPECT_GE(clouds().size(), 14u);
}

TEST_F(LevelMap, ATouchThatBeganWhileBusyIsIgnoredToItsEnd) {
    // Starting at -300 leaves room to scroll both ways. At 0 an upward drag would be stopped by
    // the end of the map, and an ignored touch would look the same.
    boot(false, -300);
    at(1.5);
    const std::size_t audio = h->events("audio").size();
    const Vec2 start = badge(3);
    h->touchDown(0, start);
    h->step();
    // The busy lock ends at 2 s; the same finger goes on moving and lifts on the badge.
    for (int i = 1; i <= 60; ++i) {
        h->touchMove(0, start + Vec2(0, 2.0f * static_cast<float>(i)));
        h->step();
    }
    EXPECT_FLOAT_EQ(mapY(), -300);
    // A lift 10 units above the start is within the range of a tap, so the early touch down is the
    // sole reason for refusing it.
    h->touchUp(0, start + Vec2(0, 10));
    h->step();
    EXPECT_FALSE(badgeTapped(audio));
    EXPECT_FLOAT_EQ(mapY(), -300);
    // The next touch works.
    press(badge(3), badge(3));
    EXPECT_TRUE(badgeTapped(audio));
}

TEST_F(LevelMap, DragsFollowTheFingerAndStopAtBothEnds) {
    boot();
    at(2.5);
    h->drag(Vec2(300, 200), Vec2(300, 500), 0.3);
    EXPECT_FLOAT_EQ(mapY(), 0) << "the bottom end";
    h->step();
    h->drag(Vec2(300, 700), Vec2(300, 100), 0.3);
    EXPECT_NEAR(mapY(), -600, 0.01);
    h->step();
    // From -600 this drag asks for -1300 and is held at -1280.
    h->drag(Vec2(300, 700), Vec2(300, 0), 0.3);
    EXPECT_FLOAT_EQ(mapY(), -1280) << "the top end";
    EXPECT_FLOAT_EQ(map->mapLayer()->getPositionX(), 0);
}

TEST_F(LevelMap, ABadgeTapLiftsAtMostTwentyUnitsAboveWhereItTouched) {
    struct Case {
        float lift;
        bool opens;
    };
    // Both limits are tested from each side: 0 and 20 open the level, while -1 and 21 do not. The
    // lift is also 30 units to the side, which must make no difference.
    const Case cases[] = {{0, true}, {20, true}, {21, false}, {-1, false}};
    for (const Case& c : cases) {
        boot();
        at(2.5);
        const std::size_t audio = h->events("audio").size();
        press(badge(1), badge(1) + Vec2(30, c.lift));
        EXPECT_EQ(badgeTapped(audio), c.opens) << "lift " << c.lift;
        // An accepted tap lowers the home button's opacity by one step, from 255 to 254.
        EXPECT_EQ(map->homeButton()->getOpacity(), c.opens ? 254 : 255) << "lift " << c.lift;
        // The tap lands just after 2.5 s and its level opens 2.5 s later, so by 5.1 s the scene
        // maker has run if it is going to.
        at(5.1);
        EXPECT_EQ(scenesMade, c.opens ? 1 : 0) << "lift " << c.lift;
    }
    // Touching beside the badges and lifting on one opens nothing.
    boot();
    at(2.5);
    const std::size_t audio = h->events("audio").size();
    press(badge(1) + Vec2(0, -80), badge(1));
    EXPECT_FALSE(badgeTapped(audio));
}

TEST_F(LevelMap, ABadgeOpensItsLevelTwoAndAHalfSecondsLaterThroughAOneSecondRoundFade) {
    boot();
    at(2.5);
    h->drag(Vec2(300, 600), Vec2(300, 300), 0.3);
    h->step();
    const float scrolled = mapY();
    ASSERT_NEAR(scrolled, -300, 0.01);
    const std::size_t bridge = h->events("bridge").size();
    press(badge(5), badge(5));
    // Later checks are set from this moment, because the second press further down also uses up
    // frames.
    const double tapped = h->now();
    EXPECT_EQ(map->selectedLevel(), 5);
    // The tap stores the scroll position in the global from which a later map takes its starting
    // place.
    EXPECT_FLOAT_EQ(LayerPOSY, scrolled);
    EXPECT_EQ(bridgeMethods(*h, bridge), std::vector<std::string>{"ZelPromotion_HideMoreButton"});
    const auto bursts = h->findAll<ParticleSetup>();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->getParent(), map->mapLayer());
    EXPECT_EQ(bursts[0]->getLocalZOrder(), 100);

    h->advance(0.4);
    eng::Sprite* badge5 = map->badges()[4].get();
    EXPECT_NEAR(badge5->getScaleX(), 1.05f, 0.01f);
    EXPECT_NEAR(badge5->getScaleY(), 1.1f, 0.02f);

    // Further touches are refused.
    const std::size_t audio = h->events("audio").size();
    press(badge(3), badge(3));
    EXPECT_FALSE(badgeTapped(audio));

    h->advanceTo(tapped + 1.55);
    // The hide call is repeated while the level waits to open: once at the tap, again by 1.55 s
    // and a third time by 2.55 s.
    EXPECT_EQ(screens::count(bridgeMethods(*h, bridge), "ZelPromotion_HideMoreButton"), 2u);
    h->advanceTo(tapped + 2.45);
    EXPECT_TRUE(h->events("transition").empty());
    h->advanceTo(tapped + 2.55);
    EXPECT_EQ(screens::count(bridgeMethods(*h, bridge), "ZelPromotion_HideMoreButton"), 3u);
    const auto transitions = h->events("transition");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_TRUE(isRoundFadeTo(transitions[0], "MapProbeLevel")) << transitions[0].toJsonLine();
    h->advance(1.1);
    EXPECT_NE(h->find<MapProbeLevel>(), nullptr);
    EXPECT_EQ(scenesMade, 1);
}

TEST_F(LevelMap, LevelsTenAndElevenShowTheirChoicePopupOverTheMap) {
    for (int level : {10, 11}) {
        boot();
        at(2.5);
        // The scroll of 800 units is more than the 768-unit window height, so it takes two drags
        // of 400.
        for (int i = 0; i < 2; ++i) {
            h->drag(Vec2(300, 700), Vec2(300, 300), 0.3);
            h->step();
        }
        ASSERT_FLOAT_EQ(mapY(), -800);
        press(badge(level), badge(level));
        ASSERT_EQ(map->selectedLevel(), level);
        h->advance(2.6);
        EXPECT_TRUE(h->events("transition").empty()) << level;
        // The popup is found by its tag among the map's own children, and the empty transition
        // list shows that no scene change took place.
        auto* popup = dynamic_cast<MapProbePopup*>(map->getChildByTag(LevelScreen::kPopupTag));
        ASSERT_NE(popup, nullptr) << level;
        EXPECT_EQ(popup->getLocalZOrder(), 1000);
        // With the popup open the map leaves the back key to it.
        h->keyBack();
        h->step(2);
        EXPECT_TRUE(h->events("transition").empty()) << level;
    }
}

TEST_F(LevelMap, ALevelWithoutAnEntryIsLoggedAndTheMapStays) {
    boot();
    // The entry is removed after boot(), which would otherwise register a maker for level 2 again.
    setLevelSceneMaker(2, nullptr);
    at(2.5);
    press(badge(2), badge(2));
    h->advance(2.6);
    EXPECT_TRUE(h->events("transition").empty());
    EXPECT_TRUE(screens::contains(h->debugLines(), "level 2 has no scene yet"));
    EXPECT_NE(h->find<LevelScreen>(), nullptr);
}

TEST_F(LevelMap, HomeButtonFadesToTheTitleScreenAndBlocksTheBackKey) {
    boot();
    at(2.5);
    const std::size_t audio = h->events("audio").size();
    h->tap(Vec2(60, 708));
    EXPECT_EQ(map->homeButton()->getOpacity(), 254);
    EXPECT_EQ(audioOps(*h, audio).front(), "playEffect other button.mp3");
    // The back key works from three seconds on, and the home fade starts about 0.6 s after the
    // tap, near 3.1 s. This press falls between the two, so a single plain fade, not a round one,
    // shows that it was refused.
    at(3.05);
    h->keyBack();
    h->step();
    h->advance(1.0);
    const auto transitions = h->events("transition");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].fields["kind"], "fade");
    EXPECT_DOUBLE_EQ(transitions[0].fields["duration"].get<double>(), 0.5);
    EXPECT_EQ(transitions[0].fields["to"], json::array({"MainScreen"}));
    EXPECT_NEAR(transitions[0].t, 2.5 + 0.6, 0.1);
}

TEST_F(LevelMap, BackKeyAfterThreeSecondsRoundFadesToTheTitleScreenOnce) {
    boot();
    // The first press comes before the three-second limit and must do nothing. The press at 3.1 s
    // starts the transition, and the one right after it must not start a second.
    at(2.9);
    h->keyBack();
    h->step(2);
    EXPECT_TRUE(h->events("transition").empty());
    at(3.1);
    const std::size_t audio = h->events("audio").size();
    h->keyBack();
    h->step();
    EXPECT_EQ(audioOps(*h, audio).front(), "stopAllEffects");
    h->keyBack();
    h->step();
    h->advance(1.2);
    const auto transitions = h->events("transition");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_TRUE(isRoundFadeTo(transitions[0], "MainScreen"));
    EXPECT_NE(h->find<MainScreen>(), nullptr);
}

TEST_F(LevelMap, BackKeyIsIgnoredWhileABadgeTapWaitsToOpenItsLevel) {
    boot();
    // The back key is already usable at 3.5 s, so the waiting tap is what blocks it. The two waits
    // of 1.0 and 1.6 s then pass the 2.5 s delay.
    at(3.5);
    press(badge(1), badge(1));
    h->advance(1.0);
    h->keyBack();
    h->step(2);
    EXPECT_TRUE(h->events("transition").empty());
    h->advance(1.6);
    const auto transitions = h->events("transition");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_TRUE(isRoundFadeTo(transitions[0], "MapProbeLevel"));
}

TEST_F(LevelMap, TouchEndsAreLoggedWithARunningCount) {
    boot();
    at(2.5);
    press(Vec2(200, 650), Vec2(200, 650));
    press(Vec2(201, 640), Vec2(201, 640));
    std::vector<std::string> lines;
    for (const auto& l : h->debugLines())
        if (l.rfind("[", 0) == 0) lines.push_back(l);
    // The count starts at 0 and goes up with each lift, even where no badge is opened. The logged
    // point is the window position of the touch.
    EXPECT_EQ(lines, (std::vector<std::string>{"[0] Vec2(POSX*200,POSY*650)", "[1] Vec2(POSX*201,POSY*640)"}));
}
