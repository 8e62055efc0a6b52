/*
 * Runs three food levels through the shared entry table, then checks on their own the canteen's
 * pick of a boy, the end of its update on the back key, and the order of the kitchen's opening
 * voices. Each of these separate tests calls launchGlobals before it builds a harness.
 */
#include "../support/LevelEntryCases.h"

#include <set>

#include "eng/Random.h"
#include "food/Canteen_view.h"
#include "food/IceCreamView.h"
#include "food/PopupCornView.h"

namespace levelentry {

const LevelEntryCase kFoodLevels[] = {
    {"Canteen_view", &Canteen_view::createScene, "Quillmere : Canteen_view", "canteen view.mp3", 4.72, 3.0, "", true},
    {"IceCreamView", &IceCreamView::createScene, "Quillmere : IceCreamView", "ice cream.mp3", 4.85, 2.0,
     "can we get fruit ice cream.mp3", true},
    {"PopupCornView", &PopupCornView::createScene, "Quillmere : PopupCornView", "pop corn view.mp3", 7.51, 2.0,
     "lets make some popcorn.mp3", true},
};

INSTANTIATE_TEST_SUITE_P(Food, LevelEntryTest, ::testing::ValuesIn(kFoodLevels), caseName);

// The canteen picks the boy the car repair, the outing and the eating scene show.
TEST(CanteenEntry, SetUpPicksOneOfTheTwoBoys) {
    std::set<int> boys;
    // Each seed gets a harness of its own, so a pick can be repeated; over 16 seeds both values
    // have to turn up, and a constant pick fails the set comparison.
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        launchGlobals();
        eng::harness::Options options;
        options.seed = seed;
        Harness h(options);
        h.runScene(Canteen_view::createScene());
        h.step();
        EXPECT_TRUE(whichCharacterBoy == 1 || whichCharacterBoy == 2) << whichCharacterBoy;
        boys.insert(whichCharacterBoy);
    }
    EXPECT_EQ(boys, (std::set<int>{1, 2}));
}

// The canteen with its frames counted.
class CountingCanteen : public Canteen_view {
public:
    void update(float dt) override {
        Canteen_view::update(dt);
        ++frames;
    }
    int frames = 0;
};

// Its per-frame update ends with the back key, not with the way out.
TEST(CanteenEntry, BackKeyStopsTheUpdate) {
    launchGlobals();
    Harness h;
    auto* canteen = eng::create<CountingCanteen>();
    ASSERT_NE(canteen, nullptr);
    auto* scene = eng::Scene::create();
    scene->addChild(canteen);
    h.runScene(scene);
    canteen->removeChildByTag(kStoryOverlayTag);
    h.advanceTo(3.1);
    // At 60 frames a second, 3.1 s is about 186 updates, so more than 150 proves the update ran
    // before the key.
    EXPECT_GT(canteen->frames, 150);
    h.keyBack();
    h.step(2);
    ASSERT_TRUE(leftForLevelMap(h));
    const int atBack = canteen->frames;
    h.advance(0.3);
    EXPECT_EQ(canteen->frames, atBack);
}

// The opening voices keep the kitchen busy for their 3.3 s.
TEST(IceCreamEntry, OpeningVoicesFollowEachOther) {
    launchGlobals();
    Harness h;
    h.runScene(IceCreamView::createScene());
    h.step();
    auto* kitchen = h.find<IceCreamView>();
    ASSERT_NE(kitchen, nullptr);
    closeStoryOverlay(kitchen->getChildByTag(kStoryOverlayTag));
    const double start = h.now();
    h.advanceTo(start + 2.0);
    // The last effect started is read, so at 2.0 s the second voice must not have begun, and by
    // 2.3 s it must have.
    EXPECT_EQ(effectsPlayed(h).back(), "can we get fruit ice cream.mp3");
    h.advanceTo(start + 2.3);
    EXPECT_EQ(effectsPlayed(h).back(), "cut the fruit.mp3");
}

}  // namespace levelentry
