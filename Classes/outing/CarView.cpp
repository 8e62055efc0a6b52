#include "outing/CarView.h"


bool CarView::init() {
    return initLevel();
}

void CarView::StartView() {}
