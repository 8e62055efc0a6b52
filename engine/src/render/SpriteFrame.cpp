/*
 * Ties a texture to a rectangle in it and a flag for a rectangle stored turned. The create
 * functions all go through createWithTexture, and Sprite copies the three values out when it takes
 * on a frame.
 */
#include "eng/SpriteFrame.h"

#include "eng/TextureCache.h"

namespace eng {

SpriteFrame::SpriteFrame() = default;
SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // No null check is needed, as addImage answers a failed load with an empty texture.
    const Size size = texture->getContentSize();
    return createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createNeverNull<SpriteFrame>([&](SpriteFrame& frame) { frame.initWithTexture(texture, rect, rotated); });
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    return true;
}

}  // namespace eng
