#pragma once
// The engine's plain fade: a black layer fades in over the outgoing scene for half the time,
// the scenes swap, and it fades out over the incoming scene for the other half.
#include "eng/TransitionScene.h"

namespace eng {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming);
    TransitionFade();
    bool initWithDuration(float duration, Scene* incoming) override;

    void onEnter() override;
    void onExit() override;

protected:
    ~TransitionFade() override;
};

}  // namespace eng
