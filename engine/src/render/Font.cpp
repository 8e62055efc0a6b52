#include "Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "eng/FileUtils.h"
#include "eng/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng {
namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemFontDirs[] = {"/usr/share/fonts", "/usr/local/share/fonts"};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Font files of the machine by lower-case file stem.
const std::map<std::string, std::string>& systemFonts() {
    static const std::map<std::string, std::string> fonts = [] {
        std::map<std::string, std::string> found;
        std::error_code ec;
        for (const char* dir : kSystemFontDirs) {
            for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                const auto& p = it->path();
                const std::string ext = lower(p.extension().string());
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
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size() - 1) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Impl> impl, std::string path) : impl_(std::move(impl)), path_(std::move(path)) {}
Font::~Font() = default;

std::string Font::pathForName(const std::string& name) {
    const FileUtils& files = *FileUtils::getInstance();
    for (const std::string& candidate : {name, name + ".ttf", "fonts/" + name + ".ttf"}) {
        const std::string ext = lower(std::filesystem::path(candidate).extension().string());
        if (ext != ".ttf" && ext != ".otf") continue;
        if (std::string full = files.fullPathForFilename(candidate); !full.empty()) return full;
    }
    const auto& fonts = systemFonts();
    if (auto it = fonts.find(lower(name)); it != fonts.end()) return it->second;
    return kFallbackFont;
}

std::shared_ptr<Font> Font::forName(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Font>> byPath;
    const std::string path = pathForName(name);
    if (auto it = byPath.find(path); it != byPath.end()) return it->second;
    auto impl = std::make_unique<Impl>();
    std::ifstream in(path, std::ios::binary);
    impl->data.assign(std::istreambuf_iterator<char>(in), {});
    if (impl->data.empty()) {
        reportMissingResource(path);
        return byPath[path] = nullptr;
    }
    // The offset is -1 for data that is no font; InitFont would read before the buffer.
    const int offset = impl->data.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        reportUndecodableResource(path, "not a TrueType font");
        return byPath[path] = nullptr;
    }
    return byPath[path] = std::make_shared<Font>(std::move(impl), path);
}

float Font::lineHeight(float pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
    return std::ceil((static_cast<float>(ascent - descent + gap)) * scale);
}

float Font::advance(std::uint32_t cp, std::uint32_t next, float scale) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    float a = static_cast<float>(adv);
    if (next) a += static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(cp), static_cast<int>(next)));
    return a * scale;
}

std::vector<Font::Line> Font::layout(const std::string& utf8, float pixelSize, float maxWidth) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
    const auto widthOf = [&](const std::vector<std::uint32_t>& cps) {
        float w = 0;
        for (std::size_t i = 0; i < cps.size(); ++i) w += advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, scale);
        return w;
    };
    std::vector<Line> lines;
    std::vector<std::uint32_t> paragraph;
    const std::vector<std::uint32_t> all = decodeUtf8(utf8);
    const auto flushParagraph = [&] {
        if (maxWidth <= 0) {
            lines.push_back({paragraph, widthOf(paragraph)});
            return;
        }
        // Greedy word wrap; a word wider than the line is broken where it overflows.
        Line current;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t end = i;
            while (end < paragraph.size() && paragraph[end] != ' ') ++end;
            std::vector<std::uint32_t> word(paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                                            paragraph.begin() + static_cast<std::ptrdiff_t>(end));
            std::vector<std::uint32_t> candidate = current.codepoints;
            if (!candidate.empty()) candidate.push_back(' ');
            candidate.insert(candidate.end(), word.begin(), word.end());
            if (widthOf(candidate) <= maxWidth || current.codepoints.empty()) {
                if (widthOf(candidate) <= maxWidth) {
                    current.codepoints = std::move(candidate);
                } else {
                    for (std::uint32_t cp : word) {
                        std::vector<std::uint32_t> longer = current.codepoints;
                        longer.push_back(cp);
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
            i = end < paragraph.size() ? end + 1 : end;
        }
        current.width = widthOf(current.codepoints);
        lines.push_back(current);
    };
    for (std::uint32_t cp : all) {
        if (cp == '\n') {
            flushParagraph();
            paragraph.clear();
        } else if (cp != '\r') {
            paragraph.push_back(cp);
        }
    }
    flushParagraph();
    return lines;
}

void Font::rasterise(const Line& line, float pixelSize, float x, float y, std::uint8_t* bitmap, int width, int height) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    const float baseline = y + static_cast<float>(ascent) * scale;
    float pen = x;
    for (std::size_t i = 0; i < line.codepoints.size(); ++i) {
        const int cp = static_cast<int>(line.codepoints[i]);
        const float shift = pen - std::floor(pen);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&impl_->info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        if (gw > 0 && gh > 0) {
            std::vector<std::uint8_t> glyph(static_cast<std::size_t>(gw) * gh);
            stbtt_MakeCodepointBitmapSubpixel(&impl_->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cp);
            const int ox = static_cast<int>(std::floor(pen)) + x0, oy = static_cast<int>(std::lround(baseline)) + y0;
            for (int gy = 0; gy < gh; ++gy) {
                const int by = oy + gy;
                if (by < 0 || by >= height) continue;
                for (int gx = 0; gx < gw; ++gx) {
                    const int bx = ox + gx;
                    if (bx < 0 || bx >= width) continue;
                    std::uint8_t& dst = bitmap[static_cast<std::size_t>(by) * width + bx];
                    dst = static_cast<std::uint8_t>(std::min(255, dst + glyph[static_cast<std::size_t>(gy) * gw + gx]));
                }
            }
        }
        pen += advance(line.codepoints[i], i + 1 < line.codepoints.size() ? line.codepoints[i + 1] : 0, scale);
    }
}

}  // namespace eng
