#include "studio/Phase2_MakeupView.h"


bool Phase2_MakeupView::init() {
    return initLevel();
}

void Phase2_MakeupView::StartView() {}
