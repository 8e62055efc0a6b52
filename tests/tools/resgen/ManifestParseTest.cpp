// Reading the manifest text: fields, sections, skeleton blocks and the errors a typo must raise.

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "resgen/Manifest.h"
#include "support/CaseName.h"

using namespace resgen;

namespace {

// Feeds short manifest texts to parseManifest() through a string stream and checks the parsed
// fields, the file names derived from them and, for broken texts, the line number in the
// ManifestError. The exception passes through this helper: tests of good input fail on it, while
// the table-driven test at the end catches it and compares its line. Some limits show only when
// both halves are read together, such as marks, where 10 is accepted and 11 refused.
Manifest parse(const std::string& text) {
    std::istringstream in(text);
    return parseManifest(in, "fixture");
}

const char* kSmall =
    "# comment\n"
    "\n"
    "[images]\n"
    "hand (2).png | 100x120 | ff8000 | hand | a hand\r\n"
    "[sounds]\n"
    "blower .mp3 | effect | 2 | - | hum\n"
    "IT'S TIME.mp3 | voice | 1.5 | guide | It's time!\n"
    "[particles]\n"
    "spray1.plist | burst 0.5 | d8f0ff | 14 | angle=180 count=40\n"
    "[skeleton]\n"
    "skeleton | bath view final | 400x800 | f8c8a0 | Bath girl\n"
    "bone | Mask | body | 120 | 400\n"
    "slot | body | body | 400x800 | 0 400 | body\n"
    "slot | Glass/PopCorn_BOx | body | 90x110 | -110 600 | hidden\n"
    "anim | Apply_Shower&Shampoo | 1 | sway\n";

}  // namespace

TEST(ManifestParse, ReadsEveryKindWithNamesKeptByteForByte) {
    const Manifest m = parse(kSmall);
    ASSERT_EQ(m.images.size(), 1u);
    EXPECT_EQ(m.images[0].name, "hand (2).png");
    EXPECT_EQ(m.images[0].width, 100);
    EXPECT_EQ(m.images[0].height, 120);
    // The six hex digits are read as one number with red in the top byte.
    EXPECT_EQ(m.images[0].rgb, 0xff8000u);
    EXPECT_EQ(m.images[0].label, "a hand");  // the CR of a CRLF line is not part of it

    ASSERT_EQ(m.sounds.size(), 2u);
    // Blanks around the bars are cut, but the one inside the name, before the dot, must stay.
    EXPECT_EQ(m.sounds[0].name, "blower .mp3");
    EXPECT_EQ(m.sounds[0].kind, SoundKind::Effect);
    EXPECT_EQ(m.sounds[1].name, "IT'S TIME.mp3");
    EXPECT_EQ(m.sounds[1].kind, SoundKind::Voice);
    EXPECT_DOUBLE_EQ(m.sounds[1].seconds, 1.5);
    EXPECT_EQ(m.sounds[1].text, "It's time!");

    ASSERT_EQ(m.particles.size(), 1u);
    EXPECT_TRUE(m.particles[0].burst);
    // The style field carries both facts: the word sets burst, the number after it the duration.
    EXPECT_DOUBLE_EQ(m.particles[0].duration, 0.5);
    EXPECT_DOUBLE_EQ(m.particles[0].number("angle", 0), 180);
    // The line has no speed, so the second argument comes back. 77 occurs nowhere in the text and
    // can only be the fallback.
    EXPECT_DOUBLE_EQ(m.particles[0].number("speed", 77), 77);
    // This name is not written in the manifest: the extension is dropped and a suffix added, as
    // with the skeleton's atlas page further down.
    EXPECT_EQ(m.particles[0].textureName(), "spray1_particle.png");

    ASSERT_EQ(m.skeletons.size(), 1u);
    const auto& s = m.skeletons[0];
    EXPECT_EQ(s.base, "bath view final");
    EXPECT_EQ(s.jsonName(), "bath view final.json");
    EXPECT_EQ(s.pageName(), "bath view final_atlas.png");
    ASSERT_EQ(s.bones.size(), 1u);
    EXPECT_DOUBLE_EQ(s.bones[0].y, 400);
    ASSERT_EQ(s.slots.size(), 2u);
    EXPECT_TRUE(s.slots[0].body);
    EXPECT_TRUE(s.slots[1].hidden);
    EXPECT_DOUBLE_EQ(s.slots[1].x, -110);
    ASSERT_EQ(s.anims.size(), 1u);
    EXPECT_EQ(s.anims[0].name, "Apply_Shower&Shampoo");
}

