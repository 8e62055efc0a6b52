#include "../support/ChoicePopupCases.h"

#include "outing/outing_DAY_NIGHT.h"

namespace levelentry {

const eng::Vec2 kLeft(267.4f, 368.03f), kRight(775.57f, 368.03f);

eng::Layer* makeOutingChoice() { return outing_DAY_NIGHT::create(); }

// Day at the beach on the left (story 12), night on the right (story 13).
const ChoicePopupCase kOutingChoices[] = {
    {"outing_DAY_NIGHT", makeOutingChoice, "Quillmere : outing_DAY_NIGHT", kLeft, kRight, "OutingView",
     "day outing.mp3", false},
    {"outing_DAY_NIGHT", makeOutingChoice, "Quillmere : outing_DAY_NIGHT", kRight, kLeft, "OutingView",
     "night outing.mp3", false},
};

INSTANTIATE_TEST_SUITE_P(Outing, ChoicePopupTest, ::testing::ValuesIn(kOutingChoices), popupName);

}  // namespace levelentry
