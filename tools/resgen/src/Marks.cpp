/*
 * Draws a mark picked by number, as flat shapes inside a given circle. drawMark bundles canvas,
 * centre, radius and ink into a Pen and calls the matching function from kMarks; the shapes give
 * their coordinates relative to that circle, with y down. All of them accept the ground colour so
 * that they fit one table, though only the flower and the moon paint with it.
 */
#include "Marks.h"

#include <array>
#include <cmath>
#include <vector>

#include "Pen.h"
#include "resgen/Manifest.h"

namespace resgen {

namespace {

// Points around the centre at `count` angles, radii alternating from `radii` (y down).
void around(const Pen& p, int count, std::initializer_list<float> radii, float turn = 0) {
    std::vector<float> xy;
    const std::vector<float> rs(radii);
    for (int i = 0; i < count; ++i) {
        // The quarter turn taken off puts point 0 at the top. For the star, 10 points lie 36
        // degrees apart and alternate between radius 0.95 and 0.4, which makes five tips.
        const float a = turn + float(M_PI) * 2 * i / count - float(M_PI) / 2;
        const float rad = rs[std::size_t(i) % rs.size()];
        xy.push_back(p.x(rad * std::cos(a)));
        xy.push_back(p.y(rad * std::sin(a)));
    }
    p.c.fillPolygon(xy, p.ink);
}

void heart(const Pen& p, Rgba) {
    p.disc(-0.42f, -0.3f, 0.46f, 0.46f, p.ink);
    p.disc(0.42f, -0.3f, 0.46f, 0.46f, p.ink);
    p.polygon({-0.86f, -0.18f, 0.86f, -0.18f, 0.0f, 0.9f});
}

void star(const Pen& p, Rgba) { around(p, 10, {0.95f, 0.4f}); }

void flower(const Pen& p, Rgba ground) {
    for (int i = 0; i < 6; ++i) {
        const float a = float(M_PI) * i / 3;
        p.disc(0.55f * std::cos(a), 0.55f * std::sin(a), 0.36f, 0.36f, p.ink);
    }
    p.disc(0, 0, 0.22f, 0.22f, ground);
}

void moon(const Pen& p, Rgba ground) {
    p.disc(0, 0, 0.85f, 0.85f, p.ink);
    // Paints over the disc instead of erasing, so `ground` must match the colour beneath. The
    // offset to the upper right leaves a crescent at the lower left.
    p.disc(0.4f, -0.2f, 0.7f, 0.7f, ground);
}

void diamond(const Pen& p, Rgba) { p.polygon({0.0f, -0.95f, 0.7f, 0.0f, 0.0f, 0.95f, -0.7f, 0.0f}); }

void sun(const Pen& p, Rgba) {
    around(p, 16, {0.95f, 0.6f});
    p.disc(0, 0, 0.55f, 0.55f, p.ink);
}

void drop(const Pen& p, Rgba) {
    p.disc(0, 0.3f, 0.6f, 0.6f, p.ink);
    p.polygon({-0.55f, 0.1f, 0.0f, -0.95f, 0.55f, 0.1f});
}

void triangle(const Pen& p, Rgba) { p.polygon({0.0f, -0.9f, 0.9f, 0.75f, -0.9f, 0.75f}); }

void plus(const Pen& p, Rgba) {
    p.rect(-0.28f, -0.9f, 0.28f, 0.9f);
    p.rect(-0.9f, -0.28f, 0.9f, 0.28f);
}

void ring(const Pen& p, Rgba) { p.c.ring(p.cx, p.cy, p.r * 0.85f, p.r * 0.85f, p.r * 0.32f, p.ink); }

using MarkShape = void (*)(const Pen&, Rgba);
// Position sets the number used in the manifest: heart is 1, ring is last. Add new shapes at the
// end, or existing numbers change their picture. Raise kMarkCount in step, since an entry left
// unfilled would be a null pointer that drawMark calls.
constexpr std::array<MarkShape, kMarkCount> kMarks = {heart, star, flower, moon, diamond,
                                                      sun,   drop, triangle, plus, ring};

}  // namespace

bool drawMark(Canvas& canvas, int n, float cx, float cy, float r, Rgba ink, Rgba ground) {
    if (n < 1 || n > kMarkCount) return false;
    kMarks[std::size_t(n - 1)](Pen{canvas, cx, cy, r, ink}, ground);
    return true;
}

}  // namespace resgen
