#pragma once
// An RGBA picture with the few drawing operations the stand-in art needs.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace resgen {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

Rgba fromRgb(std::uint32_t rgb, std::uint8_t alpha = 255);
Rgba shade(Rgba c, float factor);     // darker (< 1) or lighter (> 1), alpha kept
Rgba contrastText(Rgba background);   // black or white, whichever reads better

// zlib stream of `data` (stb's deflate).
std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    Rgba at(int x, int y) const;
    const std::vector<std::uint8_t>& pixels() const { return px_; }

    void clear(Rgba c);
    // Source-over blend of c at coverage 0..1. Coordinates in pixels, y downward.
    void blend(int x, int y, Rgba c, float coverage = 1.f);
    void set(int x, int y, Rgba c);

    void fillRect(float x0, float y0, float x1, float y1, Rgba c);
    void fillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba c);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void ring(float cx, float cy, float rx, float ry, float thickness, Rgba c);
    void softDisc(float cx, float cy, float r, Rgba c);           // alpha falls off to the edge
    void fillPolygon(const std::vector<float>& xy, Rgba c);        // even-odd, 4x4 supersampled
    void frame(float thickness, Rgba c);
    // Text wrapped on spaces, '_' and '-' and sized to fit the box.
    void label(const std::string& text, float x0, float y0, float x1, float y1, Rgba c, float maxPx = 64.f);
    // The same with a light halo around the letters, so they read over any picture.
    void haloLabel(const std::string& text, float x0, float y0, float x1, float y1, Rgba c, float maxPx = 64.f);

    // Writes through a temporary file and a rename, so readers never see half a file.
    bool writePng(const std::filesystem::path& path) const;
    std::vector<std::uint8_t> encodePng() const;

private:
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

}  // namespace resgen
