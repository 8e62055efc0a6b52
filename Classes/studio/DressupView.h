#pragma once
// Level 8, dress-up: a skeleton girl dressed from eight tools by slot rules.
#include "shell/LevelProtocol.h"

class DressupView : public LevelLayer<DressupView> {
public:
    static constexpr ProtocolRow kRow{.className = "DressupView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 6};

    bool init() override;
    // The story is over; the dress tool opens with the panels.
    void StartView();
};
