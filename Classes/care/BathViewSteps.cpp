// The bath's ten steps: each tool's drag and target test, and what its completion does.
#include <cstdint>

#include "care/BathView.h"
#include "care/BathViewTables.h"
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/ProgressRule.h"
#include "toolkit/SkeletonSprite.h"

using eng::Vec2;
using namespace bathtables;

namespace {

// A box whose lower left corner is `p` shifted by (dx, dy), in layer points without screen
// scaling. For p = (400, 300), the offsets -30, -50 and size 100 by 150 cover x 370 to 470 and y
// 250 to 400.
eng::Rect around(Vec2 p, float dx, float dy, float w, float h) { return eng::Rect(p.x + dx, p.y + dy, w, h); }

// Above the tools at home (16) and the flowers (15), but below the bursts and hints (1000).
constexpr int kDragZ = 20;
// Has to match the constant of the same name in BathView.cpp, which sets the home z in the tray
// slots.
constexpr int kHomeZ = 16;
constexpr ThrottledSound kMaskSound{"face mask.mp3", 1.0f};
constexpr ThrottledSound kRubSound{"shampoo rub.mp3", 1.7f};
// The largest 32-bit count. A bob takes at least 1.6 s, so the repeat outlasts any play session by
// far.
constexpr unsigned kForever = 4294967295u;

// A bob time: the random number as a float first, the rest in double.
double bobTime() {
    // The result runs from 0.8 to about 1.2 s; a random number halfway up its range gives 1.0.
    const float r = static_cast<float>(arc4random());
    return 0.8 + 0.4 * static_cast<double>(r) / 4294967295.0;
}

}  // namespace

// --- the progress rule on the girl's slots --------------------------------------------------

bool BathView::slotRule(const char* slot, bool rising) {
    // Each call applies the rule once, directly to the slot's alpha. The drags call it per move
    // event that hits, so progress follows finger movement and stands still while the finger does.
    // A missing slot returns false, and the step then doesn't complete.
    eng::Slot* s = skeleton->findSlot(slot);
    if (!s) return false;
    return (rising ? kRiseByHundredths : kFallByHundredths).apply(s->color.a) == Progress::Done;
}

// Both hair slots move together; only the front one is tested.
bool BathView::hairRule(bool rising) {
    eng::Slot* front = skeleton->findSlot("Up_Hair_3");
    eng::Slot* back = skeleton->findSlot("Back_Hair_3");
    if (!front || !back) return false;
    const ProgressRule& rule = rising ? kRiseByHundredths : kFallByHundredths;
    // The rule changes the front alpha itself; the back one gets the same step by hand. With a
    // step of 0.01 and both at 0.40, a rise leaves both at 0.41. On Done the back snaps to the
    // target, so no rounding remainder survives.
    const Progress p = rule.apply(front->color.a);
    if (p == Progress::Stepped)
        back->color.a = static_cast<float>(static_cast<double>(back->color.a) + (rising ? rule.step : -rule.step));
    if (p == Progress::Done) back->color.a = rule.target;
    return p == Progress::Done;
}

// The plate, the foam bottle and the shampoo follow the finger and drop once their box meets
// a 100-point square.
bool BathView::heldOnto(TrayIndex index, Vec2 square) {
    // The tool moves first, so the box tested below is the one for this touch and not for the
    // previous move.
    hand.follow(touchPoint, kDragZ);
    return tool(index)->getBoundingBox().intersectsRect(designRect(square.x, square.y, 100, 100));
}

// A bottle's pour: tipped by `tilt` at `at` in 0.2 s, `pouring`, back home upright in 0.2 s,
// and there its shadow, `atHome`, and the not-yet look.
void BathView::pour(TrayIndex index, Vec2 at, float tilt, eng::FiniteTimeAction* pouring, std::function<void()> atHome) {
    // The tool must have a shadow, as the last callback uses it unchecked. The callback keeps the
    // two node pointers rather than the slot reference.
    const ToolSlot& slot = tray.slot(index);
    eng::Node* bottle = slot.tool;
    eng::Node* shadow = slot.shadow;
    // Whole length: 0.2 s, the pouring action, 0.2 s. Foam takes 2.4 s, just inside the 2.5 s for
    // which pourFoam() locks the background.
    bottle->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.2, at), eng::RotateTo::create(0.2, tilt)), pouring,
        eng::Spawn::create(eng::MoveTo::create(0.2, slot.home.position), eng::RotateTo::create(0.2, 0)),
        eng::CallFunc::create([bottle, shadow, atHome = std::move(atHome)] {
            shadow->setVisible(true);
            atHome();
            // Replaces the Used look that the callers set before the pour began.
            setState(bottle, ToolState::NotYet);
        })));
}

// --- step 1: the flower plate ----------------------------------------------------------------

