/*
 * Turns a font name and UTF-8 text into coverage in an 8-bit bitmap. forName resolves the name to
 * a path, reads the file and keeps the outcome by path, while fromData opens the face on the
 * bytes. layout splits text into measured lines, and rasterise draws one such line. Both step by
 * advance(), so glyphs land where the measured widths say. All faces share one FreeType library.
 */
#include "Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <type_traits>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "eng/FileUtils.h"
#include "eng/Log.h"

namespace eng {
namespace {

// FreeType's own words for its error codes, through its error list.
struct FreeTypeError {
    int code;
    const char* text;
};
#undef FTERRORS_H_
// These macros make the error header, included again below, expand into the rows of the table. The
// last row has a null text, which errorText must skip.
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
constexpr FreeTypeError kFreeTypeErrors[] =
#include FT_ERRORS_H

std::string errorText(FT_Error error) {
    for (const FreeTypeError& e : kFreeTypeErrors)
        if (e.text && e.code == error) return e.text;
    return "FreeType error " + std::to_string(error);
}

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemFontDirs[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Font files of the machine by lower-case file stem.
const std::map<std::string, std::string>& systemFonts() {
    // The directories are walked once, on first use; fonts installed later are not noticed.
    static const std::map<std::string, std::string> fonts = [] {
        std::map<std::string, std::string> found;
        std::error_code ec;
        for (const char* dir : kSystemFontDirs) {
            // The error_code forms make a missing or unreadable directory end the loop instead of
            // throwing.
            for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                const auto& p = it->path();
                const std::string ext = lower(p.extension().string());
                // emplace keeps the first file found for a stem, so a later one with the same stem
                // is ignored.
                if (ext == ".ttf" || ext == ".otf") found.emplace(lower(p.stem().string()), p.string());
            }
            ec.clear();
        }
        return found;
    }();
    return fonts;
}

std::vector<std::uint32_t> decodeUtf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes to follow: 0xC3 >> 5 is 6, so one. A
        // stray continuation byte matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A bad lead byte or a sequence cut off by the end becomes U+FFFD, and decoding resumes at
        // the next byte. size() - 1 cannot wrap, as the loop runs only on non-empty text.
        if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size() - 1) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, 0x1F for one extra byte. For C3 A9 that leaves
        // 3, and 3 << 6 | 0x29 gives U+00E9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// One FreeType library for every face; each face keeps it alive.
using Library = std::shared_ptr<std::remove_pointer_t<FT_Library>>;

Library library() {
    static const Library shared = [] {
        FT_Library lib = nullptr;
        // A failed start is remembered as an empty pointer and not retried; fromData turns it into
        // an error.
        if (FT_Init_FreeType(&lib) != 0) return Library();
        return Library(lib, FT_Done_FreeType);
    }();
    return shared;
}

}  // namespace

struct Font::Impl {
    Library lib;
    std::vector<unsigned char> data;  // a memory face reads the file's bytes as long as it lives
    FT_Face face = nullptr;
    // The face goes first: the members, and with them its bytes and library, are destroyed only
    // after this body.
    ~Impl() {
        if (face) FT_Done_Face(face);
    }
    // Font units to pixels, as the em is `pixelSize` pixels high.
    float scale(float pixelSize) const { return pixelSize / static_cast<float>(face->units_per_EM); }
};

namespace {

// A null entry marks a path that already failed.
std::map<std::string, std::shared_ptr<Font>>& loadedFonts() {
    static std::map<std::string, std::shared_ptr<Font>> byPath;
    return byPath;
}

// Spans of coverage from FreeType's rasteriser, added into the bitmap (rows counted from the
// top, the outline's y from the bottom).
struct SpanTarget {
    std::uint8_t* bitmap;
    int width, height;
};

void addSpans(int y, int count, const FT_Span* spans, void* user) {
    const auto& t = *static_cast<const SpanTarget*>(user);
    // FreeType counts y upwards: in a bitmap 10 rows high, y = 0 is row 9.
    const int row = t.height - 1 - y;
    if (row < 0 || row >= t.height) return;
    std::uint8_t* line = t.bitmap + static_cast<std::size_t>(row) * t.width;
    for (int i = 0; i < count; ++i) {
        const int from = std::max(0, static_cast<int>(spans[i].x));
        const int to = std::min(t.width, static_cast<int>(spans[i].x) + static_cast<int>(spans[i].len));
        // Neighbouring glyphs may overlap, so coverage adds up and stops at 255 instead of
        // wrapping: 200 + 100 gives 255.
        for (int x = from; x < to; ++x) line[x] = static_cast<std::uint8_t>(std::min(255, line[x] + spans[i].coverage));
    }
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {}
Font::~Font() = default;

std::string Font::pathForName(const std::string& name) {
    const FileUtils& files = *FileUtils::getInstance();
    for (const std::string& candidate : {name, name + ".ttf", "fonts/" + name + ".ttf"}) {
        const std::string ext = lower(std::filesystem::path(candidate).extension().string());
        // A name without a font extension is not looked up as it stands, so a resource of another
        // kind with that name is not taken for a font.
        if (ext != ".ttf" && ext != ".otf") continue;
        if (std::string full = files.fullPathForFilename(candidate); !full.empty()) return full;
    }
    const auto& fonts = systemFonts();
    if (auto it = fonts.find(lower(name)); it != fonts.end()) return it->second;
    // Returned without checking that it exists; forName reports it if it cannot be read.
    return kFallbackFont;
}

std::shared_ptr<Font> Font::fromData(std::vector<unsigned char> data, std::string path, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->lib = library();
    if (!impl->lib) {
        error = "the font library did not start";
        return nullptr;
    }
    // The bytes move into Impl before the face opens, because the face keeps pointing at them. On
    // any failure below, Impl's destructor closes whatever face was opened.
    impl->data = std::move(data);
    const FT_Error failed = FT_New_Memory_Face(impl->lib.get(), impl->data.data(), static_cast<FT_Long>(impl->data.size()), 0,
                                               &impl->face);
    if (failed) {
        error = "not a font (" + errorText(failed) + ")";
        return nullptr;
    }
    // Outlines only, drawn at any size: a face of bitmaps alone has nothing to scale.
    if (!FT_IS_SCALABLE(impl->face) || impl->face->units_per_EM == 0) {
        error = "not a scalable font";
        return nullptr;
    }
    return std::make_shared<Font>(std::move(impl), std::move(path));
}

std::shared_ptr<Font> Font::forName(const std::string& name) {
    auto& byPath = loadedFonts();
    const std::string path = pathForName(name);
    if (auto it = byPath.find(path); it != byPath.end()) return it->second;
    auto data = FileUtils::getInstance()->getDataFromFile(path);  // the path is a whole one
    if (!data || data->empty()) {
        reportMissingResource(path);
        // Storing the null keeps later requests from reading and reporting the same file again,
        // until forgetLoaded().
        return byPath[path] = nullptr;
    }
    std::string error;
    auto font = fromData(std::move(*data), path, error);
    if (!font) reportUndecodableResource(path, error);
    return byPath[path] = std::move(font);
}

void Font::forgetLoaded() { loadedFonts().clear(); }

float Font::lineHeight(float pixelSize) const {
    // Rounded up to whole pixels.
    return std::ceil(static_cast<float>(impl_->face->height) * impl_->scale(pixelSize));
}

// In font units from the horizontal metrics and the kerning table, unhinted, then scaled.
float Font::advance(std::uint32_t cp, std::uint32_t next, float scale) const {
    FT_Face face = impl_->face;
    const FT_UInt glyph = FT_Get_Char_Index(face, cp);
    FT_Fixed units = 0;
    FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units);
    float a = static_cast<float>(units);
    // A `next` of 0 means nothing follows, so the last glyph of a line gets no kerning.
    if (next && FT_HAS_KERNING(face)) {
        FT_Vector kern{};
        if (FT_Get_Kerning(face, glyph, FT_Get_Char_Index(face, next), FT_KERNING_UNSCALED, &kern) == 0)
            a += static_cast<float>(kern.x);
    }
    return a * scale;
}

std::vector<Font::Line> Font::layout(const std::string& utf8, float pixelSize, float maxWidth) const {
    const float scale = impl_->scale(pixelSize);
    // Measures the whole run, since kerning across each pair makes the width more than a sum of
    // separate words.
    const auto widthOf = [&](const std::vector<std::uint32_t>& cps) {
        float w = 0;
        for (std::size_t i = 0; i < cps.size(); ++i) w += advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, scale);
        return w;
    };
    std::vector<Line> lines;
    std::vector<std::uint32_t> paragraph;
    const std::vector<std::uint32_t> all = decodeUtf8(utf8);
    const auto flushParagraph = [&] {
        // Without a positive limit each paragraph is one line, even when empty.
        if (maxWidth <= 0) {
            lines.push_back({paragraph, widthOf(paragraph)});
            return;
        }
        // Greedy word wrap; a word wider than the line is broken where it overflows.
        Line current;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // Between two adjacent spaces the word is empty, which adds just a space to a started
            // line; spaces at the start of a line vanish.
            std::size_t end = i;
            while (end < paragraph.size() && paragraph[end] != ' ') ++end;
            std::vector<std::uint32_t> word(paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                                            paragraph.begin() + static_cast<std::ptrdiff_t>(end));
            std::vector<std::uint32_t> candidate = current.codepoints;
            if (!candidate.empty()) candidate.push_back(' ');
            candidate.insert(candidate.end(), word.begin(), word.end());
            // On an empty line the word is always taken, even if too wide. This ensures progress:
            // after the `continue` below, the same word cannot be put off again.
            if (widthOf(candidate) <= maxWidth || current.codepoints.empty()) {
                if (widthOf(candidate) <= maxWidth) {
                    current.codepoints = std::move(candidate);
                } else {
                    for (std::uint32_t cp : word) {
                        std::vector<std::uint32_t> longer = current.codepoints;
                        longer.push_back(cp);
                        // The emptiness test gives each line at least one character, even if that
                        // character alone exceeds maxWidth. The last piece stays in `current`, so
                        // the next word can follow it.
                        if (widthOf(longer) > maxWidth && !current.codepoints.empty()) {
                            current.width = widthOf(current.codepoints);
                            lines.push_back(current);
                            current.codepoints = {cp};
                        } else {
                            current.codepoints = std::move(longer);
                        }
                    }
                }
            } else {
                current.width = widthOf(current.codepoints);
                lines.push_back(current);
                current.codepoints.clear();
                continue;  // the word starts the next line
            }
            // Steps over the one space that ended the word.
            i = end < paragraph.size() ? end + 1 : end;
        }
        current.width = widthOf(current.codepoints);
        // Pushed even when empty, so a blank line in the text keeps its place.
        lines.push_back(current);
    };
    for (std::uint32_t cp : all) {
        if (cp == '\n') {
            flushParagraph();
            // Dropping '\r' makes CRLF text split like LF text.
            paragraph.clear();
        } else if (cp != '\r') {
            paragraph.push_back(cp);
        }
    }
    // Text after the last break is a paragraph too: "a\n" gives two lines and an empty string one.
    flushParagraph();
    return lines;
}

