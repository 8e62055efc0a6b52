// Atlas parsing: both field generations, whitespace, defaults, rotation, trimming, errors.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"

namespace eng {
namespace {

using test::readFixture;

// One expected region in page pixels. The width and height are those of the upright image, so for
// a region with degrees 90 they are swapped relative to the rectangle it covers on the page. The
// UVs are written out by hand instead of being computed from the other fields, so an error in the
// parser's arithmetic can't hide here.
struct ExpectedRegion {
    const char* name;
    int x, y, width, height, offsetX, offsetY, originalWidth, originalHeight, degrees;
    float u, v, u2, v2;
};

// Both rows assume a 128 by 128 page. The body ends at 2 + 76 = 78 and 2 + 114 = 116. The hand is
// 20 by 30 but lies sideways, covering 30 columns and 20 rows, so it ends at 80 + 30 = 110 and 2 +
// 20 = 22.
constexpr ExpectedRegion kFixtureRegions[] = {
    {"body", 2, 2, 76, 114, 2, 4, 80, 120, 0, 2 / 128.f, 2 / 128.f, 78 / 128.f, 116 / 128.f},
    {"hand", 80, 2, 20, 30, 0, 0, 20, 30, 90, 80 / 128.f, 2 / 128.f, 110 / 128.f, 22 / 128.f},
};

// Compares a parse result with the table field by field. A failed ASSERT returns from this helper
// only, so the caller's loop still goes on to its next file or variant; the SCOPED_TRACE there
// tells which one failed.
void expectFixtureAtlas(const AtlasParseResult& r) {
    ASSERT_TRUE(r.atlas) << r.error;
    ASSERT_EQ(r.atlas->pages.size(), 1u);
    const AtlasPage& page = r.atlas->pages[0];
    EXPECT_EQ(page.name, "fixture.png");
    EXPECT_EQ(page.width, 128);
    EXPECT_EQ(page.height, 128);
    EXPECT_EQ(page.minFilter, AtlasFilter::Linear);
    EXPECT_EQ(page.magFilter, AtlasFilter::Linear);
    // The loop below looks up expected names only, so this count is what catches an extra region.
    ASSERT_EQ(r.atlas->regions.size(), std::size(kFixtureRegions));
    for (const ExpectedRegion& e : kFixtureRegions) {
        SCOPED_TRACE(e.name);
        const AtlasRegion* g = r.atlas->findRegion(e.name);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->page, 0);
        EXPECT_EQ(g->x, e.x);
        EXPECT_EQ(g->y, e.y);
        EXPECT_EQ(g->width, e.width);
        EXPECT_EQ(g->height, e.height);
        EXPECT_EQ(g->offsetX, e.offsetX);
        EXPECT_EQ(g->offsetY, e.offsetY);
        EXPECT_EQ(g->originalWidth, e.originalWidth);
        EXPECT_EQ(g->originalHeight, e.originalHeight);
        EXPECT_EQ(g->degrees, e.degrees);
        // The fixture regions carry no sequence number, which is reported as -1 because 0 is a
        // valid index.
        EXPECT_EQ(g->index, -1);
        EXPECT_FLOAT_EQ(g->u, e.u);
        EXPECT_FLOAT_EQ(g->v, e.v);
        EXPECT_FLOAT_EQ(g->u2, e.u2);
        EXPECT_FLOAT_EQ(g->v2, e.v2);
    }
}

TEST(AtlasParse, BothFieldGenerationsGiveTheSameRegions) {
    for (const char* file : {"old.atlas", "new.atlas"}) {
        SCOPED_TRACE(file);
        expectFixtureAtlas(parseAtlas(readFixture(file)));
    }
}

TEST(AtlasParse, WhitespaceAndLineEndingsDoNotMatter) {
    const std::string base = readFixture("old.atlas");
    // Steps past the inserted text after each replacement. The CRLF and trailing-space variants
    // insert text that itself contains the newline searched for, so resuming at the same place
    // would find it again without end.
    auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
        for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
        return s;
    };
    // The last two variants cut exactly one character from the front or the back, so they rely on
    // old.atlas starting with a blank line and ending in a newline.
    const std::pair<const char*, std::string> variants[] = {
        {"CRLF", replaceAll(base, "\n", "\r\n")},
        {"tabs", replaceAll(base, "  ", "\t")},
        {"trailing spaces", replaceAll(base, "\n", "  \n")},
        {"many leading blank lines", "\n\n\n" + base},
        {"no leading blank line", base.substr(1)},
        {"no final newline", base.substr(0, base.size() - 1)},
    };
    for (const auto& [what, text] : variants) {
        SCOPED_TRACE(what);
        expectFixtureAtlas(parseAtlas(text));
    }
}

