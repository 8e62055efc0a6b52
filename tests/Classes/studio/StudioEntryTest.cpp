#include "../support/LevelEntryCases.h"

#include <algorithm>

#include "studio/DressupView.h"
#include "studio/NailView.h"
#include "studio/Phase1_CardView.h"
#include "studio/Phase2_MakeupView.h"

namespace levelentry {

const LevelEntryCase kStudioLevels[] = {
    {"Phase1_CardView", &Phase1_CardView::createScene, "Corvantis : Phase1_CardView", "card view.mp3", 5.06, 1.0, "",
     true},
    {"NailView", &NailView::createScene, "Ombrevale : NailView", "nail care view.mp3", 5.63, 1.0,
     "get ready to stand out with colourful and shiny naills.mp3", false},
    {"Phase2_MakeupView", &Phase2_MakeupView::createScene, "Corvantis : Phase2_MakeupView", "makeup view.mp3", 5.47,
     1.0, "", true},
    {"DressupView", &DressupView::createScene, "Quillmere : DressupView", "dressup.mp3", 6.65, 2.0, "", true},
};

INSTANTIATE_TEST_SUITE_P(Studio, LevelEntryTest, ::testing::ValuesIn(kStudioLevels), caseName);

// The nail level starts with no tool used, whatever an earlier visit left.
TEST(NailViewEntry, SetUpClearsTheToolsUsed) {
    launchGlobals();
    Harness h;
    std::fill(Nail_isToolUsed, Nail_isToolUsed + 10, true);
    h.runScene(NailView::createScene());
    h.step();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Nail_isToolUsed[i]) << i;
}

// Leaving by the back key cancels the level's own timers: nothing of it runs on the way out.
TEST(NailViewEntry, BackKeyCancelsItsTimers) {
    launchGlobals();
    Harness h;
    h.runScene(NailView::createScene());
    h.step();
    auto* nail = h.find<NailView>();
    ASSERT_NE(nail, nullptr);
    nail->removeChildByTag(kStoryOverlayTag);
    h.advanceTo(1.1);
    int fired = 0;
    nail->scheduleOnce([&fired](float) { ++fired; }, 0.2f, "probe");
    h.keyBack();
    h.step(2);
    ASSERT_TRUE(leftForLevelMap(h));
    h.advance(1.0);
    EXPECT_EQ(fired, 0);
}

}  // namespace levelentry
