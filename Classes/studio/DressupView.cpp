#include "studio/DressupView.h"


bool DressupView::init() {
    return initLevel();
}

void DressupView::StartView() {}
