#include "food/Canteen_view.h"

#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "toolkit/LevelEntry.h"

bool Canteen_view::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    whichCharacterBoy = static_cast<int>(arc4random() & 1) + 1;
    addStoryOverlay(this, kStory);
    squeezeLayout(this);
    attachTouchListener();
    setupBackKey();
    scheduleUpdate();
    return true;
}

void Canteen_view::update(float) {}

void Canteen_view::StartView() {}

void Canteen_view::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    if (closeStoryOverlay(getChildByTag(kStoryOverlayTag))) return;
    unscheduleUpdate();
    stopAllActions();
    eng::AudioEngine::getInstance()->stopAllEffects();
    eng::Director::getInstance()->replaceScene(makeRoundFade(1.0f, makeLevelScreenScene()));
}
