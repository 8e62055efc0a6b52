/*
 * Builds an ordered list of sprite frames with one delay per unit, which Animate later plays.
 */
#include "eng/Animation.h"

namespace eng {

Animation* Animation::create() { return eng::create<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, double delayPerUnit) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    return animation;
}

Animation::Animation() = default;
Animation::~Animation() = default;

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Null frames are skipped, so a frame that failed to load shortens the list instead of leaving
    // a hole.
    if (frame) frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithFile(const std::string& file) { addSpriteFrame(SpriteFrame::create(file)); }

}  // namespace eng
