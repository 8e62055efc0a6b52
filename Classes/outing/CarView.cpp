// The car repair's set-up, start, characters, praise, level end and back key.
#include "outing/CarView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "outing/CarViewTables.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "shell/Story_view.h"
#include "toolkit/BusyLock.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using namespace car;

namespace {

constexpr int kOverlayZOrder = 1000;

// The effect is stopped as the last step, so it stays in the scene without emitting until a
// resetSystem call starts it, as StartView does for the spark, the smoke and the sparkle.
eng::ParticleSystem* makeEffect(eng::Node* parent, const Effect& effect) {
    eng::ParticleSystem* system = eng::ParticleSystem::create(effect.file);
    system->setScale(averageDesignScale() * effect.scale);
    system->setPosition(effect.position);
    parent->addChild(system, effect.zOrder);
    system->stopSystem();
    return system;
}

// A fresh random number over [0, 1].
float unitRandom() { return static_cast<float>(static_cast<double>(arc4random()) / 4294967295.0); }

}  // namespace

// A failed initLevel ends the set-up before this class has created any child of its own.
bool CarView::init() {
    if (!initLevel()) return false;
    // Loading these pictures now puts them in the texture cache, so their first use in the middle
    // of play does not have to read them from disk.
    for (const char* file : kLaterPictures) eng::TextureCache::getInstance()->addImage(file);
    burstLayer = ParticleSetup::create();
    addChild(burstLayer, kOverlayZOrder);
    hintA = HintAnimation::create();
    addChild(hintA, kOverlayZOrder);
    hintB = HintAnimation::create();
    addChild(hintB, kOverlayZOrder);
    // This must come before the sky and the first cloud, because both are added to mainLayer,
    // which is null until this call.
    create_CarMain();
    eng::ParticleSystem* sky = eng::ParticleSystem::create("SkyParticle.plist");
    sky->setPosition(eng::Vec2(512, 1000));
    mainLayer->addChild(sky, 4);
    GenerateCloudAnimation();
    // The direct call above gives the first cloud at once. The timer's own first tick comes after
    // kCloudEvery, so the spacing holds from the start.
    schedule([this](float) { GenerateCloudAnimation(); }, kCloudEvery, eng::REPEAT_FOREVER, kCloudEvery, "clouds");
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    homeButton = createSprite(this, "Setting_2_11.png", win.width - 60 + (isIphone5 ? 130 : 0), win.height - 60);
    return true;
}

