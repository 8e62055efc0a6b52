#include "studio/Phase1_CardView.h"


bool Phase1_CardView::init() {
    return initLevel();
}

void Phase1_CardView::StartView() {}
