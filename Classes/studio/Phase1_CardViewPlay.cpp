// What a touch does on the card: the dispatch of a touch that begins, the drags of the
// sticker and the bow, the praise and the completion.
#include "studio/Phase1_CardView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionEase.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/ProgressTimer.h"
#include "eng/ProgressTo.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "studio/Phase1_CardViewTables.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace card;

namespace {

// A bounding box lies in the space of the node's parent, so the point must too: touchPoint for
// children of this layer, the panel's own point for children of a sub-panel. Null counts as not
// hit.
bool holds(eng::Node* node, eng::Vec2 point) { return node && node->getBoundingBox().containsPoint(point); }

// An item takes a tap while it runs nothing (a wobbling, chosen one does not).
bool takesTap(eng::Sprite* item, eng::Vec2 point) { return holds(item, point) && isIdle(item); }

// The two delays keep the panels apart: the leaving one moves from 0.2 to 0.5 s, the arriving one
// from 0.5 to 0.8 s. Both are done before the 1 s kPanelLock ends.
eng::FiniteTimeAction* slide(float delay, eng::Vec2 to) {
    return eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveTo::create(kSlideTime, to));
}

// One leg of the pencil: the move with its three turns.
eng::FiniteTimeAction* pencilLeg(eng::Vec2 to) {
    // The turns last 0.3 + 0.6 + 0.3 = 1.2 s, the same as kPencilLegTime, so move and turns end
    // together; change one and the other has to follow. The last turn ends at -17, the angle the
    // next leg starts from.
    std::vector<eng::FiniteTimeAction*> turns;
    for (const Turn& turn : kPencilTurns) turns.push_back(eng::RotateTo::create(turn.seconds, turn.angle));
    return eng::Spawn::create(eng::MoveTo::create(kPencilLegTime, to), eng::Sequence::createWithVector(turns));
}

}  // namespace

// Takes the first match and returns, so one touch does one thing. The done button comes first,
// then the open sub-panel's arrows and done button, the category buttons, the items, and last the
// sticker and bow. A panel therefore wins over a picture dragged beneath it.
bool Phase1_CardView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 gl = eng::Director::getInstance()->convertToGL(touch->getLocationInView());
    // Converted afresh for each touch, since the sub-panels slide and their spaces move with them.
    for (int l = 1; l <= kCategoryCount; ++l) subPanelTouchPoints[l] = subPanels[l]->convertToNodeSpace(gl);
    touchPoint = convertToNodeSpace(gl);

    const int L = openCategory;
    const eng::Vec2 inPanel = subPanelTouchPoints[L];
    if (holds(doneButton, touchPoint) && isUsable(doneButton)) {
        Touch_Method(kDoneLock);
        doneButton->runAction(eng::Sequence::create(eng::ScaleTo::create(kPressHalf, kPressScale),
                                                    eng::ScaleTo::create(kPressHalf, 1.0f),
                                                    // The back key may have left during the press.
                                                    eng::CallFunc::create([this] { leaveForMap(); })));
        return true;
    }
    // The usable test also protects showPage, which needs ten items: text categories have only
    // three and their arrows never pass it.
    if (holds(pageDownArrows[L], inPanel) && isUsable(pageDownArrows[L])) {
        showPage(L, 2);
        return true;
    }
    if (holds(pageUpArrows[L], inPanel) && isUsable(pageUpArrows[L])) {
        showPage(L, 1);
        return true;
    }
    if (holds(subPanelDoneButtons[L], inPanel)) {
        closeSubPanel(L);
        return true;
    }
    for (int l = 1; l <= kCategoryCount; ++l) {
        if (isObjectIntersect(touchPoint, categoryButtons[l], this)) {
            openCategoryPanel(l);
            return true;
        }
    }
    const Category& category = kCategories[L];
    // Items of the other page are scaled to 0, so their boxes have shrunk to a point and don't
    // compete with the visible item in the same slot.
    for (int k = 1; k <= category.items; ++k) {
        if (!takesTap(items[L][k], inPanel)) continue;
        if (category.kind == Kind::Picture) choosePicture(L, k);
        else chooseText(L, k);
        return true;
    }
    const int picked = draggables.pickAny(touchPoint);
    if (picked != ToolTray::kNone) {
        TapButtonSound();
        // Tray index 0 gives layer 3, the sticker, and 1 gives layer 7, the bow.
        draggedLayer = kDraggableLayers[static_cast<std::size_t>(picked)];
        eng::Node* picture = cardLayers[draggedLayer];
        // No grab offset and no way home: a dropped picture stays where it was last moved.
        hand.take({.tool = picture, .home = {picture->getPosition(), kCardLayerZOrder}}, eng::Vec2());
    }
    return true;
}