// Ownership decides what moves together. The body parts and both characters are children of
// carBody and follow its scale and position when StartView brings it forward, while the panel, the
// tool icons and the fuel gauge hang on the view itself and stay put.
void CarView::create_CarMain() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    mainLayer = eng::Layer::create();
    addChild(mainLayer, 0);
    mainLayer->setScale(1.0f);
    for (HintAnimation*& arrows : rustArrows) {
        arrows = HintAnimation::create();
        mainLayer->addChild(arrows, 100);
    }
    background = eng::Sprite::create("CarView_Bg.png");
    background->setPosition(eng::Vec2(512, 384));
    // Each axis gets its own factor against a 1024 by 768 design, so the picture's proportions may
    // change: a window of 1136 by 640 gives about 1.11 and 0.83.
    background->setScale(win.width / 1024, win.height / 768);
    mainLayer->addChild(background, 0);
    for (std::size_t i = 0; i < trees.size(); ++i) {
        eng::Sprite* tree = createSprite(mainLayer, "CarView_Tree.png", kTrees[i], 5);
        // The anchor at the bottom centre makes the tree sway about its foot and not about its
        // middle.
        tree->setAnchorPoint(eng::Vec2(0.5f, 0));
        // The random parts are drawn once per tree, so each tree repeats its own rhythm. With r1 =
        // 0.5, r2 = 0.5 and r3 = 0 the three turns last 1.25, 2.5 and 1 s. The last turn ends
        // upright, where the first one begins, so the loop shows no jump.
        const float r1 = unitRandom(), r2 = unitRandom(), r3 = unitRandom();
        tree->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::RotateTo::create(1 + 0.5 * r1, -2), eng::RotateTo::create(2 + r2, 2),
            eng::RotateTo::create(1 + 0.5 * r3, 0))));
        trees[i] = tree;
    }
    // The car shares z-order 0 with the background and is drawn over it only because it is added
    // later, so the two must stay in this order.
    carBody = createSprite(mainLayer, "Car_Body.png", kCarStart, 0);
    carBody->setScale(kCarStartScale);
    for (std::size_t i = 0; i < kBodyParts.size(); ++i)
        bodyParts[i] = createSprite(carBody, kBodyParts[i].file, kBodyParts[i].position, kBodyParts[i].zOrder);
    // The compartment stays hidden until the delayed step in StartView, and levelEnd hides it
    // again.
    bodyParts[kEngineCompartment]->setVisible(false);
    wireSpark = makeEffect(mainLayer, kWireSpark);
    engineSmoke = makeEffect(mainLayer, kEngineSmoke);
    glassSparkle = makeEffect(mainLayer, kGlassSparkle);

    // A z-order of -1 draws a child before its parent's own picture, so the girl and the boy
    // appear behind the car body.
    eng::SkeletonNode* girl = createSkeletonAnimation(carBody, "girl.json", "girl.atlas", kGirlScale, kGirlAt, -1);
    girl->setAnimation(1, "C_Idle", true);
    for (const char* part : kOutfitHiddenParts) HideSlotSubStr(girl, part);
    for (const char* slot : kOutfitHiddenSlots) HideSlot(girl, slot);
    // The shown slots come last, so a slot that one of the hiding loops also touches ends up
    // visible.
    for (const char* slot : kOutfitShownSlots) ShowSlot(girl, slot);
    boyNumber = whichCharacterBoy + 1;
    // Only boyNumber 3, that is whichCharacterBoy 2, takes the second row. Any other value falls
    // back to the first, so the index cannot leave these two rows.
    const Boy& boy = kBoys[boyNumber == 3 ? 1 : 0];
    eng::SkeletonNode* boyNode = createSkeletonAnimation(carBody, boy.json, boy.atlas, boy.scale, boy.position, -1);
    boyNode->setAnimation(1, "C_Idle", true);
    characters = {girl, boyNode};

    // The panel and the tool homes are shifted left by the same I5_Width, which keeps the icons in
    // line with the panel.
    toolPanel = createSprite(this, "CarView_MainPanel.png", kPanelAt.x - I5_Width, kPanelAt.y);
    for (int n = 1; n <= kToolCount; ++n) {
        // Tools and their pictures count from 1 and the arrays from 0: tool 3 uses the Tool3
        // picture and index 2.
        const std::size_t i = static_cast<std::size_t>(n - 1);
        toolHomes[i] = eng::Vec2(kTools[i].home.x - I5_Width, kTools[i].home.y);
        toolIcons[i] = createSprite(this, getFormatedString("Car_MainPanel_Tool%d_Shadow.png", n), toolHomes[i]);
        // The icon's shadow is its own picture; its z-order stays as the tool leaves it.
        tray.add({.tool = toolIcons[i], .home = {toolHomes[i], HeldTool::kKeepZ}});
    }
    polishingDust = makeEffect(mainLayer, kPolishingDust);
    // Grouped particles travel with their emitter, so dust already in the air moves along when the
    // emitter is moved. The fuel flow below is set up the same way.
    polishingDust->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    polishThrottle.setGate(polishingDust);
    // The gauge waits kGaugeParkedAbove over its working place. The needle is its child and comes
    // along when the gauge moves.
    fuelGauge = createSprite(this, "Car_Fuel_Clock.png", kFuelGaugePlace.x, kFuelGaugePlace.y + kGaugeParkedAbove);
    gaugeNeedle = createSprite(fuelGauge, "Car_Arrow.png", kNeedleAt);
    // The needle turns about its bottom end, and its rest position is a quarter turn
    // counter-clockwise from the way it is drawn.
    gaugeNeedle->setAnchorPoint(eng::Vec2(0.5f, 0));
    gaugeNeedle->setRotation(-90);
    fuelFlow = makeEffect(this, kFuelFlow);
    fuelFlow->setPositionType(eng::ParticleSystem::PositionType::GROUPED);
    for (std::size_t i = 0; i < glitters.size(); ++i)
        glitters[i] = makeEffect(mainLayer, {kGlitterFile, 0, kGlitters[i], 1.0f});
    // This is scheduled after the characters array is filled, since the callback walks that array
    // and uses each entry without a null check.
    schedule([this](float) { char_Random_Anim(); }, kIdleEvery, eng::REPEAT_FOREVER, kIdleFirst, "idle");
}

// A cloud starts at x 1500 and drifts 2000 to the left in 25 s, so it ends at -500, and RemoveSelf
// then takes it out; without that the repeating timer would pile up nodes. Its height lies between
// 650 and 800 and its scale between 0.6 and 1.
void CarView::GenerateCloudAnimation() {
    const float r1 = static_cast<float>(static_cast<double>(arc4random()) / 4294967296.0);
    const float r2 = unitRandom();
    eng::Sprite* cloud = eng::Sprite::create("MainScreen_cloud.png");
    cloud->setPosition(eng::Vec2(1500, 650 + 150 * r1));
    mainLayer->addChild(cloud, 4);
    cloud->setScale(0.6f + 0.4f * r2);
    cloud->runAction(eng::Sequence::create(eng::MoveBy::create(25, eng::Vec2(-2000, 0)), eng::RemoveSelf::create()));
}

// Two actions run side by side on the car: the 0.5 s approach and a 0.7 s wait. The compartment
// and its effects therefore appear 0.2 s after the car has come to rest.
void CarView::StartView() {
    carBody->runAction(eng::Spawn::create(eng::ScaleTo::create(0.5, 1.0f), eng::MoveTo::create(0.5, kCarPlace)));
    carBody->runAction(eng::Sequence::create(eng::DelayTime::create(0.7), eng::CallFunc::create([this] {
        bodyParts[kEngineCompartment]->setVisible(true);
        wireSpark->resetSystem();
        engineSmoke->resetSystem();
        glassSparkle->resetSystem();
        for (const char* sound : kStartSounds) playOnce(sound);
        // The second voice follows 2.5 s after the start sounds, which is 3.2 s after StartView
        // was called.
        scheduleOnce([this](float) { Start_Vocal(); }, 2.5f, "start voice");
    })));
}

void CarView::Start_Vocal() { playOnce(kSecondStartVoice); }

// A character that is still busy, with a cheer or an earlier gesture, is skipped until a later
// tick finds it free.
void CarView::char_Random_Anim() {
    for (eng::SkeletonNode* character : characters) {
        if (isBusy(character)) continue;
        // The mask gives an index from 0 to 3, so kIdleGestures needs at least four entries.
        const char* gesture = kIdleGestures[arc4random() & 3];
        character->setAnimation(1, gesture, false);
        // The lock covers all three clips of the chain, so that a later tick cannot cut it short:
        // clips of 2, 3 and 1 s hold the character for 6 s.
        holdBusy(character, GetAnimationDuration(character, gesture) + GetAnimationDuration(character, "C_Idle") +
                                GetAnimationDuration(character, "C_Idle_EB"));
        // setAnimation replaces what the track plays, while addAnimation queues behind it, so the
        // gesture runs to its end before the idle clips follow.
        character->addAnimation(1, "C_Idle", false);
        character->addAnimation(1, "C_Idle_EB", false);
    }
}

// The cheer does not ask whether a character is busy. It clears the tracks, so no queued idle clip
// can follow on, and then takes a new hold for the length of the cheer.
void CarView::char_Happy_Anim() {
    for (eng::SkeletonNode* character : characters) {
        character->stopAllActions();
        character->clearTracks();
        character->setAnimation(1, "C_Happy_EB", false);
        holdBusy(character, GetAnimationDuration(character, "C_Happy_EB"));
    }
    const bool allDone = rustPolished && batteryFixed && lampFixed && wiresConnected && fuelFilled;
    // With four of the five flags set this is only a cheer. levelEndStarted keeps a further cheer
    // from starting a second level end.
    if (!allDone || levelEndStarted) return;
    levelEndStarted = true;
    // The wait runs on the background because the next cheer would stop an action that ran on a
    // character.
    background->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.0), eng::CallFunc::create([this] { levelEnd(); })));
}

// The closing voice, the big burst, and 3.0 s later the way back to the map, whatever still plays.
void CarView::levelEnd() {
    playOnce(kClosingVoice);
    burstLayer->ResetParticle(true, kCentre, 0);
    bodyParts[kEngineCompartment]->setVisible(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(3.0), eng::CallFunc::create([this] {
        leaveForMap(0.5f, [this] { DisableKeyBack(); });
    })));
}

void CarView::appreciation_Vocal(bool play) {
    if (play) playPraise(kPraise);
}

// One press does at most one thing, tried in this order: close the story overlay, close the open
// popup at once, leave the level.
void CarView::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK) return;
    if (closeStoryOverlay(getChildByTag(kStoryOverlayTag))) return;
    if (batteryPopup) return closePopup(Popup::Battery, false);
    if (wirePopup) return closePopup(Popup::Wire, false);
    if (lampPopup) return closePopup(Popup::Lamp, false);
    leaveByBackKey();
}

// The result is null when no popup is open, because the last return hands back lampPopup as it is.
eng::Layer* CarView::openPopup() const {
    if (batteryPopup) return batteryPopup;
    if (wirePopup) return wirePopup;
    return lampPopup;
}

// With a popup open either layer can refuse the touch; without one only mainLayer counts. The lamp
// popup uses this to block touches while it opens and while a placed item settles.
bool CarView::refusesTouch() const {
    eng::Layer* popup = openPopup();
    return (popup && isBusy(popup)) || isBusy(mainLayer);
}

// --- closing a popup -----------------------------------------------------------------------

