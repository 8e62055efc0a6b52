#include "studio/NailView.h"

#include <algorithm>

#include "eng/AudioEngine.h"
#include "shell/Globals.h"

bool NailView::init() {
    if (!initLevel()) return false;
    std::fill(Nail_isToolUsed, Nail_isToolUsed + 8, false);
    scheduleUpdate();
    return true;
}

void NailView::update(float) {}

void NailView::StartView() { Start_Vocal(); }

void NailView::Start_Vocal() { eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }
