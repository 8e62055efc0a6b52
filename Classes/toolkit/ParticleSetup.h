#pragma once
// A celebration burst a given time after a level asks for it: a small sparkle at a point (one
// of four sparkle sounds) or the big step-complete burst at the top centre of the window.
// One pending burst per layer: asking again before it has played keeps the first time and
// takes the newest kind and point.
#include <cstdint>

#include "eng/Layer.h"
#include "eng/Types.h"

class ParticleSetup : public eng::Layer {
public:
    static constexpr const char* kSmallParticle = "eventPartical1.plist";
    static constexpr const char* kBigParticle = "PhaseCompleteParticle.plist";
    static constexpr const char* kSmallSound = "Sparkle %d.mp3";
    static constexpr const char* kBigSound = "Tool Complete 1.mp3";
    static constexpr int kSmallZOrder = 10000;
    static constexpr int kBigZOrder = 9990;

    static ParticleSetup* create();
    bool init() override;

    // Stores the kind and the point and arms the one-shot burst timer.
    void ResetParticle(bool big, eng::Vec2 position, float delay);
    // The timer's callback: plays the stored burst.
    void ResetTimer(float dt);

private:
    std::int32_t big_ = 0;  // 0 small sparkle, otherwise the big burst
    eng::Vec2 position_;
};
