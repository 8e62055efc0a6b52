// The spa's set-up, its panel and pages, the picks, the touch end, the completion and the exits.
#include "care/Spa_View.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace spa;

namespace {

// Builds the spa level and carries each touch from press to release. A press is tried on the home
// button, the page arrows, the icon trays, the slices and the strip; a successful pick fills
// `tool` and `held`, moves run the rule for that tool's kind, and the release puts the icon back
// and clears both. Tool numbers and step flags start at 1 while their arrays start at 0, hence the
// many `- 1` lookups. Icons are hidden by scale 0, not by visibility, because the trays test
// boxes. Finished steps gather in `steps`, and the closing burst shows once when all are set.
eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

// A sprite hidden at set-up.
eng::Sprite* hiddenSprite(eng::Node* parent, const char* file, Vec2 at, int z) {
    eng::Sprite* sprite = createSprite(parent, file, at, z);
    sprite->setVisible(false);
    return sprite;
}

}  // namespace

bool Spa_View::init() {
    if (!initLevel()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background = createSprite(this, "Spa_bg.png", Vec2(win.width / 2, win.height / 2), 0);
    // The layer is squeezed to 0.8 by the entry; its background is widened to fill it.
    background->setScaleX(1.25f);
    buildFace();
    // This tick and the 4 s close it arms make the blink. Each tick opens the eyes; the close
    // shuts them 4 s after it was armed, and they stay shut until the next tick, at most about a
    // second later.
    schedule(&Spa_View::eyeTimerTick, 1.0f);
    buildRubbing();
    buildPimples();
    buildPanel();
    homeButton = createSprite(this, "Setting_2_11.png", Vec2(60 - kRightEdgeShift, win.height - 60), kHomeZOrder);
    schedule(&Spa_View::completionTick, 0.1f);
    rubSounds.setGate(this);
    return true;
}

void Spa_View::buildFace() {
    faceBase = createSprite(this, "Spa_char.png", Vec2(536, 342), 5);
    openEyes = createSprite(this, "Spa_char_eyeless.png", Vec2(530, 459), 10);
    // Shares place and depth with the open eyes; the two are swapped by visibility, so exactly one
    // of them should be visible at a time.
    closedEyes = hiddenSprite(this, "Spa_char_eyelessEB.png", Vec2(536, 343.5f), 10);
    eyebrows = createSprite(this, "Spa_Eyebrow_Normal.png", Vec2(530, 516), 10);
    lips = createSprite(this, "Spa_Lip_Normal.png", Vec2(531.5f, 338), 10);
    darkCircles = {createSprite(this, "Spa_EyeDust_2.png", Vec2(451, 440), 9),
                   createSprite(this, "Spa_EyeDust_1.png", Vec2(612, 440), 9)};
    highlights = {createSprite(this, "Spa_EyeDust_2 (2).png", Vec2(451, 440), 9),
                  createSprite(this, "Spa_EyeDust_1 (2).png", Vec2(612, 440), 9)};
    // Scale 0 is the resting state of the highlights, and the touch end returns them to it.
    for (eng::Sprite* h : highlights) h->setScale(0);
    dirt = createSprite(this, "Spa_durt.png", Vec2(531, 446), 6);
    brushMask = hiddenSprite(this, "Spa_wash-10.png", Vec2(531, 446), 6);
    maskLayer = hiddenSprite(this, "Spa_wash-1.png", Vec2(531, 446), 6);
    water = hiddenSprite(this, "Spa_water.png", Vec2(531, 446), 5);
    noseStrip = createSprite(this, "nose-mask-indicator.png", kStripPlace, 15);
    // The strip is hidden twice, by scale and by opacity. Picking the strip tool restores only the
    // scale, so the opacity still keeps it unseen at that moment.
    noseStrip->setScale(0);
    noseStrip->setOpacity(0);
    eyeCucumbers = {hiddenSprite(this, "used_Cucumber.png", kLeftEye, 10),
                    hiddenSprite(this, "used_Cucumber.png", kRightEye, 10)};
}

void Spa_View::buildPanel() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    panel = createSprite(this, "Spa_panel_i5.png", Vec2(win.width / 2, 70), 10);
    const eng::Size size = panel->getContentSize();
    next = createSprite(panel, "Spa_next.png", Vec2(size.width - 50 - 30, size.height / 2 + 50), 1);
    prev = createSprite(panel, "Spa_prev.png", Vec2(80, size.height / 2 + 50), 1);
    setState(next, ToolState::Usable);
    setState(prev, ToolState::NotYet);
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        icons[i] = createSprite(panel, kIcons[i].image, kIcons[i].position + Vec2(kRightEdgeShift, 0), 1);
        // Only the first page's icons start at full size; this must agree with `pageShown`
        // starting at 0.
        icons[i]->setScale(kIcons[i].page == 0 ? 1.0f : 0.0f);
    }
    blusherPiece = createSprite(panel, kBlusherPieceImage, kBlusherPiecePosition + Vec2(kRightEdgeShift, 0), 1);
    blusherPiece->setScale(0);
    eng::Sprite* plate = icons[kPlateIcon];
    const eng::Size plateSize = plate->getContentSize();
    for (std::size_t i = 0; i < slices.size(); ++i) {
        const float dx = i == 0 ? -30.0f : 30.0f;
        // The slices are children of the plate, so they shrink and grow with it at a page change
        // and need no handling of their own there. They sit 30 to the left and right of its
        // centre.
        slices[i] = createSprite(plate, kSliceImages[i], Vec2(plateSize.width / 2 + dx, plateSize.height / 2), 1);
        slicePickers.add({.tool = slices[i], .pickByBoxAlone = true});
    }
    // An icon off its page has scale 0 and so an empty box: the trays pick by box alone.
    for (int number : kFirstPickers) firstPickers.add({.tool = icons[static_cast<std::size_t>(number - 1)], .pickByBoxAlone = true});
    // The number 0 in this list stands for the blusher piece, which is not in `icons`. Slots are
    // added in list order, because the touch handler turns a slot index back into a tool number
    // through the same list.
    for (int number : kSecondPickers) {
        eng::Node* node = number == 0 ? blusherPiece : icons[static_cast<std::size_t>(number - 1)];
        secondPickers.add({.tool = node, .pickByBoxAlone = true});
    }
}

