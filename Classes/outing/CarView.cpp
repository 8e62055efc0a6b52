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

bool CarView::onTouchesBegan(eng::Touch*, eng::Event*) { return true; }
void CarView::onTouchesMoved(eng::Touch*, eng::Event*) {}
void CarView::onTouchesEnded(eng::Touch*, eng::Event*) {}
