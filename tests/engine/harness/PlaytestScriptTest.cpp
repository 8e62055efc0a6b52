/*
 * Checks parseScript, which turns the text of a playtest script into timed commands and an end
 * time, or returns false with a message about the line at fault. One script with all the commands
 * is read back field by field, a table of bad scripts is matched against fragments of their
 * messages, and a last script sits on the limits of ordering and length. Nothing is played here,
 * so no harness is needed.
 */
#include "eng/PlaytestScript.h"

#include <gtest/gtest.h>

using namespace eng::playtest;

TEST(PlaytestScript, ParsesEveryCommand) {
    const char* text =
        "# a comment\n"
        "at 1.5 down 3 10 20   # trailing comment\n"
        "at 1.6 move 3 11 21\n"
        "at 1.7 up 3 12 22\n"
        "at 1.8 cancel 4 13 23\n"
        "at 2 tap 100 200\n"
        "at 3 drag 0 0 100 50 0.5\n"
        "at 4 key back\n"
        "at 5 background\n"
        "at 6 foreground\n"
        "at 7 dump\n"
        "at 8 capture shot.png\n"
        "\n"
        "end 9\n";
    Script s;
    std::string error;
    ASSERT_TRUE(parseScript(text, s, error)) << error;
    // The eleven "at" lines. Comments and the blank line give no command, and "end" is stored in
    // s.end instead.
    ASSERT_EQ(s.commands.size(), 11u);
    EXPECT_EQ(s.end, 9);
    EXPECT_DOUBLE_EQ(s.commands[0].at, 1.5);
    // std::get throws if the action is of another type, so this line also checks which command was
    // recognised.
    const auto& down = std::get<TouchDown>(s.commands[0].action);
    EXPECT_EQ(down.id, 3);
    EXPECT_EQ(down.at, eng::Vec2(10, 20));
    EXPECT_EQ(s.commands[0].source, "at 1.5 down 3 10 20") << "messages quote the line without its comment";
    const auto& cancel = std::get<TouchCancel>(s.commands[3].action);
    EXPECT_EQ(cancel.id, 4);
    EXPECT_EQ(cancel.at, eng::Vec2(13, 23));
    EXPECT_TRUE(std::holds_alternative<Tap>(s.commands[4].action));
    const auto& drag = std::get<Drag>(s.commands[5].action);
    EXPECT_EQ(drag.to, eng::Vec2(100, 50));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    EXPECT_EQ(std::get<Capture>(s.commands[10].action).file, "shot.png");
    EXPECT_EQ(s.commands[4].line, 6);
}

TEST(PlaytestScript, BadLinesAreReportedByNumber) {
    struct Case { const char* text; const char* mentions; };
    // Each text is paired with a fragment its message must contain, so the rest of the wording can
    // change freely. Times that are negative, infinite or not numbers are all a "bad time", while
    // a finite one that is too large gets a message of its own.
    const Case cases[] = {
        {"at 1 tap 100\n", "line 1"},
        {"at x tap 1 2\n", "bad time"},
        {"at -1 tap 1 2\n", "bad time"},
        {"\nat 1 jump 1 2\n", "line 2"},
        {"at 1 down a 1 2\n", "touch id"},
        {"at 1 move 1 2 y\n", "position"},
        {"at 1 cancel 0 1\n", "expected ID X Y after 'cancel'"},
        {"at 1 key home\n", "key back"},
        {"at 1 dump now\n", "no arguments"},
        {"at 1 capture shot.jpg\n", ".png"},
        {"at 1 drag 0 0 1 1 -2\n", "negative"},
        {"end\n", "end SECONDS"},
        {"tap 1 2\n", "'at'"},
        {"at 1 tap 1e999 2\n", "not a number"},
        // Lines come in time order: one timed earlier than the line before is named, not moved.
        {"at 2 tap 1 2\nat 2 tap 3 4\nat 1.5 tap 1 2\n", "line 3: time 1.5 is earlier than the line before"},
        {"at 5 tap 1 2\nend 4\n", "line 2: time 4 is earlier"},
        // A run lasts at most a day of game time.
        {"end 1e12\n", "line 1: time 1e12 is over a day"},
        {"at 86400.5 dump\n", "over a day"},
        {"end inf\n", "bad time"},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(PlaytestScript, EqualTimesKeepTheirOrderAndADayIsTheLongestRun) {
    Script s;
    std::string error;
    // Down and up share a time and must stay in written order, or the touch would end before it
    // began. 86400 is accepted as exactly one day, where 86400.5 is refused above.
    ASSERT_TRUE(parseScript("at 1 down 0 1 1\nat 1 up 0 1 1\nend 86400\n", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<TouchDown>(s.commands[0].action));
    EXPECT_TRUE(std::holds_alternative<TouchUp>(s.commands[1].action));
    EXPECT_EQ(s.end, kMaxRunSeconds);
}
