#include "food/IceCreamView.h"

#include "eng/ActionComposite.h"
#include "eng/Director.h"
#include "eng/Sprite.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"

bool IceCreamView::init() {
    if (!initLevel()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    kitchen = createSprite(this, kBackground, eng::Vec2(win.width / 2, win.height / 2), 0);
    return true;
}

void IceCreamView::StartView() { scheduleOnce(&IceCreamView::Start_Vocal, 0.0f); }

void IceCreamView::Start_Vocal(float) {
    kitchen->runAction(eng::Sequence::create(SoundAction::create("can we get fruit ice cream.mp3", 1.98f, 0),
                                             eng::DelayTime::create(0.2),
                                             SoundAction::create("cut the fruit.mp3", 1.12f, 0)));
}
