// The lamp repair popup: the glass onto the bulb, the bulb onto its base, the base into the
// holder (each placed during the drag), then the two cables and the two switches.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Layer.h"
#include "eng/Sprite.h"
#include "outing/CarView.h"
#include "outing/CarViewTables.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using namespace car;

namespace {

// One round of the ghost takes 1.3 s: 0.8 s of travel in view, then 0.5 s out of sight.
constexpr float kGhostTrip = 0.8f;
constexpr float kGhostPause = 0.5f;
constexpr float kHintAgain = 0.5f;

}  // namespace

// lampStep drives the whole popup: steps 1 to 3 drag the glass, the bulb and the base, step 4
// joins the cables and step 5 taps the switches. The step starts at 1 on each opening, so a
// cancelled repair begins again from the glass.
void CarView::create_Lamp_Popup() {
    lampStep = 1;
    lampPopup = eng::Layer::create();
    addChild(lampPopup, kPopupZOrder);
    // The hold makes refusesTouch turn touches away until the opening time is over.
    holdBusy(lampPopup, kLampOpening);
    createSprite(lampPopup, "PopUp_Bg.png", kCentre, 0)->setScale(2);
    createSprite(lampPopup, "CarView_Common_Popup.png", kCentre, 0);
    createSprite(lampPopup, "Car_Bulb_Popup_Bg.png", kCentre, 1);
    createSprite(lampPopup, "CarView_Common_Popup_Up.png", kCentre, 15);
    lampClose = createSprite(lampPopup, "CarView_PopupClose.png", eng::Vec2(853, 665), 20);
    createSprite(lampPopup, "Car_Bulb_TopPart.png", eng::Vec2(753, 599), 20);
    bulbBase = createSprite(lampPopup, "Car_Bulb_Light_Screw.png", kLampHomes[0], kLampItemZ);
    bulb = createSprite(lampPopup, "Car_Bulb_Broken.png", kLampHomes[1], kLampItemZ);
    glassPiece = createSprite(lampPopup, "Car_Bulb_Piece.png", kLampHomes[2], kLampItemZ);
    for (std::size_t s = 0; s < kLampSides.size(); ++s)
        lampSwitches[s] = createSprite(lampPopup, kLampSides[s].switchOff, kLampSides[s].switchAt, kLampItemZ);
    for (std::size_t s = 0; s < kLampSides.size(); ++s)
        lampCables[s] = createSprite(lampPopup, kLampSides[s].cable, kLampSides[s].cableAt, 4);
    // The picture and the place are only a start; show_Hint sets both before each run of the
    // ghost.
    hintGhost = createSprite(lampPopup, "Car_Bulb_Piece.png", eng::Vec2(1, 1), 15);
    hintGhost->setOpacity(170);
    scheduleOnce([this](float) { show_Hint(); }, kHintAgain, kShowHintTimer);

    // Held item n (the step) rests at home 4 - n; the base keeps the z-order its drag gave it.
    lampItems = {};
    for (eng::Sprite* item : {glassPiece, bulb, bulbBase})
        lampItems.add({.tool = item, .home = {item->getPosition(), HeldTool::kKeepZ}});
    lampCableTray = {};
    lampSwitchTray = {};
    // Cables and switches are tapped and not dragged, so their slots carry no home. The slot index
    // equals the side, which lets a pick index kLampSides directly.
    for (std::size_t s = 0; s < kLampSides.size(); ++s) {
        lampCableTray.add({.tool = lampCables[s]});
        lampSwitchTray.add({.tool = lampSwitches[s]});
    }
}

// The ghost shows the drag of steps 1 to 3 again and again.
void CarView::show_Hint() {
    // A call can come from a timer or from the end of a placing action, so the popup may be closed
    // by then or the step may be past 3. The check also keeps the index inside kLampSteps.
    if (!lampPopup || lampStep < 1 || lampStep > static_cast<int>(kLampSteps.size())) return;
    const LampStep& step = kLampSteps[static_cast<std::size_t>(lampStep - 1)];
    // The old loop must end first, or it would go on moving the ghost against the new one.
    hintGhost->stopAllActions();
    hintGhost->setTexture(step.ghostImage);
    hintGhost->setPosition(step.ghostFrom);
    // The zero-length move back comes after the hide, so the return to the start is not seen.
    hintGhost->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Show::create(), eng::MoveTo::create(kGhostTrip, step.ghostTo), eng::Hide::create(),
        eng::MoveTo::create(0, step.ghostFrom), eng::DelayTime::create(kGhostPause))));
}

