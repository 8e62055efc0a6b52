#include "care/Hair_view.h"

#include "eng/AudioEngine.h"

bool Hair_view::init() {
    if (!initLevel()) return false;
    scheduleUpdate();
    return true;
}

void Hair_view::update(float) {}

void Hair_view::StartView() {
    Start_Vocal();
    step = 0;
}

// Kept as the voice id, so the first praise cuts it short.
void Hair_view::Start_Vocal() { voiceId = eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }
