#include "care/Spa_View.h"

#include "eng/AudioEngine.h"

bool Spa_View::init() {
    return initLevel();
}

void Spa_View::StartView() { voiceId = eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }
