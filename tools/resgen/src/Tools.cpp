#include "Tools.h"

#include <algorithm>
#include <cmath>

#include "Pen.h"

namespace resgen {

namespace {

struct Point {
    float x, y;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, float k) { return {a.x * k, a.y * k}; }
float length(Point a) { return std::hypot(a.x, a.y); }
Point unit(Point a) {
    const float n = length(a);
    return n > 0 ? a * (1 / n) : Point{1, 0};
}

// Pixel pen: the unit box is the canvas itself.
Pen pixels(Canvas& c, Rgba ink) { return Pen{c, 0, 0, 1, ink}; }

void stroke(Canvas& c, Point a, Point b, float width, Rgba colour) {
    pixels(c, colour).stroke(a.x, a.y, b.x, b.y, width, colour);
}

// A stroke with a darker rim, like the outlined shapes of the rest of the pack.
void outlined(Canvas& c, Point a, Point b, float width, Rgba fill) {
    stroke(c, a, b, width, shade(fill, 0.7f));
    stroke(c, a, b, width - std::max(3.f, width / 6), fill);
}

float roomAround(const Canvas& c, Point p) {
    return std::min({p.x, p.y, c.width() - 1 - p.x, c.height() - 1 - p.y});
}

// The tool's name small beside where it is held, readable over whatever lies behind it.
void nameNear(Canvas& c, const ImageSpec& s, Point at, float below) {
    constexpr float kHalfWidth = 60, kHeight = 24;
    const float x0 = std::clamp(at.x - kHalfWidth, 0.f, std::max(0.f, c.width() - 2 * kHalfWidth));
    const float y0 = std::clamp(at.y + below, 0.f, std::max(0.f, c.height() - kHeight));
    std::string name = s.label;
    std::replace(name.begin(), name.end(), '_', ' ');
    c.haloLabel(name, x0, y0, x0 + 2 * kHalfWidth, y0 + kHeight, Rgba{40, 40, 40, 255}, 18);
}

// A hand shower: its round head at the end, the handle down to the grip, and the hose from the
// grip out of the bottom edge, curving away from the head.
void shower(Canvas& c, const ImageSpec& s) {
    const Rgba fill = fromRgb(s.rgb), edge = shade(fill, 0.7f);
    const Point head{float(s.end.x), float(s.end.y)}, grip{float(s.grip.x), float(s.grip.y)};
    const float W = float(c.width()), H = float(c.height());
    const float r = std::max(6.f, std::min(0.3f * std::min(W, H), roomAround(c, head) - 2));
    const float hoseWidth = std::max(4.f, r * 0.28f);

    const float away = grip.x - head.x;
    const auto inside = [&](float x) { return std::clamp(x, hoseWidth, W - hoseWidth); };
    const Point bend{inside(grip.x + away * 0.5f), grip.y + (H - grip.y) * 0.3f};
    const Point out{inside(grip.x + away * 0.5f), H + hoseWidth};
    constexpr int kSteps = 48;
    Point last = grip;
    const Rgba hose{120, 130, 150, 255};
    for (int i = 1; i <= kSteps; ++i) {
        const float t = float(i) / kSteps, u = 1 - t;
        const Point p = grip * (u * u) + bend * (2 * u * t) + out * (t * t);
        stroke(c, last, p, hoseWidth, hose);
        last = p;
    }

    const Point along = unit(grip - head);
    outlined(c, head + along * (r * 0.6f), grip + along * (r * 0.25f), std::max(6.f, r * 0.55f), fill);
    c.fillEllipse(head.x, head.y, r, r, edge);
    c.fillEllipse(head.x, head.y, r * 0.86f, r * 0.86f, shade(fill, 1.15f));
    // The spray holes, where the water comes out.
    const Rgba hole{60, 110, 170, 255};
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i)
            if (i * i + j * j <= 5) c.fillEllipse(head.x + i * r * 0.28f, head.y + j * r * 0.28f, r * 0.07f, r * 0.07f, hole);
    nameNear(c, s, grip, r * 0.5f);
}

// A brush: the bristles from the end back to a metal band, and the handle through the grip to
// the far edge of the picture.
void brush(Canvas& c, const ImageSpec& s) {
    const Rgba fill = fromRgb(s.rgb);
    const Point tip{float(s.end.x), float(s.end.y)}, grip{float(s.grip.x), float(s.grip.y)};
    const Point along = unit(grip - tip), across{-along.y, along.x};
    const float W = float(c.width()), H = float(c.height());
    const float tuft = std::max(8.f, std::min(W, H) * 0.3f);
    const float halfWidth = tuft * 0.55f;

    // The handle reaches the picture's edge along the line from the tip through the grip.
    float reach = 0;
    for (Point p = grip; p.x > 6 && p.y > 6 && p.x < W - 6 && p.y < H - 6; p = p + along) reach += 1;
    const Point far = grip + along * reach;
    const Point band = tip + along * tuft;
    const Point bandEnd = band + along * std::max(4.f, tuft * 0.3f);
    outlined(c, bandEnd, far, std::max(6.f, halfWidth * 1.1f), fill);
    const Rgba metal{170, 175, 185, 255};
    const Pen pen = pixels(c, metal);
    pen.polygon({band.x + across.x * halfWidth, band.y + across.y * halfWidth, bandEnd.x + across.x * halfWidth * 0.8f,
                 bandEnd.y + across.y * halfWidth * 0.8f, bandEnd.x - across.x * halfWidth * 0.8f,
                 bandEnd.y - across.y * halfWidth * 0.8f, band.x - across.x * halfWidth, band.y - across.y * halfWidth});

    // A rounded tuft from the band out past the tip, dipped in paint at its end.
    const auto tuftOutline = [&](float depth, float width) {
        std::vector<float> xy;
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i) {
            const float a = float(M_PI) * i / kSteps;
            const Point p = band - along * (std::sin(a) * depth) + across * (std::cos(a) * width);
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        return xy;
    };
    c.fillPolygon(tuftOutline(tuft * 1.15f, halfWidth), shade(fill, 0.8f));
    c.fillPolygon(tuftOutline(tuft * 1.15f, halfWidth * 0.75f), shade(fill, 0.55f));
    nameNear(c, s, grip, halfWidth * 0.8f);
}

// A hair dryer: the air comes out of the barrel's mouth at the end; the barrel runs back to a
// round body toward the grip's side, and the handle goes from the barrel down to the grip.
void blower(Canvas& c, const ImageSpec& s) {
    const Rgba fill = fromRgb(s.rgb), edge = shade(fill, 0.7f);
    const Point mouth{float(s.end.x), float(s.end.y)}, grip{float(s.grip.x), float(s.grip.y)};
    const float reach = length(grip - mouth);
    const float half = std::max(4.f, std::min(0.13f * reach, roomAround(c, mouth) - 2));
    const float side = grip.x >= mouth.x ? 1.f : -1.f;
    const Point back = mouth + Point{side * 0.6f * reach, 0};
    const float body = std::max(half, std::min(1.6f * half, roomAround(c, back) - 2));

    const Point handleTop = mouth + Point{side * 0.4f * reach, half * 0.5f};
    outlined(c, handleTop, grip + unit(grip - handleTop) * half, 1.6f * half, fill);
    outlined(c, mouth, back, 2 * half, fill);
    c.fillEllipse(back.x, back.y, body, body, edge);
    c.fillEllipse(back.x, back.y, body * 0.82f, body * 0.82f, fill);
    // The mouth, where the warm air leaves.
    c.fillEllipse(mouth.x, mouth.y, half * 0.45f, half, Rgba{70, 70, 80, 255});
    nameNear(c, s, grip, half);
}

}  // namespace

bool isToolShape(const std::string& shape) {
    return std::find(std::begin(kToolShapes), std::end(kToolShapes), shape) != std::end(kToolShapes);
}

void drawTool(Canvas& canvas, const ImageSpec& spec) {
    if (spec.shape == "shower") shower(canvas, spec);
    else if (spec.shape == "brush") brush(canvas, spec);
    else if (spec.shape == "blower") blower(canvas, spec);
}

}  // namespace resgen
