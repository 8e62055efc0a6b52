#include "outing/OutingView.h"

#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "toolkit/LevelEntry.h"

eng::Scene* OutingView::createScene(bool day) {
    OutingView* view = create();
    eng::Scene* scene = sceneWithLevel<OutingView>(view);
    if (view) addStoryOverlay(view, day ? kDayStory : kNightStory);
    return scene;
}

bool OutingView::init() {
    if (!initLevel()) return false;
    Touch_Enable();
    scheduleUpdate();
    return true;
}

void OutingView::update(float) {}

void OutingView::StartView() { scheduleOnce(&OutingView::Start_Vocal, 0.0f); }

void OutingView::Start_Vocal(float) {
    voiceId = eng::AudioEngine::getInstance()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f);
}
