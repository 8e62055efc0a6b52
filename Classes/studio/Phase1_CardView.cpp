#include "studio/Phase1_CardView.h"

#include "toolkit/LevelEntry.h"

bool Phase1_CardView::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    setupBackKey();
    attachTouchListener();
    addStoryOverlay(this, kStory);
    squeezeLayout(this);
    return true;
}

void Phase1_CardView::StartView() {}
