#pragma once
// The iris transition: a mask with a round opening shrinks from 17 times its size to its own
// over the outgoing scene in half the time, the scenes swap, and it grows back over the
// incoming one.
#include "eng/TransitionScene.h"
#include "eng/Types.h"

class TransitionRoundFade : public eng::TransitionScene {
public:
    static constexpr int kMaskTag = static_cast<int>(0xFADEFADEu);
    static constexpr float kOpenScale = 17.0f;
    static constexpr const char* kMaskImage = "RoundFade_Mask.png";

    static TransitionRoundFade* create(float t, eng::Scene* scene, const eng::Color3B& color);
    static TransitionRoundFade* create(float t, eng::Scene* scene);

    TransitionRoundFade();
    virtual bool initWithDuration(float t, eng::Scene* scene, const eng::Color3B& color);
    bool initWithDuration(float t, eng::Scene* scene) override;

    void onEnter() override;
    void onExit() override;

private:
    eng::Color4B fadeColor_{0, 0, 0, 0};  // kept as given, with alpha 0; nothing reads it
};
