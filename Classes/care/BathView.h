#pragma once
// Level 1, the bath: the girl in her tub, washed with six tools in ten steps.
#include "shell/LevelProtocol.h"

class BathView : public LevelLayer<BathView> {
public:
    static constexpr ProtocolRow kRow{.className = "BathView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 2};
    static constexpr const char* kOpeningVoice = "lets add flower.mp3";

    bool init() override;
    // The story is over: the opening voice on the next frame.
    void StartView();
    void Start_Vocal(float dt = 0);
};
