#pragma once
// Simple drawn glyphs that tell what a button does: play, music, sound, share, home, next,
// previous, done, close, camera; the "-off" forms carry a slash.

#include <string>

#include "Canvas.h"

namespace resgen {

// Draws `glyph` centred at (cx, cy) within a circle of radius r. False for an unknown name.
bool drawGlyph(Canvas& canvas, const std::string& glyph, float cx, float cy, float r, Rgba ink);

}  // namespace resgen
