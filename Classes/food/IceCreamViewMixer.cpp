// Steps 3 and 4: four pieces dropped into the mixer jar, the switch that blends them; the jug
// tipped over the glass, which fills as it pours.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Animate.h"
#include "eng/Animation.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTo.h"
#include "eng/Sprite.h"
#include "food/IceCreamView.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using eng::Rect;
using eng::Vec2;
using namespace icecream;

namespace {

constexpr const char* kLiquidFrames[] = {"IceCream_Mixer_Liquid_Anim1.png", "IceCream_Mixer_Liquid_Anim2.png",
                                         "IceCream_Mixer_Liquid_Anim3.png"};
constexpr Vec2 kSwitchHint{30, -40};
constexpr Vec2 kJarDropBurst{500, 290};
// A piece lands at a random x from 470 to 560, that is kJarDropX plus up to kJarDropSpread, so the
// four do not pile up on one spot.
constexpr float kJarDropX = 470, kJarDropSpread = 90, kJarDropY = 290, kJarJump = 180;

}  // namespace

// --- step 3: the mixer jar ----------------------------------------------------------------

void IceCreamView::beganMixer() {
    pickItem();
    // Within reach of the switch's anchor on both axes, although it shows only from the tap.
    const Vec2 reach = designPoint(Vec2(kSwitchReach, kSwitchReach));
    const Rect square(touchPoint.x - reach.x, touchPoint.y - reach.y, 2 * reach.x, 2 * reach.y);
    // The switch works once all four pieces are in, and the done tag set by runBlend keeps it from
    // starting a second blend.
    if (square.containsPoint(inLayer(MixerSwitch)) && jarPieceCount >= 4 && nodes[MixerSwitch]->getTag() != kDoneTag)
        runBlend();
}

void IceCreamView::movedMixer() {
    // Numbers 1 to 4 are the four pieces; the range check also keeps the station index below
    // within Piece1 to Piece4.
    if (held < 1 || held > 4) return;
    hand.follow(touchPoint, heldRow()->dragZ);
    if (nodes[Piece1 + held - 1]->getBoundingBox().intersectsRect(kJarMouth)) dropPiece(held);
}

void IceCreamView::dropPiece(int piece) {
    eng::Node* node = nodes[Piece1 + piece - 1];
    // Two actions then run on the piece side by side: a jump of 0.5 s, and a z-order change at
    // 0.25 s. That is the top of the single arc, so the piece changes layer before it falls into
    // the jar.
    node->setTag(kDoneTag);
    hand.release();
    const float r = static_cast<float>(arc4random()) / 4294967296.0f;
    node->runAction(eng::JumpTo::create(0.5, designPoint(kJarDropX + kJarDropSpread * r, kJarDropY), kJarJump, 1));
    bursts_->ResetParticle(false, designPoint(kJarDropBurst), 0.5f);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.25), ZorderLocal::create(2)));
    if (++jarPieceCount < 4) {
        appreciation_Vocal();
    } else {
        // On the fourth piece the lid waits out the 0.5 s jump and is then set in place by a move
        // of zero length, so it does not close on a piece still in the air. The two sounds follow
        // one after the other.
        nodes[MixerLid]->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5), eng::MoveTo::create(0, designPoint(kLidHome)),
            SoundAction::create("Mixer lid close.mp3", 0.29f, 0), SoundAction::create("switch it on.mp3", 1.15f, 0)));
        hints_->BlinkHint(inLayer(MixerSwitch) + designPoint(kSwitchHint), 0.5f, -1);
        // The bowl the pieces came from is drawn as three nodes, which leave with the same delay
        // and duration so that they stay together.
        for (Station part : {PieceBowlFront, PieceBowlBack, PieceBowlShadow})
            nodes[part]->runAction(eng::Sequence::create(eng::DelayTime::create(0.5),
                                                         eng::MoveTo::create(0.5, designPoint(kPieceBowlAway))));
    }
    held = 0;
}

