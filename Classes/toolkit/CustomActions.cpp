/*
 * Implements interval actions that work either once, when a sequence reaches them, or step by step
 * through update. The create calls pass their arguments to an init that stores them, and the work
 * waits until startWithTarget brings the node. The two slot fades share one class and differ only
 * in direction.
 */
#include "toolkit/CustomActions.h"

#include "eng/ActionComposite.h"
#include "eng/Animate.h"
#include "eng/Animation.h"
#include "eng/AudioEngine.h"
#include "eng/Log.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"

namespace {

// A target that is no skeleton, or a slot it lacks, is skipped without a log; this runs on every
// update of a fade.
void setSlotAlpha(eng::Node* target, const std::string& slot, double alpha) {
    auto* skeleton = dynamic_cast<eng::SkeletonNode*>(target);
    if (!skeleton) return;
    if (eng::Slot* found = skeleton->findSlot(slot)) found->color.a = static_cast<float>(alpha);
}

// The one frame lasts this long, so with a delay of 0.5 s the target stays busy for 0.6 s.
constexpr float kSwapFrameSeconds = 0.1f;

}  // namespace

ImageChange* ImageChange::create(const std::string& file, float delay) { return eng::create<ImageChange>(file, delay); }

bool ImageChange::init(const std::string& file, float delay) {
    if (!initWithDuration(delay)) return false;
    file_ = file;
    return true;
}

void ImageChange::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    // The check follows the base start, so on a wrong target the action still takes its full time
    // and only the swap is dropped.
    if (!dynamic_cast<eng::Sprite*>(target)) {
        eng::log("ImageChange: %s is not for a sprite", file_.c_str());
        return;
    }
    eng::Animation* frame = eng::Animation::create();
    frame->addSpriteFrameWithFile(file_);
    frame->setDelayPerUnit(kSwapFrameSeconds);
    // The swap runs as the target's own action, so removing this one does not cancel it.
    target->runAction(eng::Sequence::create({eng::DelayTime::create(getDuration()), eng::Animate::create(frame)}));
}

void ImageChange::stop() { ActionInterval::stop(); }

SoundAction* SoundAction::create(const std::string& file, float duration, int loop) {
    return eng::create<SoundAction>(file, duration, loop);
}

bool SoundAction::init(const std::string& file, float duration, int loop) {
    if (!initWithDuration(duration)) return false;
    file_ = file;
    loop_ = loop;
    return true;
}

void SoundAction::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    // The id lets stop() end this one playing; a looping sound would otherwise run on past the
    // action.
    effectId_ = eng::AudioEngine::getInstance()->playEffect(file_, loop_ != 0, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
    ActionInterval::stop();
    eng::AudioEngine::getInstance()->stopEffect(effectId_);
}

ZorderLocal* ZorderLocal::create(const unsigned int& value) { return eng::create<ZorderLocal>(value); }

bool ZorderLocal::init(unsigned int value) {
    value_ = value;
    return true;
}

void ZorderLocal::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    // A negative order survives being held as unsigned: -1 is stored as 4294967295 and the cast
    // gives -1 back.
    target->setLocalZOrder(static_cast<int>(value_));
}

TagChange* TagChange::create(const unsigned int& value) { return eng::create<TagChange>(value); }

bool TagChange::init(unsigned int value) {
    value_ = value;
    return true;
}

void TagChange::startWithTarget(eng::Node* target) {
    ActionInterval::startWithTarget(target);
    target->setTag(static_cast<int>(value_));
}

// The slot fades always give their action, whatever the set-up reports.
FadeInSlot* FadeInSlot::create(float duration, std::string slot) {
    return eng::createNeverNull<FadeInSlot>(
        [&](FadeInSlot& action) { action.initWithDuration(duration, std::move(slot), Direction::In); });
}

FadeOutSlot* FadeOutSlot::create(float duration, std::string slot) {
    return eng::createNeverNull<FadeOutSlot>(
        [&](FadeOutSlot& action) { action.initWithDuration(duration, std::move(slot), Direction::Out); });
}

bool FadeSlot::initWithDuration(float duration, std::string slot, Direction direction) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    slot_ = std::move(slot);
    direction_ = direction;
    return true;
}

// The alpha is set outright, not scaled from its old value: a slot at 0.5 that fades out jumps to
// about 1 first, and is at 0.75 a quarter of the way through.
void FadeSlot::update(double t) { setSlotAlpha(getTarget(), slot_, direction_ == Direction::In ? t : 1.0 - t); }
