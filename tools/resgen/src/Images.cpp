#include "Images.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>

#include "Glyphs.h"
#include "Marks.h"
#include "Tools.h"

namespace resgen {

namespace {

constexpr Rgba kClear{0, 0, 0, 0};
// Item names stay small enough for the game's own pictures and text to read over them.
constexpr float kItemLabelPx = 22;
constexpr float kCornerLabelPx = 14;
// A rect or ellipse this large (in pixels) is a panel or a board, not an item.
constexpr int kPanelArea = 100000;

// "Car_Battery_Fuse1" reads as "Car Battery Fuse1"; a level's short prefix ("Bv_", "CZ_",
// "ph1_") says nothing to a player and is left out when a name follows it.
std::string readable(const std::string& label) {
    std::string out = label;
    const auto first = out.find('_');
    if (first != std::string::npos && first + 1 < out.size()) {
        const std::string prefix = out.substr(0, first);
        const bool digit = std::any_of(prefix.begin(), prefix.end(), [](unsigned char ch) { return std::isdigit(ch); });
        if (prefix.size() == 2 || (prefix.size() == 3 && digit)) out.erase(0, first + 1);
    }
    std::replace(out.begin(), out.end(), '_', ' ');
    return out;
}

void labelled(Canvas& c, const ImageSpec& s, Rgba fill, float inset) {
    c.label(readable(s.label), inset, inset, c.width() - inset, c.height() - inset, contrastText(fill), kItemLabelPx);
}

constexpr float kCornerStrip = kCornerLabelPx * 1.3f;

// The name small, in a strip from (x0, y0) to x1 that the fill covers.
void cornerName(Canvas& c, const ImageSpec& s, Rgba fill, float x0, float x1, float y0) {
    c.label(readable(s.label), x0, y0, x1, y0 + kCornerStrip, contrastText(fill), kCornerLabelPx);
}

// The game's own words, alone: dark text with a light halo so it reads over any picture. The
// ink is dark enough to read on the lightest ground the game puts words on.
void words(Canvas& c, const std::string& text, Rgba ink, float inset, float maxPx) {
    c.haloLabel(text, inset, inset, c.width() - inset, c.height() - inset, ink, maxPx);
}

bool hasRole(const ImageSpec& s) { return !s.glyph.empty() || s.badge || s.mark; }

bool isPanel(const ImageSpec& s) {
    return (s.shape == "rect" || s.shape == "ellipse") && s.width * s.height >= kPanelArea;
}

// "frame3of7" -> {3, 7}
bool frameIndex(const std::string& shape, int& i, int& n) {
    return std::sscanf(shape.c_str(), "frame%dof%d", &i, &n) == 2 && n > 0;
}

int trailingNumber(const std::string& name) {
    int v = 0;
    bool found = false;
    for (char ch : name) {
        if (ch >= '0' && ch <= '9') {
            v = found ? v * 10 + (ch - '0') : ch - '0';
            found = true;
        } else if (ch == '.') {
            break;
        } else {
            found = false;
        }
    }
    return v;
}

}  // namespace

bool knownShape(const std::string& shape) {
    static const char* const kShapes[] = {"full",   "rect",  "ellipse", "disc",  "ring",    "frame", "outline",
                                          "shadow", "dim",   "faint",   "blank", "text",    "star",  "arrow",
                                          "hand",   "nail",  "pattern", "bubbles", "ground", "iris",   "hair", "pair",
                                          "closedeyes", "panel", "rings"};
    for (const char* k : kShapes)
        if (shape == k) return true;
    if (isToolShape(shape)) return true;
    int i = 0, n = 0;
    return frameIndex(shape, i, n);
}

Canvas drawImage(const ImageSpec& s) {
    Canvas c(s.width, s.height);
    const float W = float(s.width), H = float(s.height);
    const float m = std::min(W, H);
    const Rgba fill = fromRgb(s.rgb);
    const Rgba edge = shade(fill, 0.7f);
    int fi = 0, fn = 0;

    if (s.shape == "full") {
        c.clear(fill);
        for (int y = 0; y < s.height; ++y)
            c.fillRect(0, float(y), W, y + 1.f, Rgba{255, 255, 255, std::uint8_t(40.f * y / H)});
        const float t = std::max(2.f, m / 100);
        c.frame(t, edge);
        cornerName(c, s, fill, t + 6, std::min(W - t - 6, t + 220), H - t - 4 - kCornerStrip);
    } else if (s.shape == "rect") {
        c.fillRoundRect(0, 0, W, H, m / 6, edge);
        const float t = std::max(1.5f, m / 30);
        c.fillRoundRect(t, t, W - t, H - t, m / 6 - t, fill);
        if (isPanel(s)) cornerName(c, s, fill, m / 6, std::min(W - m / 6, m / 6 + 220), m / 12);
        else if (!hasRole(s)) labelled(c, s, fill, m / 10);
    } else if (s.shape == "panel") {
        // A panel whose edges hold the game's own buttons: no name to hide behind them.
        c.fillRoundRect(0, 0, W, H, m / 6, edge);
        const float t = std::max(1.5f, m / 30);
        c.fillRoundRect(t, t, W - t, H - t, m / 6 - t, fill);
    } else if (isToolShape(s.shape)) {
        drawTool(c, s);
    } else if (s.shape == "ellipse") {
        c.fillEllipse(W / 2, H / 2, W / 2, H / 2, edge);
        const float t = std::max(1.5f, m / 30);
        c.fillEllipse(W / 2, H / 2, W / 2 - t, H / 2 - t, fill);
        if (isPanel(s)) cornerName(c, s, fill, W * 0.3f, W * 0.7f, H * 0.9f - kCornerStrip);
        else if (!hasRole(s))
            c.label(readable(s.label), W * 0.18f, H * 0.2f, W * 0.82f, H * 0.8f, contrastText(fill), kItemLabelPx);
    } else if (s.shape == "disc") {
        c.softDisc(W / 2, H / 2, m / 2, fill);
    } else if (s.shape == "ring") {
        c.ring(W / 2, H / 2, W / 2, H / 2, std::max(3.f, m / 10), fill);
    } else if (s.shape == "frame") {
        const float t = std::max(3.f, m / 14);
        c.fillRect(0, 0, W, H, Rgba{fill.r, fill.g, fill.b, 40});
        c.frame(t, fill);
        cornerName(c, s, fill, t * 1.5f, W - t * 1.5f, t + 2);
    } else if (s.shape == "outline") {
        c.frame(4, fill);
        for (int i = 0; i < 6; ++i) {
            const float x = W * (0.15f + 0.14f * i), y = H * (0.3f + 0.4f * (i % 2));
            c.ring(x, y, 10, 10, 3, fill);
        }
        c.label(readable(s.label), 8, 8, W - 8, 8 + kCornerStrip, fill, kCornerLabelPx);
    } else if (s.shape == "shadow") {
        for (int k = 0; k < 6; ++k)
            c.fillEllipse(W / 2, H / 2, W / 2 * (1 - k * 0.1f), H / 2 * (1 - k * 0.1f), Rgba{fill.r, fill.g, fill.b, 28});
    } else if (s.shape == "dim") {
        c.clear(Rgba{fill.r, fill.g, fill.b, 150});
    } else if (s.shape == "faint") {
        c.clear(Rgba{fill.r, fill.g, fill.b, 50});
    } else if (s.shape == "blank") {
        c.clear(kClear);
    } else if (s.shape == "text") {
        words(c, s.label, shade(fill, 0.3f), m * 0.1f, 96);
    } else if (s.shape == "star") {
        std::vector<float> pts;
        for (int i = 0; i < 10; ++i) {
            const float a = float(M_PI) / 2 + i * float(M_PI) / 5;
            const float r = (i % 2 ? 0.4f : 1.f) * m / 2;
            pts.push_back(W / 2 + r * std::cos(a));
            pts.push_back(H / 2 - r * std::sin(a));
        }
        c.fillPolygon(pts, fill);
    } else if (s.shape == "arrow") {
        // Points down (toward the bottom of the picture, -y in the game) at rotation 0.
        c.fillRect(W * 0.35f, 0, W * 0.65f, H * 0.55f, fill);
        c.fillPolygon({0, H * 0.5f, W, H * 0.5f, W / 2, H}, fill);
    } else if (s.shape == "hand") {
        // A pointing hand with its fingertip near the top-left corner.
        c.fillRoundRect(W * 0.35f, H * 0.4f, W, H, m / 5, fill);
        c.fillPolygon({W * 0.02f, H * 0.06f, W * 0.16f, H * 0.02f, W * 0.6f, H * 0.5f, W * 0.45f, H * 0.62f}, fill);
        c.fillEllipse(W * 0.1f, H * 0.1f, m * 0.06f, m * 0.06f, Rgba{230, 60, 60, 255});
    } else if (s.shape == "nail") {
        // Opaque nail, fully transparent outside: it doubles as a clipping stencil.
        const int k = trailingNumber(s.name) % 6;
        const float rx = W * (0.28f + 0.03f * k), ry = H * 0.46f;
        if (k % 2) c.fillRoundRect(W / 2 - rx, H / 2 - ry, W / 2 + rx, H / 2 + ry, rx * (0.4f + 0.1f * k), fill);
        else c.fillEllipse(W / 2, H / 2, rx, ry, fill);
    } else if (s.shape == "pattern") {
        const int k = trailingNumber(s.name);
        const float step = m / (5 + k);
        for (float y = step / 2; y < H; y += step)
            for (float x = step / 2; x < W; x += step) c.fillEllipse(x, y, step / 4, step / 4, Rgba{fill.r, fill.g, fill.b, 210});
    } else if (s.shape == "bubbles") {
        std::mt19937 rng(s.rgb ^ std::uint32_t(s.width * 131 + s.height));
        std::uniform_real_distribution<float> ux(0, W), uy(0, H), ur(8, 40);
        for (int i = 0; i < 60; ++i) c.ring(ux(rng), uy(rng), ur(rng), ur(rng), 3, Rgba{255, 255, 255, 120});
    } else if (s.shape == "ground") {
        // Transparent above the ground line.
        c.fillRect(0, H * 0.55f, W, H, fill);
        c.fillRect(0, H * 0.55f, W, H * 0.55f + 4, edge);
        cornerName(c, s, fill, 8, std::min(W - 8, 228.f), H - 6 - kCornerStrip);
    } else if (s.shape == "iris") {
        // Opaque with a round hole: at scale 17 the hole clears the window, at scale 1 it covers it.
        c.clear(Rgba{0, 0, 0, 255});
        const float r = 40;
        for (int y = int(H / 2 - r - 2); y < int(H / 2 + r + 2); ++y)
            for (int x = int(W / 2 - r - 2); x < int(W / 2 + r + 2); ++x) {
                const float d = std::hypot(x + 0.5f - W / 2, y + 0.5f - H / 2) - r;
                const float cov = std::clamp(0.5f - d, 0.f, 1.f);
                c.set(x, y, Rgba{0, 0, 0, std::uint8_t(std::lround(255 * (1 - cov)))});
            }
    } else if (s.shape == "hair") {
        // Hair around a face: the middle and lower part stay clear so the face shows through.
        c.fillEllipse(W / 2, H / 2, W / 2, H / 2, fill);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const float dx = (x + 0.5f - W / 2) / (W * 0.34f), dy = (y + 0.5f - H * 0.62f) / (H * 0.42f);
                if (dx * dx + dy * dy < 1) c.set(x, y, kClear);
            }
        c.label(readable(s.label), W * 0.2f, H * 0.04f, W * 0.8f, H * 0.18f, contrastText(fill), 28);
    } else if (s.shape == "pair") {
        // Two of a kind side by side (ears, cheeks, earrings, eyes), clear between them.
        for (float cx : {W * 0.2f, W * 0.8f}) c.fillEllipse(cx, H / 2, W * 0.18f, H / 2, fill);
    } else if (s.shape == "rings") {
        // A pair drawn as outlines (eye liners, lashes, shadows): what lies under their middles shows.
        for (float cx : {W * 0.2f, W * 0.8f}) c.ring(cx, H / 2, W * 0.18f, H / 2, std::max(3.f, H / 7), fill);
    } else if (s.shape == "closedeyes") {
        // Closed eyes on a face-sized frame, at the eye line.
        for (float cx : {W * 0.38f, W * 0.66f})
            c.fillRoundRect(cx - W * 0.08f, H * 0.31f, cx + W * 0.08f, H * 0.31f + std::max(3.f, H * 0.012f), 2, edge);
    } else if (frameIndex(s.shape, fi, fn)) {
        c.fillRoundRect(0, 0, W, H, m / 8, fill);
        const float x = W * (0.15f + 0.7f * float(fi - 1) / std::max(1, fn - 1));
        c.fillEllipse(x, H * 0.75f, m * 0.1f, m * 0.1f, edge);
        c.label(readable(s.label), m * 0.08f, m * 0.08f, W - m * 0.08f, H * 0.6f, contrastText(fill), kItemLabelPx);
    } else {
        c.clear(fill);
        labelled(c, s, fill, 2);
    }
    // Buttons show what they do, badges their level number, over the shape drawn above.
    if (!s.glyph.empty()) drawGlyph(c, s.glyph, W / 2, H / 2, m * 0.3f, contrastText(fill));
    if (s.mark) {
        // A long band repeats its mark along its length.
        const int count = W >= 2.5f * H ? int(W / H) : 1;
        const float r = std::min(W / count, H) * 0.36f;
        for (int i = 0; i < count; ++i) drawMark(c, s.mark, W * (i + 0.5f) / count, H / 2, r, contrastText(fill), fill);
    }
    if (s.badge) c.label(std::to_string(s.badge), W * 0.2f, H * 0.2f, W * 0.8f, H * 0.8f, contrastText(fill), m * 0.55f);
    return c;
}

}  // namespace resgen
