#pragma once
// Level 4, nail art: five fingers on a hand, each nail shaped, painted and decorated.
#include "shell/LevelProtocol.h"

// A finger of the nail level; its class comes with the nail level's play.
inline constexpr ProtocolRow kClippingFingerRow{.className = "Clipping_finger", .titleWord = "Ombrevale", .storyOverlay = false};

class NailView : public LevelLayer<NailView> {
public:
    static constexpr ProtocolRow kRow{.className = "NailView", .titleWord = "Ombrevale", .back = BackKeyStyle::Listener,
                                      .backDelay = 1.0f, .input = InputGating::OwnListener, .story = 4,
                                      .squeeze = false};
    static constexpr const char* kOpeningVoice = "get ready to stand out with colourful and shiny naills.mp3";

    // The layer keeps its own scale: its story overlay squeezes itself.
    bool init() override;
    void update(float dt) override;
    // The story is over: the opening voice.
    void StartView();
    void Start_Vocal();


    // The back key leaves with no timer of the level left to fire.
    void beforeBackKeyLeave() { unscheduleAllCallbacks(); }
};