namespace {

// What a close by its button or the back key does beyond putting the tool back: tools 3 and 4
// are tagged (no arrow next time) and the instruction voice stops; the lamp hides both hint
// layers. The battery leaves its tool's tag and the voice alone.
struct PopupClose {
    // The number counts from 1, so the icon is found at index tool - 1.
    int tool;
    bool tagsTool;
    bool stopsVoice;
    bool hidesHintB;
};
constexpr PopupClose kBatteryClose{kBatteryTool, false, false, false};
constexpr PopupClose kWireClose{kWireTool, true, true, false};
// Only the lamp needs the second layer hidden, since its two sides show their hints at the same
// time, blue in hintB and red in hintA.
constexpr PopupClose kLampClose{kLampTool, true, true, true};

}  // namespace

eng::Layer* CarView::popupLayer(Popup popup) const {
    switch (popup) {
    case Popup::Battery: return batteryPopup;
    case Popup::Wire: return wirePopup;
    case Popup::Lamp: return lampPopup;
    }
    return nullptr;
}

// The tool must be 1 to 5: the index is tool - 1, and a 0 would wrap to a huge value. The icon
// jumps home without a trip, both after a cancelled popup and after a success.
void CarView::putToolBack(int tool) {
    eng::Sprite* icon = toolIcons[static_cast<std::size_t>(tool - 1)];
    icon->setScale(averageDesignScale());
    showToolImage(tool, false);
    icon->setPosition(toolHomes[static_cast<std::size_t>(tool - 1)]);
}

// Tool, voice and hints are settled at once on either path; only the removal of the layer waits
// when the button was used.
void CarView::closePopup(Popup popup, bool byButton) {
    const PopupClose& close = popup == Popup::Battery ? kBatteryClose : popup == Popup::Wire ? kWireClose : kLampClose;
    if (close.tagsTool) toolIcons[static_cast<std::size_t>(close.tool - 1)]->setTag(kDoneTag);
    putToolBack(close.tool);
    if (close.stopsVoice) eng::AudioEngine::getInstance()->stopEffect(instructionVoiceId);
    hintA->HideHint();
    if (close.hidesHintB) hintB->HideHint();
    // The timer is stopped here and not only in removePopup, so the ghost hint cannot start again
    // during the closing delay.
    if (popup == Popup::Lamp) unschedule(kShowHintTimer);
    if (!byButton) return removePopup(popup);
    eng::Sprite* button = popup == Popup::Battery ? batteryClose : popup == Popup::Wire ? wireClose : lampClose;
    const float a = averageDesignScale();
    button->runAction(eng::Sequence::create(eng::ScaleTo::create(kCloseBounce, 1.1f * a),
                                            eng::ScaleTo::create(kCloseBounce, a)));
    // The delay runs on the popup itself, so if the back key removes the layer first, the waiting
    // call goes with it.
    popupLayer(popup)->runAction(eng::Sequence::create(
        eng::DelayTime::create(kCloseDelay), eng::CallFunc::create([this, popup] { removePopup(popup); })));
}

// The popup goes at once; a drag in it ends with it.
void CarView::removePopup(Popup popup) {
    // A layer that is already gone is skipped, but the state below is still reset. The null
    // pointers are what openPopup and show_Hint go by.
    if (eng::Layer* layer = popupLayer(popup)) layer->removeFromParent();
    switch (popup) {
    case Popup::Battery:
        batteryPopup = nullptr;
        batteryLayer = nullptr;
        heldFuse = 0;
        break;
    case Popup::Wire:
        if (heldLeftEnd != 0 || heldRightEnd != 0) eng::AudioEngine::getInstance()->stopEffect(toolSoundId);
        wirePopup = nullptr;
        heldLeftEnd = heldRightEnd = 0;
        break;
    case Popup::Lamp:
        unschedule(kShowHintTimer);
        lampPopup = nullptr;
        heldLampItem = 0;
        break;
    }
    // The hand may still hold a fuse or a lamp item that left with the layer, so it must let go
    // before the next touch.
    hand.release();
}

// The bounding box is in the coordinates of the button's parent, so touchPoint has to be in the
// popup's coordinates too.
bool CarView::closeButtonHit(eng::Sprite* button) const { return button->getBoundingBox().containsPoint(touchPoint); }

// The closing after a success: the tool home, the popup gone, the characters cheer.
void CarView::popupSucceeded(Popup popup) {
    putToolBack(popup == Popup::Battery ? kBatteryTool : popup == Popup::Wire ? kWireTool : kLampTool);
    if (popup == Popup::Battery) engineSmoke->stopSystem();
    removePopup(popup);
    // The cheer comes last. The battery and lamp code set their done flags before the closing
    // delay, so the fifth success finds all five flags true here.
    char_Happy_Anim();
}
