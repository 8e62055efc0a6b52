/*
 * Builds the bath scene once, then runs it as a state machine driven by touches. A press picks a
 * tray tool or the finger rub and records it in `activeTool`; moves are dispatched on that code to
 * the matching drag method, and a lift sends an unfinished tool home. A drag that finishes its
 * step resets `activeTool` to None, so the lift that follows has nothing to put back. An action
 * running on the background blocks new presses, while one on the skeleton keeps the idle timer
 * from replacing the girl's clip.
 */
#include "care/BathView.h"

#include <cstdint>

#include "care/BathViewTables.h"
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Animate.h"
#include "eng/Animation.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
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

constexpr int kPickZ = 10;
constexpr int kHomeZ = 16;
constexpr float kPutBackTime = 0.2f;
constexpr const char* kIdleClips[] = {"Down", "Left", "Right", "LookAround"};
constexpr const char* kProgressSlots[] = {"Mask", "Bubble", "Up_Hair_3", "Back_Hair_3"};

// Starts a looping effect and returns its id. The caller has to store that id in `toolSoundId`,
// because stopToolSound() has no other handle on the loop.
unsigned playLooped(const char* file) {
    return eng::AudioEngine::getInstance()->playEffect(file, true, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// --- set-up -------------------------------------------------------------------------------

bool BathView::init() {
    if (!initLevel()) return false;
    buildScene();
    // The timer callback reads `skeleton` and the gate below takes `burstLayer_`, so both have to
    // wait until buildScene() has created them.
    schedule(&BathView::char_Random_Anim, 0.1f);
    throttle.setGate(burstLayer_);
    return true;
}

// The order matters in places: `toolHome` is filled before buildTools() copies its points into the
// tray slots, and the skeleton exists before its slots are cleared and the foam blob is attached
// to it.
void BathView::buildScene() {
    burstLayer_ = ParticleSetup::create();
    addChild(burstLayer_, 1000);
    hintLayer_ = HintAnimation::create();
    addChild(hintLayer_, 1000);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background_ = createSprite(this, "Bv_Bg.png", Vec2(win.width / 2, win.height / 2), 0);
    pinkWater_ = createSprite(this, "Bv_Water_Pink.png", designPoint(299, 219), 0);
    // Invisible until pourFoam() fades it in; levelEnd() fades it out again.
    pinkWater_->setOpacity(0);
    waterShimmer = createSprite(this, "BV_Water_Effect1.png", designPoint(509, 384), 0);
    auto* shimmer = eng::Animation::create();
    // Seven frames at 0.2 s each make one shimmer loop last 1.4 s.
    for (int i = 1; i <= 7; ++i) shimmer->addSpriteFrameWithFile(getFormatedString("BV_Water_Effect%d.png", i));
    shimmer->setDelayPerUnit(0.2);
    waterShimmer->runAction(eng::RepeatForever::create(eng::Animate::create(shimmer)));
    bubbleOverlay = createSprite(this, "Bv_Bg_Bubble.png", designPoint(512, 384), 0);

    // Entry 0 is skipped, so homes count from 1. `toolHome` has ten places, which limits
    // `kToolHomes` to ten rows.
    for (int i = 1; i < static_cast<int>(kToolHomes.size()); ++i) toolHome[i] = designPoint(kToolHomes[i]);
    buildTools();

    waterJet_ = eng::ParticleSystem::create("Prtcl_Bath_Water.plist");
    // One uniform scale out of two axis factors: 1.0 across and 2.0 up give 1.5.
    waterJet_->setScale((POSX() + POSY()) / 2);
    // The three emitters stay in the scene and are shown or hidden by position alone: kParked lies
    // far off screen, and a pour or a held tool moves them in.
    waterJet_->setPosition(kParked);
    addChild(waterJet_, 10);
    dryerAir_ = eng::ParticleSystem::create("Dryer.plist");
    dryerAir_->setScaleX(POSX());
    dryerAir_->setScaleY(POSY());
    dryerAir_->setRotation(-20);
    dryerAir_->setPosition(kParked);
    addChild(dryerAir_, 10);
    showerSpray_ = eng::ParticleSystem::create("Prtcl_Bath_Shower.plist");
    showerSpray_->setScaleX(POSX());
    showerSpray_->setScaleY(POSY());
    showerSpray_->setPositionType(eng::ParticleSystem::PositionType::FREE);
    showerSpray_->setPosition(kParked);
    addChild(showerSpray_, 14);

    skeleton = createSkeletonAnimation(this, kSkeletonJson, kSkeletonAtlas, 1.0f, designPoint(370, 3), 1);
    skeleton->setScaleX(POSX());
    skeleton->setScaleY(POSY());
    // The mask, the bubbles and the wet hair start unseen; the drags raise these alphas step by
    // step.
    for (const char* slot : kProgressSlots) setSlot(slot, 0.0f);

    // Index 0 stays null, so every loop over the flowers runs from 1 to 9. They wait hidden at z
    // 15, one above the z 14 the plate gets while it drops them.
    for (int i = 1; i <= 9; ++i) {
        flowerPos[i] = designPoint(kFlowerPlaces[i]);
        flowers[i] = createSprite(this, "BV_Flower_On_Water_2.png", flowerPos[i], 15);
        flowers[i]->setVisible(false);
    }

    foamBlob_ = SkeletonSprite::create("Prcl_Water.png", skeleton);
    foamBlob_->AttachBone("Up_Hair", 30, 60);
    foamBlob_->CanUpdatePosition(true);
    foamBlob_->CanUpdateRotation(true);
    foamBlob_->CanUpdateScaling(false);
    foamBlob_->setAnchorPoint(Vec2(0.5f, 1.0f));
    // Flat to begin with: onTouchesBegan() allows the finger rub only from a vertical scale of
    // 0.1, and the blob grows past that after shampooPoured().
    foamBlob_->setScaleY(0);
    // Its bounding box is the hit area for the shower and the blower, whose drags move it along
    // with them before testing for a hit.
    proxy_ = createSprite(this, "Dryer.png", kParked, 0);
    homeButton_ = createSprite(this, "Setting_2_11.png", Vec2(win.width - 60 + 130, win.height - 60), 0);
}

void BathView::buildTools() {
    maskBowl = createSprite(this, "Bv_Mask_Bowl.png", designPoint(971, 180), 16);
    // Built with the blower before the foam bottle, so the bottle and its shadow draw over the
    // blower where they meet; the tray keeps the order a touch tests them in.
    constexpr TrayIndex kBuildOrder[] = {TrayBrush,  TrayPlate,  TrayShampoo, TrayBlower,
                                         TrayBottle, TrayShower, TrayTap};
    std::array<ToolSlot, TraySize> slots;
    // The build order settles only what draws over what. Each slot is stored under its own tray
    // index and added afterwards by rising index, so the slots stay in step with the rows of
    // `kTools` and `kPicks`.
    for (const int i : kBuildOrder) {
        const ToolRow& row = kTools[i];
        eng::Sprite* tool = createSprite(this, row.file, designPoint(row.at), row.zOrder);
        setState(tool, row.start);
        eng::Sprite* shadow = nullptr;
        if (row.shadow) {
            // As a child centred in the tool at z -1, the shadow moves and tilts with it and draws
            // behind it.
            const eng::Size size = tool->getContentSize();
            shadow = createSprite(tool, row.shadow, Vec2(size.width / 2, size.height / 2), -1);
        }
        // Home is kept apart from the starting place `row.at`, and its z is 16 whatever
        // `row.zOrder` says.
        slots[i] = {.tool = tool,
                    .shadow = shadow,
                    .home = {toolHome[row.home], kHomeZ},
                    .alsoPickedBy = i == TrayBrush ? maskBowl : nullptr};
    }
    for (const ToolSlot& slot : slots) tray.add(slot);
}

// --- the girl -----------------------------------------------------------------------------

float BathView::clipLength(const char* clip) const { return GetAnimationDuration(skeleton, clip); }

// Stopping the skeleton's actions first also ends an earlier hold, so a new clip can cut short
// even the 1500 s one. With a hold of 0 the girl is left free, and the idle timer may replace the
// clip on its next tick.
void BathView::takeGirl(const char* first, bool firstLoop, const char* then, bool thenLoop, float hold) {
    skeleton->stopAllActions();
    skeleton->clearTracks();
    if (first) skeleton->setAnimation(kTrack, first, firstLoop);
    if (then) skeleton->addAnimation(kTrack, then, thenLoop, 0);
    if (hold > 0) holdBusy(skeleton, hold);
}

void BathView::char_Random_Anim(float) {
    if (isBusy(skeleton)) return;
    skeleton->clearTracks();
    // The mask yields 0 to 3, one for each of the four idle clips; it has to change if the list
    // changes length.
    const char* clip = kIdleClips[arc4random() & 3];
    skeleton->setAnimation(kTrack, clip, false);
    // The hold covers all three queued clips. With lengths of 2.0, 0.5 and 1.5 s, the timer's
    // ticks return early for 4.0 s and the chain plays out undisturbed.
    holdBusy(skeleton, clipLength(clip) + clipLength("Idle_EB") + clipLength("Idle"));
    skeleton->addAnimation(kTrack, "Idle_EB", false, 0);
    skeleton->addAnimation(kTrack, "Idle", false, 0);
}

// A slot the skeleton lacks reads as fully transparent, the same as one that has made no progress.
float BathView::slotAlpha(const std::string& slot) const {
    const eng::Slot* s = skeleton->findSlot(slot);
    return s ? s->color.a : 0.0f;
}

void BathView::setSlot(const char* slot, float alpha) {
    if (eng::Slot* s = skeleton->findSlot(slot)) s->color.a = alpha;
}

// Goes from the skeleton's space through world space to the layer's, where `touchPoint` and the
// tools are measured. An unknown bone gives (0, 0), so callers get a point either way.
Vec2 BathView::bonePoint(const std::string& bone) const {
    const eng::Bone* b = skeleton->findBone(bone);
    if (!b) return Vec2();
    return convertToNodeSpace(skeleton->convertToWorldSpace(Vec2(b->worldX, b->worldY)));
}

Vec2 BathView::foamBlobPoint() const { return convertToNodeSpace(skeleton->convertToWorldSpace(foamBlob_->getPosition())); }

// The cast holds because buildTools() puts nothing but sprites into the tray.
eng::Sprite* BathView::tool(int index) const { return static_cast<eng::Sprite*>(tray.tool(index)); }

eng::Sprite* BathView::trayTool(int index) const { return tool(index); }

// Unlike putBack(), this moves nothing: the finished step has already given the tool its own
// action. Clearing `activeTool` keeps the coming lift from starting a second one.
void BathView::dropTool() {
    hand.release();
    activeTool = None;
}

// --- voices -------------------------------------------------------------------------------

void BathView::StartView() {
    scheduleOnce(&BathView::Start_Vocal, 0.0f);
    eng::Sprite* plate = tool(TrayPlate);
    hintLayer_->ShowArrowHint(Vec2(plate->getPositionX(), plate->getPositionY() + 50), 0, 0.5f, 0);
}

void BathView::Start_Vocal(float) { playOnce(kOpeningVoice); }

void BathView::appreciation_Vocal() { playPraise(kPraise); }

// Built anew for each step end. The lock it passes is the same background that onTouchesBegan()
// checks.
StepEndContext BathView::stepEnd() {
    return {.bursts = burstLayer_,
            .hints = hintLayer_,
            .tray = &tray,
            .lock = background_,
            .praise = [this] { appreciation_Vocal(); }};
}

// One id serves both the loops begun at a pick and the throttled sounds of the drags; it names
// whichever started last.
void BathView::stopToolSound() { eng::AudioEngine::getInstance()->stopEffect(toolSoundId); }

// --- touches ------------------------------------------------------------------------------

bool BathView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (isBusy(background_)) return true;
    if (homeButton_->getBoundingBox().containsPoint(touchPoint)) homeExit();
    // A second finger can't swap the tool while one is in use.
    if (activeTool != None) return true;
    const int picked = tray.pick(touchPoint);
    // The shower goes first because its code depends on the stage. The foam blob is tested before
    // the tap, so while it can be rubbed a press on the tap starts a rub instead.
    if (picked == TrayShower) {
        pickShower();
    } else if (picked >= 0 && picked < TrayTap) {
        pickTool(picked);
    } else if (foamBlob_->getScaleY() >= 0.1f && slotAlpha("Bubble") < 1.0f && foamBlob_->getOpacity() != 0) {
        // The opacity test keeps a finished rub closed: rinsing brings the Bubble alpha back to 0,
        // but foamRubbed() has left the blob at opacity 0. Where the finger is gets checked later,
        // in rubFoam().
        activeTool = FingerRub;
    } else if (picked == TrayTap) {
        levelEnd();
    }
    return true;
}

void BathView::pickTool(int index) {
    const PickRow& row = kPicks[index];
    eng::Sprite* tool = this->tool(index);
    if (row.hideHintFirst) hintLayer_->HideHint();
    TapButtonSound();
    activeTool = row.activeTool;
    hand.take(tray.slot(index), designPoint(row.offset), kPickZ);
    showHint(hintLayer_, row.arrow, Vec2());
    // Step 1 plays once and step 2 loops after it; the long hold keeps idle clips out until the
    // brush is finished or put back.
    if (activeTool == MaskBrush) takeGirl("Apply_Mask_Step_1", false, "Apply_Mask_Step_2", true, kHoldGirl);
    if (activeTool == Blower) {
        tool->setSpriteFrame("Bv_Blower_2.png");
        tool->setRotation(-30);  // kept for good, at home too
        dryerAir_->setPosition(tool->getPosition() + designPoint(-40, 30));
    }
    if (row.loop) toolSoundId = playLooped(row.loop);
}

void BathView::pickShower() {
    const PickRow& row = kPicks[TrayShower];
    eng::Sprite* shower = tool(TrayShower);
    TapButtonSound();
    // Stage 0 gives ShowerMask, 1 ShowerHair and 2 ShowerFoam, so these codes must stay
    // consecutive and in this order.
    activeTool = ShowerMask + showerStage;
    // The shower keeps its z-order at the pick; the first move raises it.
    hand.take(tray.slot(TrayShower), designPoint(row.offset), HeldTool::kKeepZ);
    // A copy, since the arrow's offset differs by stage while the table has one row for the
    // shower.
    HintRow arrow = row.arrow;
    arrow.offset = kShowerArrows[showerStage];
    showHint(hintLayer_, arrow, Vec2());
    // The same offset as in dragShower(), so the spray doesn't jump on the first move.
    showerSpray_->setPosition(shower->getPosition() + Vec2(30, 590 * POSY()));
    toolSoundId = playLooped(row.loop);
    takeGirl("Apply_Shower&Shampoo", true, nullptr, false, kHoldGirl);
}

void BathView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (activeTool != None) homeButton_->setVisible(false);
    switch (activeTool) {
    case FlowerPlate: dragFlowerPlate(); break;
    case FoamBottle: dragFoamBottle(); break;
    case MaskBrush: dragMaskBrush(); break;
    case ShowerMask:
    case ShowerHair:
    case ShowerFoam: dragShower(); break;
    case HairShampoo: dragHairShampoo(); break;
    case FingerRub: rubFoam(); break;
    case Blower: dragBlower(); break;
    default: break;
    }
    // The drag may just have completed its step; the button then returns without waiting for the
    // lift.
    if (activeTool == None) homeButton_->setVisible(true);
}

