#pragma once
// Large marks that tell the items of one kind apart (the stickers, bows, designs and borders a
// child picks from): each number has a shape of its own, so a choice shows at a glance.

#include "Canvas.h"

namespace resgen {

// Draws mark `n` (1 to kMarkCount) centred at (cx, cy) within a circle of radius r; `ground` is
// the colour it stands on (the moon's hollow is cut in it). False for a number out of range.
bool drawMark(Canvas& canvas, int n, float cx, float cy, float r, Rgba ink, Rgba ground);

}  // namespace resgen
