#include "Figures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace resgen {

namespace {

constexpr Rgba kSkin{245, 208, 176, 255};
constexpr Rgba kInk{40, 30, 40, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
// A figure at least this much taller than wide is a person.
constexpr float kPersonAspect = 1.4f;

struct Point {
    float x, y;
};

bool namesAny(const std::string& name, std::initializer_list<const char*> words) {
    std::string lower;
    for (unsigned char ch : name) lower += char(std::tolower(ch));
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return lower.find(w) != std::string::npos; });
}
bool namesALimb(const std::string& name) { return namesAny(name, {"hand", "arm"}); }

Point bonePos(const SkeletonSpec& sk, const std::string& name) {
    for (const auto& b : sk.bones)
        if (b.name == name) return Point{float(b.x), float(b.y)};
    return Point{0, 0};
}

// A point of the body bone's space (y up) on the picture (y down), unclamped.
Point onPicture(const SlotSpec& body, Point p, float x0, float y0, float w, float h) {
    const float u = (p.x - float(body.x - body.width / 2.0)) / float(body.width);
    const float v = (float(body.y + body.height / 2.0) - p.y) / float(body.height);
    return Point{x0 + u * w, y0 + v * h};
}

// The first bone named for one of `words`, on the picture.
std::optional<Point> namedBone(const SkeletonSpec& sk, const SlotSpec& body, std::initializer_list<const char*> words,
                               float x0, float y0, float w, float h) {
    for (const auto& b : sk.bones)
        if (namesAny(b.name, words)) return onPicture(body, {float(b.x), float(b.y)}, x0, y0, w, h);
    return std::nullopt;
}

// Where the skeleton's hands are, in the figure's box: the slots and bones named for a hand
// or an arm, mapped from the body bone's space (y up) onto the picture (y down).
std::vector<Point> limbTargets(const SkeletonSpec& sk, const SlotSpec& body, float x0, float y0, float w, float h) {
    auto toBox = [&](Point p) {
        const Point q = onPicture(body, p, x0, y0, w, h);
        return Point{std::clamp(q.x, x0 + 0.05f * w, x0 + 0.95f * w), std::clamp(q.y, y0 + 0.3f * h, y0 + 0.9f * h)};
    };
    std::vector<Point> out;
    for (const auto& b : sk.bones)
        if (namesALimb(b.name)) out.push_back(toBox(bonePos(sk, b.name)));
    for (const auto& s : sk.slots)
        if (!s.body && namesALimb(s.name)) {
            const Point bone = bonePos(sk, s.bone);
            out.push_back(toBox({bone.x + float(s.x), bone.y + float(s.y)}));
        }
    return out;
}

void thickLine(Canvas& c, Point a, Point b, float width, Rgba colour) {
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) return;
    const float nx = -(b.y - a.y) / len * width / 2, ny = (b.x - a.x) / len * width / 2;
    c.fillPolygon({a.x + nx, a.y + ny, b.x + nx, b.y + ny, b.x - nx, b.y - ny, a.x - nx, a.y - ny}, colour);
    c.fillEllipse(b.x, b.y, width * 0.7f, width * 0.7f, colour);
}