TEST(ManifestParse, NameListsSeparateGameNamesFromGeneratedExtras) {
    const Manifest m = parse(kSmall);
    const auto names = m.gameNames();
    // Names come by kind, in the order pictures, sounds, particles, skeletons, and a skeleton
    // gives two. The vectors are compared whole, so the order counts.
    const std::vector<std::string> expected = {"hand (2).png", "blower .mp3", "IT'S TIME.mp3", "spray1.plist",
                                               "bath view final.json", "bath view final.atlas"};
    EXPECT_EQ(names, expected);
    const auto files = m.outputFiles();
    // One texture for the particle list and one atlas page for the skeleton come on top: 6 + 2 =
    // 8.
    EXPECT_EQ(files.size(), names.size() + 2);
    EXPECT_NE(std::find(files.begin(), files.end(), "spray1_particle.png"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "bath view final_atlas.png"), files.end());
}

TEST(ManifestParse, AnOptionalSixthFieldGivesAButtonItsGlyphOrABadgeItsNumber) {
    const Manifest m = parse("[images]\nplain.png | 9x9 | 000000 | rect | plain\n"
                             "Setting_2_1.png | 90x90 | 81c4ea | ellipse | Setting_2_1 | glyph music\n"
                             "Level_Number_0.png | 100x100 | eab281 | ellipse | Level_Number_0 | badge 1\n");
    ASSERT_EQ(m.images.size(), 3u);
    EXPECT_EQ(m.images[0].glyph, "");
    // 0 means that the line gave no badge; "badge 0" is refused in the error table, so the two
    // cannot be confused.
    EXPECT_EQ(m.images[0].badge, 0);
    EXPECT_EQ(m.images[1].glyph, "music");
    EXPECT_EQ(m.images[1].label, "Setting_2_1");
    EXPECT_EQ(m.images[2].badge, 1);
    EXPECT_EQ(m.images[2].glyph, "");
}

TEST(ManifestParse, AMarkTellsAnItemApartAndADrawnToolNamesWhereItWorksAndIsHeld) {
    const Manifest m = parse("[images]\nsticker.png | 130x130 | 9081ea | rect | sticker | mark 10\n"
                             "shower.png | 180x1300 | ea819c | shower | Shower | end 120,55 grip 90,250\n");
    ASSERT_EQ(m.images.size(), 2u);
    // 10 is the highest mark allowed. 0 is refused in the text as well, and stands for no mark, as
    // shower.png shows below.
    EXPECT_EQ(m.images[0].mark, 10);
    EXPECT_FALSE(m.images[0].hasEnd);
    EXPECT_TRUE(m.images[1].hasEnd);
    // Both points are pixel positions that must lie inside the picture: 120,55 and 90,250 fit in
    // 180x1300.
    EXPECT_EQ(m.images[1].end.x, 120);
    EXPECT_EQ(m.images[1].end.y, 55);
    EXPECT_EQ(m.images[1].grip.x, 90);
    EXPECT_EQ(m.images[1].grip.y, 250);
    EXPECT_EQ(m.images[1].mark, 0);
}

TEST(ManifestParse, NamesDifferingOnlyInCaseAreDistinct) {
    const Manifest m = parse("[sounds]\nother button.mp3 | effect | 0.2 | - | click\n"
                             "Other button.mp3 | effect | 0.2 | - | click2\n");
    // Only an exact repeat is a duplicate. If the check for repeats ignored case, the second line
    // would be refused.
    ASSERT_EQ(m.sounds.size(), 2u);
    EXPECT_NE(m.sounds[0].name, m.sounds[1].name);
}

struct BadCase {
    // Serves as the failure text and, through caseName(), as the name of the test, so no two cases
    // may end up with the same one.
    const char* what;
    const char* text;
    // Counted from 1, with blank lines included.
    int line;
};

class ManifestErrors : public ::testing::TestWithParam<BadCase> {};

