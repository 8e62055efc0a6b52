#include "studio/DressupView.h"

#include "toolkit/LevelEntry.h"

bool DressupView::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    setupBackKey();
    attachTouchListener();
    addStoryOverlay(this, kStory);
    squeezeLayout(this);
    return true;
}

void DressupView::StartView() {}
