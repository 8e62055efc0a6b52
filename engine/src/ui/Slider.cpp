/*
 * Shows a value as a thumb on a track and lets a touch drag it. A touch that starts inside goes
 * through dragTo(), which turns its x into a value, lays the sprites out again and calls the
 * callback; setValue() ends the same way. Changing a limit clamps the value and lays out without
 * calling back. The touch listener is held only between onEnter() and onExit(). init() has to
 * succeed before other calls, since layout() uses the three sprites.
 */
#include "eng/Slider.h"

#include <algorithm>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"

namespace eng {

Slider* Slider::create(const std::string& backgroundFile, const std::string& progressFile,
                       const std::string& thumbFile) {
    return eng::create<Slider>(backgroundFile, progressFile, thumbFile);
}

Slider::Slider() = default;

Slider::~Slider() = default;

bool Slider::init(const std::string& backgroundFile, const std::string& progressFile, const std::string& thumbFile) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    background_ = Sprite::create(backgroundFile);
    progress_ = Sprite::create(progressFile);
    thumb_ = Sprite::create(thumbFile);
    // Saved before layout() first crops the sprite; later crops start from this rect, so they do
    // not add up.
    progressFullRect_ = progress_->getTextureRect();
    setContentSize(background_->getContentSize());

    progress_->setAnchorPoint({0, 0.5f});
    addChild(background_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    layout();
    return true;
}

float Slider::clampToBounds(float value) const {
    // std::clamp needs low <= high; with a minimum above the maximum, the minimum wins.
    return std::clamp(value, minimum_, std::max(minimum_, maximum_));
}

void Slider::setMinimumValue(float value) {
    minimum_ = value;
    value_ = clampToBounds(value_);
    layout();
}

void Slider::setMaximumValue(float value) {
    maximum_ = value;
    value_ = clampToBounds(value_);
    layout();
}

void Slider::setValue(float value) {
    value_ = clampToBounds(value);
    layout();
    fireValueChanged();
}

void Slider::layout() {
    const Size size = getContentSize();
    const float span = maximum_ - minimum_;
    // An empty range gives 0. With range 0 to 10, value 2.5 and width 200, the fraction is 0.25
    // and the thumb sits at x 50.
    const float fraction = span > 0 ? std::clamp((value_ - minimum_) / span, 0.0f, 1.0f) : 0.0f;
    background_->setPosition(size.width / 2, size.height / 2);
    thumb_->setPosition(size.width * fraction, size.height / 2);
    // The filled part shows the left of its image up to the thumb.
    Rect shown = progressFullRect_;
    shown.size.width *= fraction;
    progress_->setTextureRect(shown);
    progress_->setPosition(0, size.height / 2);
}

void Slider::fireValueChanged() {
    if (!callback_) return;
    // The callback may drop the last other reference to the slider or replace callback_; the kept
    // reference and the copy last until it returns.
    RefPtr<Slider> keep(this);
    const ValueChangedCallback callback = callback_;
    callback(this, EventType::VALUE_CHANGED);
}

float Slider::valueForLocalX(float x) const {
    const float width = getContentSize().width;
    const float fraction = width > 0 ? x / width : 0.0f;
    const float value = minimum_ + fraction * (maximum_ - minimum_);
    const float low = getMinimumAllowedValue();
    // A finger past the end of the track still gives a value within the allowed limits.
    return std::clamp(value, low, std::max(low, getMaximumAllowedValue()));
}

bool Slider::isTouchInside(Vec2 glLocation) const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // A scale of 0 anywhere above leaves no inverse: nothing is hit.
    const auto worldToNode = getNodeToWorldTransform().inverse();
    if (!worldToNode) return false;
    const Vec2 local = worldToNode->apply(glLocation);
    const Size size = getContentSize();
    const float thumbWidth = thumb_->getContentSize().width;
    // Widened by half a thumb at both ends, where the thumb overhangs: width 200 and thumb 20 give
    // -10 to 210.
    const Rect area(-thumbWidth / 2, 0, size.width + thumbWidth, size.height);
    return area.containsPoint(local);
}

void Slider::dragTo(Vec2 glLocation) {
    const auto worldToNode = getNodeToWorldTransform().inverse();
    if (!worldToNode) return;
    value_ = clampToBounds(valueForLocalX(worldToNode->apply(glLocation).x));
    layout();
    fireValueChanged();
}

bool Slider::onTouchBegan(Touch* touch) {
    if (!isTouchInside(touch->getLocation())) return false;
    // A press already counts as a drag, so the value jumps to the finger before it moves.
    dragTo(touch->getLocation());
    return true;
}

void Slider::onEnter() {
    Node::onEnter();
    // A fresh listener each time: leaving the tree (or a clean-up) removes the old one.
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { dragTo(touch->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Slider::onExit() {
    // The listener's lambdas hold a bare this, so it must not stay registered once the slider has
    // left the tree.
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
    Node::onExit();
}

}  // namespace eng
