#include "care/BathView.h"

#include "eng/AudioEngine.h"

bool BathView::init() {
    return initLevel();
}

void BathView::StartView() { scheduleOnce(&BathView::Start_Vocal, 0.0f); }

void BathView::Start_Vocal(float) { eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }
