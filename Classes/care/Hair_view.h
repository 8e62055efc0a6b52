#pragma once
// Level 5, the hair treatment: shampoo, shower, blower, comb and colour, one step at a time.
#include "shell/LevelProtocol.h"

class Hair_view : public LevelLayer<Hair_view> {
public:
    static constexpr ProtocolRow kRow{.className = "Hair_view", .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener, .story = 3};
    static constexpr const char* kOpeningVoice = "IT'S TIME FOR THE HAIR TREATMENT.mp3";

    bool init() override;
    void update(float dt) override;
    // The story is over: the opening voice, and the first step comes next.
    void StartView();
    void Start_Vocal();


private:
    int step = 0;  // the current step, 0 to 4
};
