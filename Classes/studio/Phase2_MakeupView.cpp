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

bool Phase2_MakeupView::onTouchesBegan(eng::Touch*, eng::Event*) { return true; }
void Phase2_MakeupView::onTouchesMoved(eng::Touch*, eng::Event*) {}
void Phase2_MakeupView::onTouchesEnded(eng::Touch*, eng::Event*) {}