// The id goes into `voiceId`, so the first pick or page turn cuts the opening voice short instead
// of talking over it.
void Spa_View::StartView() { voiceId = audio()->playEffect(kOpeningVoice, false, 1.0f, 0.0f, 1.0f); }

// --- touches -------------------------------------------------------------------------------

bool Spa_View::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    pressHomeButton();
    // No early return follows a page turn. It has just set every icon to scale 0, and their growth
    // runs later as an action, so the same touch finds nothing to pick on the new page.
    turnPage();
    const int first = firstPickers.pickAny(toPanel(touchPoint));
    if (first != ToolTray::kNone) pickTool(kFirstPickers[static_cast<std::size_t>(first)], firstPickers.tool(first));
    // The slices sit on the plate, which has no size off its page.
    eng::Sprite* plate = icons[kPlateIcon];
    // The scale test must come first: converting a point into the plate's space inverts its
    // transform, and a transform with scale 0 has no inverse.
    const int which = plate->getScaleX() == 0 || plate->getScaleY() == 0
                          ? ToolTray::kNone
                          : slicePickers.pickAny(plate->convertToNodeSpace(convertToWorldSpace(touchPoint)));
    // The second group is tried only when no slice was hit. Otherwise one touch could take both,
    // and the second pick would overwrite `held` while the first sprite was still on the layer.
    if (which != ToolTray::kNone) {
        pickSlice(which + 1);
    } else {
        const int second = secondPickers.pickAny(toPanel(touchPoint));
        if (second != ToolTray::kNone) {
            const int number = kSecondPickers[static_cast<std::size_t>(second)];
            pickTool(number == 0 ? kBlusherTool : number, secondPickers.tool(second));
        }
    }
    takeStrip();
    return true;
}

// Icons and arrows are children of the panel, so their boxes are in its space. Going through world
// space also takes the layer's own scale into account.
Vec2 Spa_View::toPanel(Vec2 layerPoint) const { return panel->convertToNodeSpace(convertToWorldSpace(layerPoint)); }

