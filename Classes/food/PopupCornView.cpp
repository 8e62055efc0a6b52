// The popcorn scene's set-up, its touch dispatch and its ways out (home, Next, back key).
#include "food/PopupCornView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "food/PopCorn_Icecream_EatView.h"
#include "food/PopupCornViewTables.h"
#include "shell/Globals.h"
#include "toolkit/HintAnimation.h"

using namespace popcorn;

bool PopupCornView::init() {
    // The story overlay comes with the entry, so it draws its random number before the
    // machine shuffles its pieces.
    if (!initLevel()) return false;
    hintLayer = HintAnimation::create();
    addChild(hintLayer, kHintZOrder);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    sceneBackground = createSprite(this, "PopupCornView_BG.png", eng::Vec2(win.width / 2, win.height / 2), 0);
    // The arrows wait off screen until they are needed. Their bobbing uses relative moves, 10 down
    // and 10 up each second, so it does not tie them to a fixed place.
    for (eng::Sprite*& arrow : arrows) {
        arrow = createSprite(this, "Common_ArrowIndication.png", kParked, kArrowZOrder);
        arrow->setScale(0.6f * POSX(), 0.6f * POSY());
        arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.5, eng::Vec2(0, -10)), eng::MoveBy::create(0.5, eng::Vec2(0, 10)))));
    }
    create_Popcorn_Machine();
    homeButton = createSprite(this, "Setting_2_11.png", isIphone5 ? -70.0f : 60.0f, win.height - 60, kHomeZOrder);
    nextButton = createSprite(this, "Setting_next.png", eng::Vec2(950, 550), kNextZOrder);
    // Any tag other than kNextPressedTag means not yet pressed. The button also stays hidden here,
    // and onTouchesBegan ignores it until it is visible.
    nextButton->setTag(1);
    nextButton->setVisible(false);
    nextButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f))));
    return true;
}

void PopupCornView::StartView() { scheduleOnce(&PopupCornView::Start_Vocal, 0.0f); }

void PopupCornView::Start_Vocal(float) { playOnce(kOpeningVoice); }

// Takes away one layer per call, the machine first if both are set. Each pointer must be cleared
// along with its layer, because the touch methods use it to tell which phase is live and would
// otherwise reach into removed nodes.
void PopupCornView::remove_Layer(float) {
    if (machineLayer) {
        machineLayer->removeFromParentAndCleanup(true);
        machineLayer = nullptr;
    } else if (flavourLayer) {
        flavourLayer->removeFromParentAndCleanup(true);
        flavourLayer = nullptr;
    }
}

void PopupCornView::hide_All_Button() { homeButton->setVisible(false); }
void PopupCornView::show_All_Button() { homeButton->setVisible(true); }

// Within a phase, one touch does one thing: the second action is tried only if the first did not
// take the touch. The machine layer has priority while it exists.
bool PopupCornView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (homeButton->getBoundingBox().containsPoint(touchPoint)) pressHomeButton();
    if (nextButton->getBoundingBox().containsPoint(touchPoint) && nextButton->getTag() != kNextPressedTag &&
        nextButton->isVisible())
        pressNext();
    if (machineLayer) {
        if (!pressOnButton()) pressDropPart();
    } else if (flavourLayer) {
        if (!chooseFlavour()) pickBucket();
    }
    return true;
}

void PopupCornView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // The layer test has to come first, since bucket2 starts out null and belongs to the flavour
    // phase. The tag on the bucket, not a separate flag, says that a drag is under way.
    if (flavourLayer && bucket2->getTag() == static_cast<int>(kHeldTag)) dragBucket();
}

void PopupCornView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    show_All_Button();
    // The same tag test as in onTouchesMoved, so a release that follows no pick-up leaves the
    // bucket alone.
    if (flavourLayer && bucket2->getTag() == static_cast<int>(kHeldTag)) letBucketGo();
    eng::log("Vec2(POSX*%.0f, POSY*%.0f)", touchPoint.x, touchPoint.y);
}

// Works in both phases whenever input is on; the first exit taken wins.
void PopupCornView::pressHomeButton() { pressHome(homeButton, HomePress{.leaveAtTap = true}); }

// startLeaving comes first, so a press that loses to another exit makes no sound and changes no
// state.
void PopupCornView::pressNext() {
    if (!startLeaving()) return;
    TapButtonSound();
    nextButton->setTag(kNextPressedTag);
    // Must be set before the eating scene is created, because that scene's init reads it to choose
    // popcorn. The creation happens in the callback below, after the 0.2 second press animation.
    Is_Popcorn_Or_Icecream = 1;
    nextButton->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.1, 1.1f), eng::ScaleTo::create(0.1, 1.0f), eng::CallFunc::create([] {
            eng::Director::getInstance()->replaceScene(PopCorn_Icecream_EatView::createScene());
        })));
}
