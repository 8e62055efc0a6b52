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

bool DressupView::onTouchesBegan(eng::Touch*, eng::Event*) { return true; }
void DressupView::onTouchesMoved(eng::Touch*, eng::Event*) {}
void DressupView::onTouchesEnded(eng::Touch*, eng::Event*) {}
