/*
 * Holds small free functions for levels: placing sprites and skeletons, sounds and button pulses,
 * slot visibility, design scaling, hit tests and number formatting. Overloads and variants forward
 * to shared private helpers, so a change to placement, pulse or slot alpha there reaches all their
 * callers. Nothing is remembered between calls; the functions work on the nodes passed in and on
 * the shared design scale factors.
 */
#include "toolkit/Helpers.h"

#include <cstdio>
#include <vector>

#include "eng/ActionComposite.h"
#include "eng/ActionEase.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"

namespace {

// A null zOrder means none was given, and the parent then adds the sprite at its default order.
// The position is used as passed, without design scaling.
eng::Sprite* placeSprite(eng::Node* parent, const std::string& file, eng::Vec2 position, const int* zOrder) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setPosition(position);
    // Only a direct child of a layer is scaled here. A child of another node already takes that
    // node's scale: a factor of 0.5 on both would draw it at 0.25.
    if (dynamic_cast<eng::Layer*>(parent)) sprite->setScale(POSX(), POSY());
    if (zOrder) parent->addChild(sprite, *zOrder);
    else parent->addChild(sprite);
    return sprite;
}

// Scale to 1.1 A in `half`, then back to A in `half`.
eng::Sequence* pulse(float half) {
    // These scales are absolute, so the node ends at the average design scale whatever it had
    // before: with 0.8 it grows to 0.88 and returns to 0.8.
    const float a = averageDesignScale();
    return eng::Sequence::create({eng::ScaleTo::create(half, 1.1f * a), eng::ScaleTo::create(half, a)});
}

// Only the alpha changes; a missing slot is logged and left alone.
void setSlotAlpha(eng::SkeletonNode* skeleton, const std::string& slot, float alpha) {
    // A null skeleton takes the same path as a missing slot.
    eng::Slot* found = skeleton ? skeleton->findSlot(slot) : nullptr;
    if (!found) {
        eng::log("slot not found: %s", slot.c_str());
        return;
    }
    found->color.a = alpha;
}

}  // namespace

eng::Sprite* createSprite(eng::Node* parent, std::string file, eng::Vec2 position, int zOrder) {
    return placeSprite(parent, file, position, &zOrder);
}

eng::Sprite* createSprite(eng::Node* parent, std::string file, eng::Vec2 position) {
    return placeSprite(parent, file, position, nullptr);
}

eng::Sprite* createSprite(eng::Node* parent, std::string file, float x, float y) {
    return placeSprite(parent, file, eng::Vec2(x, y), nullptr);
}

eng::Sprite* createSprite(eng::Node* parent, std::string file, float x, float y, int zOrder) {
    return placeSprite(parent, file, eng::Vec2(x, y), &zOrder);
}

eng::SkeletonNode* createSkeletonAnimation(eng::Node* parent, const std::string& jsonFile,
                                           const std::string& atlasFile, float scale, eng::Vec2 position,
                                           int zOrder) {
    eng::SkeletonNode* skeleton = eng::SkeletonNode::createWithFile(jsonFile, atlasFile, 1.0f);
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    parent->addChild(skeleton, zOrder);
    return skeleton;
}

unsigned playOnce(const std::string& file) {
    return eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void TapSound() { playOnce("other button.mp3"); }

void TapButtonSound() { playOnce("Tap button.mp3"); }

void TapEffect(eng::Node* node) {
    eng::Sequence* bounce = pulse(0.2f);
    bounce->setTag(kTapEffectTag);
    node->runAction(eng::EaseBackOut::create(bounce));
}

// One beat takes 1 s and the pulse never ends by itself, so a pulsing node counts as busy for
// isBusy until the action is stopped.
void ScaleInOutEffect(eng::Node* node) {
    eng::Action* forever = eng::RepeatForever::create(pulse(0.5f));
    forever->setTag(kPulseTag);
    node->runAction(forever);
}

// Shares its tag with the endless pulses, so stopping by that tag reaches either kind.
void ScaleInOutEffectOnce(eng::Node* node) {
    eng::Sequence* once = pulse(0.2f);
    once->setTag(kPulseTag);
    node->runAction(once);
}

void ScaleInOutEffectNarrow(eng::Node* node) {
    eng::Action* forever = eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(0.5, BtnScaleY * 0.8f, 0.8f), eng::ScaleTo::create(0.5, BtnScaleY, 1.0f)));
    forever->setTag(kPulseTag);
    node->runAction(forever);
}

void ShowSlot(eng::SkeletonNode* skeleton, const std::string& slot) { setSlotAlpha(skeleton, slot, 1.0f); }

void HideSlot(eng::SkeletonNode* skeleton, const std::string& slot) { setSlotAlpha(skeleton, slot, 0.0f); }

// The match is case-sensitive and may fall anywhere in the name: "arm" hides both "arm_left" and
// "forearm", and an empty part hides all slots.
void HideSlotSubStr(eng::SkeletonNode* skeleton, const std::string& part) {
    if (!skeleton) return;
    const auto& slots = skeleton->getSkeletonData().slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string& name = slots[i].name;
        eng::log("Slot %s", name.c_str());
        eng::log("Str %s", part.c_str());
        if (name.find(part) == std::string::npos) continue;
        setSlotAlpha(skeleton, name, 0.0f);
        eng::log("Hidden %d", static_cast<int>(i));
    }
}

float GetAnimationDuration(eng::SkeletonNode* skeleton, const std::string& animation) {
    return skeleton ? skeleton->getAnimationDuration(animation) : 0.0f;
}

// Each axis has its own factor: with POSX 2 and POSY 1.5, (100, 100) becomes (200, 150).
eng::Vec2 designPoint(eng::Vec2 design) { return eng::Vec2(design.x * POSX(), design.y * POSY()); }

eng::Rect designRect(float x, float y, float width, float height) {
    return eng::Rect(x * POSX(), y * POSY(), width * POSX(), height * POSY());
}

// The point must be in the coordinates of `space`, and the node must have a parent.
bool isObjectIntersect(eng::Vec2 point, eng::Node* node, eng::Node* space) {
    if (node->getParent() == space) return node->getBoundingBox().containsPoint(point);
    const eng::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    const eng::Vec2 centre = space->convertToNodeSpace(world);
    const eng::Size size = node->getContentSize();
    // This box is the unscaled content size centred on the node's position, so scale, rotation and
    // anchor do not count: a 100 by 60 node at (200, 100) covers x 150 to 250 and y 70 to 130.
    return eng::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height).containsPoint(point);
}

namespace {
template <class... Numbers>
std::string formatted(const std::string& format, Numbers... numbers) {
    // This first pass writes nothing and returns the length without the terminator: "Level %d"
    // with 12 gives 8.
    const int n = std::snprintf(nullptr, 0, format.c_str(), numbers...);
    if (n < 0) return format;
    std::string out(static_cast<std::size_t>(n), '\0');
    // The extra 1 makes room for the terminator; without it the last character would be cut and
    // "Level 12" would come out as "Level 1".
    std::snprintf(out.data(), out.size() + 1, format.c_str(), numbers...);
    return out;
}
}  // namespace

// The format may ask for one int at most; snprintf cannot check it against the argument.
std::string getFormatedString(const std::string& format, int number) { return formatted(format, number); }

std::string getFormatedString(const std::string& format, int first, int second) {
    return formatted(format, first, second);
}