TEST(AtlasParse, MissingOptionalKeysTakeTheirDefaults) {
    // The page has no properties at all, so the second name line has to be recognised as a region
    // directly after the page name.
    const auto r = parseAtlas("page.png\nicon\n  bounds: 4, 6, 10, 12\n");
    ASSERT_TRUE(r.atlas) << r.error;
    const AtlasPage& page = r.atlas->pages.at(0);
    EXPECT_EQ(page.width, 0);
    EXPECT_EQ(page.height, 0);
    EXPECT_EQ(page.format, "RGBA8888");
    EXPECT_EQ(page.minFilter, AtlasFilter::Nearest);
    EXPECT_EQ(page.magFilter, AtlasFilter::Nearest);
    EXPECT_FALSE(page.repeatX);
    EXPECT_FALSE(page.repeatY);
    EXPECT_FALSE(page.pma);
    const AtlasRegion& g = r.atlas->regions.at(0);
    EXPECT_EQ(g.degrees, 0);
    EXPECT_EQ(g.index, -1);
    EXPECT_EQ(g.offsetX, 0);
    EXPECT_EQ(g.offsetY, 0);
    // Without offsets the region counts as untrimmed, so its original size is its own 10 by 12 and
    // not zero.
    EXPECT_EQ(g.originalWidth, 10);
    EXPECT_EQ(g.originalHeight, 12);
    EXPECT_TRUE(g.splits.empty());
    EXPECT_TRUE(g.pads.empty());
}

TEST(AtlasParse, PageSizeFromTheImageRecomputesUVs) {
    auto r = parseAtlas("page.png\nicon\n  bounds: 4, 6, 10, 12\n");
    ASSERT_TRUE(r.atlas);
    // The text gives no page size, so usable UVs have to wait for this call. On 64 by 32 the right
    // edge becomes (4 + 10) / 64 and the bottom edge (6 + 12) / 32; the differing width and height
    // would expose swapped axes.
    r.atlas->setPageSize(0, 64, 32);
    const AtlasRegion& g = r.atlas->regions.at(0);
    EXPECT_FLOAT_EQ(g.u, 4 / 64.f);
    EXPECT_FLOAT_EQ(g.v, 6 / 32.f);
    EXPECT_FLOAT_EQ(g.u2, 14 / 64.f);
    EXPECT_FLOAT_EQ(g.v2, 18 / 32.f);
}

TEST(AtlasParse, PagePropertiesAreRead) {
    // The two filter names differ so that their order is tested: minification first, then
    // magnification.
    const auto r = parseAtlas("a.png\nsize: 8,8\nformat: RGBA4444\nfilter: MipMapLinearLinear, Nearest\nrepeat: xy\npma: true\n");
    ASSERT_TRUE(r.atlas) << r.error;
    const AtlasPage& page = r.atlas->pages.at(0);
    EXPECT_EQ(page.format, "RGBA4444");
    EXPECT_EQ(page.minFilter, AtlasFilter::MipMapLinearLinear);
    EXPECT_EQ(page.magFilter, AtlasFilter::Nearest);
    EXPECT_TRUE(page.repeatX);
    EXPECT_TRUE(page.repeatY);
    EXPECT_TRUE(page.pma);
}

