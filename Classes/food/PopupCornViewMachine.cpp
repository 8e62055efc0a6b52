// Phase 1 of the popcorn scene: the machine, its On button that pops the forty pieces, and the
// drop part that fills the bucket step by step until the flavour machine takes over.
#include <utility>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Animate.h"
#include "eng/Animation.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "food/PopupCornView.h"
#include "food/PopupCornViewTables.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/HintAnimation.h"

using namespace popcorn;

namespace {

// A frame animation through the files, `delay` seconds a frame.
template <std::size_t N>
eng::Animate* frames(const std::array<const char*, N>& files, double delay) {
    // One pass lasts the number of files times the delay: 3 x 0.15 = 0.45 s for the bowl, 2 x 0.2
    // = 0.4 s for its handle.
    eng::Animation* animation = eng::Animation::create();
    for (const char* file : files) animation->addSpriteFrameWithFile(file);
    animation->setDelayPerUnit(delay);
    return eng::Animate::create(animation);
}

}  // namespace

void PopupCornView::create_Popcorn_Machine() {
    remove_Layer();
    popCounter = 0;

    // Fisher-Yates: which piece pops when.
    for (int n = 0; n < kPieceCount; ++n) order[static_cast<std::size_t>(n)] = n;
    // The partner comes from 0 to i inclusive, so an entry may also stay where it is. The loop
    // stops at 1, which keeps the unsigned i from wrapping below zero.
    for (unsigned i = kPieceCount - 1; i >= 1; --i) std::swap(order[i], order[arc4random() % (i + 1)]);
    // From here on the entries are piece numbers 1 to 40; startPopping takes the 1 off again for
    // its indices.
    for (int& entry : order) entry += 1;

    machineLayer = eng::Layer::create();
    addChild(machineLayer, kPhaseZOrder);
    bucketSound.setGate(machineLayer);
    machineBackground = createSprite(machineLayer, "PopupCornView_BG.png", eng::Vec2(512, 384));
    playOnce("It's time to make some popcorn.mp3");

    // The table's rows must keep the order of the Part enum, because the rest of the code finds
    // the sprites by those names.
    for (std::size_t p = 0; p < kParts.size(); ++p) {
        parts[p] = createSprite(machineLayer, kParts[p].image, kParts[p].position);
        parts[p]->setLocalZOrder(kParts[p].zOrder);
    }
    parts[kTop2]->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.3, 1.05f, 1.02f), eng::ScaleTo::create(0.3, 1.0f, 1.0f))));
    eng::Sprite* back = parts[kBack];
    machineShadow = createSprite(back, kMachineShadow, eng::Vec2(back->getContentSize().width / 2, 50));

    // The bucket starts at x 1792, or 1762 without isIphone5. The drop part moves it by -900 and
    // the last pop step by +900, so both layouts work with the same relative trip.
    const float bucketX = (isIphone5 ? kBucketBeside.x : kBucketBeside.x - 30) + kBucketTrip;
    bucket = createSprite(machineLayer, kBucketBack, eng::Vec2(bucketX, kBucketBeside.y), 5);
    const eng::Size size = bucket->getContentSize();
    bucketFront = createSprite(bucket, kBucketFront, eng::Vec2(size.width / 2, size.height / 2), 2);
    const eng::Vec2 hands(size.width + 70, size.height / 2 - 20);
    // As children the hands travel with the bucket. Inside it the order is hand -1, heap 1, front
    // 2, hand 3, so the heap shows behind the bucket's front.
    bucketHand1 = createSprite(bucket, kHand1, hands, -1);
    bucketHand2 = createSprite(bucket, kHand2, hands, 3);
    for (std::size_t k = 0; k < heap.size(); ++k) {
        heap[k] = createSprite(bucket, kPiece, kHeap[k], 1);
        // The whole heap is in place from the start but invisible at scale 0; popcorn_Effect grows
        // it piece by piece.
        heap[k]->setScale(0);
    }

    for (eng::Sprite*& piece : pieces) {
        // Starting points fall in x 400 to 520 and y 450 to 470, at z 1 and so behind the bowl's
        // 2.
        const unsigned x = arc4random() % kPieceSpreadX;
        const unsigned y = arc4random() % kPieceSpreadY;
        piece = createSprite(machineLayer, kPiece, kPieceStart + eng::Vec2(float(x), float(y)), 1);
    }
    for (eng::Sprite*& piece : flying) {
        piece = createSprite(machineLayer, kPiece, eng::Vec2(), 5);
        piece->setVisible(false);
    }

    hintLayer->BlinkHint(kParts[kOnButton].position + kOnHintOffset, 1.0f, -1);
    Touch_Method(1.0f);
}

