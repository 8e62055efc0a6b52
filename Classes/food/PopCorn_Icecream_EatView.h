#pragma once
// The eating scene after the popcorn or the ice cream: the girl and the boy fed their treat.
#include "shell/LevelProtocol.h"

class PopCorn_Icecream_EatView : public LevelLayer<PopCorn_Icecream_EatView> {
public:
    static constexpr ProtocolRow kRow{.className = "PopCorn_Icecream_EatView", .back = BackKeyStyle::Listener,
                                      .backDelay = 2.0f, .promotion = false, .storyOverlay = false};

    bool init() override;
};