// A non-square region packed sideways: the upright image's corners land on the page turned a
// quarter counter-clockwise, so the image's top-left sits at the packed rectangle's bottom-left.
TEST(AtlasRegionUV, RotatedCornersAreTurned) {
    // A 100 by 100 page makes each UV the pixel position divided by 100. The sides 30 and 40
    // differ, so forgetting to swap them for the turn would give u2 = 0.4 and v2 = 0.6.
    const auto r = parseAtlas("p.png\nsize: 100, 100\nr\n  bounds: 10, 20, 30, 40\n  rotate: 90\n");
    ASSERT_TRUE(r.atlas) << r.error;
    const AtlasRegion& g = r.atlas->regions.at(0);
    // Covers 40 columns by 30 rows on the page.
    EXPECT_FLOAT_EQ(g.u2, 0.5f);
    EXPECT_FLOAT_EQ(g.v2, 0.5f);
    const auto c = g.cornerUVs();  // BL, TL, TR, BR of the upright image
    // In page terms the upright bottom-left is at (u2, v2), top-left at (u, v2), top-right at (u,
    // v) and bottom-right at (u2, v).
    EXPECT_EQ(c[0], (AtlasUV{0.5f, 0.5f}));
    EXPECT_EQ(c[1], (AtlasUV{0.1f, 0.5f}));
    EXPECT_EQ(c[2], (AtlasUV{0.1f, 0.2f}));
    EXPECT_EQ(c[3], (AtlasUV{0.5f, 0.2f}));
    // rotate: true is the same turn.
    const auto old = parseAtlas("p.png\nsize: 100, 100\nr\n  xy: 10, 20\n  size: 30, 40\n  rotate: true\n");
    ASSERT_TRUE(old.atlas);
    EXPECT_EQ(old.atlas->regions.at(0).cornerUVs(), c);
}

