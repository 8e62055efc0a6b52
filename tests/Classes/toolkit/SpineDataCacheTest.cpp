/*
 * Creates skeleton nodes while the cache is installed as their data provider, then checks data
 * pointers, debug lines and the registry kept in UserDefault. Both the table and the registry are
 * emptied before each test, so a test starts with SpineIndex at 1 and SpineResetData at 1000. From
 * there a first load is registered and a repeat load is answered from the table with a debug line.
 */
#include <gtest/gtest.h>

#include "eng/Harness.h"
#include "eng/SkeletonNode.h"
#include "eng/UserDefault.h"
#include "toolkit/SpineDataCache.h"

using eng::harness::Harness;

namespace {

struct SpineDataCacheTest : ::testing::Test {
    Harness h;
    eng::UserDefault& settings = *eng::UserDefault::getInstance();
    void SetUp() override {
        SpineDataCache::clearTable();
        SpineDataCache::resetRegistry();
        SpineDataCache::install();
    }
    void TearDown() override {
        // The provider goes first, so nodes made after this test no longer reach the cache.
        eng::SkeletonNode::setDataProvider({});
        SpineDataCache::clearTable();
    }
    int cacheLines() const {
        int n = 0;
        // The comparison adds 0 or 1, and the atlas name in front of the phrase does not matter.
        for (const std::string& line : h.debugLines()) n += line.find("Created From Cache Animations") != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(SpineDataCacheTest, TheFirstNodeRegistersAndLaterOnesShareTheData) {
    auto* first = eng::SkeletonNode::createWithFile("Germ_1.json", "Germ_1.atlas");
    auto* second = eng::SkeletonNode::createWithFile("Germ_1.json", "Germ_1.atlas");
    auto* other = eng::SkeletonNode::createWithFile("Germ_2.json", "Germ_2.atlas");
    EXPECT_EQ(first->getSharedData(), second->getSharedData());
    EXPECT_NE(first->getSharedData(), other->getSharedData());
    // Three nodes give one line: only the second Germ_1 comes from the table.
    EXPECT_EQ(cacheLines(), 1);
    EXPECT_TRUE(settings.getBoolForKey("SpineDataFlag_Germ_1.atlas"));
    EXPECT_EQ(settings.getIntegerForKey("SpineDataIndexNumber_Germ_1.atlas"), 1);
    EXPECT_EQ(settings.getIntegerForKey("SpineDataIndexNumber_Germ_2.atlas"), 2);
    // Two registrations move this from 1 to 3 and the counter below from 1000 to 1002; the numbers
    // passed on the way, 1000 and 1001, become the keys of the atlas names.
    EXPECT_EQ(settings.getIntegerForKey("SpineIndex"), 3);
    EXPECT_EQ(settings.getIntegerForKey("SpineResetData"), 1002);
    EXPECT_EQ(settings.getStringForKey("1000"), "Germ_1.atlas");
    EXPECT_EQ(settings.getStringForKey("1001"), "Germ_2.atlas");
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Germ_1.atlas Created From Cache Animations "), lines.end());
}

TEST_F(SpineDataCacheTest, AFlagWithoutDataInItsSlotLoadsAgain) {
    // The flag claims an entry while the table is empty, so the flag alone must not count as a
    // hit. The load then registers afresh and replaces the 5 with 1.
    settings.setBoolForKey("SpineDataFlag_Germ_3.atlas", true);
    settings.setIntegerForKey("SpineDataIndexNumber_Germ_3.atlas", 5);
    auto* node = eng::SkeletonNode::createWithFile("Germ_3.json", "Germ_3.atlas");
    EXPECT_FALSE(node->isEmpty());
    EXPECT_EQ(cacheLines(), 0);
    EXPECT_EQ(settings.getIntegerForKey("SpineDataIndexNumber_Germ_3.atlas"), 1);
}

TEST_F(SpineDataCacheTest, UnreadableFilesLeaveNoEntry) {
    auto* node = eng::SkeletonNode::createWithFile("missing.json", "missing.atlas");
    EXPECT_TRUE(node->isEmpty());
    EXPECT_FALSE(settings.getBoolForKey("SpineDataFlag_missing.atlas"));
    EXPECT_EQ(settings.getIntegerForKey("SpineIndex"), 1);
}

TEST_F(SpineDataCacheTest, AFullTableBuildsUncachedWithoutRegistryWrites) {
    // An index equal to kSlots already counts as full.
    settings.setIntegerForKey("SpineIndex", SpineDataCache::kSlots);
    auto* node = eng::SkeletonNode::createWithFile("Germ_1.json", "Germ_1.atlas");
    EXPECT_FALSE(node->isEmpty());
    EXPECT_FALSE(settings.getBoolForKey("SpineDataFlag_Germ_1.atlas"));
    EXPECT_EQ(settings.getIntegerForKey("SpineResetData"), 1000);
}