void BathView::dragFlowerPlate() {
    if (heldOnto(TrayPlate, Vec2(380, 380))) dropFlowers();
}

void BathView::dropFlowers() {
    eng::Sprite* plate = tool(TrayPlate);
    // One below the flowers at 15, so they appear on top of the plate.
    plate->setLocalZOrder(14);
    playOnce("flower add to bath tub.mp3");
    hintLayer_->HideArrowHint();
    setState(plate, ToolState::Used);
    // The moves and swings add up to 2.0 s, the same as the busy hold below, so the plate is home
    // again when touches are accepted.
    plate->runAction(eng::Sequence::create(
        eng::MoveTo::create(0.2, designPoint(470, 350)), eng::RotateTo::create(0.2, -5), eng::RotateTo::create(0.4, 5),
        eng::RotateTo::create(0.2, 0), eng::RotateTo::create(0.2, -5), eng::RotateTo::create(0.4, 5),
        eng::RotateTo::create(0.2, 0), eng::MoveTo::create(0.2, toolHome[2]), eng::FadeTo::create(0, 150)));
    for (int i = 1; i <= 9; ++i) {
        eng::Sprite* flower = flowers[i];
        // Still hidden here; each flower shows after 0.2 s, when the plate has reached this same
        // point, and then floats to its own place in 1.0 s.
        flower->setPosition(designPoint(470, 350));
        // Separate random times for each flower and direction keep the nine from bobbing in
        // unison. The two moves cancel out, so a flower doesn't drift.
        const double d1 = bobTime();
        const double d2 = bobTime();
        auto* bob = eng::Sequence::create(eng::MoveBy::create(d1, Vec2(5, -5)), eng::MoveBy::create(d2, Vec2(-5, 5)));
        flower->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::Show::create(),
                                                eng::MoveTo::create(1.0, flowerPos[i]),
                                                eng::Repeat::create(bob, kForever)));
    }
    // The callback reads the fourth flower's position when it runs; read now, it would still be
    // the plate's pouring point.
    holdBusy(background_, 2.0f, [this] { endStep(stepEnd(), kSteps[1], flowers[4]->getPosition()); }, 1.4f);
    dropTool();
}

// --- step 2: the foam bottle -----------------------------------------------------------------

void BathView::dragFoamBottle() {
    if (heldOnto(TrayBottle, Vec2(380, 380))) pourFoam();
}

void BathView::pourFoam() {
    eng::Sprite* bottle = tool(TrayBottle);
    bottle->setLocalZOrder(kHomeZ);
    playOnce("shampoo pour.mp3");
    // The jet runs from 0.2 to 2.2 s, exactly while the bottle is tipped; the pink water fades in
    // over the same span.
    waterJet_->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::Place::create(designPoint(400, 440)),
                                               eng::DelayTime::create(2.0), eng::Place::create(kParked)));
    hintLayer_->HideArrowHint();
    setState(bottle, ToolState::Used);
    pour(TrayBottle, designPoint(450, 400), -25, eng::DelayTime::create(2.0), [] {});
    pinkWater_->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::FadeTo::create(2.0, 255)));
    holdBusy(background_, 2.5f, [this] { endStep(stepEnd(), kSteps[2], Vec2()); });
    dropTool();
}

// --- step 3: the mask brush -------------------------------------------------------------------

void BathView::dragMaskBrush() {
    hand.follow(touchPoint, kDragZ);
    eng::Sprite* brush = tool(TrayBrush);
    // The brush touches with a small square at its left, not with its whole picture. At scale 1
    // and position (500, 300) it covers x 400 to 420 and y 300 to 320.
    const eng::Rect tip(brush->getPositionX() - 100 * POSX(), brush->getPositionY(), 20 * POSX(), 20 * POSY());
    if (!around(bonePoint("Mask"), -30, -50, 100, 150).intersectsRect(tip)) return;
    // A zero means no new sound was started; keeping the old id then leaves stopToolSound()
    // something to stop.
    if (const unsigned id = throttle.play(kMaskSound)) toolSoundId = id;
    hintLayer_->HideArrowHint();
    if (slotRule("Mask", true)) maskDone();
}

void BathView::maskDone() {
    eng::Sprite* brush = tool(TrayBrush);
    // Replaces the long hold from the pick with one just as long as the two closing clips.
    takeGirl("Apply_Mask_Step_3", false, "Happy_EB", false, clipLength("Apply_Mask_Step_3") + clipLength("Happy_EB"));
    brush->setLocalZOrder(kHomeZ);
    stopToolSound();
    setSlot("Mask", 1.0f);
    setState(brush, ToolState::NotYet);
    sendHome(tray.slot(TrayBrush), 0.2f);
    showerSlidesIn("shower time.mp3");
    // The shower's home is passed rather than its position, because it is still sliding in.
    endStep(stepEnd(), kSteps[3], bonePoint("Mask"), toolHome[6]);
    dropTool();
}