// Busy for its 8 s run, then spent for good; the drop part is tried only when this refuses.
bool PopupCornView::pressOnButton() {
    eng::Sprite* on = parts[kOnButton];
    if (!on->getBoundingBox().containsPoint(touchPoint) || on->getTag() == static_cast<int>(kSpentTag) || isBusy(on))
        return false;
    TapSound();
    // This wait doubles as the busy lock, and the tag takes over when it ends, leaving no gap for
    // a second press.
    on->runAction(eng::Sequence::create(eng::DelayTime::create(kOnButtonBusy), TagChange::create(kSpentTag)));
    hintLayer->HideHint();
    hintLayer->BlinkHint(kDropHint, 8.0f, -1);
    // Bowl and handle run for about the button's 8 s: 18 x 0.45 = 8.1 s and 20 x 0.4 = 8 s. The
    // jump is shorter than the frames, so the frames set the length of a round. Both lists end on
    // the image the part was built with.
    parts[kBowl]->runAction(eng::Repeat::create(
        eng::Spawn::create(frames(kBowlFrames, 0.15), eng::JumpBy::create(0.3, eng::Vec2(), 10, 1)), kBowlRounds));
    parts[kBowlHandle]->runAction(eng::Repeat::create(frames(kHandleFrames, 0.2), kHandleRounds));
    startPopping();
    sceneBackground->runAction(
        eng::Sequence::create(eng::DelayTime::create(3), SoundAction::create("Whoo,Poping Sound.mp3", 1.84f, 0)));
    on->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2, 0.9f), eng::ScaleTo::create(0.2, 1.0f)));
    return true;
}

// Every piece jumps to its own target; the shuffled order only says when. The delay is summed
// in double and kept in float, as the pops were timed.
void PopupCornView::startPopping() {
    // The i-th pop starts at about 0.2 x i seconds: the first at 0.2, the fortieth at 8.0, landing
    // at 8.5.
    float delay = static_cast<float>(kPopSpacing);
    for (int i = 1; i <= kPieceCount; ++i) {
        const int p = order[static_cast<std::size_t>(i - 1)];
        eng::Sprite* piece = pieces[static_cast<std::size_t>(p - 1)];
        piece->runAction(eng::Sequence::create(
            eng::DelayTime::create(delay),
            eng::Spawn::create(eng::JumpTo::create(0.5, kTargets[static_cast<std::size_t>(p - 1)], 80, 1),
                               SoundAction::create("Popcorn Pop1.mp3", 0.3f, 0))));
        // A parallel action raises the piece 0.2 s into its 0.5 s jump, so it rises from behind
        // the bowl and comes down in front of it, still behind the machine's front at 6.
        piece->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<double>(delay) + 0.2),
                                               ZorderLocal::create(5)));
        delay = static_cast<float>(static_cast<double>(delay) + kPopSpacing);
    }
}

// Works once, at any time of phase 1, whether or not the On button has run.
bool PopupCornView::pressDropPart() {
    eng::Sprite* drop = parts[kDropPart];
    if (!drop->getBoundingBox().containsPoint(touchPoint) || drop->getTag() == static_cast<int>(kSpentTag))
        return false;
    hintLayer->HideHint();
    drop->setTag(kSpentTag);
    TapSound();
    playOnce("tool entry.mp3");
    bucket->runAction(eng::MoveBy::create(0.5, eng::Vec2(-kBucketTrip, 0)));
    // The first step comes as the bucket's 0.5 s move ends. One call plus 31 repeats makes 32,
    // which must equal kLastPopStep, since that step starts the next phase.
    schedule(&PopupCornView::popcorn_Effect, kPopStepInterval, kPopStepRepeats, kPopStepDelay);
    return true;
}

void PopupCornView::popcorn_Effect(float) {
    const unsigned k = arc4random() % 10 + 1;
    eng::Sprite* piece = pieces[k - 1];
    // Only pieces 1 to 10 hop here. Stopping the actions drops a pop still waiting from
    // startPopping, so the piece jumps at once; one that has landed hops on the spot.
    piece->stopAllActions();
    piece->runAction(eng::JumpTo::create(0.4, kTargets[k - 1], 90, 1));

    ++popCounter;
    eng::log("Popcorn_Counter==%d", popCounter);
    bucketSound.play(kBucketSound);

    // Steps 3, 6 and so on to 30 give ten throws, exactly one for each heap piece.
    if (popCounter % 3 == 0) {
        // The index runs 1 to 4 and falls back to 0 below. A sprite comes round again after 12
        // steps, 1.8 s, long after its 0.4 s flight is over.
        ++flyingIndex;
        eng::Sprite* fly = flying[static_cast<std::size_t>(flyingIndex - 1)];
        fly->setVisible(true);
        fly->setPosition(kFlyFrom);
        fly->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::MoveTo::create(0.3, kFlyTo), eng::RotateBy::create(0.3, 360)),
            eng::DelayTime::create(0.1), eng::Hide::create()));
        // Finds the highest heap piece not yet used and stops there, one a throw. Its 0.3 s wait
        // is the flight time, so it grows as the flying piece arrives.
        for (auto it = heap.rbegin(); it != heap.rend(); ++it) {
            if ((*it)->getTag() == static_cast<int>(kSpentTag)) continue;
            (*it)->setTag(kSpentTag);
            (*it)->runAction(eng::Sequence::create(eng::DelayTime::create(0.3), eng::ScaleTo::create(0.1, 1.1f),
                                                   eng::ScaleTo::create(0.1, 1.0f)));
            break;
        }
        if (flyingIndex == kFlyingCount) flyingIndex = 0;
    }

    // The bucket is gone after 0.2 + 0.5 = 0.7 s, just before the flavour machine is built at 0.8
    // s.
    if (popCounter >= kLastPopStep) {
        bucket->runAction(eng::Sequence::create(eng::DelayTime::create(0.2),
                                                eng::MoveBy::create(0.5, eng::Vec2(kBucketTrip, 0))));
        scheduleOnce(&PopupCornView::create_Popcorn_Flavor_Machine, kFlavourMachineDelay);
    }
}
