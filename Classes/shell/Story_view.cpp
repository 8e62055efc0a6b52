#include "shell/Story_view.h"

Story_view* Story_view::create(int story) { return eng::create<Story_view>(story); }

bool Story_view::init(int story) {
    if (!Layer::init()) return false;
    story_ = story;
    sendScreenName();
    attachTouchListener();
    return true;
}

void Story_view::CloseStory() { removeFromParentAndCleanup(true); }

bool closeStoryOverlay(eng::Node* node) {
    auto* story = dynamic_cast<Story_view*>(node);
    if (!story) return false;
    story->CloseStory();
    return true;
}

bool Story_view::onTouchesBegan(eng::Touch*, eng::Event*) { return true; }
void Story_view::onTouchesMoved(eng::Touch*, eng::Event*) {}
void Story_view::onTouchesEnded(eng::Touch*, eng::Event*) {}