void Font::rasterise(const Line& line, float pixelSize, float x, float y, std::uint8_t* bitmap, int width, int height) const {
    FT_Face face = impl_->face;
    const float scale = impl_->scale(pixelSize);
    // The em at pixelSize; unhinted outlines keep the shapes (and places) the metrics give.
    if (FT_Set_Char_Size(face, 0, std::max<FT_F26Dot6>(1, std::lround(pixelSize * 64)), 72, 72) != 0) return;
    // Rounded to a whole row, so all glyphs of the line share it: y = 0 with an ascent of 14.6
    // gives row 15.
    const float baseline = std::round(y + static_cast<float>(face->ascender) * scale);
    SpanTarget target{bitmap, width, height};
    FT_Raster_Params params{};
    // Direct mode passes spans to addSpans instead of filling a FreeType bitmap, and clipping
    // limits them to clip_box.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = addSpans;
    params.user = &target;
    params.clip_box = {0, 0, width, height};
    float pen = x;
    for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
        const std::uint32_t cp = line.codepoints[i];
        const std::uint32_t next = i + 1 < line.codepoints.size() ? line.codepoints[i + 1] : 0;
        const float step = advance(cp, next, scale);
        // Only a glyph that starts within reach of the bitmap is drawn: a crafted font's
        // advances can carry the pen as far as a float goes.
        const bool near = pen > -static_cast<float>(width) - 4 * pixelSize && pen < static_cast<float>(width) + 4 * pixelSize;
        if (near && FT_Load_Glyph(face, FT_Get_Char_Index(face, cp), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // This is the face's glyph slot, loaded afresh for each character, so shifting it in
            // place does not build up. With height 20 and baseline 15 it moves up 5 pixels, or 320
            // units.
            FT_Outline& outline = face->glyph->outline;
            // Into bitmap space with y up: the baseline `baseline` rows below the top.
            FT_Outline_Translate(&outline, std::lround(pen * 64), std::lround((static_cast<float>(height) - baseline) * 64));
            FT_Outline_Render(impl_->lib.get(), &outline, &params);
        }
        // The pen moves on for skipped glyphs as well, keeping the rest in place.
        pen += step;
    }
}

}  // namespace eng
