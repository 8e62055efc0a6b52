#pragma once
// Level 2, the canteen: a randomly chosen boy, tapped for a timed conversation.
#include "shell/LevelProtocol.h"

// The close-up over the canteen; its class comes with the canteen's play.
inline constexpr ProtocolRow kCanteenZoomRow{.className = "canteen_zoom", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                             .input = InputGating::Dispatcher, .swallow = true, .storyOverlay = false};

class Canteen_view : public LevelLayer<Canteen_view> {
public:
    static constexpr ProtocolRow kRow{.className = "Canteen_view", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                      .input = InputGating::Dispatcher, .backSwitchesInput = false, .story = 7};

    // Picks the boy the later levels show (whichCharacterBoy 1 or 2).
    bool init() override;
    void update(float dt) override;
    // The story is over; the canteen's timing runs from its set-up.
    void StartView();
    // The boy is drawn before the story overlay draws its own random number.
    void prepareEntry();
    // The standard back key, without an input switch (the row), also stops the per-frame update.
    void beforeBackKeyLeave();
};
