// The nail studio's set-up, voices, completion, photo and exits.
#include "studio/NailView.h"

#include <algorithm>

#include "eng/AudioEngine.h"
#include "eng/FileUtils.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "shell/Globals.h"
#include "shell/demoClass.h"
#include "studio/Clipping_finger.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace nailview;
using eng::Vec2;

namespace {

// The width is narrowed by BtnScaleY. pressPulse() ends on this same scale, so the two must change
// together.
eng::Vec2 buttonScale() { return {POSX() * BtnScaleY, POSY()}; }

}  // namespace

bool NailView::init() {
    if (!initLevel()) return false;
    homeButton = createSprite(this, "Setting_2_11.png", kHomeAt, kHomeZ);
    homeButton->setScale(buttonScale().x, buttonScale().y);
    // HideLevel() touches the home, done and apply-all buttons without null checks, so all three
    // must be built before init() returns.
    schedule(&NailView::HideLevel);
    par_nail = ParticleSetup::create();
    addChild(par_nail, kBurstLayerZ);
    background = createSprite(this, "Nail_Art_Bg.png", 512, 384);
    handLayer = eng::Layer::create();
    // The hand is added after the background and before the panel, and that order decides which
    // covers which.
    addChild(handLayer);
    handLayer->setScale(kHandScale * averageDesignScale());
    handPicture = createSprite(handLayer, "hand.png", kHandPictureAt);
    buildPanel();
    buildThumbnails();
    buildHand();
    buildButtons();
    // General voice lines stay blocked until funsoundOn() fires, so they do not talk over the
    // opening voice.
    voiceLock = true;
    scheduleOnce(&NailView::funsoundOn, kOpeningVoiceLock);
    Touch_Enable();
    scheduleUpdate();
    return true;
}

void NailView::buildPanel() {
    panelLayer = eng::Layer::create();
    addChild(panelLayer);
    panelLayer->setPosition(Vec2(0, 0));
    panelBackground = createSprite(panelLayer, "Nail_Art_panel.png", 876, 371);
    // Buttons count from 1 and categories from 0: button b stands for category b - 1 throughout
    // the level.
    for (int b = 1; b <= kCategoryCount; ++b) {
        categoryButtons[b] = createSprite(panelLayer, kCategories[b - 1].button, kCategoryButtonAt(b));
        categoryButtons[b]->setScale(buttonScale().x, buttonScale().y);
    }
}

// Creates every thumbnail up front and later shows or hides it by scale alone. Thumbnails are
// children of this layer, not of the panel, so taps on them are tested in this layer's
// coordinates.
void NailView::buildThumbnails() {
    for (int k = 0; k < kMaxItems; ++k)
        for (Category c : kThumbnailOrder) {
            // Categories differ in length. Slots past a category's end stay null, which is why
            // code walking the whole table must check for null.
            if (k >= kCategories[c].items) continue;
            // Both pages share the same places on screen: item kItemsPerPage lands on the slot of
            // item 0, so only one of the two may have a nonzero scale.
            thumbnails[c][k] = createSprite(this, getFormatedString(kCategories[c].thumbnail, k), kItemSlotAt(k % kItemsPerPage));
        }
    // Leaves only the first page of shapes showing, which fits page 0 and the arrow states set
    // below.
    for (Category c : kThumbnailOrder)
        for (int k = 0; k < kCategories[c].items; ++k)
            if (c != kShape || k >= kItemsPerPage) thumbnails[c][k]->setScale(0);
    upArrow = createSprite(this, "Nail_up_Btn.png", kUpArrowAt);
    setState(upArrow, ToolState::NotYet);
    downArrow = createSprite(this, "Nail_down_Btn.png", kDownArrowAt);
    setState(downArrow, ToolState::Usable);
}

void NailView::buildHand() {
    // Fills entries 1 to 5 of clip. Entry 0 is not set here, and applyAll() tests for null before
    // using the chosen finger.
    for (int m = 1; m <= 5; ++m) {
        Clipping_finger* finger = Clipping_finger::create();
        clip[m] = finger;
        handLayer->addChild(finger);
        finger->createNail(eng::Sprite::create(kStartShape));
        finger->createFloodFill(eng::Sprite::create(kStartColour), kPainterAt);
    }
    for (int m = 1; m <= 5; ++m) {
        const FingerPlace& place = kFingers[m - 1];
        clip[m]->setScale(place.scale.x, place.scale.y);
        clip[m]->setRotation(place.rotation);
        clip[m]->setPosition(place.position);
    }
    bracelet = createSprite(handLayer, getFormatedString(kCategories[kBracelet].applied, 0), kBraceletAt);
    bracelet->setVisible(false);
    for (int r = 1; r <= 5; ++r) {
        const RingPlace& place = kRings[r - 1];
        rings[r] = createSprite(handLayer, getFormatedString(kCategories[kRing].applied, 0), place.position);
        rings[r]->setRotation(place.rotation);
        // A scale of 0 in the table means that the ring keeps the scale it was created with.
        if (place.scale != 0) rings[r]->setScale(place.scale);
    }
    // Clears the used flags and the completion flag, so that a new visit must earn its celebration
    // again.
    std::fill(Nail_isToolUsed, Nail_isToolUsed + 8, false);
    for (int r = 1; r <= 5; ++r) rings[r]->setVisible(false);
}

