// The outing's play: sweeping the dust, choosing an item from the panels, dragging it to its
// spot, and what each item does when it lands or is tapped.
#include <algorithm>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "outing/OutingStarJoinView.h"
#include "outing/OutingView.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"

using namespace outing;

namespace {

// Turns touches into play. What a touch means depends on state kept outside the handlers: the
// broom's tag says whether it is held, the drag index says which item is in hand, with -1 for
// none, and the background's scale says whether an item is being handled. A drag that reaches its
// spot hands over to a landing, which later brings the main panel back, either after a delay or
// through a sub-panel's done entry. Until then the enlarged background keeps new items from being
// chosen.
bool holds(eng::Node* node, eng::Vec2 point) { return node->getBoundingBox().containsPoint(point); }

// A duration of zero or less leaves the effect running for as long as its own file says.
void addParticle(eng::Node* parent, const char* file, eng::Vec2 at, int zOrder, float seconds) {
    auto* particle = eng::ParticleSystem::create(file);
    particle->setPosition(at);
    if (seconds > 0) particle->setDuration(seconds);
    parent->addChild(particle, zOrder);
}

}  // namespace

bool OutingView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = touchIn(touch);
    // A popup, the photo frame or a home button that isn't usable blocks the whole touch, the
    // frame's buttons included.
    if (hasChild(kStarPopupTag) || hasChild(kPhotoFrameTag) || !isUsable(homeButton)) return false;
    testButtons();
    // The buttons have had their turn by now. Any width on the camera button means the done button
    // has been pressed, so panels, items and broom no longer react.
    if (isBusy(background) || cameraButton->getScaleX() != 0) return false;

    const eng::Vec2 world = touch->getLocation();
    if (mainPanel->getScaleX() == 1) choosePanelItem(world);
    for (int j = 0; j < 2; ++j)
        if (subPanels[j]->getScaleX() == 1) tapSubPanel(j, world);
    // The radio and the telescope can be tapped only in the unzoomed picture, so a tap meant for a
    // landing item doesn't set them off.
    if (background->getScaleX() == 1) {
        tapRadio();
        tapTelescope();
    }
    pickBroom();
    return true;
}

bool OutingView::choosePanelItem(eng::Vec2 world) {
    const int i = panelTray.pickAny(mainPanel->convertToNodeSpace(world));
    // The scale test refuses a second item while one is being dragged, landing or having its
    // design chosen.
    if (i == ToolTray::kNone || background->getScaleX() != 1) return false;
    TapButtonSound();
    dragIndex = i;
    setState(panelButtons[i], ToolState::Pressed);
    const eng::Vec2 spot = spotOnLayer(i);
    ZoomInFromPoint(spot);

    // The button's own icon is hidden while its picture is in hand, so the item seems to have left
    // the panel.
    if (eng::Node* icon = iconOf(panelButtons[i])) icon->setOpacity(0);
    dragIcon->setTexture(getFormatedString(kDragPicture, i + 1));
    hand.take({.tool = dragIcon}, eng::Vec2(0, edgeOffset / 3 + 40));
    hand.follow(touchPoint);

    // Voice and arrow help only with an item not yet placed. A placed one can still be dragged
    // again, without the prompts.
    if (!itemPlaced[i]) {
        if (kItems[i].voice) playVocal(kItems[i].voice, 0);
        // The telescope already stands there: nothing to point at.
        const bool telescopeShows = i == kTelescope && isUsable(items[kTelescope]);
        hintArrow->setPosition(telescopeShows ? kParked : spot);
    }
    return true;
}

bool OutingView::tapSubPanel(int j, eng::Vec2 world) {
    const eng::Vec2 p = subPanels[j]->convertToNodeSpace(world);
    if (holds(subPanelPrev[j], p) && isUsable(subPanelPrev[j])) {
        pageSubPanel(j, false);
        return true;
    }
    if (holds(subPanelNext[j], p) && isUsable(subPanelNext[j])) {
        pageSubPanel(j, true);
        return true;
    }
    const std::vector<eng::Sprite*>& entries = subPanelEntries[j];
    for (int m = 0; m < static_cast<int>(entries.size()); ++m) {
        if (!holds(entries[m], p)) continue;
        // The done entry has to be tested before any icon lookup, because it has no icon. It marks
        // the item placed even if no design was picked, so the one shown at first counts as a
        // choice.
        if (m == kDesignCount) {
            TapSound();
            reSetPanel();
            itemPlaced[j] = true;
        } else if (iconOf(entries[m])->getColor().r == 255) {
            chooseDesign(j, m);
        }
        return true;
    }
    return false;
}