// Items count from 1 to 3 and the slots from 0. The cast holds because only sprites are added to
// lampItems.
eng::Sprite* CarView::lampItem(int item) const {
    return static_cast<eng::Sprite*>(lampItems.tool(item - 1));
}

namespace {

// Each side has its own hint layer, so both can show a hint at once and a tap on one leaves the
// other's running.
HintAnimation* sideHints(CarView& car, int side) { return side == kBlueSide ? car.hintB : car.hintA; }

}  // namespace

void CarView::beganOnLamp() {
    if (lampStep <= static_cast<int>(kLampSteps.size())) {
        // Only the item of the current step can be picked, which enforces the order glass, bulb,
        // base.
        if (lampItem(lampStep)->getBoundingBox().containsPoint(touchPoint)) {
            // The ghost's loop is stopped before it is parked, since a running move would carry it
            // back into view.
            hintGhost->stopAllActions();
            hintGhost->setPosition(kParked);
            TapButtonSound();
            heldLampItem = lampStep;
            hand.take(lampItems.slot(lampStep - 1), {});
        }
    } else if (lampStep == 4) {
        tapCable();
    } else {
        tapSwitch();
    }
    if (closeButtonHit(lampClose)) closePopup(Popup::Lamp, true);
}

void CarView::movedOnLamp() {
    if (heldLampItem == 0) return;
    // Only the base, item 3, is raised to another z-order while it is dragged; the glass and the
    // bulb keep theirs.
    hand.follow(touchPoint, heldLampItem == 3 ? kBaseDragZ : HeldTool::kKeepZ);
    // The glass aims at the bulb, the bulb at the base, and the base at the fixed socket. The
    // first two targets are read from the sprites on each move.
    const eng::Vec2 target = heldLampItem == 1 ? bulb->getPosition() : heldLampItem == 2 ? bulbBase->getPosition()
                                                                                         : kLampSocket;
    const float reach = kLampSteps[static_cast<std::size_t>(heldLampItem - 1)].reach;
    if (lampItem(heldLampItem)->getPosition().distance(target) < reach) placeLampItem(heldLampItem);
}

// This runs in the middle of a drag. Clearing heldLampItem and releasing the hand first means that
// later moves and the lift do not touch the item while its action carries it.
void CarView::placeLampItem(int item) {
    auto hintNext = eng::CallFunc::create([this] { show_Hint(); });
    heldLampItem = 0;
    hand.release();
    if (item == 1) {
        // The step advances at once and not when the action ends, because hintNext calls
        // show_Hint, which picks the ghost by the new step.
        lampStep = 2;
        playOnce("Bulb Glass Joint 1.mp3");
        burstLayer->ResetParticle(false, bulb->getPosition(), 0.2f);
        // The glass flies and spins for 0.4 s. Then the bulb takes the joined picture and the
        // separate piece is parked, so two sprites become one. The next hint starts 0.2 s later,
        // 0.6 s in all.
        glassPiece->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.4, bulb->getPosition()), eng::RotateBy::create(0.4, 360)),
            eng::CallFunc::create([this] { bulb->setTexture("Car_Bulb_Light_Fix.png"); }), eng::Place::create(kParked),
            eng::DelayTime::create(0.2), hintNext));
    } else if (item == 2) {
        playOnce("Bulb Glass Joint 2.mp3");
        lampStep = 3;
        burstLayer->ResetParticle(false, bulbBase->getPosition(), 0.2f);
        bulb->runAction(eng::Sequence::create(
            eng::MoveTo::create(0.2, bulbBase->getPosition()),
            eng::CallFunc::create([this] { bulbBase->setTexture("Car_Repaired_Bulb.png"); }),
            eng::Place::create(kParked), eng::DelayTime::create(0.2), hintNext));
    } else {
        playOnce("Bulb Fit In Holder.mp3");
        // The drag raised the base to kBaseDragZ, so it is put back among the other lamp items
        // before it settles.
        bulbBase->setLocalZOrder(kLampItemZ);
        lampStep = 4;
        burstLayer->ResetParticle(false, bulbBase->getPosition(), 0.2f);
        bulbBase->runAction(eng::Sequence::create(eng::MoveTo::create(0.2, kLampSocket),
                                                  eng::MoveTo::create(0.5, kLampSettled),
                                                  SoundAction::create("lets join the wires.mp3", 1.85f, 0)));
        for (int side : {kRedSide, kBlueSide}) {
            const LampSide& s = kLampSides[static_cast<std::size_t>(side)];
            sideHints(*this, side)->OneWayArrowHint(1.0f, s.arrowRotation, s.arrowFrom.x, s.arrowFrom.y, s.arrowTo.x,
                                                    s.arrowTo.y, -1, 1);
        }
    }
    // Each item has its own lock time, at index item - 1, during which new touches are refused
    // while the placing action plays.
    holdBusy(lampPopup, kLampPlacedLocks[static_cast<std::size_t>(item - 1)]);
}

