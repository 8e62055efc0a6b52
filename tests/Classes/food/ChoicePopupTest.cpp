/*
 * Feeds the shared popup suite two rows for one popup: they swap the two points, and each row
 * names its own view, its own clip and its own final flag.
 */
#include "../support/ChoicePopupCases.h"

#include "food/Select_Popcorn_IceCream.h"

namespace levelentry {

const eng::Vec2 kLeft(267.4f, 368.03f), kRight(775.57f, 368.03f);

eng::Layer* makeFoodChoice() { return Select_Popcorn_IceCream::create(); }

const ChoicePopupCase kFoodChoices[] = {
    {"Select_Popcorn_IceCream", makeFoodChoice, "Quillmere : Select_Popcorn_IceCream", kLeft, kRight, "PopupCornView",
     "pop corn view.mp3", false},
    {"Select_Popcorn_IceCream", makeFoodChoice, "Quillmere : Select_Popcorn_IceCream", kRight, kLeft, "IceCreamView",
     "ice cream.mp3", true},
};

INSTANTIATE_TEST_SUITE_P(Food, ChoicePopupTest, ::testing::ValuesIn(kFoodChoices), popupName);

}  // namespace levelentry
