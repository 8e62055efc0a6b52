// The spa's care without rubbing: the held sprites and their working points, the pimples, the
// nose strip, the cucumber slices and the tools counted by their moves over the face.
#include "care/Spa_View.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace spa;

namespace {

eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

// A square of side 80 around the centre: a centre of (467, 467) accepts x and y from 427 to 507.
eng::Rect eyeArea(Vec2 centre) { return {centre.x - kEyeArea / 2, centre.y - kEyeArea / 2, kEyeArea, kEyeArea}; }

// The marker: a child that stands for the tool's working point.
eng::Sprite* marker(eng::Sprite* held, const char* file, Vec2 at, float scale, bool shown = false) {
    eng::Sprite* m = createSprite(held, file, at, 20);
    m->setScale(scale);
    m->setVisible(shown);
    return m;
}

// The position is in the held sprite's own space, and as its child the particle follows it without
// further code.
eng::ParticleSystem* particle(eng::Sprite* held, const char* file, Vec2 at, int z) {
    eng::ParticleSystem* p = eng::ParticleSystem::create(file);
    p->setPosition(at);
    held->addChild(p, z);
    return p;
}

}  // namespace

// Fills pimples and rings in step, so rings[i] belongs to pimples[i]; popperRule relies on that
// pairing. Each ring is also a child of its pimple and shrinks away with it when cleanerRule
// scales the pimple to 0.
void Spa_View::buildPimples() {
    for (Vec2 at : kPimples) {
        eng::Sprite* pimple = createSprite(this, "Spa_Pimple_1.png", at, 10);
        const eng::Size size = pimple->getContentSize();
        eng::Sprite* ring = createSprite(pimple, "Common_Indication_Round.png", Vec2(size.width / 2, size.height / 2), 10);
        ring->setScale(0.5f);
        ring->setVisible(false);
        ring->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.5, 0.6f), eng::ScaleTo::create(0.5, 0.5f))));
        pimples.push_back(pimple);
        rings.push_back(ring);
    }
    // One burst serves all the pimples. It waits far outside the window until popperRule moves it
    // to the popped one and restarts it.
    pimpleParticle = eng::ParticleSystem::create("Prtcl_Pimple.plist");
    pimpleParticle->setPosition(Vec2(100000, 100000));
    pimpleParticle->setScale(averageDesignScale());
    addChild(pimpleParticle, 15);
}

// Positions given to marker() and particle() are measured in the new sprite's space from its
// content size, so they depend on the image of each tool. A tool with a new move rule needs its
// marker made here if the rule reads one.
eng::Sprite* Spa_View::makeHeldSprite(int number) {
    const Tool& t = spa::tool(number);
    eng::Sprite* sprite = createSprite(this, t.heldImage, touchPoint, kHeldZ);
    sprite->setAnchorPoint(t.anchor);
    const eng::Size size = sprite->getContentSize();
    const float w = size.width, h = size.height;
    // Cleared first because several kinds set only one of the two, and the mask, shower and dark
    // circle kinds have no marker at all. A pointer left over would belong to the previous held
    // sprite.
    heldMarker = nullptr;
    toolParticle = nullptr;
    switch (t.kind) {
    case Kind::Shower: toolParticle = particle(sprite, "Shower.plist", Vec2(30, h - 80), -1); break;
    case Kind::Popper: heldMarker = marker(sprite, "rain_drops.png", Vec2(0, h - 10), 0.2f); break;
    case Kind::Cleaner:
        toolParticle = particle(sprite, "pimpleCutpar.plist", Vec2(20, h - 10), -1);
        // Kept silent while the tool is merely held; cleanerRule restarts it for each pimple it
        // wipes.
        toolParticle->stopSystem();
        heldMarker = marker(sprite, "rain_drops.png", Vec2(20, h - 10), 0.5f);
        break;
    case Kind::Strip: heldMarker = marker(sprite, "rain_drops.png", Vec2(w / 2, h / 2), 0.5f); break;
    case Kind::Steamer: {
        const Vec2 head(w / 2 - 20, h / 2 + 20);
        toolParticle = particle(sprite, "steamParticle.plist", head, 1);
        heldMarker = marker(sprite, "Spa_Tool_8_2.png", head, 0.5f, true);
        heldMarker->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(0.1, 0.5f), eng::ScaleTo::create(0.1, 0.6f))));
        break;
    }
    case Kind::Blusher: toolParticle = particle(sprite, "Z_doorGlow.plist", Vec2(w / 2 - 20, h / 2 + 20), 1); break;
    case Kind::Slice: heldMarker = marker(sprite, "rain_drops.png", Vec2(w / 2, h / 2), 1.0f); break;
    case Kind::Spray: {
        toolParticle = particle(sprite, "spray1.plist", Vec2(20, h - 25), 1);
        toolParticle->setAngle(180);
        // The callback captures this local pointer and not the member, which changes with the next
        // held sprite. The action runs on the very particle it restarts, every 0.7 s.
        eng::ParticleSystem* puff = toolParticle;
        puff->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(0.7), eng::CallFunc::create([puff] {
                puff->resetSystem();
                playOnce("Spray.mp3");
            }))));
        heldMarker = marker(sprite, "rain_drops.png", Vec2(-20, h - 25), 0.5f);
        break;
    }
    default: break;
    }
    hand.takeCopy(sprite, ToolSlot{}, Vec2(0, kHeldLift));
    return sprite;
}

