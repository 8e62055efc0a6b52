#pragma once
// Level 2, the canteen: a randomly chosen boy, tapped for a timed conversation.
#include "shell/LevelProtocol.h"

class Canteen_view : public LevelLayer<Canteen_view> {
public:
    static constexpr const char* kClassName = "Canteen_view";
    static constexpr int kStory = 7;

    // Picks the boy the later levels show (whichCharacterBoy 1 or 2).
    bool init() override;
    void update(float dt) override;
    // The story is over; the canteen's timing runs from its set-up.
    void StartView();
    // The standard back key, without an input switch, and the per-frame update stopped.
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;
};
