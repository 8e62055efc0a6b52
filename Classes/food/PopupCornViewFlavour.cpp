// Phase 2 of the popcorn scene: the flavour machine slides in, the player taps a dispenser and
// drags the bucket under it; the dispenser pours and the bucket goes off with the Next button
// to follow.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "eng/ProgressTo.h"
#include "eng/Sprite.h"
#include "food/PopupCornView.h"
#include "food/PopupCornViewTables.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/HintAnimation.h"

using namespace popcorn;

namespace {

// Flavours are numbered from 1, as the images are, so j must be 1 to 6. Zero, the selection's
// value before a choice, would turn into a huge index here, so callers need a chosen flavour
// first.
const Flavour& flavourOf(int j) { return kFlavours[static_cast<std::size_t>(j - 1)]; }

// Shows `first`, waits 2 s and shows `then`, from 0.2 s on: a dispenser's pour.
eng::FiniteTimeAction* pour(const std::string& first, const std::string& then) {
    // The idle image is back 2.2 s after the start, the moment dropBucket lets the bucket leave
    // for home. A change to either delay has to be matched there.
    return eng::Sequence::create(eng::DelayTime::create(0.2), ImageChange::create(first, 0), eng::DelayTime::create(2),
                                 ImageChange::create(then, 0));
}

}  // namespace

// Runs as a one-shot timer set by the last pop step. Everything hangs on flavourLayer, so one move
// brings the whole machine in from x 1300 in 1 s; remove_Layer is called half a second after the
// slide has ended.
void PopupCornView::create_Popcorn_Flavor_Machine(float) {
    // Zero stands for no choice yet; chooseFlavour stores 1 to 6.
    Which_Popcorn_Flavor_Selected = 0;
    flavourLayer = eng::Layer::create();
    addChild(flavourLayer, kPhaseZOrder);
    flavourLayer->setPositionX(1300);
    flavourLayer->runAction(eng::MoveTo::create(1.0, eng::Vec2()));
    scheduleOnce(&PopupCornView::remove_Layer, 1.5f);

    flavourBackground = createSprite(flavourLayer, "PopupCornView_BG.png", eng::Vec2(512, 384));
    flavourMachine = createSprite(flavourLayer, "Popcorn_Flavor_Machine.png", eng::Vec2(513, 471));
    sceneBackground->runAction(eng::Sequence::create(
        eng::DelayTime::create(1), SoundAction::create("choose your favourite flavour.mp3", 1.98f, 0)));

    // The title fills from the left, then pulses now and then.
    titleText = eng::ProgressTimer::create(eng::Sprite::create("Popcorn_Flavor_Machine_Text.png"));
    titleText->setType(eng::ProgressTimer::Type::Bar);
    // Only the width follows the percentage, and the midpoint's x of 0 pins the left edge.
    titleText->setBarChangeRate(eng::Vec2(1, 0));
    titleText->setMidpoint(eng::Vec2(0, 0.5f));
    titleText->setPercentage(0);
    titleText->setScale(averageDesignScale());
    titleText->setPosition(eng::Vec2(515, 650));
    flavourLayer->addChild(titleText);
    // The first second waits for the slide. Each pulse round then takes 0.2 + 0.2 + 2 = 2.4 s, and
    // the largest 32-bit count makes the repeat practically endless while it stays a finite action
    // that a sequence can hold.
    titleText->runAction(eng::Sequence::create(
        eng::DelayTime::create(1), eng::ProgressTo::create(1, 100),
        eng::Repeat::create(eng::Sequence::create(eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.2, 1.0f),
                                                  eng::DelayTime::create(2)),
                            4294967295u)));

    for (int j = 1; j <= kFlavourCount; ++j) {
        eng::Sprite* dispenser =
            createSprite(flavourLayer, getFormatedString(kDispenserIdle, j), flavourOf(j).dispenser);
        const eng::Size size = dispenser->getContentSize();
        // The shadow is a child at z -1, so it lies behind its dispenser and shrinks and grows
        // with it when the dispenser is tapped. Its position is in the dispenser's own space.
        dispenserShadows[static_cast<std::size_t>(j - 1)] =
            createSprite(dispenser, kDispenserShadow, eng::Vec2(size.width / 2 - 5, size.height / 2), -1);
        dispensers[static_cast<std::size_t>(j - 1)] = dispenser;
        // The tray must be filled in flavour order: chooseFlavour turns the tray's index straight
        // into the flavour number.
        dispenserTray.add({.tool = dispenser});
    }

    // It waits at x 915 + 800 = 1715. chooseFlavour moves it by -800, which puts it exactly on
    // kBucketHome, where the hint starts and a failed drag returns.
    bucket2 = createSprite(flavourLayer, kBucketBack, kBucketHome + eng::Vec2(kFlavourTrip, 0), kBucketZOrder);
    const eng::Size size = bucket2->getContentSize();
    defaultPopcorn = createSprite(bucket2, kDefaultPopcorn, eng::Vec2(size.width / 2, size.height), 2);
    // A second, transparent heap over the plain one. dropBucket gives it the flavour's image and
    // fades it in, so the popcorn seems to change colour during the pour.
    flavouredPopcorn = createSprite(bucket2, kDefaultPopcorn, eng::Vec2(size.width / 2, size.height), 2);
    flavouredPopcorn->setOpacity(0);
    bucket2Front = createSprite(bucket2, kBucketFront, eng::Vec2(size.width / 2, size.height / 2), 2);
    bucket2Shadow = createSprite(bucket2, kBucketShadow, eng::Vec2(size.width / 2, 5), -1);
    // The hands wait at (915 + 140 + 800, 310 - 10) = (1855, 300). Their z-orders 0 and 5 enclose
    // the bucket's 2, so one hand passes behind it and the other in front.
    const eng::Vec2 hands = kBucketHome + eng::Vec2(kFlavourHandsX + kFlavourTrip, kFlavourHandsDrop);
    hand2p1 = createSprite(flavourLayer, kHand1, hands, 0);
    hand2p2 = createSprite(flavourLayer, kHand2, hands, 5);

    // The arrows appear half a second after the slide has ended, each 70 above its dispenser:
    // (265, 565) for flavour 1.
    for (int j = 1; j <= kFlavourCount; ++j)
        arrows[static_cast<std::size_t>(j - 1)]->runAction(
            eng::Sequence::create(eng::DelayTime::create(1.5),
                                  eng::Place::create(flavourOf(j).dispenser + eng::Vec2(0, kArrowAbove))));
    Touch_Method(2.0f);
}

