// The car repair's touches: where each touch goes (the open popup or the car), the home button,
// and the five tools on the car: polishing the rust, dropping tools 2 to 4 on their spots to
// open their popups, and fuelling with tool 5.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "outing/CarView.h"
#include "outing/CarViewTables.h"
#include "shell/Random.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using namespace car;

namespace {

// The zone's origin is an offset from the centre, so a zone with a negative origin of half its
// size sits evenly around the point. With kLampZone {-30, -30, 60, 60} and a centre of (400, 300)
// the result starts at (370, 270) and is 60 by 60.
eng::Rect around(eng::Vec2 centre, const eng::Rect& zone) {
    return {centre.x + zone.origin.x, centre.y + zone.origin.y, zone.size.width, zone.size.height};
}

}  // namespace

eng::Vec2 CarView::layerPoint(eng::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool CarView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(touch);
    // A refused touch is still claimed and still updates touchPoint. The move and end handlers
    // don't ask refusesTouch again, so they rely on the held state staying zero when nothing was
    // picked up here.
    if (refusesTouch()) return true;
    // A popup pointer that isn't null takes the whole touch and the car beneath gets none of it.
    // The move and end handlers test the pointers in this same order, so keep the three chains
    // alike.
    if (batteryPopup) beganOnBattery();
    else if (wirePopup) beganOnWire();
    else if (lampPopup) beganOnLamp();
    else beganOnCar();
    return true;
}

void CarView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(touch);
    if (batteryPopup) movedOnBattery();
    else if (wirePopup) movedOnWire();
    else if (lampPopup) movedOnLamp();
    else movedOnCar();
}

// A cancelled touch comes here too (the protocol routes it), so it ends as a lift.
void CarView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(touch);
    // This undoes the hiding done while dragging, on the car or in the wire popup, so no lift can
    // leave the button hidden.
    homeButton->setVisible(true);
    if (batteryPopup) endedOnBattery();
    else if (wirePopup) endedOnWire();
    else if (lampPopup) endedOnLamp();
    else endedOnCar();
    eng::log("Vec2(POSX*%.0f, POSY*%.0f)", touchPoint.x, touchPoint.y);
}

void CarView::beganOnCar() {
    if (homeButton->getBoundingBox().containsPoint(touchPoint)) {
        pressHome(homeButton, HomePress{});
        return;
    }
    // The tray counts slots from 0 and the tools are numbered from 1: slot 0 is tool 1, the rust
    // tool, and slot 4 is tool 5, the fuel.
    const int slot = tray.pickAny(touchPoint);
    if (slot != ToolTray::kNone) pickTool(slot + 1);
}

void CarView::showToolImage(int tool, bool held) {
    toolIcons[static_cast<std::size_t>(tool - 1)]->setTexture(
        getFormatedString(held ? "Car_MainPanel_Tool%d.png" : "Car_MainPanel_Tool%d_Shadow.png", tool));
}

void CarView::pickTool(int tool) {
    TapButtonSound();
    heldTool = tool;
    hand.take(tray.slot(tool - 1), kHeldOffset);
    showToolImage(tool, true);
    mainLayer->runAction(eng::ScaleTo::create(kZoomTime, kHeldZoom));
    // A finished tool can still be picked up and carried with its held picture and the zoom; it
    // just gets no arrows and no voice.
    if (tray.tool(tool - 1)->getTag() == kDoneTag) return;
    if (tool == kRustTool) {
        for (std::size_t i = 0; i < rustArrows.size(); ++i) showHint(rustArrows[i], arrowAt(kRustArrows[i]), {});
        return;
    }
    showHint(hintA, kTools[static_cast<std::size_t>(tool - 1)].arrow, {});
    if (tool == kFuelTool) {
        // The running instruction has to be stopped before its id is overwritten, or the two
        // voices would overlap and the first could no longer be stopped through
        // instructionVoiceId.
        eng::AudioEngine::getInstance()->stopEffect(instructionVoiceId);
        instructionVoiceId = playOnce(kFuelPrompt);
    }
}

void CarView::movedOnCar() {
    if (heldTool != 0) {
        homeButton->setVisible(false);
        hand.follow(touchPoint, heldTool == kFuelTool ? kFuelDragZ : HeldTool::kKeepZ);
        switch (heldTool) {
        case kRustTool: polish(); break;
        case kFuelTool: fillFuel(); break;
        default:
            if (dropHits(heldTool)) dropOnCar(heldTool);
            break;
        }
    }
    // This is a fresh test and not an else, because polish, fillFuel and dropOnCar can end the
    // hold by zeroing heldTool. The home button then returns at once, without waiting for the
    // lift.
    if (heldTool == 0) homeButton->setVisible(true);
}

