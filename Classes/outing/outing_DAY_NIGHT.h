#pragma once
// Level 11's choice over the level map: the day outing at the beach (left) or the night one.
#include "toolkit/ChoicePopup.h"

class outing_DAY_NIGHT : public ChoicePopup<outing_DAY_NIGHT> {
public:
    static constexpr const char* kClassName = "outing_DAY_NIGHT";
    static const ChoicePair& choices();
};