void OutingView::pageSubPanel(int j, bool toSecond) {
    TapSound();
    setState(toSecond ? subPanelNext[j] : subPanelPrev[j], ToolState::NotYet);
    setState(toSecond ? subPanelPrev[j] : subPanelNext[j], ToolState::Usable);
    const int first = toSecond ? kFirstPageDesigns : 0;
    const int last = toSecond ? kDesignCount : kFirstPageDesigns;
    // The loop stops short of the done entry, which stays visible on both pages. Going to the
    // second page shows indexes 4 to 6.
    for (int m = 0; m < kDesignCount; ++m) {
        // The pages lie on top of each other and hits are searched from index 0, so the hidden
        // page must shrink to a point or it would catch taps meant for the page on view.
        subPanelEntries[j][m]->setScale(0);
        if (m >= first && m < last) subPanelEntries[j][m]->runAction(eng::ScaleTo::create(0.1, 1.0f));
    }
}

void OutingView::chooseDesign(int j, int m) {
    Appreciation();
    playOnce(arc4random() % 2 == 0 ? "constellation sparkle.mp3" : "constellation sparkle 2.mp3");
    // All tints are cleared first, so only one design at a time is marked as chosen.
    for (int k = 0; k < kDesignCount; ++k) iconOf(subPanelEntries[j][k])->setColor(kWhite);
    iconOf(subPanelEntries[j][m])->setColor(kChosenColour);
    setParticle(spotOnLayer(j), 0, false);
    items[j]->setTexture(getFormatedString(kSubPanels[j].design, m + 1));
    if (j == kCarpet) items[j]->setScale(kChosenCarpetScale);
}

bool OutingView::tapRadio() {
    eng::Sprite* radio = items[kRadio];
    if (!holds(radio, background->convertToNodeSpace(convertToWorldSpace(touchPoint))) || !isUsable(radio))
        return false;
    TapButtonSound();
    addParticle(background, "RadioNote.plist", radio->getPosition(), 15, 2.0f);
    setState(radio, ToolState::Pressed);
    radio->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0.5f), eng::FadeTo::create(2, 255)));
    return true;
}

bool OutingView::tapTelescope() {
    eng::Sprite* telescope = items[kTelescope];
    const eng::Vec2 p = background->convertToNodeSpace(convertToWorldSpace(touchPoint));
    const eng::Vec2 at = telescope->getPosition();
    // A fixed square is used in place of the picture's box, so the bounce doesn't change the
    // target. For a position of (424, 442) it covers x 374 to 474 and y 442 to 542.
    const eng::Rect square(at.x + kTelescopeSquare.origin.x, at.y + kTelescopeSquare.origin.y,
                           kTelescopeSquare.size.width, kTelescopeSquare.size.height);
    if (!square.containsPoint(p) || !isUsable(telescope)) return false;
    TapButtonSound();
    if (starJoinView) starJoinView->OpenPopup();
    setState(telescope, ToolState::Pressed);
    telescope->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0.5f), eng::FadeTo::create(2, 255)));
    return true;
}

void OutingView::pickBroom() {
    if (!holds(broom, touchPoint) || !isUsable(broom)) return;
    // The hint loops endlessly and would pull the hand back into view if it were parked without
    // being stopped.
    hintHand->stopAllActions();
    hintHand->setPosition(kParked);
    TapButtonSound();
    // This tag is what sends later moves to the sweep, ahead of any item drag.
    broom->setTag(kBroomHeldTag);
}

void OutingView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = touchIn(touch);
    if (broom->getTag() == kBroomHeldTag) sweep();
    else if (dragIndex != -1) dragItem();
}