void BathView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    homeButton_->setVisible(true);
    if (activeTool != None) putBack();
    eng::log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

// An unfinished tool goes home; its progress stays.
void BathView::putBack() {
    stopToolSound();
    throttle.reset();
    hintLayer_->HideArrowHint();
    // The row is chosen by `activeTool`, which therefore is cleared only at the very end.
    const PutBackRow& row = kPutBacks[activeTool];
    switch (row.girl) {
    case GirlOnPutBack::Leave: break;
    // No clip and no hold: the girl is free at once, and the idle timer picks a clip within about
    // 0.1 s.
    case GirlOnPutBack::Stop: takeGirl(nullptr, false, nullptr, false, 0); break;
    case GirlOnPutBack::MaskStep3:
        takeGirl("Apply_Mask_Step_3", false, nullptr, false, clipLength("Apply_Mask_Step_3"));
        break;
    case GirlOnPutBack::BlowerStep3IfBlowing:
        // The tag tells whether the air had reached the hair; without that there is no blowing
        // clip to finish.
        if (skeleton->getTag() == kBlowingTag)
            takeGirl("Blower_Step_3", false, nullptr, false, clipLength("Blower_Step_3"));
        break;
    }
    // The finger rub holds no tool, so it skips this block.
    if (eng::Node* tool = hand.tool()) {
        if (row.image) static_cast<eng::Sprite*>(tool)->setSpriteFrame(row.image);
        // Read while the hand still holds the tool.
        const Vec2 home = hand.home().position;
        hand.putBack(kPutBackTime);
        showHint(hintLayer_, row.hint, home);
    }
    // The emitters are children of the layer, not of the tools, so they don't go home with them.
    if (activeTool == Blower) dryerAir_->setPosition(kParked);
    if (activeTool >= ShowerMask && activeTool <= ShowerFoam) showerSpray_->setPosition(kParked);
    activeTool = None;
}

// --- exits --------------------------------------------------------------------------------

// The press answers whatever the button's opacity; the busy lock keeps the level's other
// touches out while it bounces.
void BathView::homeExit() {
    holdBusy(background_, 10.0f);
    pressHome(homeButton_, {});
}

// Step 10: the tap drains the tub; the level leaves 4.0 s later (home and back key still work).
void BathView::levelEnd() {
    eng::Sprite* tap = tool(TrayTap);
    hintLayer_->HideHint();
    TapButtonSound();
    setState(tap, ToolState::Used);
    tap->setSpriteFrame("Bv_Nal_On.png");
    tap->runAction(eng::Sequence::create(eng::DelayTime::create(1.0), ImageChange::create("Bv_Nal_Off.png", 0)));
    playOnce("tub empty.mp3");
    for (int i = 1; i <= 9; ++i) {
        // Each flower is bobbing in a practically endless repeat, which would pull against the
        // move to the drain.
        flowers[i]->stopAllActions();
        flowers[i]->runAction(eng::Spawn::create(eng::MoveTo::create(1.0, designPoint(300, 370)), eng::FadeTo::create(1.0, 0)));
    }
    // The voice starts when the water is gone, at 1.5 s, leaving 2.5 s before the level leaves.
    pinkWater_->runAction(eng::Sequence::create(eng::FadeTo::create(1.5, 0),
                                                SoundAction::create("thank you so much for your help.mp3", 2.4f, 0)));
    burstLayer_->ResetParticle(true, designPoint(512, 384), 1.0f);
    runAction(eng::Sequence::create(eng::DelayTime::create(4.0), eng::CallFunc::create([this] {
                                        leaveForMap(0.5f, [this] { DisableKeyBack(); });
                                    })));
}