// A text that parses without error reaches FAIL(). Only ManifestError is caught, so an exception
// of another type also fails the test, reported by GoogleTest itself.
TEST_P(ManifestErrors, RejectWithTheLineNumber) {
    const auto& c = GetParam();
    try {
        parse(c.text);
        FAIL() << c.what << ": accepted";
    } catch (const ManifestError& e) {
        EXPECT_EQ(e.line, c.line) << c.what << ": " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManifestErrors,
    ::testing::Values(
        BadCase{"line before any section", "a.png | 1x1 | 000000 | rect | a\n", 1},
        BadCase{"unknown section", "[fonts]\n", 1},
        BadCase{"too few image fields", "[images]\na.png | 1x1 | 000000 | rect\n", 2},
        BadCase{"too many image fields", "[images]\na.png | 1x1 | 000000 | rect | a | glyph play | x\n", 2},
        BadCase{"unknown role", "[images]\na.png | 1x1 | 000000 | rect | a | icon play\n", 2},
        BadCase{"unknown glyph", "[images]\na.png | 1x1 | 000000 | rect | a | glyph rocket\n", 2},
        BadCase{"badge without a number", "[images]\na.png | 1x1 | 000000 | rect | a | badge one\n", 2},
        BadCase{"badge zero", "[images]\na.png | 1x1 | 000000 | rect | a | badge 0\n", 2},
        BadCase{"mark zero", "[images]\na.png | 9x9 | 000000 | rect | a | mark 0\n", 2},
        BadCase{"mark past the last", "[images]\na.png | 9x9 | 000000 | rect | a | mark 11\n", 2},
        BadCase{"tool without its ends", "[images]\na.png | 9x9 | 000000 | shower | a\n", 2},
        BadCase{"tool end outside the picture", "[images]\na.png | 9x9 | 000000 | brush | a | end 9,1 grip 1,1\n", 2},
        BadCase{"tool end not a point", "[images]\na.png | 9x9 | 000000 | brush | a | end 4 grip 1,1\n", 2},
        BadCase{"tool without its grip", "[images]\na.png | 9x9 | 000000 | brush | a | end 4,4\n", 2},
        BadCase{"ends on a shape that is not a tool", "[images]\na.png | 9x9 | 000000 | rect | a | end 4,4 grip 1,1\n", 2},
        BadCase{"size without x", "[images]\na.png | 10 | 000000 | rect | a\n", 2},
        BadCase{"zero size", "[images]\na.png | 0x10 | 000000 | rect | a\n", 2},
        BadCase{"short colour", "[images]\na.png | 1x1 | fff | rect | a\n", 2},
        BadCase{"colour not hex", "[images]\na.png | 1x1 | zzzzzz | rect | a\n", 2},
        BadCase{"duplicate name", "[images]\na.png | 1x1 | 000000 | rect | a\n\na.png | 2x2 | 000000 | rect | a\n", 4},
        BadCase{"name shared across kinds", "[images]\nx | 1x1 | 000000 | rect | a\n[sounds]\nx | effect | 1 | - | pop\n", 4},
        BadCase{"name with a folder", "[images]\n../up.png | 1x1 | 000000 | rect | a\n", 2},
        BadCase{"hidden name", "[sounds]\n.resgen | effect | 1 | - | pop\n", 2},
        BadCase{"skeleton base with a folder", "[skeleton]\nskeleton | a/b | 1x1 | 000000 | s\n", 2},
        BadCase{"unknown sound kind", "[sounds]\na.mp3 | song | 1 | - | x\n", 2},
        BadCase{"length not a number", "[sounds]\na.mp3 | effect | 1s | - | x\n", 2},
        BadCase{"zero length", "[sounds]\na.mp3 | effect | 0 | - | x\n", 2},
        BadCase{"bad particle style", "[particles]\na.plist | forever | 000000 | 4 | a=1\n", 2},
        BadCase{"burst without length", "[particles]\na.plist | burst | 000000 | 4 | a=1\n", 2},
        BadCase{"motion key without value", "[particles]\na.plist | endless | 000000 | 4 | angle\n", 2},
        BadCase{"slot before skeleton", "[skeleton]\nslot | a | body | 1x1 | 0 0 | -\n", 2},
        BadCase{"unknown slot flag", "[skeleton]\nskeleton | s | 1x1 | 000000 | s\nslot | a | body | 1x1 | 0 0 | shown\n", 3},
        BadCase{"duplicate slot", "[skeleton]\nskeleton | s | 1x1 | 000000 | s\nslot | a | body | 1x1 | 0 0 | -\n"
                                   "slot | a | body | 1x1 | 0 0 | -\n", 4},
        BadCase{"duplicate animation", "[skeleton]\nskeleton | s | 1x1 | 000000 | s\nslot | a | body | 1x1 | 0 0 | -\n"
                                        "anim | Idle | 1 | bob\nanim | Idle | 2 | bob\n", 5},
        BadCase{"animation without length", "[skeleton]\nskeleton | s | 1x1 | 000000 | s\nanim | Idle | 0 | bob\n", 3},
        BadCase{"skeleton without slots", "[skeleton]\nskeleton | s | 1x1 | 000000 | s\nanim | Idle | 1 | bob\n", 3}),
    [](const auto& info) { return ::test::caseName(info.param.what); });
