// Steps 1 and 2: two fruits cut by downward strokes, right one first; the four halves dropped
// into the fruit bowl, and the filled bowl moved onto the board.
#include "eng/ActionComposite.h"
#include "eng/ActionInterval.h"
#include "eng/Sprite.h"
#include "food/IceCreamView.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;
using namespace icecream;

namespace {

// Carries no hint, because dropHalf shows its own one after the fourth half, from the bowl's
// current position.
constexpr StepEndRow kHalfDropped{.burst = true, .praise = true, .hint = {}};
constexpr StepEndRow kBowlPlaced{.burst = true, .praise = true, .hint = {}};

}  // namespace

// --- step 1: cutting ----------------------------------------------------------------------

void IceCreamView::beganCutting() {
    // The right fruit's done tag decides the order: until it is set the left indicator does not
    // respond, and afterwards the right one does not. In this step held is 1 for the right fruit
    // and 2 for the left.
    const bool rightCut = nodes[RightFruit]->getTag() == kDoneTag;
    if (around(nodes[RightIndicator]->getPosition(), kCutReach).containsPoint(touchPoint) && !rightCut) {
        // The count starts again with each touch that lands on an indicator, so an unfinished cut
        // is not carried over to the next touch.
        cutStrokeCount = 0;
        held = 1;
    } else if (around(nodes[LeftIndicator]->getPosition(), kCutReach).containsPoint(touchPoint) && rightCut) {
        cutStrokeCount = 0;
        held = 2;
    }
}

// Every move that goes down counts once, wherever the finger is.
void IceCreamView::movedCutting(Vec2 previous) {
    // The y axis points up, so a smaller y is a downward move; level and upward moves are ignored
    // without resetting the count. The cut comes on the move after kCutStrokes: with a value of 5,
    // on the sixth downward move. Since moves are counted, not lifts, one long stroke can be
    // enough.
    if (!(touchPoint.y < previous.y)) return;
    if (held == 1 && ++cutStrokeCount > kCutStrokes) cutRight();
    else if (held == 2 && ++cutStrokeCount > kCutStrokes) cutLeft();
}

void IceCreamView::cutRight() {
    playOnce("fruit cut.mp3");
    nodes[RightFruit]->setTag(kDoneTag);
    nodes[RightFruit]->setVisible(false);
    nodes[Half3]->setVisible(true);
    nodes[Half4]->setVisible(true);
    bursts_->ResetParticle(false, nodes[RightFruit]->getPosition(), 0);
    nodes[RightIndicator]->setVisible(false);
    eng::Node* knife = nodes[Knife];
    knife->stopAllActions();
    knife->setPosition(designPoint(kKnifeAfterRightCut));
    // The knife shows the stroke over the left fruit for one second, then jumps back in no time.
    // Both moves are relative and cancel out, so the position set above is where each round
    // begins.
    knife->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(1.0, designPoint(kKnifeStroke)), eng::MoveBy::create(0, designPoint(-kKnifeStroke)))));
    held = 0;
    appreciation_Vocal();
}

// The second cut also brings the fruit bowl in: step 2 begins.
void IceCreamView::cutLeft() {
    playOnce("fruit cut.mp3");
    nodes[LeftFruit]->setVisible(false);
    nodes[Half1]->setVisible(true);
    nodes[Half2]->setVisible(true);
    bursts_->ResetParticle(false, nodes[LeftFruit]->getPosition(), 0);
    nodes[LeftIndicator]->setVisible(false);
    nodes[Knife]->stopAllActions();
    nodes[Knife]->setPosition(kFarAway);
    nodes[FruitBowl]->runAction(eng::Sequence::create(eng::MoveTo::create(0.5, designPoint(kFruitBowlSlot)),
                                                      SoundAction::create("put it into bowl.mp3", 1.49f, 0)));
    const Vec2 half = nodes[Half1]->getPosition();
    const Vec2 slot = designPoint(kFruitBowlSlot);
    hints_->OneWayHintAnimation(0.5f, half.x + 30 * POSX(), half.y - 40 * POSY(), slot.x, slot.y, -1, 1);
    holdBusy(kitchen_, 1.0f);
    setStep(2);
    // held is 2 here, which movedFruitBowl would take for the second half, so it has to be cleared
    // together with the change of step.
    held = 0;
}

// --- step 2: the fruit bowl ---------------------------------------------------------------

void IceCreamView::beganFruitBowl() {
    if (!pickItem()) return;
    if (held >= 1 && held <= 4) hints_->ShowArrowHint(designPoint(kBowlArrow), 0, 0, 0);
}

void IceCreamView::movedFruitBowl() {
    if (held == 0) return;
    hand.follow(touchPoint);
    eng::Node* bowl = nodes[FruitBowl];
    // Numbers 1 to 4 are the halves, tested against the bowl's mouth wherever the bowl stands; a
    // higher number is the bowl itself, tested against its place on the board.
    if (held <= 4) {
        if (nodes[Half1 + held - 1]->getBoundingBox().intersectsRect(around(bowl->getPosition(), kBowlMouth)))
            dropHalf(held);
    } else if (bowl->getBoundingBox().intersectsRect(kBowlTarget)) {
        placeFruitBowl();
    }
}

void IceCreamView::dropHalf(int half) {
    hints_->HideArrowHint();
    hand.release();
    // The dragged half is not put into the bowl: it goes far away and its counterpart BowlPiece
    // appears instead. Both groups of four stations must be consecutive and in the same order.
    nodes[Half1 + half - 1]->setPosition(kFarAway);
    nodes[BowlPiece1 + half - 1]->setVisible(true);
    const Vec2 bowl = nodes[FruitBowl]->getPosition();
    endStep(stepEnd(), kHalfDropped, bowl);
    // True from the fourth half on: counts 1, 2 and 3 pass by, and 4 shows the way to the board.
    if (++halvesInBowlCount > 3) {
        const Vec2 target = designPoint(kFruitBowlTarget);
        hints_->OneWayHintAnimation(0.5f, bowl.x, bowl.y - 40 * POSY(), target.x, target.y, -1, 1);
    }
    held = 0;
}

void IceCreamView::placeFruitBowl() {
    eng::Node* bowl = nodes[FruitBowl];
    bowl->setTag(kDoneTag);
    hand.release();
    bowl->runAction(eng::MoveTo::create(0.2, designPoint(kFruitBowlTarget)));
    showShadowAfter(nodes[FruitBowlShadow], 0.2f);
    endStep(stepEnd(), kBowlPlaced, designPoint(kFruitBowlTarget));
    setStep(3);
    // The step number changes at once, while the change of scene waits 0.2 s, as long as the
    // bowl's slide and the shadow's delay.
    scheduleOnce([this](float) { change_IceCream_Step(); }, 0.2f, "change_IceCream_Step");
    held = 0;
}
