#include "food/PopupCornView.h"

#include "eng/AudioEngine.h"

bool PopupCornView::init() {
    return initLevel();
}

void PopupCornView::StartView() { scheduleOnce(&PopupCornView::Start_Vocal, 0.0f); }

void PopupCornView::Start_Vocal(float) { eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }
