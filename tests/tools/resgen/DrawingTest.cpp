// What the stand-in pictures show a player: the game's own words alone, backgrounds and panels
// with their name kept out of the middle, items with a name, buttons with a glyph for what they
// do, badges with their number, and skeletons as figures.

#include <gtest/gtest.h>

#include <sstream>

#include "PackChecks.h"
#include "resgen/Generate.h"
#include "resgen/Manifest.h"
#include "support/TestFolder.h"

using namespace resgen;
namespace fs = std::filesystem;

namespace {

// Turns short manifests into picture packs and judges the pixels that come out. A test calls
// make() with manifest text, which is parsed in memory and generated into the test's own folder,
// and then loads the results by file name with picture(), so make() has to come first. No
// reference images are kept: most checks either compare two pictures whose manifest lines differ
// in one respect, through sameIn(), or sample chosen points and count dark pixels, through
// inkedIn().
struct Box {
    // The first corner is inside the box and the second is just outside, so {0, 0, 400, 300}
    // covers the whole of a 400x300 picture.
    int x0, y0, x1, y1;
};

class Drawing : public ::testing::Test {
protected:
    // A failed assertion here leaves only this helper, not the test that called it; the test goes
    // on and then reports the pictures it cannot load.
    void make(const std::string& text) {
        std::istringstream in(text);
        const Manifest m = parseManifest(in, "fixture");
        GenerateOptions opt;
        opt.outDir = dir_;
        const auto r = generatePack(m, opt);
        // The streamed message is evaluated only when the assertion fails, so front() is not
        // called on the empty error list of a good run.
        ASSERT_TRUE(r.ok()) << r.errors.front();
    }
    test::Picture picture(const std::string& name) const {
        auto p = test::loadPng(dir_ / name);
        // A width of 0 marks a picture that did not load. The check does not stop the test, but it
        // names the file at fault.
        EXPECT_GT(p.width, 0) << name;
        return p;
    }

    // Declared before dir_, which takes its path from it during construction.
    TestFolder folder_{"resgen-drawing"};
    const fs::path dir_ = folder_.path();
};

// Sizes are not compared: both pictures must have the same width, because a's width gives the
// index into both, and the box must lie inside each.
bool sameIn(const test::Picture& a, const test::Picture& b, Box box) {
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            for (int k = 0; k < 4; ++k) {
                // Four bytes to a pixel, row by row: in a picture 400 wide, x 1, y 2 and k 3 give
                // (2 * 400 + 1) * 4 + 3 = 3207. Alpha is compared too, so equal colours with
                // different transparency count as a difference.
                const std::size_t i = (std::size_t(y) * a.width + x) * 4 + k;
                if (a.rgba[i] != b.rgba[i]) return false;
            }
    return true;
}

// A pixel of the dark ink that glyphs, numbers, names and words on light colours are drawn in.
bool inked(const test::Picture& p, int x, int y) {
    const std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + x) * 4];
    // All three colours must be dark and the pixel nearly opaque, so faint edge pixels are not
    // counted as ink.
    return px[3] > 200 && px[0] < 100 && px[1] < 100 && px[2] < 100;
}

// The box must lie within the picture, since nothing here clips it.
int inkedIn(const test::Picture& p, Box box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += inked(p, x, y);
    return n;
}

}  // namespace

TEST_F(Drawing, BackgroundsAndPanelsKeepTheirNameOutOfTheMiddleWhileItemsShowIt) {
    // Within each pair only the file name and the label differ, so any difference between the two
    // pictures comes from the name.
    make("[images]\n"
         "a_bg.png | 400x300 | eac781 | full | First_background\n"
         "b_bg.png | 400x300 | eac781 | full | Another name entirely\n"
         "a_panel.png | 620x200 | ea81d1 | rect | Story_panel\n"
         "b_panel.png | 620x200 | ea81d1 | rect | Some other panel\n"
         "a_cloud.png | 600x380 | ead081 | ellipse | MS_Tittle_Cloud\n"
         "b_cloud.png | 600x380 | ead081 | ellipse | Cloud with another name\n"
         "a_board.png | 640x560 | acea81 | frame | OV_Board\n"
         "b_board.png | 640x560 | acea81 | frame | A board with another name\n"
         "a_item.png | 140x140 | eaa281 | rect | Bv_Hair_Shampoo\n"
         "b_item.png | 140x140 | eaa281 | rect | Bv_Mask_Bowl\n"
         "c_item.png | 140x140 | eaa281 | rect | Mask_Bowl\n");
    // Leaves a margin of 40 pixels at the sides and 60 at top and bottom, where the name may be
    // drawn.
    EXPECT_TRUE(sameIn(picture("a_bg.png"), picture("b_bg.png"), {40, 60, 360, 240}));
    // Guards the check above, which would also pass if no name were drawn at all.
    EXPECT_FALSE(sameIn(picture("a_bg.png"), picture("b_bg.png"), {0, 0, 400, 300})) << "the name is still there";
    EXPECT_TRUE(sameIn(picture("a_panel.png"), picture("b_panel.png"), {40, 50, 580, 190}));
    EXPECT_TRUE(sameIn(picture("a_cloud.png"), picture("b_cloud.png"), {100, 40, 500, 300}));
    // Everything below the top 60 rows must match, right out to the side and bottom edges.
    EXPECT_TRUE(sameIn(picture("a_board.png"), picture("b_board.png"), {0, 60, 640, 560}));
    EXPECT_FALSE(sameIn(picture("a_item.png"), picture("b_item.png"), {20, 20, 120, 120})) << "items show their name";
    // The labels are Bv_Mask_Bowl and Mask_Bowl; identical pictures mean that "Bv_" is dropped
    // before drawing.
    EXPECT_TRUE(sameIn(picture("b_item.png"), picture("c_item.png"), {0, 0, 140, 140})) << "without the level's prefix";
}

// A pair is two filled ovals; rings are the same two drawn as outlines, clear in their middles.
TEST_F(Drawing, RingsAreAPairOfOutlinesClearInTheirMiddles) {
    make("[images]\nfilled.png | 250x70 | 202020 | pair | filled\nrings.png | 250x70 | 202020 | rings | rings\n");
    const test::Picture filled = picture("filled.png"), rings = picture("rings.png");
    auto alpha = [](const test::Picture& p, int x, int y) { return p.rgba[(std::size_t(y) * p.width + x) * 4 + 3]; };
    // Both columns lie 75 pixels from the centre line at 125, one in each oval, and row 35 is half
    // the height of 70.
    for (int cx : {50, 200}) {
        EXPECT_GT(alpha(filled, cx, 35), 200) << cx;
        EXPECT_EQ(alpha(rings, cx, 35), 0) << cx;
        // Row 2 is close to the top edge, where the outline passes; without this check an empty
        // picture would pass as rings.
        EXPECT_GT(alpha(rings, cx, 2), 200) << "the outline at the top, " << cx;
    }
    EXPECT_EQ(alpha(rings, 125, 35), 0) << "clear between them";
}

TEST_F(Drawing, TextPicturesShowTheirWordsAloneOnAClearGround) {
    make("[images]\n"
         "Story_text_2.png | 560x150 | 81eaae | text | It is bath time.\n"
         "Story_text_7.png | 560x150 | 81eaae | text | At the canteen she meets a new friend.\n");
    const auto a = picture("Story_text_2.png"), b = picture("Story_text_7.png");
    // The last column and row are 559 and 149. The point at 5,75 adds the left edge at mid-height,
    // so a band of colour behind the words would be noticed too.
    for (auto [x, y] : {std::pair{0, 0}, {559, 0}, {0, 149}, {559, 149}, {5, 75}}) EXPECT_EQ(a.alpha(x, y), 0) << x << "," << y;
    EXPECT_FALSE(sameIn(a, b, {0, 0, 560, 150}));
    EXPECT_GT(inkedIn(a, {0, 0, 560, 150}), 0) << "dark words";
    // Read on a light card, the letters' dark ink outweighs their light halo.
    int halo = 0;
    // Light pixels count from an alpha above 100, while ink needs more than 200, so the faint
    // parts of the halo are included and the comparison is the harder one to pass.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const std::uint8_t* px = &b.rgba[(std::size_t(y) * b.width + x) * 4];
            halo += px[3] > 100 && px[0] > 180 && px[1] > 180 && px[2] > 180;
        }
    EXPECT_GT(inkedIn(b, {0, 0, 560, 150}), halo);
}

TEST_F(Drawing, EveryButtonGlyphIsDrawnAndTellsItsButtonApart) {
    // Every button shares this size, colour, shape and label, so the glyph alone can make two of
    // them differ.
    std::string text = "[images]\nplain.png | 90x90 | 81c4ea | ellipse | Setting_2_1\n";
    for (const char* g : kGlyphNames)
        text += std::string(g) + ".png | 90x90 | 81c4ea | ellipse | Setting_2_1 | glyph " + g + "\n";
    make(text);
    // The middle 50x50 pixels, which keeps the rim out of both the ink count and the comparisons.
    const Box inner{20, 20, 70, 70};
    const auto plain = picture("plain.png");
    std::vector<test::Picture> glyphs;
    for (const char* g : kGlyphNames) {
        glyphs.push_back(picture(std::string(g) + ".png"));
        // 150 is 6% of the box's 2500 pixels, enough to rule out a stray dot.
        EXPECT_GT(inkedIn(glyphs.back(), inner), 150) << g << " draws a glyph";
        EXPECT_FALSE(sameIn(glyphs.back(), plain, inner)) << g;
        // The button keeps its round shape: clear corners, opaque centre ring.
        EXPECT_EQ(glyphs.back().alpha(0, 0), 0) << g;
        EXPECT_EQ(glyphs.back().alpha(45, 3), 255) << g;
    }
    // Starting j at i + 1 compares each pair once and no glyph with itself. The pictures were
    // added in the order of kGlyphNames, so the same index names them.
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_FALSE(sameIn(glyphs[i], glyphs[j], inner)) << kGlyphNames[i] << " looks like " << kGlyphNames[j];
}

TEST_F(Drawing, BadgesShowTheirLevelNumberNotTheirFileName) {
    // The first two differ in file name and label but share badge 1; the third has badge 12.
    make("[images]\n"
         "Level_Number_0.png | 100x100 | eab281 | ellipse | Level_Number_0 | badge 1\n"
         "other_0.png | 100x100 | eab281 | ellipse | Some_other_name | badge 1\n"
         "Level_Number_11.png | 100x100 | eab281 | ellipse | Level_Number_11 | badge 12\n");
    const auto one = picture("Level_Number_0.png"), twelve = picture("Level_Number_11.png");
    EXPECT_TRUE(sameIn(one, picture("other_0.png"), {0, 0, 100, 100})) << "the name is not drawn";
    // Shows that the number does reach the picture, which the equality above cannot tell.
    EXPECT_FALSE(sameIn(one, twelve, {0, 0, 100, 100}));
    EXPECT_GT(inkedIn(one, {25, 20, 75, 80}), 100) << "a large number";
}

TEST_F(Drawing, SkeletonsAreFiguresAPersonWithAHeadOrACreatureWithEyes) {
    // One body is tall and narrow, the other square; nothing else in the manifest text asks for a
    // person or a creature beyond their labels and colours.
    make("[skeleton]\n"
         "skeleton | Tall | 400x1000 | f4a6c8 | Title girl\n"
         "slot | body | body | 400x1000 | 0 500 | body\n"
         "anim | Idle | 1 | bob\n"
         "[skeleton]\n"
         "skeleton | Round | 110x110 | 70d060 | Germ\n"
         "slot | body | body | 110x110 | 0 55 | body\n"
         "anim | Idle | 1 | bob\n");
    // Each page holds the body alone, at half size from its top-left corner (after the pad).
    const auto tall = picture("Tall_atlas.png");
    // Half of the 400x1000 body gives 200x500, and the pad shifts everything right and down by 2.
    constexpr int kPad = 2, tw = 200, th = 500;
    // Takes u and v as fractions of the body from its top-left corner: 0.5 and 0.09 of 200x500
    // give column 2 + 100 = 102 and row 2 + 45 = 47. The result points into the picture, which
    // must outlive it.
    auto at = [&](const test::Picture& p, float u, float v, int w, int h) {
        return &p.rgba[(std::size_t(kPad + int(v * h)) * p.width + kPad + int(u * w)) * 4];
    };
    EXPECT_EQ(tall.alpha(kPad + 2, kPad + 2), 0) << "clear beside the head";
    const std::uint8_t* head = at(tall, 0.5f, 0.09f, tw, th);
    EXPECT_EQ(head[3], 255);
    EXPECT_GT(head[0], 200) << "a skin-coloured face";
    EXPECT_EQ(at(tall, 0.5f, 0.4f, tw, th)[3], 255) << "a body";
    // Row 490 of 500 on the centre line, near the feet, where a solid block instead of a figure
    // would be opaque.
    EXPECT_EQ(at(tall, 0.5f, 0.98f, tw, th)[3], 0) << "between the legs";
    EXPECT_EQ(at(tall, 0.9f, 0.5f, tw, th)[3], 255) << "a hand at the side";

    const auto round = picture("Round_atlas.png");
    EXPECT_EQ(at(round, 0.5f, 0.5f, 55, 55)[3], 255);
    // The offsets are fractions of 0.42 * 55 = 23.1 pixels: 27.5 + 8.78 truncates to 36 and 27.5 -
    // 3.47 to 24, so with the pad the pixel tested is 38,26, right of the centre and above it.
    EXPECT_TRUE(inked(round, kPad + int(0.5f * 55 + 0.38f * 0.42f * 55), kPad + int(0.5f * 55 - 0.15f * 0.42f * 55)))
        << "an eye";
}

// A skeleton whose tools aim at a face bone and a hair bone draws its head between them, so
// the face is where the game looks for it.
TEST_F(Drawing, APersonWithFaceAndHairBonesHasItsHeadBetweenThem) {
    // The slot is 820 high and centred at 410, so the body spans heights 0 to 820 and both bones
    // fall inside it.
    make("[skeleton]\n"
         "skeleton | Bathing | 400x820 | 3050c0 | Bath girl\n"
         "bone | Mask | body | 0 | 400\n"
         "bone | Up_Hair | body | 0 | 580\n"
         "slot | body | body | 400x820 | 0 410 | body\n"
         "anim | Idle | 1 | bob\n");
    const auto page = picture("Bathing_atlas.png");
    constexpr int kPad = 2, w = 200, h = 410;  // the body at half size
    // Samples the centre column only; v runs from 0 at the top of the body to 1 at its foot.
    auto at = [&](float v) { return &page.rgba[(std::size_t(kPad + int(v * h)) * page.width + kPad + w / 2) * 4]; };
    // The limits on red and blue tell skin from the body colour 3050c0, whose red is only 48.
    auto skin = [](const std::uint8_t* p) { return p[3] == 255 && p[0] > 200 && p[2] < 190; };
    // Bone heights count upwards and picture rows downwards, hence the subtraction: 420 / 820 is
    // about 0.51 for the face and 240 / 820 about 0.29 for the hair.
    const float face = (820.f - 400) / 820, hair = (820.f - 580) / 820;
    // Sampled slightly above the bone, at row 189 of 410 before the pad is added.
    EXPECT_TRUE(skin(at(face - 0.05f))) << "the face at the face bone";
    EXPECT_FALSE(skin(at(hair))) << "hair at the hair bone";
    EXPECT_FALSE(skin(at(0.1f))) << "nothing of the head high above the hair bone";
}

TEST_F(Drawing, EveryMarkIsLargeAndTellsItsItemApartWithoutItsName) {
    std::string text = "[images]\nplain.png | 100x90 | ea8195 | rect | ph1_card_SubPanelThumb1_1\n";
    // Mark numbers start at 1 while the vector below starts at 0, so marks[0] is mark 1 and the
    // messages add 1 to the index.
    for (int k = 1; k <= kMarkCount; ++k)
        text += "mark" + std::to_string(k) + ".png | 100x90 | ea8195 | rect | ph1_card_SubPanelThumb1_" + std::to_string(k) +
                " | mark " + std::to_string(k) + "\n";
    text += "renamed.png | 100x90 | ea8195 | rect | Another name | mark 1\n";
    text += "band.png | 400x130 | ea9781 | rect | ph1_card_SubPanelUse1_1 | mark 1\n";
    make(text);
    const Box inner{10, 10, 90, 80};
    std::vector<test::Picture> marks;
    for (int k = 1; k <= kMarkCount; ++k) {
        marks.push_back(picture("mark" + std::to_string(k) + ".png"));
        // The inner box has 80 * 70 = 5600 pixels, so the mark must ink more than a tenth of it.
        EXPECT_GT(inkedIn(marks.back(), inner), 600) << "mark " << k << " is large";
    }
    for (std::size_t i = 0; i < marks.size(); ++i)
        for (std::size_t j = i + 1; j < marks.size(); ++j)
            EXPECT_FALSE(sameIn(marks[i], marks[j], inner)) << "marks " << i + 1 << " and " << j + 1;
    // The marked pictures carry different labels, so this equality is what proves that their
    // differences come from the marks and not from drawn names.
    EXPECT_TRUE(sameIn(marks[0], picture("renamed.png"), {0, 0, 100, 90})) << "no name is drawn";
    // A band repeats its mark along its length.
    const auto band = picture("band.png");
    // The three columns are the centres of the thirds of a band 400 wide, and each must hold ink
    // in its own 40x40 box.
    for (int x : {67, 200, 333}) EXPECT_GT(inkedIn(band, {x - 20, 45, x + 20, 85}), 200) << x;
}