bool Spa_View::pressHomeButton() {
    // The visibility test matters during a drag: `hideUI` hides the button on each move with a
    // tool, and the touch end shows it again.
    if (!homeButton->getBoundingBox().containsPoint(touchPoint) || !homeButton->isVisible() || !isUsable(homeButton))
        return false;
    KeyBackOFF(10);
    Touch_Method(10);
    return pressHome(homeButton, HomePress{.pressed = {0.95f, 0.95f}, .half = 0.3f, .pressedLook = false,
                                           .fade = MapFade::Plain});
}

bool Spa_View::turnPage() {
    const Vec2 at = toPanel(touchPoint);
    int step = 0;
    eng::Sprite* button = nullptr;
    if (next->getBoundingBox().containsPoint(at)) {
        // This test keeps `pageShown` in range, since `ChangeBottomPanel` switches next off on the
        // last page and prev off on page 0. There is no other bounds check.
        if (isUsableAndIdle(next)) step = 1, button = next;
    } else if (prev->getBoundingBox().containsPoint(at) && isUsableAndIdle(prev)) {
        step = -1, button = prev;
    }
    if (!button) return false;
    startEyeTimer();
    audio()->stopEffect(voiceId);
    reset();
    // The page must change before `ChangeBottomPanel` runs, which reads it to choose the icons and
    // the arrow states. From page 0, a press on next gives 1, and both arrows come on.
    pageShown += step;
    TapEffect(button);
    TapSound();
    ChangeBottomPanel();
    return true;
}

void Spa_View::ChangeBottomPanel() {
    for (eng::Sprite* i : icons) {
        // A growth from the previous page may still be running. Without the stop it would go on
        // scaling an icon that is meant to be hidden.
        i->stopAllActions();
        i->setScale(0);
    }
    blusherPiece->stopAllActions();
    blusherPiece->setScale(0);
    for (std::size_t i = 0; i < kIcons.size(); ++i)
        if (kIcons[i].page == pageShown) icons[i]->runAction(eng::ScaleTo::create(0.2, 1.0f));
    if (pageShown == kBlusherPage) blusherPiece->runAction(eng::ScaleTo::create(0.2, 1.0f));
    // Page 2 is reached only from pages 1 and 3, where both buttons are on already.
    if (pageShown == 0) setState(next, ToolState::Usable), setState(prev, ToolState::NotYet);
    if (pageShown == 1 || pageShown == 3) setState(next, ToolState::Usable), setState(prev, ToolState::Usable);
    if (pageShown == kPageCount - 1) setState(next, ToolState::NotYet), setState(prev, ToolState::Usable);
}

// Tool n uses counter n - 1, the same index as its icon. The blusher piece gets the extra entry at
// the end, which is why `pickCounters` is one longer than `icons`.
int Spa_View::counterOf(int number) const { return number == kBlusherTool ? kToolCount : number - 1; }

void Spa_View::pickTool(int number, eng::Node* iconNode) {
    const Tool& t = spa::tool(number);
    // A reference, so the count lasts between picks and the voice test below sees the new value.
    int& picks = pickCounters[static_cast<std::size_t>(counterOf(number))];
    if (t.counted) ++picks;
    audio()->stopEffect(voiceId);
    // The voice plays on picks 1, 4, 8, 12 and so on. A counter still at 0 passes too, as 0 % 4 is
    // 0, so a tool that is not counted is not silenced by this test. The popper falls silent once
    // its step is done.
    const bool speaks = t.pickVoice && (picks == 1 || picks % 4 == 0) && !(number == kPopperTool && stepDone(kPoppedStep));
    if (speaks) voiceId = audio()->playEffect(t.pickVoice, false, 1.0f, 0.0f, 1.0f);
    iconNode->setScale(0);
    tool = number;
    held = makeHeldSprite(number);
    // Only the dark-circle tool works with the eraser at scale 1; every touch end sets it back to
    // 2.
    if (number == kDarkCircleTool) eraser->setScale(1.0f);
    switch (t.kind) {
    case Kind::HandMask:
    case Kind::MaskBrush:
    case Kind::Shower:
    case Kind::DarkCircles: setMask(); break;
    case Kind::Popper:
        // `rings` runs parallel to `pimples`: ring i marks pimple i, and only those not yet popped
        // get one.
        for (std::size_t i = 0; i < pimples.size(); ++i)
            if (pimples[i]->getTag() != kPopped) rings[i]->setVisible(true);
        [[fallthrough]];
    case Kind::Cleaner:
        // The popper also arrives here, by falling through. Both tools drop a usable nose strip
        // first, and its icon, hidden when the strip was picked, returns to the panel.
        if (isUsable(noseStrip)) {
            stripFallsOff();
            icons[kStripIcon]->setScale(1.0f);
        }
        break;
    case Kind::Strip: noseStrip->setScale(1.0f); break;
    // The sound loops, so it lasts until the touch end stops it through `toolSoundId`.
    case Kind::Steamer: toolSoundId = audio()->playEffect("steam machine.mp3", true, 1.0f, 0.0f, 1.0f); break;
    default: break;
    }
    if (t.eyes) {
        // The timer has to stop, or its next tick would reopen the eyes within a second. The touch
        // end starts it again.
        stopEyeTimer();
        Character_EyeClose();
    }
}

