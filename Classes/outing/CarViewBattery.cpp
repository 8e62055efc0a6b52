// The battery fuse popup: four fuses fall out onto the panel, each is dragged back into its own
// socket (the charge bar filling a quarter a fuse), then the switch is tapped once.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "eng/ProgressTo.h"
#include "eng/Sprite.h"
#include "outing/CarView.h"
#include "outing/CarViewTables.h"
#include "shell/Globals.h"
#include "toolkit/CustomActions.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using namespace car;

// The popup can be opened again after a cancel, so it builds all its nodes anew and clears the
// tray, the count and the held fuse. Each fuse exists twice: a fitted one in its socket on
// batteryLayer and a loose one on the popup. The touch methods drag the loose one, and fitFuse
// swaps it for the fitted one.
void CarView::create_Battery_Popup() {
    batteryPopup = eng::Layer::create();
    addChild(batteryPopup, kPopupZOrder);
    batteryPopup->setScale(0);
    batteryPopup->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.2, 1.0f), SoundAction::create("put the socket in the right place.mp3", 1.93f, 0)));
    batteryPopup->setAnchorPoint(eng::Vec2(0.5f, 0));
    // The battery has a layer of its own so that switchBatteryOn can make it pulse without moving
    // the panel. At z-order 5 it lies under the loose fuses, which are at 10.
    batteryLayer = eng::Layer::create();
    batteryPopup->addChild(batteryLayer, 5);

    createSprite(batteryPopup, "Car_Battery_Progress_Bg.png", kChargeBarAt, 1);
    chargeBar = eng::ProgressTimer::create(eng::Sprite::create("Car_Battery_Progress.png"));
    chargeBar->setType(eng::ProgressTimer::Type::Bar);
    // The midpoint at the left edge and a change rate in x alone make the bar grow from left to
    // right at full height.
    chargeBar->setMidpoint(eng::Vec2(0, 1));
    chargeBar->setBarChangeRate(eng::Vec2(1, 0));
    chargeBar->setPercentage(0);
    chargeBar->setPosition(kChargeBarAt);
    chargeBar->setScale(POSX(), POSY());
    batteryPopup->addChild(chargeBar, 1);
    chargeParticles = eng::ParticleSystem::create("progressingParticles.plist");
    chargeParticles->setPosition(kChargeParticlesAt);
    chargeParticles->setScale(averageDesignScale());
    batteryPopup->addChild(chargeParticles, 1);
    chargeParticles->stopSystem();

    createSprite(batteryPopup, "PopUp_Bg.png", kCentre, 0)->setScale(2);
    createSprite(batteryPopup, "CarView_Common_Popup.png", eng::Vec2(512, 450), 0);
    batteryClose = createSprite(batteryPopup, "CarView_PopupClose.png", eng::Vec2(853, 715), 0);
    createSprite(batteryPopup, "CarView_Bottom_Panel.png", eng::Vec2(515, 75), 0);
    createSprite(batteryLayer, "Car_Battery_Shadow.png", kBatteryAt)->setOpacity(200);
    createSprite(batteryLayer, "Car_Battery.png", kBatteryAt);
    batterySwitch = createSprite(batteryLayer, "Car_Battery_Button_Off.png", kBatterySwitchAt);

    fuseTray = {};
    fusesFitted = 0;
    heldFuse = 0;
    for (std::size_t i = 0; i < kFuses.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        // The fuses fall one after another. If the first fell at 1 s and the gap were 0.5 s, the
        // third, with i = 2, would fall at 2 s.
        const double fallsAt = kFirstFuseFalls + kNextFuseFalls * static_cast<double>(i);
        eng::Sprite* loose = createSprite(batteryPopup, getFormatedString("Car_Battery_Fuse%d_Shadow.png", n),
                                          kFuses[i].slot, 10);
        loose->setVisible(false);
        eng::Sprite* fitted = createSprite(batteryLayer, getFormatedString("Car_Battery_Fuse%d_Use.png", n),
                                           kFuses[i].socket);
        // The fitted fuse hides at the same moment as the loose one shows, so the two look like
        // one fuse dropping out of its socket.
        fitted->runAction(eng::Sequence::create(eng::DelayTime::create(fallsAt), eng::Hide::create()));
        loose->runAction(eng::Sequence::create(
            eng::DelayTime::create(fallsAt), eng::Show::create(),
            eng::Spawn::create(eng::MoveTo::create(0.5, kFuses[i].slot),
                               SoundAction::create("Fuse Fall Down.mp3", 0.5f, 0))));
        looseFuses[i] = loose;
        fittedFuses[i] = fitted;
        // The home is the slot where the fall ends, so a fuse let go too early returns there and
        // not to its starting point.
        fuseTray.add({.tool = loose, .home = {kFuses[i].slot, HeldTool::kKeepZ}});
    }
    for (std::size_t i = 0; i < kFuses.size(); ++i) {
        // A MoveTo takes its start from where the node is when the action begins, so placing the
        // loose fuses after their actions were queued still makes them fall from here.
        looseFuses[i]->setPosition(kFuses[i].start);
        fittedFuses[i]->setPosition(kFuses[i].socket);
    }
    showHint(hintA, kFuseHint, {});
}

