// Step 5: eight ingredients poured into the pan in their only order, each calling in the
// next; the stove switched on; the mixture stirred smooth; the pan poured into the cream bowl.
#include <algorithm>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Animate.h"
#include "eng/Animation.h"
#include "eng/AudioEngine.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTo.h"
#include "eng/Sprite.h"
#include "food/IceCreamView.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using eng::Rect;
using eng::Vec2;
using namespace icecream;

namespace {

constexpr StepEndRow kStirred{.burst = true, .hint = {}, .busy = 1.0f};
constexpr StepEndRow kPanPoured{.burst = true, .hint = {}, .busy = 3.0f};
constexpr StepEndRow kStoveOn{.hint = {.kind = HintKind::MovingHand, .offset = {913, 165}, .delay = 0.5f,
                              .to = kPanHome},
                              .busy = 0.8f};

eng::ParticleSystem* particles(eng::Node* node) { return static_cast<eng::ParticleSystem*>(node); }

eng::Animation* frames(std::initializer_list<const char*> files, double perFrame) {
    auto* animation = eng::Animation::create();
    for (const char* file : files) animation->addSpriteFrameWithFile(file);
    animation->setDelayPerUnit(perFrame);
    return animation;
}

// Finds the pour that belongs to a held number. Null means the item is not an ingredient, which
// sends movedPan on to the whisk (9) and the pan (10). The pointer refers to the row in kPours
// itself, not to a copy.
const PourRow* pourFor(int held) {
    for (const PourRow& row : kPours)
        if (row.held == held) return &row;
    return nullptr;
}

}  // namespace

void IceCreamView::beganPan() {
    if (pickItem()) return;
    const Rect reach = around(touchPoint, kKnobReach);
    eng::Node* knob = nodes[StoveKnob];
    // Here kDoneTag means the knob is ready, not used up: calledNext sets it after the last
    // ingredient, and switchStoveOn replaces it with -1 so that the stove is lit once.
    if (reach.containsPoint(inLayer(StoveKnob)) && knob->getTag() == kDoneTag) switchStoveOn();
}

void IceCreamView::movedPan() {
    if (held == 0) return;
    hand.follow(touchPoint);
    if (const PourRow* row = pourFor(held)) {
        if (nodes[row->item]->getBoundingBox().intersectsRect(row->target)) pour(*row);
    } else if (held == 9) {
        // The stirring is tested with a rectangle around the whisk's head, not its whole picture,
        // so the handle passing over the pan does not stir.
        if (around(nodes[Whisk]->getPosition(), kWhiskHead).intersectsRect(kStirZone)) stirStep();
    } else if (held == 10) {
        if (nodes[Pan]->getBoundingBox().intersectsRect(nodes[CreamBowl]->getBoundingBox())) pourPanIntoBowl();
    }
}

// The ingredient pours from the moment it meets its target, in mid-drag.
void IceCreamView::pour(const PourRow& row) {
    hand.release();
    eng::Node* item = nodes[row.item];
    const Vec2 at = designPoint(row.pourPoint);
    // The callbacks keep a reference to the row and run long after this method has returned, so
    // the row must outlive the sequence. An element of kPours does; a local copy would not.
    auto first = eng::CallFunc::create([this, &row] { poured(row); });
    auto second = eng::CallFunc::create([this, &row] { calledNext(row); });
    std::vector<eng::FiniteTimeAction*> steps;
    // An egg is cracked where the containers are tilted. Its four frames at 0.2 s last as long as
    // the 0.8 s given to the sound, and the contents appear before the shell is taken away.
    if (row.egg) {
        auto* crack = frames({"IceCream_Egg_Anim1.png", "IceCream_Egg_Anim2.png", "IceCream_Egg_Anim3.png",
                              "IceCream_Egg_Anim4.png"},
                             0.2);
        steps = {eng::MoveTo::create(kPourMove, at),
                 eng::Spawn::create(eng::Animate::create(crack), SoundAction::create("Egg Crack.mp3", 0.8f, 0)),
                 first, eng::Place::create(kFarAway), second};
    } else {
        // The container turns and moves in the same kPourMove, so it is fully tipped when poured
        // runs; calledNext follows row.pouring seconds later.
        steps = {eng::Spawn::create(eng::RotateTo::create(kPourMove, kPourTurn), eng::MoveTo::create(kPourMove, at)),
                 first, eng::DelayTime::create(row.pouring), second};
    }
    // Half a second is also what calledNext gives the next ingredient to slide in, so the voice
    // speaks when it has arrived. An egg without a voice adds no pause.
    if (row.voice || !row.egg) steps.push_back(eng::DelayTime::create(0.5));
    if (row.voice) steps.push_back(SoundAction::create(row.voice, row.voiceLength, 0));
    item->runAction(eng::Sequence::createWithVector(steps));
    holdBusy(kitchen_, row.lock);
    held = 0;
}

