#pragma once
// Level 10's choice over the level map: popcorn (left) or ice cream (right).
#include "toolkit/ChoicePopup.h"

class Select_Popcorn_IceCream : public ChoicePopup<Select_Popcorn_IceCream> {
public:
    static constexpr const char* kClassName = "Select_Popcorn_IceCream";
    static const ChoicePair& choices();
};
