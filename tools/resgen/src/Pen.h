#pragma once
// A pen for small drawn shapes written in a unit box around a centre.

#include <cmath>
#include <initializer_list>
#include <vector>

#include "Canvas.h"

namespace resgen {

// Glyphs and marks are written in a unit box (-1..1 on both axes, y down) and mapped onto the
// canvas by a pen; `mirror` flips them left to right (prev from next).
struct Pen {
    Canvas& c;
    float cx, cy, r;
    Rgba ink;
    bool mirror = false;

    float x(float u) const { return cx + (mirror ? -u : u) * r; }
    float y(float v) const { return cy + v * r; }

    void polygon(std::initializer_list<float> uv, Rgba colour) const {
        std::vector<float> xy;
        for (auto it = uv.begin(); it != uv.end(); it += 2) {
            xy.push_back(x(*it));
            xy.push_back(y(*(it + 1)));
        }
        c.fillPolygon(xy, colour);
    }
    void polygon(std::initializer_list<float> uv) const { polygon(uv, ink); }
    void rect(float u0, float v0, float u1, float v1, Rgba colour) const { polygon({u0, v0, u1, v0, u1, v1, u0, v1}, colour); }
    void rect(float u0, float v0, float u1, float v1) const { rect(u0, v0, u1, v1, ink); }
    void disc(float u, float v, float ru, float rv, Rgba colour) const { c.fillEllipse(x(u), y(v), ru * r, rv * r, colour); }
    // A straight stroke of width w with round ends.
    void stroke(float u0, float v0, float u1, float v1, float w, Rgba colour) const {
        const float len = std::hypot(u1 - u0, v1 - v0);
        if (len <= 0) return;
        const float nu = -(v1 - v0) / len * w / 2, nv = (u1 - u0) / len * w / 2;
        polygon({u0 + nu, v0 + nv, u1 + nu, v1 + nv, u1 - nu, v1 - nv, u0 - nu, v0 - nv}, colour);
        disc(u0, v0, w / 2, w / 2, colour);
        disc(u1, v1, w / 2, w / 2, colour);
    }
    void stroke(float u0, float v0, float u1, float v1, float w) const { stroke(u0, v0, u1, v1, w, ink); }
    // An arc of radius rad and width w around (u, v), angles in radians, 0 to the right.
    void arc(float u, float v, float rad, float w, float a0, float a1) const {
        std::vector<float> xy;
        constexpr int kSteps = 16;
        for (int i = 0; i <= kSteps; ++i) {
            const float a = a0 + (a1 - a0) * i / kSteps;
            xy.push_back(x(u + (rad + w / 2) * std::cos(a)));
            xy.push_back(y(v + (rad + w / 2) * std::sin(a)));
        }
        for (int i = kSteps; i >= 0; --i) {
            const float a = a0 + (a1 - a0) * i / kSteps;
            xy.push_back(x(u + (rad - w / 2) * std::cos(a)));
            xy.push_back(y(v + (rad - w / 2) * std::sin(a)));
        }
        c.fillPolygon(xy, ink);
    }
};

}  // namespace resgen
