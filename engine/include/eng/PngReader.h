#pragma once
// Which library decodes PNG files. libpng, the reference decoder, serves the game; stb_image,
// the reader it replaced, stays selectable so that a benchmark can set the two side by side
// on the same pack in one run.
namespace eng {

enum class PngReader { Libpng, StbImage };

// For the whole process; the default is libpng.
void setPngReader(PngReader reader);
PngReader pngReader();

}  // namespace eng
