/*
 * Runs the shared level-entry tests over the three care levels: each table row holds a level's
 * scene factory and its expected entry values, and gtest repeats the suite for every row, with
 * caseName naming the instances.
 */
#include "../support/LevelEntryCases.h"

#include "care/BathView.h"
#include "care/Hair_view.h"
#include "care/Spa_View.h"

namespace levelentry {

const LevelEntryCase kCareLevels[] = {
    {"BathView", &BathView::createScene, "Quillmere : BathView", "bath view.mp3", 3.83, 2.0, "lets add flower.mp3", true},
    {"Hair_view", &Hair_view::createScene, "Quillmere : Hair_view", "hair care view.mp3", 6.23, 1.0,
     "IT'S TIME FOR THE HAIR TREATMENT.mp3", true},
    {"Spa_View", &Spa_View::createScene, "Quillmere : Spa_View", "spa view.mp3", 5.55, 3.0,
     "to look better i need refreshing spa can you help me.mp3", true},
};

INSTANTIATE_TEST_SUITE_P(Care, LevelEntryTest, ::testing::ValuesIn(kCareLevels), caseName);

}  // namespace levelentry
