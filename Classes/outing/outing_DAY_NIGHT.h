#pragma once
// Level 11's choice over the level map: the day outing at the beach (left) or the night one.
#include "toolkit/ChoicePopup.h"

class outing_DAY_NIGHT : public ChoicePopup<outing_DAY_NIGHT> {
public:
    static constexpr ProtocolRow kRow{.className = "outing_DAY_NIGHT", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                      .swallow = true, .storyOverlay = false};
    static const ChoicePair& choices();
};