void OutingView::sweep() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    broom->setPosition(touchPoint);
    const eng::Size broomSize = broom->getContentSize();
    // The point lies 20 above the middle of the broom's lower edge. Going through world space
    // takes in the broom's current tilt, so the reach follows the head as it swings.
    const eng::Vec2 head = convertToNodeSpace(broom->convertToWorldSpace(eng::Vec2(broomSize.width / 2, 20)));
    const eng::Rect reach(head.x - broomSize.width / 2, head.y - 25, broomSize.width, 50);

    const float rightEdge = win.width - 100 + edgeOffset;
    // One test serves both the fade of a single speck and the final count, so the two can't
    // disagree on what is cleared. Parked specks lie far to the right and go on counting.
    auto cleared = [rightEdge](const eng::Sprite* speck) {
        return speck->getOpacity() < kClearedBelowOpacity || speck->getPositionX() > rightEdge ||
               speck->getPositionY() < kClearedBelowY;
    };
    for (eng::Sprite* speck : dustSpecks) {
        if (speck->getOpacity() < kHittableFromOpacity || !speck->getBoundingBox().intersectsRect(reach) ||
            isBusy(speck))
            continue;
        if (!isBusy(broom)) {
            playOnce("broom stick.mp3");
            broom->runAction(eng::Sequence::create(eng::RotateBy::create(0.2, 10.0f), eng::RotateBy::create(0.5, -10.0f),
                                                   eng::RotateTo::create(0.2, 0.0f)));
            addParticle(broom, "DustParticle.plist", eng::Vec2(broomSize.width / 2, 20), 0, 0.5f);
        }
        // A hit takes 5 to 10 off the opacity: a draw of 9 gives 9 % 6 = 3, so 255 drops to 247. A
        // speck already counted as cleared fades out altogether.
        const int fadeTo = cleared(speck) ? 0 : speck->getOpacity() - (5 + static_cast<int>(arc4random() % 6));
        speck->runAction(eng::FadeTo::create(0.2 + 0.1 * unitRandom(), static_cast<std::uint8_t>(std::max(0, fadeTo))));
        const float ux = unitRandom(), uy = unitRandom();
        speck->runAction(eng::MoveBy::create(0.2 + 0.1 * unitRandom(), eng::Vec2(20 + 30 * ux, -(5 + 5 * uy))));
        const float turn = 20 * unitRandom() - 10;
        speck->runAction(eng::RotateBy::create(0.2 + 0.1 * unitRandom(), turn));
    }

    const auto clean = std::count_if(dustSpecks.begin(), dustSpecks.end(), cleared);
    // One speck may be left over: with 50 specks, 49 cleared ones are enough, so the player
    // needn't hunt for the last.
    if (clean < static_cast<long>(dustSpecks.size()) - 1) return;

    Appreciation();
    boy->runAction(eng::MoveBy::create(1, eng::Vec2(-kWalkIn, 0)));
    girl->runAction(eng::MoveBy::create(1, eng::Vec2(kWalkIn, 0)));
    // The shadow waits 0.9 s of the one-second walk and appears just as the boy arrives.
    if (eng::Node* shadow = iconOf(boy))
        shadow->runAction(eng::Sequence::create(eng::DelayTime::create(0.9), eng::FadeTo::create(0.1, 200)));
    mainPanel->runAction(eng::ScaleTo::create(0.5, 1.0f));
    for (eng::Sprite* button : panelButtons) button->runAction(eng::ScaleTo::create(1, 1.0f));
    for (eng::Sprite* speck : dustSpecks) {
        // Moves and fades left from the last strokes must end, or they could work against the fade
        // and the parking.
        speck->stopAllActions();
        speck->runAction(eng::Sequence::create(eng::FadeTo::create(0.2, 0), eng::Place::create(kParked)));
    }
    setParticle(kSweepBurst, 0, false);
    // A broom picked during its slide-in can finish before the hint ever starts.
    hintHand->stopAllActions();
    hintHand->setPosition(kParked);
    // Letting go by tag ends the sweep at once, even with the finger still down, so this finish
    // doesn't run again on the next move.
    broom->setTag(kBroomLetGoTag);
    setState(broom, ToolState::Pressed);
    broom->runAction(eng::MoveBy::create(1, eng::Vec2(kWalkIn, 0)));
}

void OutingView::dragItem() {
    homeButton->setVisible(false);
    hand.follow(touchPoint);
    const eng::Vec2 spot = spotOnLayer(dragIndex);
    // The item lands as soon as its picture's box covers the spot; the finger needn't be lifted or
    // be on the spot itself.
    if (!holds(dragIcon, spot)) return;
    hintArrow->setPosition(kParked);
    homeButton->setVisible(true);
    // The landing runs half a second later, when the drag index has long been reset, so the
    // callback needs its own copy.
    const int i = dragIndex;
    hand.release();
    dragIcon->runAction(eng::Sequence::create(eng::JumpTo::create(0.5, spot, 200, 1),
                                              eng::CallFunc::create([this, i, spot] { land(i, spot); }),
                                              eng::Place::create(kParked)));
    // With the index cleared, lifting the finger doesn't zoom out. The picture stays enlarged
    // until the landing brings the panel back.
    dragIndex = -1;
}

void OutingView::land(int i, eng::Vec2 spot) {
    setParticle(spot, 0, false);
    items[i]->setOpacity(255);
    switch (i) {
    case kCarpet:
    case kBasket:
        // Carpet and basket aren't marked placed here; that waits for the done entry of the
        // sub-panel now opening.
        subPanels[i]->runAction(eng::ScaleTo::create(0.5, 1.0f, 1.0f));
        mainPanel->runAction(eng::ScaleTo::create(0.5, 0.0f, 1.0f));
        break;
    case kRadio: landRadio(); break;
    case kTelescope: landTelescope(); break;
    case kHeart: landHeart(); break;
    default: break;
    }
}

