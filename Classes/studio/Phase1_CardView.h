#pragma once
// Level 3, the greeting card: paper, text, stickers and frames in seven categories.
#include "shell/LevelProtocol.h"

class Phase1_CardView : public LevelLayer<Phase1_CardView> {
public:
    static constexpr ProtocolRow kRow{.className = "Phase1_CardView", .titleWord = "Corvantis",
                                      .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener, .story = 8};

    bool init() override;
    // The story is over; the card is playable as it is.
    void StartView();
};
