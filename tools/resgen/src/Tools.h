#pragma once
// Tools drawn so a player sees the part that works: a hand shower with its head where the water
// comes out, a brush with its bristles where it paints, a dryer with its mouth where the air
// leaves. The manifest gives both points ("end"
// where it works, "grip" where the finger holds it); the rest of the picture stays clear.

#include "Canvas.h"
#include "resgen/Manifest.h"

namespace resgen {

// Whether the shape names a drawn tool: "shower", "brush" or "blower".
bool isToolShape(const std::string& shape);

// Draws the tool its shape names at the entry's end and grip.
void drawTool(Canvas& canvas, const ImageSpec& spec);

}  // namespace resgen