// Once: the first dispenser (1 to 6) under the finger while no flavour is chosen.
bool PopupCornView::chooseFlavour() {
    // The background's tag is the latch for the whole phase: once it is set, a tap on a dispenser
    // is refused and the choice stands.
    if (flavourBackground->getTag() == static_cast<int>(kChosenTag)) return false;
    const int index = dispenserTray.pickAny(touchPoint);
    if (index == ToolTray::kNone) return false;
    const int j = index + 1;
    TapSound();
    for (int k = 0; k < kFlavourCount; ++k) arrows[static_cast<std::size_t>(k)]->setPosition(kParked);
    // This has to be stored before dragHint below, which looks the dispenser up by it. Tray index
    // 2, for example, becomes flavour 3, the dispenser at x 465.
    Which_Popcorn_Flavor_Selected = j;
    flavourBackground->setTag(kChosenTag);
    dispenser(j)->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1, 0.9f), eng::ScaleTo::create(0.1, 1.0f)));
    playOnce("tool entry.mp3");
    bucket2->runAction(eng::MoveBy::create(0.8, eng::Vec2(-kFlavourTrip, 0)));
    // The hands bring the bucket in, let go for 0.2 s and return, ending 1.8 s later where they
    // began, so that dropBucket can send them the same way again.
    for (eng::Sprite* hand : {hand2p1, hand2p2})
        hand->runAction(eng::Sequence::create(eng::MoveBy::create(0.8, eng::Vec2(-kFlavourTrip, 0)),
                                              eng::DelayTime::create(0.2),
                                              eng::MoveBy::create(0.8, eng::Vec2(kFlavourTrip, 0))));
    dragHint(1.0f);
    Touch_Method(1.0f);
    return true;
}

// The hand shows the way from the bucket's home to under the chosen dispenser.
void PopupCornView::dragHint(float delay) {
    const Flavour& chosen = flavourOf(Which_Popcorn_Flavor_Selected);
    hintLayer->OneWayHintAnimation(delay, kBucketHome.x, kBucketHome.y, chosen.dispenser.x, kBucketHome.y, -1, 1);
}

// At rest only: its moves are its busy lock (off the edge before a flavour, on its way after).
bool PopupCornView::pickBucket() {
    if (!bucket2->getBoundingBox().containsPoint(touchPoint) || isBusy(bucket2)) return false;
    hintLayer->HideHint();
    TapSound();
    bucket2->setTag(kHeldTag);
    // Its shadow hides at the first move, not here.
    bucketHand.take({.tool = bucket2, .home = {kBucketHome, kBucketZOrder}}, kBucketHold);
    return true;
}

