#pragma once
// Skeleton stand-ins drawn as figures, so a player sees who is who: a person (head, body, arms,
// legs, the skeleton's name on the body) when the figure is tall, a round creature with eyes
// when it is about as wide as it is high.

#include "Canvas.h"
#include "resgen/Manifest.h"

namespace resgen {

// Draws the body slot `body` of `skeleton` into the box (x0, y0, w, h) of an atlas page.
void drawFigure(Canvas& page, const SkeletonSpec& skeleton, const SlotSpec& body, float x0, float y0, float w, float h);

}  // namespace resgen
