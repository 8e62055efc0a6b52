// Labels over fonts a pack may carry, damaged or crafted. A label finds its font in the pack
// ("fonts/NAME.ttf") before the machine's; a file FreeType cannot read is one line and a label
// with no glyphs, and a font it reads, whatever numbers it was given, draws within the
// largest texture.
#include "RenderTestFixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "eng/Label.h"
#include "support/LogCapture.h"

namespace {

// Builds damaged fonts by patching the bytes of a real one, puts them in the pack's font folder
// and draws labels with them. Each maker starts from a fresh copy, finds its table through the
// font's directory and overwrites chosen fields. The drawing tests install a back-end that notes
// texture sizes before they visit the label, then compare those sizes and the captured log lines
// with what is allowed.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Records the size of each texture it is asked to make.
class SizedTextures : public test::RecordingBackend {
public:
    SizedTextures(Log& log, std::vector<std::pair<int, int>>& sizes) : RecordingBackend(log), sizes_(sizes) {}
    // Notes the size and then passes the call on, so the recording back-end still does its own
    // work and returns its handle.
    std::uint32_t createTexture(eng::PixelFormat format, int w, int h, const void* data) override {
        sizes_.emplace_back(w, h);
        return RecordingBackend::createTexture(format, w, h, data);
    }

private:
    // A reference, because the renderer owns the back-end while the test reads and clears the
    // sizes; the vector has to live as long as textures are made.
    std::vector<std::pair<int, int>>& sizes_;
};

using Bytes = std::vector<char>;

Bytes readFont() {
    std::ifstream in(kDejaVu, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t be32(const Bytes& f, std::size_t at) {
    // Bytes holds char, which may be signed: without the step through uint8_t a byte of 0xff would
    // widen to 0xffffffff and spoil the higher bytes.
    return (std::uint32_t(std::uint8_t(f[at])) << 24) | (std::uint32_t(std::uint8_t(f[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(f[at + 2])) << 8) | std::uint8_t(f[at + 3]);
}

void put16(Bytes& f, std::size_t at, std::uint16_t v) {
    f[at] = static_cast<char>(v >> 8);
    f[at + 1] = static_cast<char>(v);
}

// Where a table of the font starts, and how long it is, from the font's table directory.
std::pair<std::size_t, std::size_t> table(const Bytes& f, const char* tag) {
    // The table count is at byte 4. The directory follows the 12-byte header in entries of 16
    // bytes, each with the tag at 0, the offset at 8 and the length at 12, so entry 2 starts at
    // byte 44.
    const std::size_t count = (std::uint8_t(f[4]) << 8) | std::uint8_t(f[5]);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 12 + 16 * i;
        if (std::memcmp(&f[entry], tag, 4) == 0) return {be32(f, entry + 8), be32(f, entry + 12)};
    }
    ADD_FAILURE() << "no table " << tag;
    // The zero length keeps the makers that loop over a table from writing anything.
    return {0, 0};
}

struct Crafted {
    const char* name;
    Bytes (*make)();
};

const Crafted kCrafted[] = {
    {"cut to its header", [] {
         Bytes f = readFont();
         // Leaves the header with its table count, but no directory behind it.
         f.resize(12);
         return f;
     }},
    {"cut to a tenth", [] {
         Bytes f = readFont();
         // The directory survives and still names tables that now lie past the end of the file.
         f.resize(f.size() / 10);
         return f;
     }},
    {"outlines overwritten", [] {
         Bytes f = readFont();
         const auto [at, length] = table(f, "glyf");
         std::uint32_t state = 7;
         // The fixed seed gives the same noise on every run. The top byte is used because the low
         // bits of such a generator repeat after short periods.
         for (std::size_t i = at; i < at + length; ++i) f[i] = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
         return f;
     }},
    {"glyph places past the end", [] {
         Bytes f = readFont();
         const auto [at, length] = table(f, "loca");
         // As a 32-bit offset, 0x7f7f7f7f is 2139062143, far beyond the glyph data.
         for (std::size_t i = at; i + 4 <= at + length; i += 4) std::memset(&f[i], 0x7f, 4);
         return f;
     }},
    {"the smallest em", [] {  // every length in font units grows 128-fold
         Bytes f = readFont();
         // Byte 18 of the head table holds the units per em. DejaVu's 2048 become 16, hence the
         // factor 2048 / 16 = 128.
         put16(f, table(f, "head").first + 18, 16);
         return f;
     }},
    {"the widest advances", [] {
         Bytes f = readFont();
         const auto [at, length] = table(f, "hmtx");
         // An entry is a 16-bit advance followed by a 16-bit side bearing, so the step is 4 and
         // only the first half is overwritten.
         for (std::size_t i = at; i + 2 <= at + length; i += 4) put16(f, i, 0xffff);
         return f;
     }},
    {"the tallest lines", [] {
         Bytes f = readFont();
         const std::size_t hhea = table(f, "hhea").first;
         // These are signed values: 32767 up, -32768 down and a gap of 32767 add up to 98302
         // units, about 48 ems of 2048 for one line.
         put16(f, hhea + 4, 0x7fff);  // ascender
         put16(f, hhea + 6, 0x8000);  // descender
         put16(f, hhea + 8, 0x7fff);  // line gap
         return f;
     }},
};

class LabelFonts : public test::RenderLogicTest {};

TEST_F(LabelFonts, APackFontUnderFontsServesTheLabelThatNamesIt) {
    std::filesystem::create_directories(folder_ / "fonts");
    std::filesystem::copy_file(kDejaVu, folder_ / "fonts" / "Storybook.ttf");
    eng::Label* label = eng::Label::createWithSystemFont("Hi", "Storybook", 30);
    // The copied file is still DejaVu inside, so only the path can tell it from the machine's own
    // font.
    EXPECT_EQ(label->getFontPath(), (folder_ / "fonts" / "Storybook.ttf").string());
    EXPECT_GT(label->getContentSize().width, 0);
}

TEST_F(LabelFonts, DamagedAndCraftedFontsGiveOneLineAtMostAndDrawWithinTheTextureLimit) {
    std::filesystem::create_directories(folder_ / "fonts");
    std::vector<std::pair<int, int>> sizes;
    eng::Renderer::setBackend(std::make_unique<SizedTextures>(log_, sizes));
    int index = 0;
    for (const Crafted& c : kCrafted) {
        SCOPED_TRACE(c.name);
        // A new name for each case, so that none can be served the font of the case before.
        const std::string name = "Crafted" + std::to_string(index++);
        const Bytes bytes = c.make();
        std::ofstream(folder_ / "fonts" / (name + ".ttf"), std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        sizes.clear();
        // Starts before the label is made, because a refused font may be reported then and a cut
        // text only when it is drawn.
        test::LogCapture log;
        eng::Label* label = eng::Label::createWithSystemFont("Quillmere, WWW\n30 taps", name, 48, eng::Size(0, 0));
        ASSERT_NE(label, nullptr);
        eng::Renderer r;
        r.beginFrame();
        label->visit(r, eng::Affine::identity(), 0);
        r.endFrame();
        for (const auto& [w, h] : sizes) {
            EXPECT_LE(w, 4096);
            EXPECT_LE(h, 4096);
        }
        // No line at all is fine too: a patched font may still load and fit.
        ASSERT_LE(log.lines.size(), 1u);
        for (const std::string& line : log.lines) {
            const bool refused = line.rfind("cannot decode " + (folder_ / "fonts" / name).string() + ".ttf: not a font (", 0) == 0;
            const bool cut = line.rfind("Label: text of ", 0) == 0 && line.find("drawn cut to the 4096 x 4096") != std::string::npos;
            EXPECT_TRUE(refused || cut) << line;
            if (refused) {
                // A refused file leaves the path empty; the label does not turn to the fallback
                // font that serves unknown names.
                EXPECT_EQ(label->getFontPath(), "");
            }
        }
    }
}

// The em so small that a word is millions of pixels wide: the texture stops at the limit and
// the label says so once.
TEST_F(LabelFonts, TextBeyondTheLargestTextureIsDrawnCutToIt) {
    std::filesystem::create_directories(folder_ / "fonts");
    // Index 4 is "the smallest em"; a new entry placed before it in the table would change which
    // font this test uses.
    const Bytes bytes = kCrafted[4].make();
    std::ofstream(folder_ / "fonts" / "Tiny.ttf", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::vector<std::pair<int, int>> sizes;
    eng::Renderer::setBackend(std::make_unique<SizedTextures>(log_, sizes));
    test::LogCapture log;
    eng::Label* label = eng::Label::createWithSystemFont("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "Tiny", 48);
    // At size 48 what used to be one em is now 48 * 128 = 6144 pixels, so about 20 of them reach
    // 4096 * 30 = 122880.
    EXPECT_GT(label->getContentSize().width, 4096 * 30) << "the layout keeps the font's own size";
    eng::Renderer r;
    r.beginFrame();
    label->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    ASSERT_EQ(sizes.size(), 1u);
    // Exactly the limit: the texture is cut to the largest width allowed, not dropped or scaled to
    // something smaller.
    EXPECT_EQ(sizes[0].first, 4096);
    EXPECT_LE(sizes[0].second, 4096);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Label: text of ", 0), 0u) << log.lines[0];
}

}  // namespace
