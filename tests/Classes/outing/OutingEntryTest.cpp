/*
 * Runs the shared level-entry checks on the outing's two scenes, with OutingView entered both by
 * day and by night.
 */
#include "../support/LevelEntryCases.h"

#include "outing/CarView.h"
#include "outing/OutingView.h"

namespace levelentry {

// The flag passed to createScene picks day or night, so both OutingView rows share a title.
const LevelEntryCase kOutingLevels[] = {
    {"CarView", &CarView::createScene, "Quillmere : CarView", "car wash.mp3", 6.18, 2.0, "", true},
    {"OutingView", [] { return OutingView::createScene(true); }, "Quillmere : OutingView", "day outing.mp3", 6.12, 1.0,
     "a perfect place and a perfect momennt.mp3", true},
    {"OutingView", [] { return OutingView::createScene(false); }, "Quillmere : OutingView", "night outing.mp3", 5.63,
     1.0, "a perfect place and a perfect momennt.mp3", true},
};

INSTANTIATE_TEST_SUITE_P(Outing, LevelEntryTest, ::testing::ValuesIn(kOutingLevels), caseName);

}  // namespace levelentry
