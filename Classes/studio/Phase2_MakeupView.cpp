#include "studio/Phase2_MakeupView.h"

#include "toolkit/LevelEntry.h"

bool Phase2_MakeupView::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    setupBackKey();
    attachTouchListener();
    addStoryOverlay(this, kStory);
    squeezeLayout(this);
    return true;
}

void Phase2_MakeupView::StartView() {}