void NailView::buildButtons() {
    for (int i = 1; i <= 5; ++i) {
        tapHints[i] = createSprite(this, "NailView_taphint.png", kParked);
        ScaleInOutEffect(tapHints[i]);
    }
    for (int i = 1; i <= 5; ++i) tapHints[i]->setPosition(kTapHints[i - 1]);
    // Gives the three buttons a common scale. Apply-all and done start hidden because they belong
    // to the zoomed-in hand, while the camera belongs to the zoomed-out one.
    auto button = [this](const char* file, Vec2 at, bool shown) {
        eng::Sprite* sprite = createSprite(this, file, at);
        sprite->setVisible(shown);
        sprite->setScale(buttonScale().x, buttonScale().y);
        return sprite;
    };
    applyAllButton = button("nailview_Apply-all.png", kApplyAllAt, false);
    doneButton = button("nailview_done.png", kDoneAt, false);
    cameraButton = button("nallView_Camera.png", kCameraAt, true);
}

void NailView::StartView() { Start_Vocal(); }

void NailView::Start_Vocal() { playOnce(kOpeningVoice); }

void NailView::update(float) {
    if (Nail_isToolUsed[kCompletionFlag]) return;
    // A single unused category ends the check for this frame. The item taps set the flags, through
    // each category's usedFlag.
    for (int used = 0; used < kCategoryCount; ++used)
        if (!Nail_isToolUsed[used]) return;
    // Set before the burst starts, so the first line of update() stops the celebration from
    // repeating every frame.
    Nail_isToolUsed[kCompletionFlag] = true;
    ParticleSetup* burst = ParticleSetup::create();
    addChild(burst, kCompletionBurstZ);
    burst->ResetParticle(true, Vec2(0, 0), kCompletionBurstDelay);
    ScaleInOutEffectNarrow(homeButton);
}

// Forces the home button visible on each call, so hiding it with setVisible(false) elsewhere would
// not last. That is why zoomInOnFinger() shrinks it to scale 0 instead.
void NailView::HideLevel(float) {
    if (IsLevelHide) {
        homeButton->setVisible(false);
        doneButton->setVisible(false);
        return;
    }
    homeButton->setVisible(true);
    // Apply-all's visibility serves as the sign that the hand is zoomed in. ZoomOutHandLayer()
    // must therefore hide it along with the done button, or done would come back here.
    if (applyAllButton->isVisible()) doneButton->setVisible(true);
}

void NailView::funsoundOn(float) { voiceLock = false; }

void NailView::mainThumbVocal() {
    if (voiceLock) return;
    voiceLock = true;
    scheduleOnce(&NailView::funsoundOn, kGeneralVoiceLock);
    // Context 2 picks one of two lines at random, the low bit giving 0 or 1. Other contexts have
    // one entry, which may be null; the lock is then held although nothing plays.
    const char* voice = voiceContext == 2 ? kButton2Voices[arc4random() & 1] : kGeneralVoices[voiceContext];
    if (voice) playOnce(voice);
}

void NailView::staring_Vocal(int button) {
    if (categoryVoicePlayed[button]) return;
    categoryVoicePlayed[button] = true;
    // Cuts off the previous category's voice, so quick presses on several buttons do not pile up
    // their lines.
    eng::AudioEngine::getInstance()->stopEffect(categoryVoiceId);
    categoryVoiceId = playOnce(kCategoryVoices[button]);
}

void NailView::take_Photo() {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    cache->removeAllTextures();
    cache->removeUnusedTextures();
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    eng::RenderTexture* photo =
        eng::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height),
                                   eng::PixelFormat::RGBA8888, eng::RenderTexture::DEPTH24_STENCIL8);
    // Returning here leaves the hand's scale and the scene untouched, since both are changed only
    // further down.
    if (!photo) return;
    photo->setPosition(Vec2(window.width / 2, window.height / 2));
    handLayer->setScale(kHandScale * averageDesignScale());

    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    const float sceneScaleY = scene ? scene->getScaleY() : 1.0f;
    // The scene's vertical scale is neutralised while drawing so that it does not distort the
    // picture, and it is restored right after end().
    if (scene) scene->setScaleY(1.0f);
    photo->begin();
    // Only these three subtrees are drawn. Thumbnails, arrows, tap hints and the home, done and
    // camera buttons hang directly on this layer and so stay out of the photo.
    for (eng::Node* part : {static_cast<eng::Node*>(background), static_cast<eng::Node*>(handLayer),
                            static_cast<eng::Node*>(panelLayer)})
        photo->visitNode(part);
    eng::Director::getInstance()->getRenderer()->render();
    photo->end();
    if (scene) scene->setScaleY(sceneScaleY);
    // The hand stays a little larger until the next zoom.
    handLayer->setScale(kHandScaleAfterPhoto * averageDesignScale());

    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + kPhotoFile;
    eng::Director::getInstance()->getRenderer()->render();
    // The gallery call receives the bare file name, while saving uses the full writable path; both
    // must name the same file.
    if (photo->saveToFile(path, eng::RenderTexture::ImageFormat::PNG, true)) demoClass::saveToGallry(kPhotoFile);
    else eng::log("the photo could not be saved to %s", path.c_str());
}

void NailView::LevelRedirect(float) { leaveForMap(kLeaveFade); }
