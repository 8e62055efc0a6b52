/*
 * Draws shapes and text into an RGBA buffer in memory and turns the result into PNG bytes or a
 * file. The shape fills visit a box of pixels clipped to the picture, work out how much of each
 * pixel the shape covers, and pass that to blend, which does all the mixing; clear and set
 * overwrite instead. Text takes the same path, with the glyph bitmap's grey levels as coverage.
 * The font is the one thing canvases share, loaded once on first use; a canvas has no lock of its
 * own, so one thread at a time may draw on it.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace resgen {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// info keeps a pointer into data, so the bytes must stay in place and alive as long as info is
// used. Don't copy this struct or change data after loading.
struct Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

// Pictures are drawn on several threads, so call_once makes the first caller load the font while
// the others wait. If the file is missing or not a font, ok stays false for the rest of the run
// and labels are left out rather than failing the picture.
const Font& font() {
    static Font f;
    static std::once_flag once;
    std::call_once(once, [] {
        std::ifstream in(kFontPath, std::ios::binary);
        f.data.assign(std::istreambuf_iterator<char>(in), {});
        f.ok = !f.data.empty() && stbtt_InitFont(&f.info, f.data.data(), 0) != 0;
    });
    return f;
}

// Adds up the advances without kerning, just as label moves its pen, so the measured width matches
// the drawn one. Each byte counts as one code point.
float textWidth(const Font& f, const std::string& s, float scale) {
    int adv = 0, lsb = 0;
    float w = 0;
    for (unsigned char ch : s) {
        stbtt_GetCodepointHMetrics(&f.info, ch, &adv, &lsb);
        w += adv * scale;
    }
    return w;
}

// The separator stays at the end of its word, so joining the pieces gives the text back:
// "ice_cream-cone" becomes "ice_", "cream-", "cone".
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        cur += c;
        if (c == ' ' || c == '_' || c == '-') {
            out.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// Greedy: a word moves to a new line when it would push the current one past maxW. A single word
// wider than maxW still gets a line to itself, so the caller has to check the widths.
std::vector<std::string> wrap(const Font& f, const std::vector<std::string>& words, float scale, float maxW) {
    std::vector<std::string> lines;
    std::string cur;
    for (const auto& w : words) {
        if (!cur.empty() && textWidth(f, cur + w, scale) > maxW) {
            lines.push_back(cur);
            cur.clear();
        }
        cur += w;
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

}  // namespace

Rgba fromRgb(std::uint32_t rgb, std::uint8_t alpha) {
    return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
}

Rgba shade(Rgba c, float k) {
    // Clamped before the conversion, because a channel past 255 doesn't fit a byte: 200 * 1.5 =
    // 300 becomes 255.
    auto f = [k](std::uint8_t v) { return std::uint8_t(std::clamp(v * k, 0.f, 255.f)); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

Rgba contrastText(Rgba bg) {
    // Weighted brightness, since green looks brighter than red and red than blue. Pure yellow
    // gives about 226, so it gets dark text.
    const float lum = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
    return lum > 140 ? Rgba{30, 30, 40, 255} : Rgba{255, 255, 255, 255};
}

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(std::size_t(width) * height * 4, 0) {}

// Has no bounds check, unlike set and blend: the caller must keep x and y inside the picture.
Rgba Canvas::at(int x, int y) const {
    const auto* p = &px_[(std::size_t(y) * w_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::clear(Rgba c) {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r;
        px_[i + 1] = c.g;
        px_[i + 2] = c.b;
        px_[i + 3] = c.a;
    }
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    auto* p = &px_[(std::size_t(y) * w_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
    auto* p = &px_[(std::size_t(y) * w_ + x) * 4];
    // Colours are stored without alpha multiplied in, so the mix weighs each side by its alpha and
    // divides by the resulting alpha. Opaque white at coverage 0.5 over opaque black: sa = 0.5, da
    // = 1, oa = 1, and each channel is 127.5, rounded to 128.
    const float sa = c.a / 255.f * std::min(coverage, 1.f);
    const float da = p[3] / 255.f;
    const float oa = sa + da * (1 - sa);
    // Both sides fully transparent: there is nothing to draw, and mix would divide by zero.
    if (oa <= 0) return;
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(std::lround((s * sa + d * da * (1 - sa)) / oa));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = std::uint8_t(std::lround(oa * 255));
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, Rgba c) {
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            // The share of the pixel's width that lies inside the rectangle. For x from 1.25 to 3,
            // pixel 1 gets 0.75 and pixel 2 gets 1, so fractional edges come out soft.
            const float cx = std::clamp(std::min(x + 1.f, x1) - std::max(float(x), x0), 0.f, 1.f);
            const float cy = std::clamp(std::min(y + 1.f, y1) - std::max(float(y), y0), 0.f, 1.f);
            blend(x, y, c, cx * cy);
        }
}

void Canvas::fillRoundRect(float x0, float y0, float x1, float y1, float r, Rgba c) {
    // A radius over half the shorter side would make opposite corners overlap. A 40 x 20 box with
    // r = 15 is drawn with 10, which gives it round ends.
    r = std::min({r, (x1 - x0) / 2, (y1 - y0) / 2});
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(w_, int(std::ceil(x1))), iy1 = std::min(h_, int(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // How far the pixel centre lies beyond the inner box, the one shrunk by r on each
            // side. Both are 0 in the middle, one is 0 along a straight side, and only in the
            // corners do both count and form the arc.
            const float qx = std::max({x0 + r - px, px - (x1 - r), 0.f});
            const float qy = std::max({y0 + r - py, py - (y1 - r), 0.f});
            const float d = std::sqrt(qx * qx + qy * qy) - r;  // signed distance, inside < 0
            const float edge = std::min({px - x0, x1 - px, py - y0, y1 - py});
            const float cov = std::clamp(0.5f - d, 0.f, 1.f) * std::clamp(edge + 0.5f, 0.f, 1.f);
            blend(x, y, c, cov);
        }
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    const int ix0 = std::max(0, int(cx - rx - 1)), iy0 = std::max(0, int(cy - ry - 1));
    const int ix1 = std::min(w_, int(cx + rx + 2)), iy1 = std::min(h_, int(cy + ry + 2));
    const float rmin = std::min(rx, ry);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Turns the scaled distance back into pixels using the shorter radius. That is exact
            // for a circle; with rx = 20 and ry = 10, one pixel past the tip of the long axis
            // counts as 0.5, so the edge is softer there.
            const float d = (std::sqrt(dx * dx + dy * dy) - 1) * rmin;
            blend(x, y, c, std::clamp(0.5f - d, 0.f, 1.f));
        }
}

void Canvas::ring(float cx, float cy, float rx, float ry, float t, Rgba c) {
    const int ix0 = std::max(0, int(cx - rx - 1)), iy0 = std::max(0, int(cy - ry - 1));
    const int ix1 = std::min(w_, int(cx + rx + 2)), iy1 = std::min(h_, int(cy + ry + 2));
    const float rmin = std::min(rx, ry);
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            const float d = (std::sqrt(dx * dx + dy * dy) - 1) * rmin;  // 0 on the outer edge
            // The first factor fades the outer edge, the second the inner one, t pixels further
            // in. With t = 3, d = -1.5 is fully covered, d = -3 half covered and d = -3.5 empty.
            const float cov = std::clamp(0.5f - d, 0.f, 1.f) * std::clamp(d + t + 0.5f, 0.f, 1.f);
            blend(x, y, c, cov);
        }
}

void Canvas::softDisc(float cx, float cy, float r, Rgba c) {
    const int ix0 = std::max(0, int(cx - r - 1)), iy0 = std::max(0, int(cy - r - 1));
    const int ix1 = std::min(w_, int(cx + r + 2)), iy1 = std::min(h_, int(cy + r + 2));
    for (int y = iy0; y < iy1; ++y)
        for (int x = ix0; x < ix1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
            // Solid out to 60% of the radius, then a straight fall to nothing at the edge: d = 0.8
            // gives 0.5.
            const float cov = d < 0.6f ? 1.f : std::clamp((1.f - d) / 0.4f, 0.f, 1.f);
            blend(x, y, c, cov);
        }
}

void Canvas::fillPolygon(const std::vector<float>& xy, Rgba c) {
    const std::size_t n = xy.size() / 2;
    if (n < 3) return;
    float minx = xy[0], maxx = xy[0], miny = xy[1], maxy = xy[1];
    for (std::size_t i = 0; i < n; ++i) {
        minx = std::min(minx, xy[2 * i]);
        maxx = std::max(maxx, xy[2 * i]);
        miny = std::min(miny, xy[2 * i + 1]);
        maxy = std::max(maxy, xy[2 * i + 1]);
    }
    auto inside = [&](float px, float py) {
        bool in = false;
        // Counts the edges that a ray to the right of the point crosses; an odd count means
        // inside. j trails i and starts at the last point, which closes the outline. An edge is
        // used only if its ends lie on different sides of py, so yj - yi is never zero in the
        // division.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int y = std::max(0, int(miny)); y < std::min(h_, int(maxy) + 1); ++y)
        for (int x = std::max(0, int(minx)); x < std::min(w_, int(maxx) + 1); ++x) {
            // Tests 16 points per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 both ways; 8
            // hits give a coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            blend(x, y, c, hits / 16.f);
        }
}

void Canvas::frame(float t, Rgba c) {
    fillRect(0, 0, float(w_), t, c);
    fillRect(0, h_ - t, float(w_), float(h_), c);
    // The side strips stop short of the top and bottom ones, so a translucent colour isn't blended
    // twice in the corners.
    fillRect(0, t, t, h_ - t, c);
    fillRect(w_ - t, t, float(w_), h_ - t, c);
}

void Canvas::label(const std::string& text, float x0, float y0, float x1, float y1, Rgba c, float maxPx) {
    const Font& f = font();
    if (!f.ok || text.empty()) return;
    const float boxW = x1 - x0, boxH = y1 - y0;
    if (boxW < 8 || boxH < 6) return;
    const auto words = splitWords(text);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    float px = std::min(maxPx, boxH);
    std::vector<std::string> lines;
    // Tries ever smaller sizes, 10% less each time (64, 57.6, 51.8 and so on), and wraps afresh at
    // each one, because the line breaks depend on the size.
    for (; px >= 6; px *= 0.9f) {
        const float scale = stbtt_ScaleForPixelHeight(&f.info, px);
        lines = wrap(f, words, scale, boxW);
        bool fits = lines.size() * px * 1.1f <= boxH;
        // wrap lets an overlong word through, so every line is measured again here.
        for (const auto& l : lines) fits = fits && textWidth(f, l, scale) <= boxW;
        if (fits) break;
    }
    // Nothing fitted down to 6 pixels, so the box stays without text.
    if (px < 6) return;
    const float scale = stbtt_ScaleForPixelHeight(&f.info, px);
    const float lineH = px * 1.1f;
    // Centres the block of lines in the box, then goes down by the ascent, because glyphs are
    // placed from their baseline and not from their top.
    float baseline = y0 + (boxH - lines.size() * lineH) / 2 + ascent * scale;
    for (const auto& line : lines) {
        float pen = x0 + (boxW - textWidth(f, line, scale)) / 2;
        for (unsigned char ch : line) {
            int gw = 0, gh = 0, ox = 0, oy = 0;
            unsigned char* bmp = stbtt_GetCodepointBitmap(&f.info, scale, scale, ch, &gw, &gh, &ox, &oy);
            // A space has an empty bitmap, so this loop does nothing for it and only the pen moves
            // on.
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x)
                    blend(int(pen) + ox + x, int(baseline) + oy + y, c, bmp[y * gw + x] / 255.f);
            stbtt_FreeBitmap(bmp, nullptr);
            int adv = 0, lsb = 0;
            stbtt_GetCodepointHMetrics(&f.info, ch, &adv, &lsb);
            pen += adv * scale;
        }
        baseline += lineH;
    }
}

void Canvas::haloLabel(const std::string& text, float x0, float y0, float x1, float y1, Rgba c, float maxPx) {
    // Thin, so the dark letters and not their halo are what a player sees on a light ground.
    constexpr Rgba kHalo{255, 255, 255, 170};
    // The offsets move the whole box without resizing it, so the copies wrap like the real text.
    // That text is drawn last, on top of them.
    for (auto [dx, dy] : {std::pair{-1.f, 0.f}, {1.f, 0.f}, {0.f, -1.f}, {0.f, 1.f}})
        label(text, x0 + dx, y0 + dy, x1 + dx, y1 + dy, kHalo, maxPx);
    label(text, x0, y0, x1, y1, c, maxPx);
}

// Returns an empty vector if stb fails. stb hands over a buffer it allocated, which is copied and
// then freed with stb's own macro.
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data) {
    int len = 0;
    unsigned char* z = stbi_zlib_compress(const_cast<unsigned char*>(data.data()), int(data.size()), &len, 8);
    std::vector<std::uint8_t> out;
    if (z) {
        out.assign(z, z + len);
        STBIW_FREE(z);
    }
    return out;
}

std::vector<std::uint8_t> Canvas::encodePng() const {
    int len = 0;
    unsigned char* data = stbi_write_png_to_mem(px_.data(), w_ * 4, w_, h_, 4, &len);
    std::vector<std::uint8_t> out;
    if (data) {
        out.assign(data, data + len);
        STBIW_FREE(data);
    }
    return out;
}

bool Canvas::writePng(const std::filesystem::path& path) const {
    const auto bytes = encodePng();
    if (bytes.empty()) return false;
    // The suffix is added to the full name (a.png becomes a.png.part), which keeps the temporary
    // file in the target's folder, where a rename can simply replace the old file.
    auto tmp = path;
    tmp += ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace resgen
