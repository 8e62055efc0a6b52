// The pack the build generated (the "assets" target): every file of the manifest is there and
// decodes to what the manifest says.

#include <gtest/gtest.h>

#include <cmath>

#include "PackChecks.h"
#include "resgen/Manifest.h"

using namespace resgen;
namespace fs = std::filesystem;

namespace {

const fs::path kPack = TEST_ASSET_DIR;

class Pack : public ::testing::Test {
protected:
    // Loaded once for the whole suite and only read by the tests, hence the static member.
    static void SetUpTestSuite() { manifest_ = loadManifest(fs::path(TEST_REPO_DIR) / "assets" / "manifest"); }
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so a missing pack gives this
        // message instead of one per file.
        ASSERT_TRUE(fs::is_directory(kPack)) << kPack << " is missing: build the \"assets\" target first";
    }
    static Manifest manifest_;
};

Manifest Pack::manifest_;

}  // namespace

TEST_F(Pack, HoldsEveryFileOfTheManifest) {
    for (const auto& f : manifest_.outputFiles()) EXPECT_TRUE(fs::is_regular_file(kPack / f)) << f;
}

TEST_F(Pack, PicturesDecodeAtTheManifestSize) {
    for (const auto& im : manifest_.images) {
        int w = 0, h = 0;
        ASSERT_TRUE(test::pngSize(kPack / im.name, w, h)) << im.name;
        EXPECT_EQ(w, im.width) << im.name;
        EXPECT_EQ(h, im.height) << im.name;
    }
}

TEST_F(Pack, SoundsDecodeWithinTenMillisecondsOfTheManifestLength) {
    for (const auto& s : manifest_.sounds) {
        const double secs = test::mp3Seconds(kPack / s.name);
        // Catches the negative failure codes of mp3Seconds before the length is compared.
        ASSERT_GT(secs, 0) << s.name;
        EXPECT_NEAR(secs, s.seconds, 0.01) << s.name;
    }
}

TEST_F(Pack, ParticleListsParseWithTheirStyle) {
    for (const auto& p : manifest_.particles) {
        double duration = 0;
        EXPECT_EQ(test::checkPlist(kPack / p.name, &duration), "") << p.name;
        // A style that is not a burst must carry -1. After a failed checkPlist duration is still
        // 0.
        EXPECT_DOUBLE_EQ(duration, p.burst ? p.duration : -1) << p.name;
    }
}

TEST_F(Pack, SkeletonsAreConsistentWithTheirAtlases) {
    // Comparing with the empty string makes a failure print the reason checkSkeleton returned.
    for (const auto& s : manifest_.skeletons) EXPECT_EQ(test::checkSkeleton(kPack, s.base), "") << s.base;
}
