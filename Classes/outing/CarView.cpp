#include "outing/CarView.h"

#include "toolkit/LevelEntry.h"

bool CarView::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    addStoryOverlay(this, kStory);
    setupBackKey();
    attachTouchListener();
    squeezeLayout(this);
    return true;
}

void CarView::StartView() {}