TEST_F(Drawing, ADrawnToolShowsItsWorkingEndWhereTheManifestPutsIt) {
    // The two lines of each tool differ only in the positions after "end" and "grip", so anything
    // that moves has followed the manifest.
    make("[images]\n"
         "shower.png | 180x1300 | ea819c | shower | Shower | end 120,55 grip 90,250\n"
         "lower.png | 180x1300 | ea819c | shower | Shower | end 90,600 grip 90,800\n"
         "brush.png | 220x110 | e0ea81 | brush | Mask brush | end 20,45 grip 110,70\n"
         "other.png | 220x110 | e0ea81 | brush | Mask brush | end 200,45 grip 110,70\n");
    const auto shower = picture("shower.png"), lower = picture("lower.png");
    EXPECT_EQ(shower.alpha(120, 55), 255) << "the head at the end";
    EXPECT_EQ(shower.alpha(120, 55 + 40), 255) << "a head, not a point";
    EXPECT_EQ(shower.alpha(90, 250), 255) << "the handle at the grip";
    // This is where the other shower has its head; had the end position been ignored, the pixel
    // would be opaque here as well.
    EXPECT_EQ(lower.alpha(120, 55), 0) << "the head moves with the end";
    EXPECT_EQ(lower.alpha(90, 600), 255);
    for (auto [x, y] : {std::pair{2, 2}, {177, 2}, {177, 700}, {2, 1297}}) EXPECT_EQ(shower.alpha(x, y), 0) << x << "," << y;
    // The hose leaves by the bottom edge.
    int hose = 0;
    // Row 1299 is the last of 1300, so opaque pixels there mean that the hose runs right to the
    // edge. Each true comparison adds 1.
    for (int x = 0; x < 180; ++x) hose += shower.alpha(x, 1299) == 255;
    EXPECT_GT(hose, 5);

    const auto brush = picture("brush.png"), other = picture("other.png");
    // The handle colour e0ea81 has red 224 and green 234, so a bristle pixel must be opaque with
    // red below 156.8 and green below 163.8.
    const auto bristles = [](const test::Picture& p, int x, int y) {
        const std::uint8_t* px = &p.rgba[(std::size_t(y) * p.width + x) * 4];
        return px[3] == 255 && px[0] < 0xe0 * 0.7 && px[1] < 0xea * 0.7;  // darker than the handle
    };
    EXPECT_TRUE(bristles(brush, 20, 45)) << "bristles at the end";
    // Here the end lies at 200,45, so the point where the first brush has bristles must not look
    // like bristles.
    EXPECT_FALSE(bristles(other, 20, 45));
    EXPECT_TRUE(bristles(other, 200, 45));
    EXPECT_EQ(brush.alpha(2, 105), 0) << "clear away from the brush";
}

TEST_F(Drawing, APanelThatHoldsButtonsShowsNoName) {
    make("[images]\n"
         "a.png | 290x800 | 81d4ea | panel | ph1_card_panel\n"
         "b.png | 290x800 | 81d4ea | panel | Another panel\n");
    const auto a = picture("a.png");
    // Compares the whole picture, unlike the rect panels above, whose names may still appear
    // outside the middle.
    EXPECT_TRUE(sameIn(a, picture("b.png"), {0, 0, 290, 800}));
    // An opaque centre shows that a panel was drawn, since two blank pictures would also be equal.
    EXPECT_EQ(a.alpha(145, 400), 255);
    EXPECT_EQ(a.alpha(0, 0), 0) << "rounded corners";
}
