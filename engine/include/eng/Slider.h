#pragma once
// A horizontal slider made of three sprites: a track (background), the filled part of the track
// (progress) and a thumb. It is a node like any other (anchor, position, rotation, scale, z);
// a slider at scale 0 cannot be touched.
//
// A value set by code is clamped to the minimum and maximum only and always reports a change,
// even when the value stays the same. A value from a touch is clamped to the allowed range as
// well and reports a change on every step of the drag: the touch's began and each move.
#include <functional>
#include <optional>
#include <string>

#include "eng/Node.h"

namespace eng {

class EventListenerTouchOneByOne;
class Sprite;
class Touch;

class Slider : public Node {
public:
    enum class EventType { VALUE_CHANGED };
    using ValueChangedCallback = std::function<void(Ref* sender, EventType type)>;

    // Sprite image file names. Missing files give empty sprites (reported), never null.
    static Slider* create(const std::string& backgroundFile, const std::string& progressFile,
                          const std::string& thumbFile);
    Slider();
    bool init(const std::string& backgroundFile, const std::string& progressFile, const std::string& thumbFile);

    // The bounds keep the value inside them (without a report); the allowed range follows a
    // bound until it is set itself.
    void setMinimumValue(float value);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return maximum_; }
    // Limits for touches only. Setting one leaves the current value as it is.
    void setMinimumAllowedValue(float value) { minimumAllowed_ = value; }
    float getMinimumAllowedValue() const { return minimumAllowed_.value_or(minimum_); }
    void setMaximumAllowedValue(float value) { maximumAllowed_ = value; }
    float getMaximumAllowedValue() const { return maximumAllowed_.value_or(maximum_); }

    // Clamped to the minimum and maximum; the callback runs before this returns.
    void setValue(float value);
    float getValue() const { return value_; }

    // Called with this slider on every change (replaces the previous callback).
    void setValueChangedCallback(ValueChangedCallback callback) { callback_ = std::move(callback); }

    // Whether a point in GL space falls on the slider: the track's rectangle in the slider's
    // own space, widened by half the thumb's width at each end. Only while shown and running.
    bool isTouchInside(Vec2 glLocation) const;
    // The value a touch at this point of the slider's own space gives (allowed range applied).
    float valueForLocalX(float x) const;

    Sprite* getBackgroundSprite() const { return background_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getThumbSprite() const { return thumb_; }

    void onEnter() override;
    void onExit() override;

protected:
    ~Slider() override;

private:
    float clampToBounds(float value) const;
    void layout();
    void fireValueChanged();
    void dragTo(Vec2 glLocation);
    bool onTouchBegan(Touch* touch);

    Sprite* background_ = nullptr;  // children
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Rect progressFullRect_;
    float minimum_ = 0, maximum_ = 1, value_ = 0;
    std::optional<float> minimumAllowed_, maximumAllowed_;
    ValueChangedCallback callback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
};

}  // namespace eng