void Phase1_CardView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(eng::Director::getInstance()->convertToGL(touch->getLocationInView()));
    // Inside the forbidden rectangle the move is dropped but the picture stays held. It waits at
    // its last place, and follows again once the finger comes out, jumping to the finger's new
    // position.
    if (!isDragging() || kDragForbidden.containsPoint(touchPoint)) return;
    // Hidden only when a picture really moves; a plain tap on the sticker leaves the button
    // showing.
    doneButton->setVisible(false);
    hand.follow(touchPoint);
}

void Phase1_CardView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(eng::Director::getInstance()->convertToGL(touch->getLocationInView()));
    // Done for every touch that ends, with or without a drag, so a drag can't leave the button
    // hidden.
    doneButton->setVisible(true);
    hand.release();
    eng::log("Vec2(POSX*%.0f, POSY*%.0f)", touchPoint.x / POSX(), touchPoint.y / POSY());
}

void Phase1_CardView::openCategoryPanel(int l) {
    // The flag is kept per category, so categories 2, 4 and 6 each play their opening line once
    // although they share the same file. The previous voice is cut first, so two don't talk over
    // each other; a second opening leaves a running voice alone.
    if (!voicePlayed[l]) {
        voicePlayed[l] = true;
        eng::AudioEngine::getInstance()->stopEffect(voiceId);
        voiceId = playOnce(kCategories[l].openingVoice);
    }
    TapButtonSound();
    TapEffect(categoryButtons[l]);
    Touch_Method(kPanelLock);
    // Switched at once, before the panel has arrived; from here on the touch tests look at this
    // category's controls.
    openCategory = l;
    mainPanel->runAction(slide(kSlideOutDelay, eng::Vec2(kPanelAway - xOffset, 0)));
    subPanels[l]->runAction(slide(kSlideInDelay, eng::Vec2(-xOffset, 0)));
}

// openCategory keeps its value after closing. The panel's controls are then out of reach only
// because the panel itself is off-screen.
void Phase1_CardView::closeSubPanel(int l) {
    TapSound();
    TapEffect(subPanelDoneButtons[l]);
    Touch_Method(kPanelLock);
    // The closed panel rests at -500, not back at its start further left: both are off-screen.
    subPanels[l]->runAction(slide(kSlideOutDelay, eng::Vec2(kPanelAway, 0)));
    mainPanel->runAction(slide(kSlideInDelay, eng::Vec2(-xOffset, 0)));
    // Pressing done is what counts, not choosing: a category closed without a choice is marked as
    // well.
    doneFlags[l] = true;
    // The 1.1 s delay lets the slides, over at 0.8 s, finish before any celebration starts.
    scheduleOnce(&Phase1_CardView::Check_PhaseComplete, kCompletionDelay);
}

// Expects a category with ten items and page 1 or 2. The last loop takes five items without
// checking the count, and a text category has null from item 4 on.
void Phase1_CardView::showPage(int l, int page) {
    TapSound();
    // The 0.4 s lock outlasts the 0.3 s scale-in; an item still running an action would refuse the
    // tap.
    Touch_Method(kPageLock);
    setState(pageDownArrows[l], page == 1 ? ToolState::Usable : ToolState::NotYet);
    setState(pageUpArrows[l], page == 1 ? ToolState::NotYet : ToolState::Usable);
    for (int k = 1; k <= kCategories[l].items; ++k) items[l][k]->setScale(0);
    // Page 1 starts at item 1 and page 2 at (2 - 1) * 5 + 1 = 6, giving items 6 to 10.
    const int first = (page - 1) * kPageSize + 1;
    for (int k = first; k < first + kPageSize; ++k)
        items[l][k]->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPageShowTime, 1.0f)));
}