void Spa_View::pickSlice(int which) {
    // Both slices share the plate's counter, so the voice follows their combined picks: one left
    // and three right make 4, and it speaks again.
    int& picks = pickCounters[kPlateIcon];
    ++picks;
    audio()->stopEffect(voiceId);
    if (picks == 1 || picks % 4 == 0) voiceId = audio()->playEffect(kEyeMaskVoice, false, 1.0f, 0.0f, 1.0f);
    slices[static_cast<std::size_t>(which - 1)]->setScale(0);
    // `tool` is the same for both slices, so `slice` remembers which one to put back on the plate.
    slice = which;
    tool = kSliceTool;
    held = makeHeldSprite(kSliceTool);
}

void Spa_View::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Dragging the strip needs no tool in hand, so it comes before the guard that returns when
    // none is held.
    if (noseStrip->getTag() == kHeldStrip) dragStrip();
    if (tool == 0 || !held) return;
    hideUI();
    hand.follow(touchPoint);
    // The rules run after `touchPoint` and the held sprite have moved, so they judge the present
    // position and not that of the last move.
    switch (spa::tool(tool).kind) {
    case Kind::HandMask:
    case Kind::MaskBrush:
    case Kind::Shower:
    case Kind::DarkCircles: rubRule(touch); break;
    case Kind::Popper: popperRule(); break;
    case Kind::Cleaner: cleanerRule(); break;
    case Kind::Strip: stripRule(); break;
    case Kind::Slice:
        if (slice != 0) sliceRule();
        break;
    case Kind::Steamer:
    case Kind::Blusher:
    case Kind::Spray: countedRule(); break;
    }
}

void Spa_View::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    showUI();
    eraser->setScale(2.0f);
    if (tool != 0) {
        audio()->stopEffect(toolSoundId);
        if (tool == kBlusherTool) blusherPiece->setScale(1.0f);
        for (eng::Sprite* h : highlights) h->setScale(0);
        // The strip icon comes back only after a peel, and only on its own page.
        showStripIconAfterPeel();
        removeHeldSprite();
        // `tool` is still needed here to find the icon, so it is cleared only afterwards.
        icons[static_cast<std::size_t>(tool - 1)]->setScale(1.0f);
        tool = 0;
        startEyeTimer();
    }
    // Tested apart from `tool`: the slice goes back to full size on the plate, which is separate
    // from the panel icon restored above.
    if (slice != 0) {
        slices[static_cast<std::size_t>(slice - 1)]->setScale(1.0f);
        slice = 0;
    }
    peelTest();
    eng::log("Vec2(%3.0f,%3.0f)", touchPoint.x, touchPoint.y);
}

void Spa_View::showStripIconAfterPeel() {
    // A strip at scale 0 is not on show, so its icon may return. The page test keeps the icon from
    // appearing among another page's tools.
    if (pageShown == kStripPage && isUsable(noseStrip) && noseStrip->getScaleX() == 0)
        icons[kStripIcon]->setScale(1.0f);
}

