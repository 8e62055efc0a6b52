#include "food/Select_Popcorn_IceCream.h"

#include "food/IceCreamView.h"
#include "food/PopupCornView.h"

// The ice cream comes back from its squash more slowly and silences the effects first.
const ChoicePair& Select_Popcorn_IceCream::choices() {
    static const ChoicePair pair{
        {"Select_Popcorn.png", {267.4f, 368.03f}, 0.1f, &PopupCornView::createScene, false},
        {"Select_Icecream.png", {775.57f, 368.03f}, 0.2f, &IceCreamView::createScene, true},
        false,
    };
    return pair;
}
