#pragma once
// TrueType fonts through stb_truetype: found by name, loaded once, laid out and rasterised.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Font {
public:
    // The file serving a font name: a resource of that name (or name + ".ttf"), else a font
    // file of the machine with that name, else DejaVu Sans. Null only when even that is missing.
    static std::shared_ptr<Font> forName(const std::string& name);
    static std::string pathForName(const std::string& name);

    struct Line {
        std::vector<std::uint32_t> codepoints;
        float width = 0;
    };
    // Splits at line breaks, and at spaces (or anywhere in an over-long word) to keep lines
    // within maxWidth when it is positive.
    std::vector<Line> layout(const std::string& utf8, float pixelSize, float maxWidth) const;
    float lineHeight(float pixelSize) const;
    // Coverage into an 8-bit bitmap (row 0 the top), the line's left end at x, its top at y.
    void rasterise(const Line& line, float pixelSize, float x, float y, std::uint8_t* bitmap, int width, int height) const;

    const std::string& path() const { return path_; }

    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string path);
    ~Font();

private:
    float advance(std::uint32_t cp, std::uint32_t next, float scale) const;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace eng
