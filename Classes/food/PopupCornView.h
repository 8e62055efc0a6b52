#pragma once
// Level 10, the popcorn branch: the popcorn machine, then the flavour machine and the bucket.
#include "shell/LevelProtocol.h"

class PopupCornView : public LevelLayer<PopupCornView> {
public:
    static constexpr ProtocolRow kRow{.className = "PopupCornView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .input = InputGating::Dispatcher, .promotion = false, .story = 11};
    static constexpr const char* kOpeningVoice = "lets make some popcorn.mp3";

    bool init() override;
    // The story is over: the opening voice on the next frame.
    void StartView();
    void Start_Vocal(float dt = 0);
};
