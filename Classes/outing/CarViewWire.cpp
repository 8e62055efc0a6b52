// The wire connection popup: six loose ends, each dragged into the socket of its own colour
// on its own side; a box lights when both its ends are in.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "outing/CarView.h"
#include "outing/CarViewTables.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using namespace car;

namespace {

constexpr const char* kCableLoop = "Bulb cable Joint.mp3";
// The tag lets the endless tremble be stopped by itself, without touching other actions on the
// wire.
constexpr int kTrembleTag = 0x7e3b;

// These sprites are never seen. Their position and bounding box serve as the touch area of a
// handle or a socket, so the size of the dummy picture sets how near a finger must come.
eng::Sprite* hiddenDummy(eng::Node* popup, eng::Vec2 at) {
    eng::Sprite* dummy = createSprite(popup, "CarView_Popup_Dummy.png", at);
    dummy->setVisible(false);
    return dummy;
}

}  // namespace

void CarView::create_Wire_Popup() {
    wirePopup = eng::Layer::create();
    addChild(wirePopup, kPopupZOrder);
    createSprite(wirePopup, "PopUp_Bg.png", kCentre, 0)->setScale(2);
    createSprite(wirePopup, "CarView_Common_Popup.png", eng::Vec2(512, 400), 0);
    createSprite(wirePopup, "CarView_Common_Popup_Up.png", eng::Vec2(512, 400), 5);
    wireClose = createSprite(wirePopup, "CarView_PopupClose.png", eng::Vec2(853, 665), 10);
    // Only the building follows yellow, blue, red. Each box is stored under its colour's own
    // index, so wireBoxes[0] is still blue.
    for (int c : kBoxBuildOrder) wireBoxes[static_cast<std::size_t>(c)] = createSprite(wirePopup, kWires[c].boxOff, kWires[c].boxAt);
    auto loose = [this](const WireEnd& end) {
        eng::Sprite* wire = createSprite(wirePopup, end.loose, end.looseAt);
        wire->setAnchorPoint(end.anchor);
        return wire;
    };
    for (std::size_t c = 0; c < kWires.size(); ++c) looseLeft[c] = loose(kWires[c].left);
    for (std::size_t c = 0; c < kWires.size(); ++c) looseRight[c] = loose(kWires[c].right);
    for (std::size_t c = 0; c < kWires.size(); ++c) leftHandles[c] = hiddenDummy(wirePopup, kWires[c].left.handle);
    for (std::size_t c = 0; c < kWires.size(); ++c) leftSockets[c] = hiddenDummy(wirePopup, kWires[c].left.socket);
    for (std::size_t c = 0; c < kWires.size(); ++c) rightHandles[c] = hiddenDummy(wirePopup, kWires[c].right.handle);
    for (std::size_t c = 0; c < kWires.size(); ++c) rightSockets[c] = hiddenDummy(wirePopup, kWires[c].right.socket);
    for (std::size_t c = 0; c < kWires.size(); ++c) joinedLeft[c] = createSprite(wirePopup, kWires[c].left.joined, kWires[c].left.joinedAt);
    for (std::size_t c = 0; c < kWires.size(); ++c) joinedRight[c] = createSprite(wirePopup, kWires[c].right.joined, kWires[c].right.joinedAt);
    // The tray is emptied first, since a second opening would otherwise append its handles after
    // the old ones and upset the index rule used for picking.
    wireEnds = {};
    for (std::size_t c = 0; c < kWires.size(); ++c) {
        joinedLeft[c]->setVisible(false);
        joinedRight[c]->setVisible(false);
        // Sparks keep emitting where they are parked, as they always have.
        auto spark = [this, c] {
            eng::ParticleSystem* system = eng::ParticleSystem::create(kWires[c].spark);
            system->setScale(averageDesignScale());
            system->setPosition(kParked);
            wirePopup->addChild(system, kSparkZOrder);
            return system;
        };
        fingerSparks[c] = spark();
        socketSparks[c] = spark();
        // The order of adding matters: left then right for each colour gives index 0 blue left, 1
        // blue right, 2 red left, up to 5 yellow right. beganOnWire turns the index back into
        // colour and side.
        wireEnds.add({.tool = leftHandles[c]});
        wireEnds.add({.tool = rightHandles[c]});
    }
    holdBusy(wirePopup, 0.5f, [this] { startWires(); }, 0.5f);
}

void CarView::startWires() {
    instructionVoiceId = playOnce(kWireVoice);
    showHint(hintA, kWireHint, {});
}

void CarView::beganOnWire() {
    const int end = wireEnds.pickUntagged(touchPoint, kDoneTag);
    // Halving gives the colour and the remainder the side: index 3 is colour 3 / 2 + 1 = 2, red,
    // and 3 % 2 = 1, the right end. Ends already joined carry kDoneTag and are passed over.
    if (end != ToolTray::kNone) holdEnd(end / 2 + 1, end % 2 == 1);
    if (closeButtonHit(wireClose)) closePopup(Popup::Wire, true);
}