void person(Canvas& c, const SkeletonSpec& sk, const SlotSpec& body, float x0, float y0, float w, float h) {
    const Rgba dress = fromRgb(sk.rgb);
    const float cx = x0 + w / 2;
    const float footR = std::min(w * 0.2f, h * 0.09f);
    float headR = footR;
    float headY = y0 + headR + 1;
    // Where the skeleton has a face bone and a hair bone (the places a level's tools reach),
    // the head is drawn between them, so a player paints the face where the game looks for it.
    const auto face = namedBone(sk, body, {"mask", "face"}, x0, y0, w, h);
    const auto hair = namedBone(sk, body, {"hair", "head"}, x0, y0, w, h);
    if (face && hair && face->y > hair->y) {
        headY = (face->y + hair->y) / 2;
        headR = std::min((face->y - hair->y) * 0.9f, w * 0.45f);
    }
    const float neck = headY + headR;
    const float hem = std::max(y0 + h * 0.7f, neck + (y0 + h - neck) * 0.6f);
    const float shoulder = w * 0.22f;

    // Legs and feet.
    for (float side : {-1.f, 1.f}) {
        const float lx = cx + side * w * 0.1f;
        c.fillRect(lx - w * 0.055f, hem - 2, lx + w * 0.055f, y0 + h - footR * 0.4f, kSkin);
        c.fillEllipse(lx + side * w * 0.03f, y0 + h - footR * 0.3f, w * 0.1f, footR * 0.3f, shade(dress, 0.6f));
    }

    // The body: a dress from the shoulders to the hem.
    c.fillPolygon({cx - shoulder, neck, cx + shoulder, neck, cx + w * 0.38f, hem, cx - w * 0.38f, hem}, dress);
    c.label(sk.label, cx - w * 0.3f, neck + h * 0.12f, cx + w * 0.3f, hem - h * 0.05f, contrastText(dress), 28);

    // Arms over the body, so that hands held in front (a tray) still show.
    auto targets = limbTargets(sk, body, x0, y0, w, h);
    std::sort(targets.begin(), targets.end(), [](Point a, Point b) { return a.x < b.x; });
    const float handY = std::max(y0 + h * 0.52f, neck + (hem - neck) * 0.6f);
    const Point leftHand = targets.size() >= 2 ? targets.front() : Point{x0 + w * 0.1f, handY};
    const Point rightHand = targets.size() >= 2 ? targets.back() : Point{x0 + w * 0.9f, handY};
    const float arm = std::max(2.f, w * 0.08f);
    thickLine(c, {cx - shoulder, neck + headR * 0.4f}, leftHand, arm, kSkin);
    thickLine(c, {cx + shoulder, neck + headR * 0.4f}, rightHand, arm, kSkin);

    // The head: a face with eyes and a mouth, hair on top.
    c.fillEllipse(cx, headY, headR, headR, kSkin);
    c.fillEllipse(cx, headY - headR * 0.55f, headR * 1.05f, headR * 0.5f, shade(dress, 0.55f));
    for (float side : {-1.f, 1.f}) c.fillEllipse(cx + side * headR * 0.38f, headY + headR * 0.05f, headR * 0.12f, headR * 0.14f, kInk);
    c.fillRect(cx - headR * 0.3f, headY + headR * 0.45f, cx + headR * 0.3f, headY + headR * 0.45f + std::max(1.f, headR * 0.08f), kInk);
}

void creature(Canvas& c, const SkeletonSpec& sk, float x0, float y0, float w, float h) {
    const Rgba skin = fromRgb(sk.rgb);
    const float cx = x0 + w / 2, cy = y0 + h / 2;
    const float rx = w * 0.42f, ry = h * 0.42f;
    // A few bumps around the edge, then the round body over them.
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * float(M_PI) / 4;
        c.fillEllipse(cx + rx * std::cos(a), cy + ry * std::sin(a), w * 0.07f, h * 0.07f, shade(skin, 0.7f));
    }
    c.fillEllipse(cx, cy, rx, ry, skin);
    for (float side : {-1.f, 1.f}) {
        c.fillEllipse(cx + side * rx * 0.38f, cy - ry * 0.2f, rx * 0.22f, ry * 0.24f, kWhite);
        c.fillEllipse(cx + side * rx * 0.38f, cy - ry * 0.15f, rx * 0.1f, ry * 0.12f, kInk);
    }
    c.fillRect(cx - rx * 0.35f, cy + ry * 0.38f, cx + rx * 0.35f, cy + ry * 0.38f + std::max(1.f, ry * 0.08f), kInk);
}

}  // namespace

void drawFigure(Canvas& page, const SkeletonSpec& sk, const SlotSpec& body, float x0, float y0, float w, float h) {
    if (h >= w * kPersonAspect) person(page, sk, body, x0, y0, w, h);
    else creature(page, sk, x0, y0, w, h);
}

}  // namespace resgen