void OutingView::bounce(eng::Node* node) {
    // Clearing earlier actions keeps repeated landings from stacking several endless bounces on
    // one item.
    node->stopAllActions();
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5, 1.0f, 0.9f), eng::ScaleTo::create(0.5, 1.0f, 1.0f))));
}

void OutingView::afterDelay(float seconds, std::function<void()> then) {
    runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(then))));
}

void OutingView::landRadio() {
    eng::Sprite* radio = items[kRadio];
    // The radio can be dragged in again to restart its music, but it earns praise only the first
    // time.
    if (!itemPlaced[kRadio]) {
        itemPlaced[kRadio] = true;
        Appreciation();
    }
    eng::AudioEngine::getInstance()->playBackgroundMusic("radio music.mp3", true);
    bounce(radio);
    afterDelay(kPanelBackAfterPlay, [this] { reSetPanel(); });
    // Notes from an earlier landing are the radio's first child. They go before new ones are
    // added, so there is never more than one such effect.
    if (eng::Node* notes = iconOf(radio)) notes->removeFromParent();
    const eng::Size size = radio->getContentSize();
    addParticle(radio, "RadioNote.plist", eng::Vec2(size.width / 2, size.height / 2), 15, 0);
}

void OutingView::landTelescope() {
    playOnce("binoculars put.mp3");
    // The placed flag isn't set here, since opening the popup is not enough; the per-frame update
    // picks up the result.
    if (starJoinView) starJoinView->OpenPopup();
    bounce(items[kTelescope]);
    afterDelay(kPanelBackAfterPlay, [this] { reSetPanel(); });
}

void OutingView::landHeart() {
    playOnce("heart sparkle.mp3");
    const auto kiss = [](eng::SkeletonNode* who, const auto& clips) {
        // Clearing drops the queued idles so the kiss starts at once. The refill holds off until
        // the last kiss clip is the current one.
        who->clearTracks();
        who->setAnimation(1, clips[0], false);
        for (std::size_t k = 1; k < clips.size(); ++k) who->addAnimation(1, clips[k], false, 0);
    };
    kiss(girl, kGirlKiss);
    kiss(boy, kBoyKiss);

    eng::Sprite* heart = items[kHeart];
    addParticle(background, "HeartParticle.plist", heart->getPosition(), 9, 2.5f);
    heart->setScale(0);
    std::vector<eng::FiniteTimeAction*> steps;
    for (std::size_t k = 0; k < kKissSteps.size(); ++k) {
        // The step lengths add up to 4.5 t, and t is 3.5 / 4.5 s, so the heart takes 3.5 s in all
        // and ends at scale 0. The sound comes after the first step, at about 0.78 s.
        steps.push_back(eng::ScaleTo::create(kKissT * kKissSteps[k].timesT, kKissSteps[k].scale));
        if (k == 0) steps.push_back(eng::CallFunc::create([] { playOnce("kiss.mp3"); }));
    }
    steps.push_back(eng::CallFunc::create([this] {
        itemPlaced[kHeart] = true;
        Appreciation();
    }));
    heart->runAction(eng::Sequence::createWithVector(steps));
    // The scale of 1.01 looks like normal size but isn't equal to 1, so the taps that need an
    // unzoomed picture stay off until the panel returns at 3.8 s, just after the heart is gone.
    background->runAction(eng::ScaleTo::create(0.5, 1.01f));
    afterDelay(kPanelBackAfterKiss, [this] { reSetPanel(); });
}

void OutingView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = touchIn(touch);
    hintArrow->setPosition(kParked);
    homeButton->setVisible(true);
    if (broom->getTag() == kBroomHeldTag) {
        // Lifting the finger only lets go of the broom; specks keep their state, and the broom can
        // be picked up again where it was left.
        broom->setTag(kBroomLetGoTag);
    } else if (dragIndex != -1) {
        // Reached only if the item was dropped short of its spot: the zoom is undone, the dragged
        // picture parked and the icons shown again.
        ZoomOutFromPoint();
        dragIcon->setPosition(kParked);
        hand.release();
        for (eng::Sprite* button : panelButtons)
            if (eng::Node* icon = iconOf(button)) icon->setOpacity(255);
    }
    dragIndex = -1;
    eng::log("[%d] Vec2(POSX*%.2f,POSY*%.2f)", touchLogCount, touchPoint.x / POSX(), touchPoint.y / POSY());
    ++touchLogCount;
}
