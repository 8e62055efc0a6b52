#include "care/Spa_View.h"

#include "eng/AudioEngine.h"
#include "toolkit/LevelEntry.h"

bool Spa_View::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    addStoryOverlay(this, kStory);
    squeezeLayout(this);
    attachTouchListener();
    setupBackKey();
    return true;
}

void Spa_View::StartView() { voiceId = eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }
