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

bool Phase1_CardView::onTouchesBegan(eng::Touch*, eng::Event*) { return true; }
void Phase1_CardView::onTouchesMoved(eng::Touch*, eng::Event*) {}
void Phase1_CardView::onTouchesEnded(eng::Touch*, eng::Event*) {}
