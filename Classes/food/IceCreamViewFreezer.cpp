// Step 6: the freezer door opened by its button, the bowl put into the slot, the door closed
// over a countdown from 30, and opened again for the decoration.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Label.h"
#include "eng/Sprite.h"
#include "food/IceCreamView.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;
using namespace icecream;

namespace {

// Tag of a freezer button that accepts a press again. beganFreezer compares with kDoneTag alone,
// so the tag's exact value matters little as long as it differs from that.
constexpr int kUnlocked = 1;

}  // namespace

void IceCreamView::beganFreezer() {
    eng::Node* button = nodes[FreezeButton];
    // A press counts while a door stage is left (0, 1 or 2) and the button is not locked;
    // otherwise the touch goes on to picking up the bowl.
    if (button->getBoundingBox().containsPoint(touchPoint) && doorStageValue <= 2 && button->getTag() != kDoneTag)
        pressFreezeButton();
    else
        pickItem();
}

void IceCreamView::movedFreezer() {
    if (held != 1) return;
    hand.follow(touchPoint);
    eng::Node* bowl = nodes[FreezerBowl];
    if (!bowl->getBoundingBox().intersectsRect(kSlotReach)) return;
    playOnce("bowl put in fridge.mp3");
    bowl->setLocalZOrder(2);  // inside: over the body, under the closed door
    // The hand lets go before the bowl's own move starts, and held is cleared below, so later
    // moves of the same touch return at the top and do not repeat the drop.
    hand.release();
    bowl->runAction(eng::Sequence::create(eng::MoveTo::create(0.2, designPoint(kFreezerSlot)),
                                          eng::CallFunc::create([this] {
                                              // The press that opened the door locked the button.
                                              // Unlocking it here, at the end of the slide, keeps
                                              // the door from being closed before the bowl is in
                                              // its slot.
                                              nodes[FreezeButton]->setTag(kUnlocked);
                                              hints_->BlinkHint(designPoint(kFreezeHint), -1);
                                              playOnce("close the door.mp3");
                                          })));
    held = 0;
}

// Open, close over the countdown, open again: one press each, locked in between.
void IceCreamView::pressFreezeButton() {
    hints_->HideHint();
    TapButtonSound();
    auto* button = sprite(FreezeButton);
    // Locks the button at once. After stage 0 the bowl's arrival unlocks it, after stage 1 the end
    // of the countdown does, and after stage 2 it stays locked because the step is over.
    button->setTag(kDoneTag);
    switch (doorStageValue) {
    case 0: {
        playOnce("door open.mp3");
        button->setTexture("IceCream_Freeze_Off.png");
        button->runAction(pressBounce());
        nodes[ClosedDoor]->setVisible(false);
        const Vec2 from = designPoint(kDoorHintFrom), to = designPoint(kFreezerPoint);
        hints_->OneWayHintAnimation(0, from.x, from.y, to.x, to.y, -1, 1);
        nodes[OpenDoor]->setVisible(true);
        break;
    }
    case 1:
        playOnce("leave it for some time.mp3");
        playOnce("Door close.mp3");
        button->setTexture("IceCream_Freeze_On.png");
        button->runAction(pressBounce());
        nodes[ClosedDoor]->setVisible(true);
        nodes[OpenDoor]->setVisible(false);
        playOnce("Fridge Sound.mp3");
        nodes[TimerPopup]->setVisible(true);
        schedule(&IceCreamView::step6_Freeze_Timer, kTick);
        break;
    case 2:
        playOnce("door open.mp3");
        button->setTexture("IceCream_Freeze_Off.png");
        // The step changes from the callback, so the button's bounce is seen to its end first.
        button->runAction(eng::Sequence::create(pressBounce(), eng::CallFunc::create([this] {
            setStep(7);
            change_IceCream_Step();
        })));
        nodes[ClosedDoor]->setVisible(false);
        nodes[OpenDoor]->setVisible(true);
        break;
    default: break;
    }
    ++doorStageValue;
}

void IceCreamView::step6_Freeze_Timer(float) {
    auto* label = static_cast<eng::Label*>(nodes[Countdown]);
    // The label's tag holds the number left and its string only shows it. From 30, thirty ticks
    // bring it down to 0, and the tick after that goes on to the unlocking below.
    if (label->getTag() >= 1) {
        label->setTag(label->getTag() - 1);
        label->setString(std::to_string(label->getTag()));
        return;
    }
    nodes[FreezeButton]->setTag(kUnlocked);
    hints_->BlinkHint(designPoint(kFreezeHint), -1);
    bursts_->ResetParticle(false, designPoint(kFreezerPoint), 0);
    // Without this the burst and the hint would start again on each further tick.
    unschedule(&IceCreamView::step6_Freeze_Timer);
}
