#pragma once
// Level 7, makeup: eight categories of items, two of them hue-shifted by a slider.
#include "shell/LevelProtocol.h"

class Phase2_MakeupView : public LevelLayer<Phase2_MakeupView> {
public:
    static constexpr ProtocolRow kRow{.className = "Phase2_MakeupView", .titleWord = "Corvantis",
                                      .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener, .story = 5};

    bool init() override;
    // The story is over; the level waits for the player.
    void StartView();
};
