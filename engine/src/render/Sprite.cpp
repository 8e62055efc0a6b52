/*
 * Shows a rectangle of a texture as a quad of four vertices. The init variants all end in the
 * three-argument initWithTexture. That method and the setters of texture and frame go through the
 * same steps: store the texture, choose the blend, set the rectangle, which also sets content size
 * and geometry, and write the displayed colour into the vertices. draw hands over the quad as it
 * stands, so a change to something the quad is built from must be followed by the matching update
 * call.
 */
#include "eng/Sprite.h"

#include <utility>

#include "eng/TextureCache.h"

namespace eng {

Sprite* Sprite::create() { return eng::create<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    return createNeverNull<Sprite>([&](Sprite& s) { s.initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createNeverNull<Sprite>([&](Sprite& s) { s.initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createNeverNull<Sprite>([&](Sprite& s) { s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createNeverNull<Sprite>([&](Sprite& s) { s.initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createNeverNull<Sprite>([&](Sprite& s) { s.initWithSpriteFrame(frame); });
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithFile(const std::string& file) {
    // A missing file is reported by the cache and gives an empty texture: an empty sprite.
    return initWithTexture(TextureCache::getInstance()->addImage(file));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    return initWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    const Size size = texture ? texture->getContentSize() : Size();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Reset before setTextureRect, which builds the texture coordinates from these flags.
    flippedX_ = flippedY_ = false;
    texture_ = texture;
    // Needs texture_ already set, since the choice depends on whether that texture is
    // premultiplied.
    applyTextureBlend();
    setTextureRect(rect, rotated);
    updateColor();
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // A null frame gives an empty sprite here, whereas setSpriteFrame ignores null and keeps the
    // picture.
    if (!frame) return initWithTexture(nullptr, Rect(), false);
    return initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated());
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance()->addImage(file)); }

void Sprite::setTexture(Texture2D* texture) {
    const RefPtr<Texture2D> keep(texture);  // the old one may be the only holder
    texture_ = texture;
    applyTextureBlend();
    const Size size = texture ? texture->getContentSize() : Size();
    setTextureRect(Rect(0, 0, size.width, size.height));
    updateColor();
}

void Sprite::applyTextureBlend() {
    // A blend chosen through setBlendFunc outlasts later texture changes.
    if (blendSetByUser_) return;
    blend_ = (!texture_ || texture_->hasPremultipliedAlpha()) ? BlendFunc::ALPHA_PREMULTIPLIED
                                                               : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// The rectangle's size is that of the upright picture even when it is stored turned, so it serves
// directly as content size. rect_ and rectRotated_ must be set first, because setContentSize
// already rebuilds the quad from them.
void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(rect.size);
    updateQuadGeometry();
}

// Moves only the corners, as the texture coordinates come from rect_. A 100 wide rectangle given a
// content width of 200 is therefore drawn stretched to twice its width.
void Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateQuadGeometry();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Keeps the frame alive until its rectangle has been read, even if replacing texture_ sets off
    // releases.
    const RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    applyTextureBlend();
    setTextureRect(frame->getRect(), frame->isRotated());
    updateColor();
}

void Sprite::setSpriteFrame(const std::string& file) { setSpriteFrame(SpriteFrame::create(file)); }

SpriteFrame* Sprite::getSpriteFrame() const { return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_); }

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    // A flip swaps texture coordinates and leaves the corners in place, so size and anchor are not
    // affected.
    updateQuadGeometry();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateQuadGeometry();
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    blend_ = blend;
    blendSetByUser_ = true;
}

void Sprite::setGLProgramState(GLProgramState* state) { programState_ = state; }

void Sprite::setGLProgram(GLProgram* program) { setGLProgramState(program ? GLProgramState::create(program) : nullptr); }

// Rebuilds positions and texture coordinates from the content size, rect_, the rotation and the
// flips. The corners are ordered bottom left, bottom right, top left, top right, and the texture
// coordinates below follow that order.
void Sprite::updateQuadGeometry() {
    const Size size = getContentSize();
    quad_[0].position = {0, 0};
    quad_[1].position = {size.width, 0};
    quad_[2].position = {0, size.height};
    quad_[3].position = {size.width, size.height};

    const float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 0.f;
    const float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 0.f;
    // No texture, or one of size 0 as initEmpty makes, would lead to a division by zero below.
    if (tw <= 0 || th <= 0) {
        for (Vertex& v : quad_) v.texCoord = {0, 0};
        return;
    }
    // Texture v = 0 is the buffer's first row, shown at the top.
    const float w = rectRotated_ ? rect_.size.height : rect_.size.width;
    // A picture of 30 x 50 stored turned takes up 50 x 30 pixels of the texture, so width and
    // height trade places.
    const float h = rectRotated_ ? rect_.size.width : rect_.size.height;
    // Pixels become fractions of the texture: x = 64 and w = 128 in a texture 256 wide give 0.25
    // and 0.75.
    float left = rect_.origin.x / tw, right = (rect_.origin.x + w) / tw;
    float top = rect_.origin.y / th, bottom = (rect_.origin.y + h) / th;
    if (!rectRotated_) {
        if (flippedX_) std::swap(left, right);
        if (flippedY_) std::swap(top, bottom);
        quad_[0].texCoord = {left, bottom};
        quad_[1].texCoord = {right, bottom};
        quad_[2].texCoord = {left, top};
        quad_[3].texCoord = {right, top};
    } else {
        // Stored turned clockwise: the sprite's left edge is the rectangle's top row.
        if (flippedX_) std::swap(top, bottom);
        // In a turned rectangle the sprite's horizontal axis runs along the texture's v and its
        // vertical axis along u, so each flip swaps the pair that the upright case swaps for the
        // other flip.
        if (flippedY_) std::swap(left, right);
        quad_[0].texCoord = {left, top};
        quad_[1].texCoord = {left, bottom};
        quad_[2].texCoord = {right, top};
        quad_[3].texCoord = {right, bottom};
    }
}

// Must run again after the texture changes, because the same colour is stored differently for
// premultiplied and plain textures.
void Sprite::updateColor() {
    const Color3B c = getDisplayedColor();
    const std::uint8_t a = getDisplayedOpacity();
    Color4B color{c.r, c.g, c.b, a};
    if (!texture_ || texture_->hasPremultipliedAlpha()) {
        // A premultiplied blend does not multiply colour by alpha, so opacity has to be worked in
        // here. Adding 127 rounds to nearest: 101 at opacity 128 gives 13055 / 255 = 51, where
        // plain division would give 50.
        const auto scale = [a](std::uint8_t v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
        color = {scale(c.r), scale(c.g), scale(c.b), a};
    }
    for (Vertex& v : quad_) v.color = color;
}

void Sprite::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    if (!texture_ || texture_->isEmpty()) return;
    const Size size = getContentSize();
    // Written as a negated test so that a NaN size is turned away as well.
    if (!(size.width > 0) || !(size.height > 0)) return;
    // With a program state of its own the sprite keeps itself (it holds both) alive, else the texture.
    const DrawState state = programState_ ? DrawState{texture_->getName(), blend_, &programState_->resolve(), this}
                                          : DrawState{texture_->getName(), blend_, nullptr, texture_.get()};
    renderer.addQuad(state, quad_, transform, getGlobalZOrder());
}

}  // namespace eng