void CarView::endedOnCar() {
    // A tool that finished or was dropped during the drag has already zeroed heldTool and started
    // its own way back or its jump. Leaving here keeps the lift from sending it home as well.
    if (heldTool == 0) return;
    if (heldTool == kRustTool) {
        eng::AudioEngine::getInstance()->stopEffect(toolSoundId);
        for (HintAnimation* arrows : rustArrows) arrows->HideArrowHint();
    } else {
        hintA->HideArrowHint();
    }
    mainLayer->runAction(eng::ScaleTo::create(kZoomTime, 1.0f));
    // The callback needs its own copy of the number, since heldTool is zeroed right below.
    const int tool = heldTool;
    hand.putBack(kHomeTrip, [this, tool] { showToolImage(tool, false); });
    heldTool = 0;
}

// --- tool 1: the rust ----------------------------------------------------------------------

void CarView::polish() {
    eng::Sprite* rust = bodyParts[kRust];
    // The dust follows the tool before the zone is tested, so it is in place when a hit restarts
    // it.
    polishingDust->setPosition(toolIcons[kRustTool - 1]->getPosition());
    const eng::Vec2 rustAt = carBody->convertToWorldSpace(rust->getPosition());
    // Opacity 0 marks the rust as finished, so carrying the tool over it again does nothing.
    if (!around(rustAt, kRustZone).containsPoint(touchPoint) || rust->getOpacity() == 0) return;
    // A throttled play gives no id and must not replace the one the lift and the finish stop.
    if (const unsigned id = polishThrottle.play(kPolishSound)) {
        toolSoundId = id;
        polishingDust->resetSystem();
    }
    // The sprite's opacity is the only store of progress, so polishing resumes where the last hold
    // left it: at 200, one more hit leaves 198. On Done the value isn't written back; finishPolish
    // sets 0 itself.
    float opacity = rust->getOpacity();
    if (kRustPolish.apply(opacity) == Progress::Done) return finishPolish();
    rust->setOpacity(static_cast<std::uint8_t>(opacity));
}

void CarView::finishPolish() {
    for (eng::ParticleSystem* glitter : glitters) {
        // Each delay lies between 1 and 2 seconds; a draw of about half the range gives 1.5. Both
        // are drawn once per glitter and then repeat, so a glitter keeps its own rhythm and the
        // five drift apart.
        const double d1 = 1.0 + static_cast<double>(arc4random()) / 4294967295.0;
        const double d2 = 1.0 + static_cast<double>(arc4random()) / 4294967295.0;
        auto restart = [glitter] { glitter->resetSystem(); };
        glitter->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::DelayTime::create(d1), eng::CallFunc::create(restart),
                                  eng::DelayTime::create(d2), eng::CallFunc::create(restart))));
    }
    eng::AudioEngine::getInstance()->stopEffect(toolSoundId);
    eng::Sprite* rust = bodyParts[kRust];
    rust->setOpacity(0);
    for (HintAnimation* arrows : rustArrows) arrows->HideArrowHint();
    burstLayer->ResetParticle(false, carBody->convertToWorldSpace(rust->getPosition()), 0);
    rustPolished = true;
    appreciation_Vocal(true);
    toolIcons[kRustTool - 1]->setTag(kDoneTag);
    hand.putBack(kHomeTrip, [this] {
        showToolImage(kRustTool, false);
        char_Happy_Anim();
    });
    // The finger is still down here. With heldTool at zero the rest of the drag and the lift do
    // nothing, which is why the arrows, the sound and the zoom are all reset in this method.
    heldTool = 0;
    mainLayer->runAction(eng::ScaleTo::create(kZoomTime, 1.0f));
}

// --- tools 2 to 4: the popups ----------------------------------------------------------------

// The rust and the lamp are tested at their world positions against the layer's touch point,
// as the game always did; the wire spark at its place in the main layer.
bool CarView::dropHits(int tool) const {
    switch (tool) {
    // The battery's zone is fixed in layer coordinates, x from 490 to 610 and y from 300 to 370,
    // while the other two are built around a node's current position.
    case kBatteryTool: return kBatteryZone.containsPoint(touchPoint);
    case kLampTool:
        return around(carBody->convertToWorldSpace(bodyParts[kBrokenLamp]->getPosition()), kLampZone)
            .containsPoint(touchPoint);
    case kWireTool: return around(wireSpark->getPosition(), kWireZone).containsPoint(touchPoint);
    default: return false;
    }
}