// --- pimples -------------------------------------------------------------------------------

void Spa_View::popperRule() {
    // A pimple's tag carries its progress: unpopped, then kPopped (10), then kCleaned (20). The
    // marker's position is in the held sprite's space, which is why held is passed along with it.
    bool changed = false;
    for (std::size_t i = 0; i < pimples.size(); ++i) {
        eng::Sprite* pimple = pimples[i];
        // The tag test keeps a popped pimple from sounding and bursting again while the marker
        // rests on it.
        if (!isObjectIntersect(heldMarker->getPosition(), pimple, held) || pimple->getTag() == kPopped) continue;
        toolSoundId = playOnce("pimple remove.mp3");
        Character_Expression(Ouch);
        pimple->setTag(kPopped);
        pimple->setTexture("Spa_Pimple_2.png");
        rings[i]->setVisible(false);
        pimpleParticle->setPosition(pimple->getPosition());
        pimpleParticle->resetSystem();
        changed = true;
    }
    // Only a move that popped one can finish the step, so moving on afterwards stays quiet.
    if (!changed) return;
    for (eng::Sprite* pimple : pimples)
        if (pimple->getTag() != kPopped) return;
    Character_Expression(Happy);
    completeStep(kPoppedStep, kFaceBurst);
}

// Takes only pimples that popperRule has tagged kPopped, so an unpopped one is passed over however
// often the tool crosses it.
void Spa_View::cleanerRule() {
    bool changed = false;
    for (eng::Sprite* pimple : pimples) {
        if (!isObjectIntersect(heldMarker->getPosition(), pimple, held) || pimple->getTag() != kPopped) continue;
        pimple->setTag(kCleaned);
        // Scaled to nothing instead of removed, so the vector keeps its size and its pairing with
        // rings.
        pimple->setScale(0);
        toolParticle->resetSystem();
        changed = true;
    }
    if (!changed) return;
    for (eng::Sprite* pimple : pimples)
        if (pimple->getTag() != kCleaned) return;
    completeStep(kCleanedStep, kFaceBurst);
}

// --- nose strip ----------------------------------------------------------------------------

void Spa_View::stripRule() {
    // The marker has to be within x 520 to 570 and y 370 to 420. Wherever in that area it lands,
    // the strip snaps to the one place kStripPlace.
    if (!kNoseArea.containsPoint(markerPoint())) return;
    toolSoundId = playOnce("blackhead tape apply.mp3");
    noseStrip->setPosition(kStripPlace);
    noseStrip->setScale(1.0f);
    noseStrip->setOpacity(255);
    noseStrip->setTexture("Spa_Tool_7_2.png");
    removeHeldSprite();
    // After 3 s it blinks for as long as it lies there.
    eng::Sprite* strip = noseStrip;
    // Two stages: a finite wait, then a callback that starts the endless blink of 1.2 s a round.
    // stopAllActions on the strip ends whichever stage is running, so takeStrip and dragStrip need
    // not know which it is.
    strip->runAction(eng::Sequence::create(eng::DelayTime::create(3.0), eng::CallFunc::create([strip] {
        strip->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::FadeTo::create(0.1, 0), eng::FadeTo::create(0.1, 255), eng::DelayTime::create(1.0))));
    })));
    tool = 0;
}

// Starts a peel. The tag kHeldStrip set here is what lets peelTest act when the strip is let go.
void Spa_View::takeStrip() {
    if (!noseStrip->getBoundingBox().containsPoint(touchPoint)) return;
    audio()->stopEffect(voiceId);
    // Read before the strip jumps to the finger; afterwards the distance in peelTest would be
    // measured from the grab point.
    stripStart = noseStrip->getPosition();
    noseStrip->setPosition(touchPoint);
    noseStrip->setTag(kHeldStrip);
    noseStrip->stopAllActions();
}

void Spa_View::dragStrip() {
    hideUI();
    noseStrip->stopAllActions();
    // The blink may have been stopped halfway through a fade, so full opacity is set again.
    noseStrip->setOpacity(255);
    noseStrip->setPosition(touchPoint + Vec2(0, kHeldLift));
}

// Decides between peeled and put back by the finger's distance from where the strip lay, not by
// the lifted sprite's. From (530.5, 414), a finger at (545.5, 434) is 25 away and the strip goes
// back; at (530.5, 450) it is 36 away, over the limit of 30, and the strip peels.
void Spa_View::peelTest() {
    if (noseStrip->getTag() != kHeldStrip) return;
    noseStrip->setTag(kLoose);
    noseStrip->setPosition(kStripPlace);
    if (stripStart.distance(touchPoint) <= kPeelDistance) return;
    auto* burst = ParticleSetup::create();
    addChild(burst, kBurstZ);
    burst->ResetParticle(false, kStripPlace, 0.1f);
    apprication();
    noseStrip->setTexture("nose-mask-indicator.png");
    // Step numbers start at 1 and the array at 0, so kStripStep (8) is entry 7.
    steps[kStripStep - 1] = true;
    CheckViewDone();
    noseStrip->setOpacity(255);
    noseStrip->setTag(kLoose);
    noseStrip->setScale(0);
    // Peeled on another page, the strip's icon waits for its own page.
    if (pageShown == kStripPage) icons[kStripIcon]->setScale(1.0f);
}

