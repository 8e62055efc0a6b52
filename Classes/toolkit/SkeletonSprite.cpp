/*
 * A sprite that follows a skeleton's bone. Creation loads the texture, schedules the per-frame
 * update and adds the sprite to the skeleton; update does nothing until AttachBone has found a
 * bone, then copies the bone's scale, rotation and position as switched on.
 */
#include "toolkit/SkeletonSprite.h"

#include <cmath>

#include "eng/Log.h"
#include "eng/SkeletonNode.h"
#include "eng/TextureCache.h"

SkeletonSprite* SkeletonSprite::create(const std::string& file, eng::SkeletonNode* skeleton) {
    auto* sprite = new SkeletonSprite();
    if (!sprite->initWithFile(file, skeleton)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    // The skeleton now holds the sprite. Without a skeleton it is merely autoreleased, so the
    // caller must add it to a parent or retain it.
    if (skeleton) skeleton->addChild(sprite);
    return sprite;
}

SkeletonSprite::~SkeletonSprite() = default;

bool SkeletonSprite::initWithFile(const std::string& file, eng::SkeletonNode* skeleton) {
    eng::logAssert(!file.empty(), "Invalid filename for sprite");
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    skeleton_ = skeleton;
    scheduleUpdate();
    const eng::Size size = texture->getContentSize();
    return initWithTexture(texture, eng::Rect(0, 0, size.width, size.height));
}

void SkeletonSprite::AttachBone(const std::string& bone, float offX, float offY) {
    // A failed lookup also drops the bone followed before, so update stops moving the sprite.
    bone_ = skeleton_ ? skeleton_->findBone(bone) : nullptr;
    eng::logAssert(bone_ != nullptr, "Argument must be non-NULL, Can not find Bone");
    boneName_ = bone;
    offsetX_ = offX;
    offsetY_ = offY;
}

void SkeletonSprite::update(float) {
    if (boneName_.empty() || !bone_) return;
    // An axis of (0.6, 0.8) has length 1, so the bone's turn does not affect the scale.
    if (followScaling_) {
        // The bone's world scale along its own axes.
        setScaleX(std::hypot(bone_->a, bone_->c) + offsetScaleX_);
        setScaleY(std::hypot(bone_->b, bone_->d) + offsetScaleY_);
    }
    // The local rotation, counter-clockwise, turned into the engine's clockwise degrees.
    if (followRotation_) setRotation(offsetRotation_ - bone_->rotation);
    if (followPosition_) setPosition(bone_->worldX + offsetX_, bone_->worldY + offsetY_);
}