// The blend: pieces fade and hop, the liquid rises and churns; step 4 comes 4.5 s later.
void IceCreamView::runBlend() {
    hints_->HideHint();
    TapButtonSound();
    eng::Node* button = nodes[MixerSwitch];
    button->setVisible(true);
    button->runAction(pressBounce());
    playOnce("mixer run.mp3");
    for (Station piece : {Piece1, Piece2, Piece3, Piece4}) {
        // A hop lasts 0.2 to 0.4 s, chosen per piece, so the pieces bounce out of step. Three hops
        // take 0.6 to 1.2 s beside the one-second fade.
        const double d = 0.2 + 0.2 * (static_cast<double>(arc4random()) / 4294967295.0);
        // Builds a new action on each call, because a sequence needs three separate action objects
        // and not one used three times.
        auto hop = [d] { return eng::JumpBy::create(d, Vec2(), 10 * POSY(), 1); };
        nodes[piece]->runAction(
            eng::Spawn::create(eng::FadeTo::create(1.0, 0), eng::Sequence::create(hop(), hop(), hop())));
    }
    auto* churn = eng::Animation::create();
    for (const char* frame : kLiquidFrames) churn->addSpriteFrameWithFile(frame);
    churn->setDelayPerUnit(0.2);
    // The liquid fades in for 1 s, then five rounds of three frames at 0.2 s take 3 s. The step
    // number changes at about 4 s and the scene half a second later, within the 6 s lock.
    nodes[JarLiquid]->runAction(eng::Sequence::create(
        eng::FadeTo::create(1.0, 255), eng::Repeat::create(eng::Animate::create(churn), 5),
        ImageChange::create(kLiquidFrames[1], 0), eng::CallFunc::create([this] {
            nodes[MixerSwitch]->setVisible(false);
            setStep(4);
        }),
        eng::DelayTime::create(0.5), eng::CallFunc::create([this] { change_IceCream_Step(); })));
    // Set right away and not at the end of the sequence, so a second tap finds the switch already
    // used.
    button->setTag(kDoneTag);
    holdBusy(kitchen_, 6.0f);
}

// --- step 4: the jug ----------------------------------------------------------------------

void IceCreamView::beganJug() { pickItem(); }

void IceCreamView::movedJug() {
    if (held == 0) return;
    hand.follow(touchPoint);
    if (nodes[Jug]->getBoundingBox().intersectsRect(kPourSquare)) pourJug();
}

void IceCreamView::pourJug() {
    eng::Node* jug = nodes[Jug];
    jug->setLocalZOrder(0);  // behind the glass
    // From here the sequence moves the jug, not the finger. Clearing held at the end makes further
    // moves of this touch return early, so the pour starts once.
    hand.release();
    auto start = [this] {
        static_cast<eng::ParticleSystem*>(nodes[JuiceStream])->resetSystem();
        // The glass fills and the jug empties over the same 2 s that the sequence waits between
        // start and stop; the three durations have to change together.
        nodes[MixerGlassFill]->runAction(eng::ProgressTo::create(2.0, 100));
        nodes[JugLiquid]->runAction(eng::FadeTo::create(2.0, 0));
        playOnce("juice pour in glass.mp3");
    };
    auto stop = [this] { static_cast<eng::ParticleSystem*>(nodes[JuiceStream])->stopSystem(); };
    auto shadowBack = [this] { nodes[JugShadow]->setVisible(true); };
    auto handOver = [this] {
        setStep(5);
        change_IceCream_Step();
    };
    // Tilting takes 0.2 s, pouring 2 s, the way back 0.2 s and the pause 0.5 s, so the next step
    // begins after 2.9 s, inside the 4 s lock.
    jug->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.2, designPoint(kPourPoint)), eng::RotateTo::create(0.2, -70)),
        eng::CallFunc::create(start), eng::DelayTime::create(2.0), eng::CallFunc::create(stop),
        eng::Spawn::create(eng::MoveTo::create(0.2, designPoint(kJugHome)), eng::RotateTo::create(0.2, 0)),
        eng::CallFunc::create(shadowBack), eng::DelayTime::create(0.5), eng::CallFunc::create(handOver)));
    holdBusy(kitchen_, 4.0f);
    held = 0;
}
