// The debug log, the tagged log, assertions that never abort, and missing resources.
#include "CoreTestSupport.h"

namespace {

using coretest::LogCapture;

// Captures log output in a LogCapture for the length of a test and compares the lines, covering
// printf formatting, failed assertions and the once-only report of missing resources.
TEST(LogTest, LinesGoToTheInstalledSinkFormattedAsPrintf) {
    LogCapture capture;
    eng::log("[%d] Vec2(POSX*%3.0f,POSY*%3.0f)", 3, 512.0, 384.0);
    eng::log("GO TO Level Screen");
    eng::logTagged("native", eng::LogPriority::Debug, "Scale : %f", 0.5);
    ASSERT_EQ(capture.lines.size(), 3u);
    EXPECT_EQ(capture.lines[0], "[3] Vec2(POSX*512,POSY*384)");
    EXPECT_EQ(capture.lines[1], "GO TO Level Screen");
    EXPECT_NE(capture.lines[2].find("Scale : 0.500000"), std::string::npos);
    EXPECT_NE(capture.lines[2].find("native"), std::string::npos);
}

TEST(LogTest, AFailedAssertionWritesALineAndGoesOn) {
    LogCapture capture;
    eng::logAssert(true, "not written");
    eng::logAssert(false, "Invalid filename for sprite");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("Invalid filename for sprite"), std::string::npos);
}

TEST(LogTest, AMissingResourceIsLoggedOncePerName) {
    LogCapture capture;
    // The list of names is shared by the whole process, so it is emptied before the test and again
    // after it.
    eng::clearMissingResources();
    for (const char* name : {"blower .mp3", "hand (2).png", "blower .mp3", "Other button.mp3", "other button.mp3"})
        eng::reportMissingResource(name);
    // Five reports give four lines: the second blower .mp3 is dropped, while Other and other
    // differ in case and count as two names.
    EXPECT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(eng::missingResources(),
              (std::vector<std::string>{"blower .mp3", "hand (2).png", "Other button.mp3", "other button.mp3"}));
    eng::clearMissingResources();
    EXPECT_TRUE(eng::missingResources().empty());
}

}  // namespace
