#include "food/PopupCornView.h"

#include "eng/AudioEngine.h"
#include "toolkit/LevelEntry.h"

bool PopupCornView::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    addStoryOverlay(this, kStory);
    setupBackKey();
    attachTouchListener();
    squeezeLayout(this);
    return true;
}

void PopupCornView::StartView() { scheduleOnce(&PopupCornView::Start_Vocal, 0.0f); }

void PopupCornView::Start_Vocal(float) { eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }
