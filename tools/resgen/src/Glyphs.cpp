/*
 * Draws the small symbols on buttons, chosen by name, from a few simple shapes each. drawGlyph
 * sets up a pen with the centre, size and ink colour, and the helpers draw with it in coordinates
 * relative to that centre, staying within -1 to 1. Later shapes cover earlier ones, so the order
 * of calls within a helper matters.
 */
#include "Glyphs.h"

#include <algorithm>
#include <string_view>

#include "Pen.h"

namespace resgen {

namespace {

constexpr Rgba kSlash{200, 40, 40, 255};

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
    // Both waves share one centre just inside the cone's wide end, so they run parallel.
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
    // Must come last, as it paints over the wall.
    p.rect(-0.16f, 0.3f, 0.16f, 0.75f, door);
}

void arrow(const Pen& p) {
    // The shaft ends at 0.1 and the head starts at 0.05; the overlap avoids a visible seam.
    p.rect(-0.75f, -0.2f, 0.1f, 0.2f);
    p.polygon({0.05f, -0.62f, 0.85f, 0.0f, 0.05f, 0.62f});
}

void tick(const Pen& p) {
    // The two strokes share the point (-0.18, 0.5), the corner of the tick.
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
    // The lens is painted over the body in the background colour, then a smaller ink disc on it
    // leaves a ring.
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
    // Drops the 4 characters of "-off", so "music-off" draws the note and then the slash over it.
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
    // An unknown name has already returned false by now, with the canvas untouched.
    if (off) slash(p);
    return true;
}

}  // namespace resgen
