#pragma once
// Level 6, the spa: face care with eighteen tools on a paged panel.
#include "shell/LevelProtocol.h"

class Spa_View : public LevelLayer<Spa_View> {
public:
    static constexpr ProtocolRow kRow{.className = "Spa_View", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                      .input = InputGating::Dispatcher, .story = 1};
    static constexpr const char* kOpeningVoice = "to look better i need refreshing spa can you help me.mp3";

    bool init() override;
    // The story is over: the opening voice.
    void StartView();
};
