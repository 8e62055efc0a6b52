#pragma once
// Fonts through FreeType: found by name, loaded once, laid out and rasterised. The outlines
// are drawn straight into the caller's bitmap, clipped to it, so no glyph of a crafted font
// can ask for more memory than the bitmap it is drawn into.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Font {
public:
    // The file serving a font name: a resource of that name (or name + ".ttf", or
    // "fonts/" + name + ".ttf"), else a font file of the machine with that name, else DejaVu
    // Sans. Null only when that file is missing or is no font (logged once, as a missing or
    // undecodable resource).
    static std::shared_ptr<Font> forName(const std::string& name);
    static std::string pathForName(const std::string& name);
    // A font from the bytes of a file; null, with `error` saying why, when it is no font.
    static std::shared_ptr<Font> fromData(std::vector<unsigned char> data, std::string path, std::string& error);
    // Forgets the fonts loaded so far (labels keep theirs): the next label reads its file
    // again. The font fuzzer reads a new file under the same name for every input.
    static void forgetLoaded();

    struct Line {
        std::vector<std::uint32_t> codepoints;
        float width = 0;
    };
    // Splits at line breaks, and at spaces (or anywhere in an over-long word) to keep lines
    // within maxWidth when it is positive.
    std::vector<Line> layout(const std::string& utf8, float pixelSize, float maxWidth) const;
    float lineHeight(float pixelSize) const;
    // Coverage added into an 8-bit bitmap (row 0 the top), the line's left end at x, its top
    // at y; whatever falls outside the bitmap is not drawn.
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
