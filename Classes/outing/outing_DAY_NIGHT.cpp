#include "outing/outing_DAY_NIGHT.h"

#include "outing/OutingView.h"

// Day or night travels only as the outing's argument; the back key drops a pending choice.
const ChoicePair& outing_DAY_NIGHT::choices() {
    static const ChoicePair pair{
        {"Outing_Beach.png", {267.4f, 368.03f}, 0.1f, +[] { return OutingView::createScene(true); }, false},
        {"Outing_Night.png", {775.57f, 368.03f}, 0.1f, +[] { return OutingView::createScene(false); }, false},
        true,
    };
    return pair;
}