void BathView::showerSlidesIn(const char* voice) {
    // Opacity reaches 255 only on arrival, 1.2 s in, and the voice follows at 1.4 s. The callback
    // keeps the bare pointer, so `voice` must outlive the action, as the callers' string literals
    // do.
    tool(TrayShower)->runAction(eng::Sequence::create(eng::DelayTime::create(0.2),
                                                       eng::MoveTo::create(1.0, toolHome[6]),
                                                       eng::FadeTo::create(0, 255), eng::DelayTime::create(0.2),
                                                       eng::CallFunc::create([voice] { playOnce(voice); })));
}

void BathView::showerLeaves(const char* voice) {
    eng::Sprite* shower = tool(TrayShower);
    setState(shower, ToolState::Used);
    // Goes home first and then 1000 points to the left, where the next showerSlidesIn() starts
    // from. The voice comes at 1.4 s.
    shower->runAction(eng::Sequence::create(eng::MoveTo::create(0.2, toolHome[6]),
                                            eng::MoveTo::create(0.5, toolHome[6] - Vec2(1000, 0)),
                                            eng::DelayTime::create(0.7),
                                            eng::CallFunc::create([voice] { playOnce(voice); })));
}

// --- steps 4, 5 and 8: the shower --------------------------------------------------------------

void BathView::dragShower() {
    hand.follow(touchPoint, kDragZ);
    eng::Sprite* shower = tool(TrayShower);
    // The proxy has to follow before the hit test, which uses its box near the shower head instead
    // of the tall shower sprite.
    proxy_->setPosition(shower->getPosition() + Vec2(30, 600 * POSY()));
    showerSpray_->setPosition(shower->getPosition() + Vec2(30, 590 * POSY()));
    // Only the first stage aims at the face; wetting the hair and rinsing the foam share the hair
    // box.
    const eng::Rect target = activeTool == ShowerMask ? around(bonePoint("Mask"), -60, 0, 150, 150)
                                                      : around(bonePoint("Up_Hair"), -30, -50, 100, 150);
    if (!target.intersectsRect(proxy_->getBoundingBox())) return;
    hintLayer_->HideArrowHint();
    // The tool check must stay left of each rule: the rules change alphas as they run, and
    // short-circuiting keeps the other stages' slots untouched.
    if (activeTool == ShowerMask && slotRule("Mask", false)) maskRinsed();
    else if (activeTool == ShowerHair && hairRule(true)) hairWet();
    else if (activeTool == ShowerFoam && slotRule("Bubble", false)) foamRinsed();
}

// What the shower's three steps end with: the girl still, the shower at its home z-order,
// its sound and spray gone.
void BathView::showerStops() {
    // Ends the 1500 s hold from the pick, so the idle clips can resume.
    takeGirl(nullptr, false, nullptr, false, 0);
    tool(TrayShower)->setLocalZOrder(kHomeZ);
    stopToolSound();
    showerSpray_->setPosition(kParked);
}

void BathView::maskRinsed() {
    showerStops();
    setSlot("Mask", 0.0f);
    // Goes home instead of leaving, because the next step uses the shower again.
    sendHome(tray.slot(TrayShower), 0.2f);
    endStep(stepEnd(), kSteps[4], bonePoint("Mask"), toolHome[6]);
    // The next pick then yields ShowerHair.
    showerStage = 1;
    dropTool();
}

void BathView::hairWet() {
    showerStops();
    setSlot("Up_Hair_3", 1.0f);
    setSlot("Back_Hair_3", 1.0f);
    showerLeaves("apply the shampoo.mp3");
    endStep(stepEnd(), kSteps[5], bonePoint("Up_Hair"));
    // The next pick yields ShowerFoam, once foamRubbed() has brought the shower back.
    showerStage = 2;
    dropTool();
}

// The shower's last use: the stage stays at 2 and the shower slides away.
void BathView::foamRinsed() {
    showerStops();
    setSlot("Bubble", 0.0f);
    showerLeaves("lets dry the hair.mp3");
    endStep(stepEnd(), kSteps[8], bonePoint("Up_Hair"));
    dropTool();
}

// --- step 6: the hair shampoo ------------------------------------------------------------------

void BathView::dragHairShampoo() {
    // Design square x 515 to 615, y 660 to 760.
    if (heldOnto(TrayShampoo, Vec2(515, 660))) shampooPoured();
}

