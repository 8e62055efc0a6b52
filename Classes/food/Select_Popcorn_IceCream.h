#pragma once
// Level 10's choice over the level map: popcorn (left) or ice cream (right).
#include "toolkit/ChoicePopup.h"

class Select_Popcorn_IceCream : public ChoicePopup<Select_Popcorn_IceCream> {
public:
    static constexpr ProtocolRow kRow{.className = "Select_Popcorn_IceCream", .back = BackKeyStyle::Flag,
                                      .backDelay = 3.0f, .swallow = true, .storyOverlay = false};
    static const ChoicePair& choices();
};
