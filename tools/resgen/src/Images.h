#pragma once
// Stand-in pictures: a shape in the manifest's colour with its label.

#include "Canvas.h"
#include "resgen/Manifest.h"

namespace resgen {

Canvas drawImage(const ImageSpec& spec);

// Shapes drawImage knows; an unknown shape falls back to a filled, labelled picture.
bool knownShape(const std::string& shape);

}  // namespace resgen