void BathView::shampooPoured() {
    eng::Sprite* shampoo = tool(TrayShampoo);
    takeGirl("Apply_Shower&Shampoo", false, "Happy_EB", false,
             clipLength("Apply_Shower&Shampoo") + clipLength("Happy_EB"));
    shampoo->setLocalZOrder(kHomeZ);
    hintLayer_->HideArrowHint();
    setState(shampoo, ToolState::Used);
    // Here the sound action is the pouring part, so its length sets how long the bottle stays
    // tipped; the next instruction is spoken once the bottle is home.
    pour(TrayShampoo, designPoint(630, 670), -50, SoundAction::create("shampoo drop.mp3", 0.45f, 0),
         [] { playOnce("wipe it well.mp3"); });
    // Growing the blob is what makes it touchable: going from 0 to 1 in 0.5 s, it passes the 0.1
    // needed by onTouchesBegan() after about 0.05 s.
    foamBlob_->runAction(eng::Sequence::create(eng::DelayTime::create(0.2), eng::ScaleTo::create(0.5, 1.0f)));
    endStep(stepEnd(), kSteps[6], Vec2(), Vec2());
    dropTool();
}

// --- step 7: the finger rub --------------------------------------------------------------------

void BathView::rubFoam() {
    const Vec2 b = foamBlobPoint();
    // A box of 200 by 80 centred on the blob: around (400, 500) it spans x 300 to 500 and y 460 to
    // 540. Outside it the finger keeps the rub active but makes no progress.
    if (!eng::Rect(b.x - 100, b.y - 40, 200, 80).containsPoint(touchPoint)) return;
    if (const unsigned id = throttle.play(kRubSound)) toolSoundId = id;
    hintLayer_->HideHint();
    // From 255 the fade stops at 10, after 49 rubs. It must not reach 0 here, since an invisible
    // blob can't be picked again after a lift.
    if (foamBlob_->getOpacity() > 10) foamBlob_->setOpacity(foamBlob_->getOpacity() - 5);
    if (slotRule("Bubble", true)) foamRubbed();
}

void BathView::foamRubbed() {
    // Closes the rub for good: onTouchesBegan() refuses a blob at opacity 0.
    foamBlob_->setOpacity(0);
    stopToolSound();
    setSlot("Bubble", 1.0f);
    showerSlidesIn("wash the face by usig shower.mp3");
    endStep(stepEnd(), kSteps[7], touchPoint, toolHome[6]);
    // No dropTool() needed, as the rub never put a tool in the hand.
    activeTool = None;
}

// --- step 9: the blower ------------------------------------------------------------------------

void BathView::dragBlower() {
    hand.follow(touchPoint, kDragZ);
    eng::Sprite* blower = tool(TrayBlower);
    dryerAir_->setPosition(blower->getPosition() + designPoint(-70, 30));
    proxy_->setPosition(blower->getPosition() + Vec2(-60, 40 * POSY()));
    const bool onHair = around(bonePoint("Up_Hair"), -30, -150, 400, 300).intersectsRect(proxy_->getBoundingBox());
    // Runs before the early return, because leaving the hair has to be noticed too.
    settleBlowing(onHair);
    if (!onHair) return;
    hintLayer_->HideArrowHint();
    // Drying is wetting in reverse: both hair slots fall from 1 to 0.
    if (hairRule(false)) hairDry();
}

// The girl's blowing clips follow the air: on the hair she leans in, off it she comes back once.
void BathView::settleBlowing(bool onHair) {
    if (!onHair) {
        // The tag remembers the state between moves, so the closing clip starts only on the first
        // move off the hair.
        if (skeleton->getTag() != kBlowingTag) return;
        skeleton->setTag(1);
        takeGirl(nullptr, false, "Blower_Step_3", false, clipLength("Blower_Step_3"));
        return;
    }
    // Already blowing: starting over on every move would keep the clip at its first frame.
    if (skeleton->getTag() == kBlowingTag) return;
    takeGirl("Blower_Step_1", false, "Blower_Step_2", true, kHoldGirl);
    skeleton->setTag(kBlowingTag);
}

void BathView::hairDry() {
    eng::Sprite* blower = tool(TrayBlower);
    takeGirl("Blower_Step_3", false, "Happy_EB", false, clipLength("Blower_Step_3") + clipLength("Happy_EB"));
    // Nothing else ends the blower's loop or parks its air: dropTool() leaves both alone, and the
    // lift won't call putBack() any more.
    stopToolSound();
    setSlot("Up_Hair_3", 0.0f);
    setSlot("Back_Hair_3", 0.0f);
    dryerAir_->setPosition(kParked);
    endStep(stepEnd(), kSteps[9], bonePoint("Up_Hair"));
    blower->setLocalZOrder(kHomeZ);
    // Undoes the picture set at the pick, which putBack() restores only for an unfinished tool.
    blower->setSpriteFrame("Bv_Blower_1.png");
    setState(blower, ToolState::NotYet);
    sendHome(tray.slot(TrayBlower), 0.2f);
    dropTool();
}
