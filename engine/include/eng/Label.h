#pragma once
// A line or block of text in a TrueType font. A font is asked for by name; where no font file
// of that name is found (as a resource, or on the machine) DejaVu Sans serves. The content
// size is the rendered text's size, or the given dimensions (a height of 0 follows the text).
// With a width the text wraps at spaces to stay inside it.
#include <memory>
#include <string>

#include "eng/Node.h"
#include "eng/Texture2D.h"

namespace eng {

class Font;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    Label();
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The text's own colour; the node colour and opacity multiply it.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    float getSystemFontSize() const { return fontSize_; }
    const std::string& getSystemFontName() const { return fontName_; }
    // The font file serving this label (empty when none could be loaded).
    std::string getFontPath() const;
    int getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

protected:
    ~Label() override;

private:
    void relayout();
    void upload();

    std::string text_, fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Color4B textColor_{255, 255, 255, 255};
    std::shared_ptr<Font> font_;
    std::vector<std::uint8_t> coverage_;   // row 0 the top
    int bitmapW_ = 0, bitmapH_ = 0;
    int lineCount_ = 0;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
};

}  // namespace eng