// The pour itself: what falls into the pan shows there.
void IceCreamView::poured(const PourRow& row) {
    // An egg has no stream to start and no contents to fade, so its layer, sound and step-end row
    // are dealt with here and the rest is passed over.
    if (row.egg) {
        nodes[row.panLayer]->runAction(eng::FadeTo::create(kEggFade, 255));
        playOnce(row.sound);
        endStep(stepEnd(), row.poured, designPoint(kPanHome));
        return;
    }
    nodes[row.item]->setLocalZOrder(1);
    particles(nodes[row.particle])->resetSystem();
    playOnce(row.sound);
    nodes[row.panLayer]->runAction(eng::FadeTo::create(kPanFade, 255));
    // kNoNode marks a container without a separate layer for its contents; it must be filtered out
    // before it is used as an index.
    if (row.fadesOut != kNoNode) nodes[row.fadesOut]->runAction(eng::FadeTo::create(kEmptying, 0));
}

// The container goes far away and the next ingredient comes to its home.
void IceCreamView::calledNext(const PourRow& row) {
    // The egg is skipped because its own sequence has already put it at kFarAway.
    if (!row.egg) {
        particles(nodes[row.particle])->stopSystem();
        nodes[row.item]->setPosition(kFarAway);
    }
    // The cream's stream is used a second time, by pourPanIntoBowl, so once the bowl has poured it
    // is moved to its later place.
    if (row.item == CreamBowl) nodes[CreamParticle]->setPosition(kCreamParticleLater);
    if (row.next != kNoNode) nodes[row.next]->runAction(eng::MoveTo::create(0.5, designPoint(row.nextHome)));
    endStep(stepEnd(), row.called, designPoint(kPanHome));
    if (row.item == Vanilla) {
        // Everything is in: the stove knob is next.
        hints_->BlinkHint(inLayer(StoveKnob) + designPoint(kKnobHint), -1);
        nodes[StoveKnob]->setTag(kDoneTag);
    }
}

void IceCreamView::switchStoveOn() {
    playOnce("stove on off.mp3");
    hints_->HideHint();
    // The sound loops, so its id is kept for stirringDone to stop it.
    stoveSoundId = eng::AudioEngine::getInstance()->playEffect("stove sound.mp3", true, 1.0f, 0.0f, 1.0f);
    eng::Node* fire = nodes[StoveFire];
    // The endless flicker starts from a callback because RepeatForever has no end and cannot be a
    // step inside a Sequence.
    fire->runAction(eng::Sequence::create(eng::FadeTo::create(0.5, 255), eng::CallFunc::create([fire] {
        fire->runAction(eng::RepeatForever::create(
            eng::Animate::create(frames({"IceCream_Stove_Fire2.png", "IceCream_Stove_Fire3.png"}, 0.1))));
    })));
    nodes[StoveLight]->setVisible(true);
    nodes[StoveKnob]->setVisible(true);
    nodes[Whisk]->runAction(eng::Sequence::create(eng::MoveTo::create(0.5, designPoint(kWhiskHome)),
                                                  SoundAction::create("stir it properly.mp3", 1.59f, 0)));
    nodes[StoveKnob]->setTag(-1);
    endStep(stepEnd(), kStoveOn, Vec2());
}