void CarView::holdEnd(int colour, bool right) {
    const std::size_t c = static_cast<std::size_t>(colour - 1);
    hintA->HideHint();
    TapButtonSound();
    (right ? heldRightEnd : heldLeftEnd) = colour;
    // One spark waits on the matching socket to show the goal while the other follows the finger.
    socketSparks[c]->setPosition((right ? rightSockets : leftSockets)[c]->getPosition());
    fingerSparks[c]->setPosition(touchPoint);
    // One round takes 0.2 seconds and returns to 0 degrees. It repeats until stopped by tag, and a
    // stop may come in mid-swing, so both ways of letting go also reset the rotation.
    auto* tremble = eng::RepeatForever::create(eng::Sequence::create(
        eng::RotateTo::create(0.05, -1), eng::RotateTo::create(0.1, 1), eng::RotateTo::create(0.05, 0)));
    tremble->setTag(kTrembleTag);
    (right ? looseRight : looseLeft)[c]->runAction(tremble);
    // The sound loops, so its id must be kept: putEndIn and endedOnWire use it to silence the
    // loop.
    toolSoundId = eng::AudioEngine::getInstance()->playEffect(kCableLoop, true, 1.0f, 0.0f, 1.0f);
}

void CarView::movedOnWire() {
    if (heldLeftEnd != 0) {
        const std::size_t c = static_cast<std::size_t>(heldLeftEnd - 1);
        fingerSparks[c]->setPosition(touchPoint);
        // The loose wire stays where it lies and just the spark travels. Only the socket of the
        // held colour and side is tested, so blue's left end over red's socket does nothing.
        if (leftSockets[c]->getBoundingBox().containsPoint(touchPoint)) putEndIn(heldLeftEnd, false);
    } else if (heldRightEnd != 0) {
        // Only a right end hides the home button, as the game always did.
        homeButton->setVisible(false);
        const std::size_t c = static_cast<std::size_t>(heldRightEnd - 1);
        fingerSparks[c]->setPosition(touchPoint);
        if (rightSockets[c]->getBoundingBox().containsPoint(touchPoint)) putEndIn(heldRightEnd, true);
    }
}

// This runs in mid-drag, as soon as the finger enters the socket. It clears the held end, so the
// later lift finds nothing held and returns early.
void CarView::putEndIn(int colour, bool right) {
    const std::size_t c = static_cast<std::size_t>(colour - 1);
    eng::AudioEngine::getInstance()->stopEffect(toolSoundId);
    playOnce("Cable Joint on Battery.mp3");
    (right ? rightHandles : leftHandles)[c]->setTag(kDoneTag);
    (right ? joinedRight : joinedLeft)[c]->setVisible(true);
    eng::Sprite* loose = (right ? looseRight : looseLeft)[c];
    loose->setVisible(false);
    burstLayer->ResetParticle(false, (right ? rightSockets : leftSockets)[c]->getPosition(), 0);
    fingerSparks[c]->setPosition(kParked);
    socketSparks[c]->setPosition(kParked);
    loose->stopActionByTag(kTrembleTag);
    loose->setRotation(0);
    appreciation_Vocal(true);
    (right ? heldRightEnd : heldLeftEnd) = 0;
    eng::Sprite* box = wireBoxes[c];
    // The handles' tags record which ends are in. After blue's left end alone the right handle is
    // untagged and the box stays dark; the second end, in either order, lights it. The box's own
    // tag keeps this to one time.
    if (leftHandles[c]->getTag() == kDoneTag && rightHandles[c]->getTag() == kDoneTag && box->getTag() != kDoneTag) {
        box->setTag(kDoneTag);
        box->setTexture(kWires[c].boxOn);
    }
    bool allLit = true;
    for (eng::Sprite* b : wireBoxes) allLit = allLit && b->getTag() == kDoneTag;
    // The side of the end just put in is passed on, because it selects the timing of the finish.
    if (allLit) finishWires(right);
    // Dragging a right end hid the button and the hold is over before the lift, so it is shown
    // again here.
    homeButton->setVisible(true);
}

// A lift short of the socket: the end goes loose again where its wire lies.
void CarView::endedOnWire() {
    const int colour = heldLeftEnd != 0 ? heldLeftEnd : heldRightEnd;
    // Zero means that the touch picked up no end, or that its end already went into the socket.
    if (colour == 0) return;
    const std::size_t c = static_cast<std::size_t>(colour - 1);
    eng::AudioEngine::getInstance()->stopEffect(toolSoundId);
    fingerSparks[c]->setPosition(kParked);
    socketSparks[c]->setPosition(kParked);
    // heldLeftEnd still decides the side here, so both fields may be cleared only after this
    // choice.
    eng::Sprite* loose = (heldLeftEnd != 0 ? looseLeft : looseRight)[c];
    loose->stopActionByTag(kTrembleTag);
    loose->setRotation(0);
    heldLeftEnd = heldRightEnd = 0;
}

void CarView::finishWires(bool rightEndLast) {
    wireSpark->stopSystem();
    // The tool and the task count as done at once, before the popup has closed; the sequence below
    // is only the show.
    toolIcons[kWireTool - 1]->setTag(kDoneTag);
    wiresConnected = true;
    const WireFinish& finish = rightEndLast ? kRightEndFinish : kLeftEndFinish;
    // After a left end the burst comes at 0.5 seconds and the shrink runs from 3.5 to 3.7; after a
    // right end it is 0.2, then 3.7 to 3.9. popupSucceeded comes last, so the popup must stay in
    // place until it has shrunk.
    wirePopup->runAction(eng::Sequence::create(
        eng::DelayTime::create(finish.burstDelay),
        eng::CallFunc::create([this] { burstLayer->ResetParticle(false, kCentre, 0); }),
        eng::DelayTime::create(finish.shrinkDelay), eng::ScaleTo::create(kShrinkTime, 0),
        eng::CallFunc::create([this] { popupSucceeded(Popup::Wire); })));
}