void Spa_View::stripFallsOff() {
    noseStrip->setOpacity(250);
    // Has to come before the fall is started, as it would stop that too; a blink left running
    // would fight the fade.
    noseStrip->stopAllActions();
    eng::Sprite* strip = noseStrip;
    // The strip ends 500 lower, transparent and at scale 0. stripRule sets position, scale and
    // opacity again when it is next laid.
    strip->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(0.2, Vec2(0, -500)), eng::FadeTo::create(0.2, 0)),
        eng::CallFunc::create([strip] { strip->setScale(0); })));
}

// --- cucumbers -----------------------------------------------------------------------------

void Spa_View::sliceRule() {
    // The second eye is tried only if the first refused: once a slice is laid, the held sprite is
    // gone and slice is 0.
    if (!layCucumber(0)) layCucumber(1);
}

bool Spa_View::layCucumber(int eye) {
    eng::Sprite* cucumber = eyeCucumbers[static_cast<std::size_t>(eye)];
    // A visible cucumber means the eye is already covered, so a second slice is refused there.
    if (!eyeArea(cucumber->getPosition()).containsPoint(markerPoint()) || cucumber->isVisible()) return false;
    toolSoundId = playOnce("eyemask put.mp3");
    stopEyeTimer();
    Character_EyeClose();
    // Scale 0 marks a slice that is off the plate. The tag lets washOffCucumbers find the ones to
    // bring back.
    for (eng::Sprite* s : slices)
        if (s->getScaleX() == 0) s->setTag(kLaid);
    cucumber->setTag(kLaid);
    cucumber->setVisible(true);
    // Stored before slice is zeroed below; reset() uses the number to return the right slice to
    // the plate.
    eyeSlices[static_cast<std::size_t>(eye)] = slice;
    removeHeldSprite();
    tool = 0;
    slice = 0;
    if (eyeCucumbers[0]->isVisible() && eyeCucumbers[1]->isVisible()) completeStep(kCucumberStep, kCucumberBurst);
    return true;
}

// Touching either cucumber sends off both laid ones. The running action count skips cucumbers
// already falling, including the second one in this same loop, so later moves do not start the
// fall again.
void Spa_View::washOffCucumbers() {
    for (eng::Sprite* cucumber : eyeCucumbers) {
        if (!cucumber->isVisible() || !cucumber->getBoundingBox().containsPoint(eraser->getPosition()) ||
            cucumber->getNumberOfRunningActions() != 0)
            continue;
        for (eng::Sprite* s : slices)
            if (s->getTag() == kLaid)
                s->runAction(eng::Sequence::create(eng::DelayTime::create(0.2),
                                                   eng::CallFunc::create([s] { s->setScale(1.0f); })));
        // getPosition() is read while the sequence is built, before the fall, so Place puts the
        // hidden cucumber back over its eye for next time.
        for (eng::Sprite* c : eyeCucumbers)
            if (c->getTag() == kLaid)
                c->runAction(eng::Sequence::create(eng::MoveBy::create(0.2, Vec2(0, -550)), eng::Hide::create(),
                                                   eng::Place::create(c->getPosition())));
        if (!eyeCucumbers[0]->isVisible() && !eyeCucumbers[1]->isVisible()) startEyeTimer();
    }
}

// --- counted tools -------------------------------------------------------------------------

void Spa_View::countedRule() {
    const Kind kind = spa::tool(tool).kind;
    // A zero id leaves toolSoundId as it was, so it keeps naming the last rub sound that started.
    if (kind == Kind::Blusher)
        if (const unsigned id = rubSounds.play(kBlusherRub)) toolSoundId = id;
    // The blusher is held without a marker, so its own position stands in.
    const Vec2 point = kind == Kind::Blusher ? held->getPosition() : markerPoint();
    if (!kFaceArea.containsPoint(point)) return;
    // Steamer, blusher, sprays 1 to 3.
    const std::size_t k = kind == Kind::Steamer ? 0 : kind == Kind::Blusher ? 1 : static_cast<std::size_t>(tool - 14);
    // Same order as k: tool 17 gives k = 3, which is kSpray2Step.
    static constexpr std::array<int, 5> kStepOf = {kSteamerStep, kBlusherStep, kSpray1Step, kSpray2Step, kSpray3Step};
    // Equality, not "at least": the hundredth move over the face completes the step and later ones
    // only raise the counter.
    if (++moveCounters[k] == kCountedMoves) completeStep(kStepOf[k], kFaceBurst);
}