TEST(AtlasRegionUV, UnrotatedCornersAndImagePoints) {
    const auto r = parseAtlas("p.png\nsize: 100, 100\nr\n  bounds: 10, 20, 30, 40\n");
    ASSERT_TRUE(r.atlas);
    const AtlasRegion& g = r.atlas->regions.at(0);
    const auto c = g.cornerUVs();
    // V grows downwards on the page, so the bottom-left corner has the larger value: (20 + 40) /
    // 100 = 0.6.
    EXPECT_EQ(c[0], (AtlasUV{0.1f, 0.6f}));
    EXPECT_EQ(c[1], (AtlasUV{0.1f, 0.2f}));
    EXPECT_EQ(c[2], (AtlasUV{0.4f, 0.2f}));
    EXPECT_EQ(c[3], (AtlasUV{0.4f, 0.6f}));
    // Halfway along each side: 0.1 + 0.5 * 0.3 = 0.25 and 0.2 + 0.5 * 0.4 = 0.4.
    const AtlasUV mid = g.imageUV(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(mid.u, 0.25f);
    EXPECT_FLOAT_EQ(mid.v, 0.4f);
}

// Trimmed and sideways: image points still map through the untrimmed frame.
TEST(AtlasRegionUV, TrimmedRotatedImagePoints) {
    // Upright 20 x 10 packed from 40 x 20, 5 from the left and 4 from the bottom; sideways.
    const auto r = parseAtlas("p.png\nsize: 100, 100\nr\n  bounds: 0, 0, 20, 10\n  offsets: 5, 4, 40, 20\n  rotate: 90\n");
    ASSERT_TRUE(r.atlas) << r.error;
    const AtlasRegion& g = r.atlas->regions.at(0);
    // The packed rectangle's upright top-left is image point (5/40, 6/20): it sits at page
    // bottom-left (u, v2) = (0, 0.2).
    const AtlasUV tl = g.imageUV(5 / 40.f, 6 / 20.f);
    // Compared with an absolute tolerance because the expected value is zero, where
    // EXPECT_FLOAT_EQ's tolerance in units of the last place allows practically no rounding error.
    EXPECT_NEAR(tl.u, 0.0f, 1e-6);
    EXPECT_NEAR(tl.v, 0.2f, 1e-6);
    // Upright bottom-right (25/40, 16/20) sits at page top-right (u2, v) = (0.1, 0).
    const AtlasUV br = g.imageUV(25 / 40.f, 16 / 20.f);
    EXPECT_NEAR(br.u, 0.1f, 1e-6);
    EXPECT_NEAR(br.v, 0.0f, 1e-6);
}

TEST(AtlasParse, SequencesNamesAndPages) {
    // Covers a name with a slash and a space, three regions sharing one name but not an index, and
    // a second page that starts after blank lines.
    const char* text =
        "one.png\nsize: 64, 64\nfolder/a b\n  bounds: 0, 0, 8, 8\n"
        "run\n  bounds: 0, 0, 4, 4\n  index: 0\nrun\n  bounds: 4, 0, 4, 4\n  index: 1\nrun\n  bounds: 8, 0, 4, 4\n  index: 2\n"
        "\n\ntwo.png\nsize: 32, 16\nsecond\n  xy: 16, 8\n  size: 16, 8\n  pad: -1, -1, 2, 3\n  split: 1, 2, 3, 4\n";
    const auto r = parseAtlas(text);
    ASSERT_TRUE(r.atlas) << r.error;
    ASSERT_EQ(r.atlas->pages.size(), 2u);
    EXPECT_EQ(r.atlas->pages[1].name, "two.png");
    EXPECT_EQ(r.atlas->pages[1].width, 32);
    ASSERT_NE(r.atlas->findRegion("folder/a b"), nullptr);
    // Names match as a whole; the part before the space is not enough.
    EXPECT_EQ(r.atlas->findRegion("folder/a"), nullptr);
    for (int i = 0; i < 3; ++i) {
        const AtlasRegion* g = r.atlas->findRegion("run", i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->x, 4 * i);
    }
    // Each "run" has an index of its own, and a lookup without one does not fall back to the first
    // of them.
    EXPECT_EQ(r.atlas->findRegion("run"), nullptr);
    const AtlasRegion* second = r.atlas->findRegion("second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->page, 1);
    EXPECT_EQ(second->width, 16);  // a region's size, not the page's
    // UVs use the size of the region's own page: 16 / 32 and 8 / 16 here. Dividing by the first
    // page's 64 would give 0.25 for u.
    EXPECT_FLOAT_EQ(second->u, 0.5f);
    EXPECT_FLOAT_EQ(second->v, 0.5f);
    EXPECT_FLOAT_EQ(second->u2, 1.0f);
    EXPECT_FLOAT_EQ(second->v2, 1.0f);
    EXPECT_EQ(second->pads, (std::vector<int>{-1, -1, 2, 3}));
    EXPECT_EQ(second->splits, (std::vector<int>{1, 2, 3, 4}));
}

TEST(AtlasParse, UnknownKeysAreSkipped) {
    // One unknown key sits among the page's properties and one among the region's. The count below
    // shows that neither line was taken for a region name.
    const auto r = parseAtlas("p.png\nsize: 8, 8\nscale: 0.5\nr\n  bounds: 0, 0, 8, 8\n  colour: red\n");
    ASSERT_TRUE(r.atlas) << r.error;
    EXPECT_EQ(r.atlas->regions.size(), 1u);
}

TEST(AtlasParse, MalformedInputIsAnErrorNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"p.png\nr\n  bounds: 0, 0, 8\n", "line 3"},
        {"p.png\nr\n  xy: 0, zero\n", "line 3"},
        {"size: 8, 8\np.png\n", "line 1"},
        {"p.png\nsize: 8, 8\nr\n  bounds: 0, 0, 8, 8\n  rotate: 45\n", "line 5"},
        {"p.png\nfilter: Blurry, Linear\n", "line 2"},
        {"p.png\nr\n  size: 8, 8\n", "line 2"},
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        const auto r = parseAtlas(text);
        EXPECT_FALSE(r.atlas);
        EXPECT_NE(r.error.find(where), std::string::npos) << r.error;
    }
}

TEST(AtlasParse, NumbersWithOrWithoutSpaces) {
    const auto r = parseAtlas("p.png\nsize:8,8\nr\n  bounds:1 ,2,  3,4\n");
    ASSERT_TRUE(r.atlas) << r.error;
    const AtlasRegion& g = r.atlas->regions.at(0);
    EXPECT_EQ(g.x, 1);
    EXPECT_EQ(g.y, 2);
    EXPECT_EQ(g.width, 3);
    EXPECT_EQ(g.height, 4);
}

}  // namespace
}  // namespace eng
