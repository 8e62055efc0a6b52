/*
 * Turns text into a coverage bitmap with one value per pixel and draws it as a single tinted quad.
 * Each change of text, box or alignment runs relayout() at once, which sets the content size and
 * fills coverage_; the texture is made later, by the first draw() that finds textureDirty_ set.
 * The texture is white and the colour sits in the vertices, so a new tint or opacity needs no new
 * upload.
 */
#include "eng/Label.h"

#include <cmath>

#include "Font.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Renderer.h"

namespace eng {

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return eng::create<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

Label::Label() = default;
Label::~Label() = default;

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // A null font is accepted here: relayout() then leaves the bitmap empty and nothing is drawn.
    font_ = Font::forName(fontName);
    relayout();
    return true;
}

std::string Label::getFontPath() const { return font_ ? font_->path() : std::string(); }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::relayout() {
    // The old result is dropped before any early return, so a label that becomes empty also loses
    // its old texture at the next upload().
    textureDirty_ = true;
    coverage_.clear();
    bitmapW_ = bitmapH_ = 0;
    lineCount_ = 0;
    if (!font_ || text_.empty()) {
        setContentSize(dimensions_.width > 0 ? dimensions_ : Size());
        return;
    }
    const auto lines = font_->layout(text_, fontSize_, dimensions_.width);
    lineCount_ = static_cast<int>(lines.size());
    const float lineHeight = font_->lineHeight(fontSize_);
    float textWidth = 0;
    for (const auto& line : lines) textWidth = std::fmax(textWidth, line.width);
    const float textHeight = lineHeight * static_cast<float>(lines.size());
    // A side without a set dimension takes the text's own size, the width rounded up to whole
    // pixels.
    const Size box(dimensions_.width > 0 ? dimensions_.width : std::ceil(textWidth),
                   dimensions_.height > 0 ? dimensions_.height : textHeight);
    setContentSize(box);
    // One texture holds the text: no side beyond the largest texture (a crafted font's
    // metrics can make a word millions of pixels wide), and nothing for a size that is none.
    const int limit = Image::maxSide();
    // The limit is applied before the cast, since converting a float too large for int is
    // undefined. With a limit of 4096, 100.2 gives 101 and 5000 gives 4096; zero, negative and NaN
    // lengths give 0.
    const auto side = [limit](float length) {
        return length > 0 ? static_cast<int>(std::min(std::ceil(length), static_cast<float>(limit))) : 0;
    };
    bitmapW_ = side(box.width);
    bitmapH_ = side(box.height);
    if (bitmapW_ <= 0 || bitmapH_ <= 0) return;
    if (box.width > static_cast<float>(limit) || box.height > static_cast<float>(limit))
        log("Label: text of %.0f x %.0f pixels is drawn cut to the %d x %d texture limit", box.width, box.height, limit, limit);
    coverage_.assign(static_cast<std::size_t>(bitmapW_) * bitmapH_, 0);
    // Offsets run down from the top edge. For a box 100 high and text 40 high, CENTER starts at 30
    // and BOTTOM at 60; text taller than its box starts at a negative y.
    float y = 0;
    if (vAlignment_ == TextVAlignment::CENTER) y = (box.height - textHeight) / 2;
    if (vAlignment_ == TextVAlignment::BOTTOM) y = box.height - textHeight;
    for (const auto& line : lines) {
        float x = 0;
        if (hAlignment_ == TextHAlignment::CENTER) x = (box.width - line.width) / 2;
        if (hAlignment_ == TextHAlignment::RIGHT) x = box.width - line.width;
        font_->rasterise(line, fontSize_, x, y, coverage_.data(), bitmapW_, bitmapH_);
        y += lineHeight;
    }
}

void Label::upload() {
    // Cleared before the attempt, so a failed upload is not repeated on every frame but waits for
    // the next relayout().
    textureDirty_ = false;
    texture_.reset();
    if (coverage_.empty()) return;
    // White, premultiplied by coverage: the coverage in all four bytes of each pixel.
    std::vector<std::uint32_t> rgba(coverage_.size());
    // The multiplication copies the byte into all four places, 0x80 giving 0x80808080, so byte
    // order does not matter.
    for (std::size_t i = 0; i < coverage_.size(); ++i) rgba[i] = coverage_[i] * 0x01010101u;
    auto* texture = new Texture2D();
    if (texture->initWithData(rgba.data(), PixelFormat::RGBA8888, bitmapW_, bitmapH_,
                              Size(static_cast<float>(bitmapW_), static_cast<float>(bitmapH_)))) {
        texture->setPremultipliedAlpha(true);
        texture_ = RefPtr<Texture2D>::adopt(texture);
    } else {
        texture->release();
    }
}

void Label::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    if (textureDirty_) upload();
    if (!texture_) return;
    const Color3B tint = getDisplayedColor();
    const unsigned alpha = textColor_.a * getDisplayedOpacity() / 255u;
    const auto channel = [alpha](unsigned text, unsigned node) {
        // Colours are multiplied by alpha to suit the premultiplied blend. For text 255, node 128
        // and alpha 128: 255 * 128 / 255 = 128, then (128 * 128 + 127) / 255 = 64.
        return static_cast<std::uint8_t>((text * node / 255u * alpha + 127) / 255u);
    };
    const Color4B color{channel(textColor_.r, tint.r), channel(textColor_.g, tint.g), channel(textColor_.b, tint.b),
                        static_cast<std::uint8_t>(alpha)};
    const float w = static_cast<float>(bitmapW_), h = static_cast<float>(bitmapH_);
    // Bitmap row 0 is the top of the text while y grows upwards, so the vertices at y = 0 take
    // texture row 1 and those at h take 0.
    const Vertex quad[4] = {{{0, 0}, color, {0, 1}}, {{w, 0}, color, {1, 1}}, {{0, h}, color, {0, 0}}, {{w, h}, color, {1, 0}}};
    renderer.addQuad({texture_->getName(), BlendFunc::ALPHA_PREMULTIPLIED, nullptr, texture_.get()}, quad, transform, getGlobalZOrder());
}

}  // namespace eng
