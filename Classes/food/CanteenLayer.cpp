/*
 * Places the background, stretched sideways when isIphone5 is set, takes touches from view to
 * layer coordinates, and logs their ends.
 */
#include "food/CanteenLayer.h"

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "food/Canteen_viewTables.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"

namespace canteen {

eng::Sprite* widenedBackground(eng::Node* layer) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* background = createSprite(layer, kBackground, eng::Vec2(win.width / 2, win.height / 2));
    if (isIphone5) background->setScaleX(kWideBackgroundScaleX);
    return background;
}

eng::Vec2 layerPoint(const eng::Node* layer, eng::Touch* touch) {
    return layer->convertToNodeSpace(eng::Director::getInstance()->convertToGL(touch->getLocationInView()));
}

// The point is divided by POSX() and POSY(), so the logged numbers can be pasted back as multiples
// of them.
void logTouchEnd(int& counter, eng::Vec2 point) {
    eng::log("[%d] Vec2(POSX*%.2f,POSY*%.2f)", counter, point.x / POSX(), point.y / POSY());
    ++counter;
}

}  // namespace canteen
