#include "Glyphs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace resgen {

namespace {

constexpr Rgba kSlash{200, 40, 40, 255};

// Glyph shapes are written in a unit box (-1..1 on both axes, y down) and mapped onto the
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

void play(const Pen& p) { p.polygon({-0.55f, -0.8f, 0.85f, 0, -0.55f, 0.8f}); }

void note(const Pen& p) {
    p.disc(-0.3f, 0.55f, 0.36f, 0.28f, p.ink);
    p.rect(0.0f, -0.85f, 0.14f, 0.55f);
    p.polygon({0.14f, -0.85f, 0.65f, -0.5f, 0.65f, -0.2f, 0.14f, -0.5f});
}

void speaker(const Pen& p) {
    p.rect(-0.85f, -0.3f, -0.45f, 0.3f);
    p.polygon({-0.5f, -0.3f, 0.0f, -0.75f, 0.0f, 0.75f, -0.5f, 0.3f});
    constexpr float kHalf = 0.8f;  // half the opening angle of the sound waves
    p.arc(-0.05f, 0, 0.45f, 0.14f, -kHalf, kHalf);
    p.arc(-0.05f, 0, 0.8f, 0.14f, -kHalf, kHalf);
}

void slash(const Pen& p) { p.stroke(-0.85f, -0.85f, 0.85f, 0.85f, 0.2f, kSlash); }

void share(const Pen& p) {
    p.rect(-0.75f, 0.5f, 0.75f, 0.7f);
    p.rect(-0.75f, 0.0f, -0.55f, 0.7f);
    p.rect(0.55f, 0.0f, 0.75f, 0.7f);
    p.rect(-0.1f, -0.35f, 0.1f, 0.3f);
    p.polygon({-0.45f, -0.3f, 0.0f, -0.85f, 0.45f, -0.3f});
}

void home(const Pen& p, Rgba door) {
    p.polygon({-0.9f, -0.05f, 0.0f, -0.85f, 0.9f, -0.05f});
    p.rect(-0.6f, -0.15f, 0.6f, 0.75f);
    p.rect(-0.16f, 0.3f, 0.16f, 0.75f, door);
}

void arrow(const Pen& p) {
    p.rect(-0.75f, -0.2f, 0.1f, 0.2f);
    p.polygon({0.05f, -0.62f, 0.85f, 0.0f, 0.05f, 0.62f});
}

void tick(const Pen& p) {
    p.stroke(-0.65f, 0.0f, -0.18f, 0.5f, 0.26f);
    p.stroke(-0.18f, 0.5f, 0.7f, -0.55f, 0.26f);
}

void cross(const Pen& p) {
    p.stroke(-0.6f, -0.6f, 0.6f, 0.6f, 0.26f);
    p.stroke(0.6f, -0.6f, -0.6f, 0.6f, 0.26f);
}

void camera(const Pen& p, Rgba lens) {
    p.c.fillRoundRect(p.x(-0.85f), p.y(-0.45f), p.x(0.85f), p.y(0.65f), p.r * 0.2f, p.ink);
    p.rect(-0.35f, -0.7f, 0.2f, -0.4f);
    p.disc(0, 0.1f, 0.4f, 0.4f, lens);
    p.disc(0, 0.1f, 0.22f, 0.22f, p.ink);
}

}  // namespace

bool drawGlyph(Canvas& canvas, const std::string& glyph, float cx, float cy, float r, Rgba ink) {
    // The door and the lens are cut out of the glyph in the button's own colour.
    const Rgba cut = canvas.at(std::clamp(int(cx), 0, canvas.width() - 1), std::clamp(int(cy), 0, canvas.height() - 1));
    Pen p{canvas, cx, cy, r, ink};
    std::string_view name = glyph;
    const bool off = name.ends_with("-off");
    if (off) name.remove_suffix(4);
    if (name == "play") play(p);
    else if (name == "music") note(p);
    else if (name == "sound") speaker(p);
    else if (name == "share") share(p);
    else if (name == "home") home(p, cut);
    else if (name == "next") arrow(p);
    else if (name == "prev") { p.mirror = true; arrow(p); }
    else if (name == "done") tick(p);
    else if (name == "close") cross(p);
    else if (name == "camera") camera(p, cut);
    else return false;
    if (off) slash(p);
    return true;
}

}  // namespace resgen