// Each move with the whisk's head over the pan: the layers fade together until smooth.
void IceCreamView::stirStep() {
    eng::Node* juice = nodes[PanJuice];
    // The juice's opacity measures the progress. At kStirDoneBelow or more a move fades the layers
    // further; below it, but above 0, the stirring ends; 0 means it has already ended. kStirStep
    // must stay smaller than kStirDoneBelow, or a move could jump from the first range straight to
    // 0 and the end would not be reached.
    if (juice->getOpacity() >= kStirDoneBelow) {
        stirSound.play(kStirSound);
        // The subtraction is done in int and stopped at 0 before the cast: an opacity of 3 less a
        // step of 5 would otherwise wrap round to 254 and bring the layer back.
        for (Station layer : kStirredLayers)
            nodes[layer]->setOpacity(static_cast<std::uint8_t>(std::max(0, nodes[layer]->getOpacity() - kStirStep)));
        eng::Node* cream = nodes[PanCream];
        // The mixing animation joins in once the juice is thin enough, and isBusy keeps moves from
        // stacking a new one on one still running.
        if (juice->getOpacity() < kMixFrom && !isBusy(cream))
            cream->runAction(
                eng::Animate::create(frames({"IceCream_Pan_Mix_Anim1.png", "IceCream_Pan_Mix_Anim2.png"}, 0.1)));
    } else if (juice->getOpacity() != 0) {
        stirringDone();
    }
}

void IceCreamView::stirringDone() {
    eng::AudioEngine::getInstance()->stopEffect(stoveSoundId);
    nodes[PanJuice]->setOpacity(0);
    nodes[PanMix]->setOpacity(255);
    nodes[PanCream]->setOpacity(0);
    eng::Node* bowl = nodes[CreamBowl];
    bowl->setTag(kDoneTag);
    // The bowl was tipped when it poured as an ingredient, so it is set upright again before it
    // comes back, and bowlBack hides its old cream.
    bowl->setRotation(0);
    hand.release();
    auto bowlBack = [this, bowl] {
        nodes[CreamBowlCream]->setOpacity(0);
        bowl->runAction(eng::MoveTo::create(0.5, designPoint(kCreamBowlHome)));
        nodes[CreamBowlShadow]->setVisible(true);
        const Vec2 from = designPoint(kPanHome), to = designPoint(kCreamBowlHint);
        hints_->OneWayHintAnimation(0.5f, from.x, from.y, to.x, to.y, -1, 1);
    };
    nodes[Whisk]->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::Place::create(kFarAway),
                                                  eng::CallFunc::create(bowlBack), eng::DelayTime::create(0.5),
                                                  SoundAction::create("pour it into the bowl.mp3", 1.64f, 0)));
    nodes[StoveLight]->setVisible(false);
    nodes[StoveKnob]->setVisible(false);
    // Ends the endless flicker. It must come before the fade, which it would otherwise stop as
    // well.
    nodes[StoveFire]->stopAllActions();
    nodes[StoveFire]->runAction(eng::FadeTo::create(0.5, 0));
    endStep(stepEnd(), kStirred, designPoint(kPanHome));
    held = 0;
}

// The pan tips over the cream bowl; its stream moves with it.
void IceCreamView::pourPanIntoBowl() {
    auto* cream = particles(nodes[CreamParticle]);
    cream->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    hand.release();
    auto start = [this, cream] {
        cream->resetSystem();
        // The bowl fills in the same 1.8 s that the sequence below waits between start and stop.
        nodes[CreamBowlFill]->runAction(eng::ProgressFromTo::create(1.8, 0, 100));
        playOnce("cream pour.mp3");
        nodes[PanMix]->runAction(eng::FadeTo::create(kEmptying, 0));
    };
    auto stop = [cream] {
        cream->stopSystem();
        cream->setPosition(kFarAway);
    };
    auto handOver = [this] {
        setStep(6);
        change_IceCream_Step();
    };
    // Going over takes 0.2 s, pouring 1.8 s and coming back 0.2 s, so step 6 begins after 2.2 s,
    // inside the 3 s lock of kPanPoured.
    nodes[Pan]->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.2, designPoint(kPanOverBowl)), eng::CallFunc::create(start), eng::DelayTime::create(1.8),
        eng::CallFunc::create(stop), eng::MoveTo::create(0.2, designPoint(kPanHome)), eng::CallFunc::create(handOver)));
    endStep(stepEnd(), kPanPoured, designPoint(kCreamBowlHome));
    held = 0;
}