Vec2 Spa_View::markerPoint() const {
    // The marker's position is in the held sprite's space, so it goes through the world to the
    // layer. Both `held` and `heldMarker` must be set when this is called.
    return convertToNodeSpace(held->convertToWorldSpace(heldMarker->getPosition()));
}

void Spa_View::removeHeldSprite() {
    if (held) held->removeFromParent();
    // The marker and the particle go with the held sprite as its children, so their pointers are
    // cleared together with it and none is left dangling.
    held = nullptr;
    heldMarker = nullptr;
    toolParticle = nullptr;
    hand.release();
}

// --- completion ----------------------------------------------------------------------------

void Spa_View::completeStep(int flag, Vec2 burstAt) {
    // The flag is set before `CheckViewDone`, so the last missing step brings the closing burst at
    // once. Completing a step again leaves the count unchanged, as flags are counted and not
    // calls.
    steps[static_cast<std::size_t>(flag - 1)] = true;
    auto* burst = ParticleSetup::create();
    addChild(burst, kBurstZ);
    CheckViewDone();
    burst->ResetParticle(false, burstAt, 0.1f);
    apprication();
}

void Spa_View::apprication() { playPraise(kPraise); }

void Spa_View::completionTick(float) { CheckViewDone(); }

void Spa_View::CheckViewDone() {
    int done = 0;
    for (bool s : steps) done += s ? 1 : 0;
    // With fourteen steps, 13 flags return here and 14 go on. `completionShownFlag` is needed
    // besides the unscheduling below, because `completeStep` also calls this and may do so after
    // the end has been shown.
    if (done != kStepCount || completionShownFlag) return;
    auto* burst = ParticleSetup::create();
    addChild(burst, kBigBurstZ);
    burst->ResetParticle(true, designPoint(512, 384), 0.1f);
    ScaleInOutEffect(homeButton);
    completionShownFlag = true;
    unschedule(&Spa_View::completionTick);
}

// --- face ----------------------------------------------------------------------------------

void Spa_View::Character_Expression(Expression expression) {
    const char* lip = nullptr;
    const char* brow = nullptr;
    if (expression == Ouch) {
        playOnce("ouch.mp3");
        lip = "Spa_Lip_Oh.png", brow = "Spa_Eyebrow_Oh.png";
    } else if (expression == Happy) {
        lip = "Spa_Lip_Happy.png", brow = "Spa_Eyebrow_Happy.png";
    } else {
        // Any other value leaves the face alone, so `lip` and `brow` are both set whenever the
        // code below uses them.
        return;
    }
    const auto look = [](const char* face, const char* normal) {
        return eng::Sequence::create(ImageChange::create(face, 0.1f), eng::DelayTime::create(0.1),
                                     ImageChange::create(normal, 0.1f));
    };
    lips->runAction(look(lip, "Spa_Lip_Normal.png"));
    eyebrows->runAction(look(brow, "Spa_Eyebrow_Normal.png"));
}

void Spa_View::Character_EyeOpen() {
    openEyes->setVisible(true);
    closedEyes->setVisible(false);
    // Armed again while pending, the close keeps its first time.
    scheduleOnce(&Spa_View::eyeCloseTick, 4.0f);
}

void Spa_View::Character_EyeClose() {
    openEyes->setVisible(false);
    closedEyes->setVisible(true);
}

void Spa_View::eyeTimerTick(float) { Character_EyeOpen(); }
void Spa_View::eyeCloseTick(float) { Character_EyeClose(); }

void Spa_View::startEyeTimer() {
    // Opens the eyes right away rather than at the first tick a second later, which matters after
    // a tool that kept them shut.
    Character_EyeOpen();
    schedule(&Spa_View::eyeTimerTick, 1.0f);
}

// Only the opening tick stops. A close already armed still fires, which does no harm while a tool
// keeps the eyes shut.
void Spa_View::stopEyeTimer() { unschedule(&Spa_View::eyeTimerTick); }

// --- buttons -------------------------------------------------------------------------------

void Spa_View::hideUI() { homeButton->setVisible(false); }
void Spa_View::showUI() { homeButton->setVisible(true); }
void Spa_View::Tap_Sound() { TapSound(); }