void CarView::dropOnCar(int tool) {
    hintA->HideArrowHint();
    eng::Sprite* icon = toolIcons[static_cast<std::size_t>(tool - 1)];
    // The wire tool's jump in the table is left at zero, so its target must come from the spark;
    // reading the table for it would send the tool to the corner.
    const eng::Vec2 jump = tool == kWireTool ? wireSpark->getPosition() : kTools[static_cast<std::size_t>(tool - 1)].jump;
    icon->runAction(eng::Spawn::create(eng::JumpTo::create(kDropTime, jump, kDropJumpHeight, 1),
                                       eng::ScaleTo::create(kDropTime, 0)));
    auto open = [this, tool] {
        if (tool == kBatteryTool) create_Battery_Popup();
        else if (tool == kLampTool) create_Lamp_Popup();
        else create_Wire_Popup();
    };
    // The first 0.3 matches kDropTime, so the popup opens as the tool lands; change both together.
    // The zoom goes back from 0.6 to 0.8 seconds, behind the open popup.
    mainLayer->runAction(eng::Sequence::create(eng::DelayTime::create(0.3), eng::CallFunc::create(open),
                                               eng::DelayTime::create(0.3), eng::ScaleTo::create(kZoomTime, 1.0f)));
    // The hold ends with release and not putBack, because a trip home would pull against the jump
    // that is now running.
    hand.release();
    heldTool = 0;
}

// --- tool 5: the fuel ------------------------------------------------------------------------

void CarView::fillFuel() {
    eng::Sprite* icon = toolIcons[kFuelTool - 1];
    // The tool's own box is tested here, not the touch point, so touching the zone with the
    // picture's edge is enough.
    if (!kFuelZone.intersectsRect(icon->getBoundingBox()) || icon->getTag() == kDoneTag) return;
    // The tag is set at the start of the filling, which takes about three seconds, so picking the
    // tool up again meanwhile can't start a second one.
    icon->setTag(kDoneTag);
    hintA->HideArrowHint();
    // Three chains run side by side and share only their timing. The gauge comes down by 0.5
    // seconds, starts the flow and the sound, pulses at 2.5 and is parked again at 3.2. Both moves
    // use the same distance, so it ends where it began.
    fuelGauge->runAction(eng::Sequence::create(
        eng::MoveBy::create(0.5, eng::Vec2(0, -kGaugeParkedAbove)), eng::CallFunc::create([this] {
            fuelFlow->resetSystem();
            toolSoundId = playOnce("Fuel Fill.mp3");
        }),
        eng::DelayTime::create(2), eng::ScaleTo::create(0.1, 1.1f), eng::ScaleTo::create(0.1, 1.0f),
        eng::MoveBy::create(0.5, eng::Vec2(0, kGaugeParkedAbove))));
    gaugeNeedle->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::RotateTo::create(2, 90)));
    // The tool rests at home still tilted, as it always has.
    icon->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.3, kFuelSpot), eng::RotateTo::create(0.3, kFuelTilt)),
        eng::DelayTime::create(2), eng::CallFunc::create([this] {
            // This comes at 2.3 seconds, after the gauge chain has started the flow and stored
            // toolSoundId at 0.5. If the delays change, the start must stay before this stop, or
            // the flow would run on.
            fuelFlow->stopSystem();
            eng::AudioEngine::getInstance()->stopEffect(toolSoundId);
        }),
        eng::DelayTime::create(0.7), eng::CallFunc::create([this] { showToolImage(kFuelTool, false); }),
        eng::MoveTo::create(kHomeTrip, toolHomes[kFuelTool - 1])));
    hand.release();
    heldTool = 0;
    // The layer's zoom ends at 3.2 seconds, together with the gauge's rise and the tool's trip
    // home, and only then is the fuel counted as filled.
    mainLayer->runAction(eng::Sequence::create(eng::DelayTime::create(3), eng::ScaleTo::create(kZoomTime, 1.0f),
                                               eng::CallFunc::create([this] {
                                                   burstLayer->ResetParticle(false, kFuelSpot, 0);
                                                   fuelFilled = true;
                                                   char_Happy_Anim();
                                               })));
}