// Stopping the wobble leaves an item at whatever angle it had reached, so the rotation is reset
// too. Once idle, the formerly chosen item can take a tap again.
void Phase1_CardView::stopItems(int l) {
    for (int k = 1; k <= kCategories[l].items; ++k) {
        items[l][k]->stopAllActions();
        items[l][k]->setRotation(0);
    }
}

// Call after stopItems, which would otherwise end this wobble as well. The wobble also serves as
// the mark of the current choice: a running item isn't idle, so takesTap turns down a second tap
// on it. One round is four steps of 0.4 s, 1.6 s in all.
void Phase1_CardView::markChosen(int l, int chosen) {
    TapButtonSound();
    eng::Sprite* item = items[l][chosen];
    TapEffect(item);
    std::vector<eng::FiniteTimeAction*> steps;
    for (float angle : kWobbleAngles) steps.push_back(eng::RotateTo::create(kWobbleStep, angle));
    item->runAction(eng::RepeatForever::create(eng::Sequence::createWithVector(steps)));
}

void Phase1_CardView::choosePicture(int l, int k) {
    stopItems(l);
    appriciation();
    markChosen(l, k);
    Touch_Method(kPictureLock);
    // Only the texture changes, so a sticker or bow that was dragged keeps its place when another
    // is chosen, and the burst appears there.
    cardLayers[l]->setTexture(getFormatedString(kCardPictureFormat, l, k));
    burstLayer->ResetParticle(false, cardLayers[l]->getPosition(), 0);
    playSparkle();
}

void Phase1_CardView::chooseText(int l, int k) {
    stopItems(l);
    markChosen(l, k);
    // The 4 s lock covers the whole sequence: the pencil writes for 2 * 1.2 = 2.4 s, the sparkle
    // comes at 2.5 s and the reveal ends at 3 s. A second choice can't start while the pencil is
    // still moving.
    Touch_Method(kTextLock);

    pencil->setTexture(getFormatedString(kPencilFormat, l));
    pencil->setPosition(kPencilStart);
    pencil->setRotation(kPencilRotation);
    pencil->runAction(eng::Sequence::create(pencilLeg(kPencilLegs[0]), pencilLeg(kPencilLegs[1]), eng::Place::create(kParked)));

    burstLayer->ResetParticle(false, kTextBurstAt, kTextSparkleDelay);
    runAction(eng::Sequence::create(eng::DelayTime::create(kTextSparkleDelay), eng::CallFunc::create([this] { playSparkle(); })));

    // One text on the card at a time, whichever category wrote the last one.
    if (getChildByTag(kTextRevealTag)) removeChildByTag(kTextRevealTag, true);
    eng::Sprite* text = eng::Sprite::create(getFormatedString(kTextFormat, l, k));
    text->setPosition(kTextAt);
    textReveal = eng::ProgressTimer::create(text);
    textReveal->setType(eng::ProgressTimer::Type::Bar);
    textReveal->setPosition(text->getPosition());
    // With the midpoint at the top and change only along y, the text appears at full width from
    // the top down, in step with the pencil's downward path.
    textReveal->setMidpoint(eng::Vec2(0.5f, 1));
    textReveal->setBarChangeRate(eng::Vec2(0, 1));
    textReveal->setTag(kTextRevealTag);
    addChild(textReveal, 0);
    textReveal->setPercentage(0);
    textReveal->runAction(eng::ProgressTo::create(kTextRevealTime, 100));
}

// The two low bits give 0 to 3, so the file is one of Sparkle 1 to Sparkle 4.
void Phase1_CardView::playSparkle() { playOnce(getFormatedString(kSparkleFormat, static_cast<int>((arc4random() & 3) + 1)).c_str()); }

void Phase1_CardView::appriciation() {
    // The background's running action serves as the timer. With choices at 0, 2 and 4 s, the first
    // and third draw a praise and the second is skipped; a silent draw uses up the window too.
    if (isBusy(background)) return;
    holdBusy(background, kPraiseWindow);
    playPraise(kPraise);
}

void Phase1_CardView::Check_PhaseComplete(float) {
    if (isComplete) return;
    // Starts at 1 because doneFlags[0] is never set and would block completion for good.
    // isComplete then keeps later panel closings from repeating the celebration.
    for (int l = 1; l <= kCategoryCount; ++l)
        if (!doneFlags[l]) return;
    isComplete = true;
    burstLayer->ResetParticle(true, kParked, 0);
    ScaleInOutEffect(doneButton);
}