// An item placed during the drag has already set heldLampItem to 0, so this acts only on one
// dropped out of reach.
void CarView::endedOnLamp() {
    if (heldLampItem == 0) return;
    hand.putBack(kHomeTrip);
    // The step has not changed, so the ghost shows the same drag again after the pause.
    scheduleOnce([this](float) { show_Hint(); }, kHintAgain, kShowHintTimer);
    heldLampItem = 0;
}

void CarView::tapCable() {
    const int side = lampCableTray.pickUntagged(touchPoint, kDoneTag);
    if (side == ToolTray::kNone) return;
    const LampSide& s = kLampSides[static_cast<std::size_t>(side)];
    eng::Sprite* cable = lampCables[static_cast<std::size_t>(side)];
    sideHints(*this, side)->HideHint();
    TapButtonSound();
    burstLayer->ResetParticle(false, lampSwitches[static_cast<std::size_t>(side)]->getPosition(), 0);
    // The cable is tagged at the tap and not on arrival, so it cannot be tapped twice and already
    // counts in the check below.
    cable->setTag(kDoneTag);
    cable->runAction(eng::Sequence::create(eng::MoveTo::create(0.5, s.cableTo),
                                           eng::CallFunc::create([] { playOnce("Bulb cable Joint.mp3"); })));
    // The cables may be joined in either order. The first tap returns here; the second moves on to
    // step 5, where beganOnLamp sends taps to the switches.
    if (lampCables[0]->getTag() != kDoneTag || lampCables[1]->getTag() != kDoneTag) return;
    playOnce("switch it on now.mp3");
    lampStep = 5;
    for (int blinking : {kRedSide, kBlueSide})
        sideHints(*this, blinking)->BlinkHint(kLampSides[static_cast<std::size_t>(blinking)].blinkAt, -1);
}

// A switch that is on carries the done tag and is no longer picked. The order of the two does not
// matter, and the second one finishes the lamp.
void CarView::tapSwitch() {
    const int side = lampSwitchTray.pickUntagged(touchPoint, kDoneTag);
    if (side == ToolTray::kNone) return;
    eng::Sprite* button = lampSwitches[static_cast<std::size_t>(side)];
    burstLayer->ResetParticle(false, button->getPosition(), 0);
    sideHints(*this, side)->HideHint();
    playOnce("Bulb Cable joint Holder Tap.mp3");
    button->setTexture(kLampSides[static_cast<std::size_t>(side)].switchOn);
    button->setTag(kDoneTag);
    if (lampSwitches[0]->getTag() == kDoneTag && lampSwitches[1]->getTag() == kDoneTag) finishLamp();
}

void CarView::finishLamp() {
    toolIcons[kLampTool - 1]->setTag(kDoneTag);
    playOnce("wow the bulb is working now.mp3");
    playOnce("bulb on.mp3");
    // The broken lamp on the car goes while the popup is still open, so the car already looks
    // mended when the popup shrinks away.
    bodyParts[kBrokenLamp]->setVisible(false);
    // The base sprite has carried the repaired bulb's picture since step 2, so it does the
    // flicker: lit, unlit after 0.2 s, lit for good after 0.4 s.
    bulbBase->runAction(eng::Sequence::create(
        ImageChange::create("Car_Bulb_Light.png", 0), eng::DelayTime::create(0.2),
        ImageChange::create("Car_Repaired_Bulb.png", 0), eng::DelayTime::create(0.2),
        ImageChange::create("Car_Bulb_Light.png", 0)));
    lampFixed = true;
    // The big burst comes at 0.4 s, together with the last change of the flicker. The popup then
    // stays 3 s and shrinks, so popupSucceeded runs 3.4 s plus kShrinkTime after the last tap,
    // with lampFixed long set for its cheer.
    lampPopup->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.4), eng::CallFunc::create([this] { burstLayer->ResetParticle(true, kCentre, 0); }),
        eng::DelayTime::create(3), eng::ScaleTo::create(kShrinkTime, 0),
        eng::CallFunc::create([this] { popupSucceeded(Popup::Lamp); })));
}