// The drop needs no lift: it happens during the drag, as soon as the finger enters the zone.
void PopupCornView::dragBucket() {
    hide_All_Button();
    bucket2Shadow->setVisible(false);
    bucketHand.follow(touchPoint);
    const eng::Vec2 at = flavourOf(Which_Popcorn_Flavor_Selected).dispenser;
    // For flavour 1 at (265, 495) the zone spans x 245 to 285 and y 245 to 295. It is the finger
    // that is tested; the bucket hangs 70 higher, around the 335 where it will stand.
    const eng::Rect zone(at + kDropZone.origin, kDropZone.size);
    if (zone.containsPoint(touchPoint)) dropBucket(Which_Popcorn_Flavor_Selected);
}

// Several actions run side by side on one timetable: bucket in place at 0.2 s, pour until 2.2,
// home at 2.7, a pause until 3.0, off the edge at 3.5. No action waits for another, so a changed
// duration must be carried through all of them.
void PopupCornView::dropBucket(int j) {
    const eng::Vec2 at = flavourOf(j).dispenser;
    show_All_Button();
    bucket2Shadow->setVisible(true);
    dispenser(j)->runAction(
        pour(getFormatedString(kDispenserPouring, j), getFormatedString(kDispenserIdle, j)));
    dispenserShadow(j)->runAction(pour(kDispenserShadowPouring, kDispenserShadow));

    sprinkle = eng::ParticleSystem::create(flavourOf(j).particle);
    sprinkle->setScale(averageDesignScale());
    // Parked far outside the view until the bucket is in place, then 30 below the dispenser's
    // centre for the 2 s pour, then parked again.
    sprinkle->setPosition(kParked);
    flavourLayer->addChild(sprinkle, 10);
    sprinkle->runAction(eng::Sequence::create(eng::DelayTime::create(0.2),
                                              eng::Place::create(at + eng::Vec2(0, kSprinkleBelow)),
                                              eng::DelayTime::create(2), eng::Place::create(kParked)));
    sceneBackground->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.2), eng::Repeat::create(SoundAction::create("flavour sprinkle .mp3", 0.42f, 0), 4),
        SoundAction::create("your popcorn is ready.mp3", 1.8f, 0)));
    playOnce("object place in tray.mp3");

    // Under the dispenser, home again with the hands, and off to the right; then Next.
    bucket2->setTag(kRestTag);
    bucketHand.release();
    // Builds a fresh action at each call, since one instance cannot serve twice in the sequence.
    // The target is absolute, so the bucket comes home exactly from whichever dispenser it stood
    // under.
    auto goes = [](eng::Vec2 to) {
        return eng::Spawn::create(eng::MoveTo::create(0.5, to), SoundAction::create("object go to its place.mp3", 0.3f, 0));
    };
    bucket2->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.2, at + eng::Vec2(0, kUnderDispenser)), eng::DelayTime::create(2), goes(kBucketHome),
        eng::DelayTime::create(0.3), goes(kBucketHome + eng::Vec2(kFlavourTrip, 0)),
        eng::CallFunc::create([this] { nextButton->setVisible(true); })));
    showShadowAfter(bucket2Shadow, 2.7f);
    // The image is swapped while the sprite is still transparent, so the change itself is not
    // seen; the fade then lasts as long as the pour.
    flavouredPopcorn->setTexture(getFormatedString(kFlavouredPopcorn, j));
    flavouredPopcorn->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::FadeTo::create(2, 255)));
    for (eng::Sprite* hand : {hand2p1, hand2p2})
        hand->runAction(eng::Sequence::create(eng::DelayTime::create(2.2),
                                              eng::MoveBy::create(0.5, eng::Vec2(-kFlavourTrip, 0)),
                                              eng::DelayTime::create(0.3),
                                              eng::MoveBy::create(0.5, eng::Vec2(kFlavourTrip, 0))));
}

// A cancelled drag ends here too: the bucket goes home as on a lift.
void PopupCornView::letBucketGo() {
    // The flavour stays chosen, so the same drag can be tried again. The hint starts at 0.3 s,
    // after the 0.2 s return.
    playOnce("object go to its place.mp3");
    bucket2->setTag(kRestTag);
    bucketHand.putBack(0.2f);
    showShadowAfter(bucket2Shadow, 0.2f);
    dragHint(0.3f);
}