// The tray passes over fuses tagged as done, so a fitted fuse cannot be picked again.
void CarView::beganOnBattery() {
    const int slot = fuseTray.pickUntagged(touchPoint, kDoneTag);
    if (slot != ToolTray::kNone) {
        TapButtonSound();
        // heldFuse counts from 1, which leaves 0 free to mean that no fuse is held.
        heldFuse = slot + 1;
        looseFuses[static_cast<std::size_t>(slot)]->setTexture(getFormatedString("Car_Battery_Fuse%d.png", heldFuse));
        hand.take(fuseTray.slot(slot), kHeldOffset);
        hintA->HideHint();
    }
    // The switch answers only while it carries the armed tag, which fitFuse sets after the last
    // fuse and switchBatteryOn replaces, so a second tap does nothing.
    if (batterySwitch->getBoundingBox().containsPoint(touchPoint) && batterySwitch->getTag() == kArmedTag)
        switchBatteryOn();
    if (closeButtonHit(batteryClose)) closePopup(Popup::Battery, true);
}

void CarView::movedOnBattery() {
    if (heldFuse == 0) return;
    homeButton->setVisible(false);
    hand.follow(touchPoint);
    const std::size_t i = static_cast<std::size_t>(heldFuse - 1);
    // The fuse fits during the drag, with no lift needed. fitFuse sets heldFuse to 0, so the rest
    // of the same drag is ignored here and in endedOnBattery.
    if (looseFuses[i]->getPosition().distance(fittedFuses[i]->getPosition()) < kFuseReach) fitFuse(heldFuse);
}

void CarView::fitFuse(int fuse) {
    const std::size_t i = static_cast<std::size_t>(fuse - 1);
    // However fast the fits come, each runs the bar to its own quarter, so four end full.
    ++fusesFitted;
    // The earlier run has to stop first, or two actions would set the percentage at once. The
    // target is absolute: the third fuse runs the bar to 75 even if the second run was stopped at
    // 40.
    chargeBar->stopActionByTag(kChargeTag);
    auto* charge = eng::ProgressTo::create(0.5, 25.0f * static_cast<float>(fusesFitted));
    charge->setTag(kChargeTag);
    chargeBar->runAction(charge);
    chargeParticles->resetSystem();
    appreciation_Vocal(true);
    playOnce("Fuse Put On Battery.mp3");
    eng::Sprite* loose = looseFuses[i];
    // The tag is set before the jump starts, so the fuse cannot be picked in flight and already
    // counts in the check at the end.
    loose->setTag(kDoneTag);
    loose->runAction(eng::Sequence::create(eng::JumpTo::create(0.3, fittedFuses[i]->getPosition(), kFuseJumpHeight, 1),
                                           eng::Hide::create()));
    // The wait matches the 0.3 s jump, so the fitted fuse appears just as the loose one lands and
    // hides.
    fittedFuses[i]->runAction(eng::Sequence::create(eng::DelayTime::create(0.3), eng::Show::create()));
    burstLayer->ResetParticle(false, fittedFuses[i]->getPosition(), 0.5f);
    homeButton->setVisible(true);
    heldFuse = 0;
    hand.release();
    // The first fuse that is not done ends the method. Past this loop every fuse is in its socket
    // and the switch can be armed.
    for (eng::Sprite* f : looseFuses)
        if (f->getTag() != kDoneTag) return;
    batterySwitch->setTag(kArmedTag);
    showHint(hintA, kSwitchBlink, {});
}

// A lift short of the socket: the fuse goes back to its slot on the panel.
void CarView::endedOnBattery() {
    if (heldFuse == 0) return;
    // The pick put the plain fuse picture on, so the shadow picture has to return along with the
    // fuse.
    looseFuses[static_cast<std::size_t>(heldFuse - 1)]->setTexture(
        getFormatedString("Car_Battery_Fuse%d_Shadow.png", heldFuse));
    hand.putBack(kHomeTrip);
    heldFuse = 0;
}

// The done flag is set at the tap, but the cheer waits for the 4 s delay and the shrinking, after
// which popupSucceeded removes the popup.
void CarView::switchBatteryOn() {
    // The battery's row in the closing table leaves the tool's tag alone, so the tool is marked as
    // done here.
    toolIcons[kBatteryTool - 1]->setTag(kDoneTag);
    playOnce("Battery Button On Tap.mp3");
    burstLayer->ResetParticle(false, kCentre, 0);
    batteryFixed = true;
    batterySwitch->setTexture("Car_Battery_Button_On.png");
    // The battery is squeezed to 0.9 of its height and back once a second. The endless action
    // needs no stop of its own, because it ends when the layer leaves with the popup.
    batteryLayer->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5, 1.0f, 0.9f), eng::ScaleTo::create(0.5, 1.0f, 1.0f))));
    batteryPopup->runAction(eng::Sequence::create(eng::DelayTime::create(4), eng::ScaleTo::create(kShrinkTime, 0),
                                                  eng::CallFunc::create([this] { popupSucceeded(Popup::Battery); })));
    batterySwitch->setTag(kUsedTag);
    hintA->HideHint();
}
