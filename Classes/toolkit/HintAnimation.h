#pragma once
// The hint overlay a level lays over its content: an arrow bobbing at a point, a hand or an
// arrow travelling from one point to another, a hand blinking at a point. Each sprite shows
// one hint at a time (a new hint stops the old one); the hand and the arrow run side by side.
#include "eng/Layer.h"
#include "eng/Types.h"

namespace eng {
class Sprite;
}

class HintAnimation : public eng::Layer {
public:
    static constexpr const char* kHandImage = "Common_Indication_Hand.png";
    static constexpr const char* kArrowImage = "Common_ArrowIndication.png";
    static constexpr int kArrowZOrder = 20;

    static HintAnimation* create();
    bool init() override;

    // Turned at once; after `delay` placed at `position` and bobbing 15 units along `direction`
    // (0 to 7; any other stays still) and back, once a second.
    void ShowArrowHint(eng::Vec2 position, float rotation, float delay, int direction);
    void HideArrowHint();
    // The hand drags from start to end (both shifted right by 50 POSX, where its fingertip is)
    // `repeats` times (-1: until the next hint), then parks.
    void OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeats, int moveTime);
    // The same trip for the arrow, which waits at the start during the delay.
    void OneWayArrowHint(float delay, float rotation, float x1, float y1, float x2, float y2, int repeats,
                         int moveTime);
    // The hand fades in and out at `position`, 1.5 s a blink.
    void BlinkHint(eng::Vec2 position, int times);
    // Shrunk to nothing for `delay`, then 1.2 s blinks.
    void BlinkHint(eng::Vec2 position, float delay, int times);
    // Stops and parks both sprites; the hand goes transparent.
    void HideHint();

    eng::Sprite* hand = nullptr;   // child at z 0
    eng::Sprite* arrow = nullptr;  // child at z 20
};
