/*
 * Runs the level map: one tall layer, mapLayer_, carries the scenery and badges and slides
 * vertically under the finger, while the home button stays fixed above it. Accepted touches run
 * through three steps: the start stores a drag offset and the badge under the finger, moves scroll
 * the map, and the release decides whether it was a tap. A tap starts timers that end in Nevigate,
 * which swaps the scene or opens a popup. Two locks hold this together: running actions on
 * backgrounds_[0] mean busy, and a home button opacity of 254 means a choice has been made. The
 * scroll position outlives the screen in the global LayerPOSY.
 */
#include "shell/LevelScreen.h"

#include <algorithm>
#include <array>
#include <limits>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/TextureCache.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/LevelEntries.h"
#include "shell/demoClass.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;

namespace {

// Places are in the map layer's coordinates, and the index also picks the picture, so reordering
// the rows swaps houses.
constexpr std::array<Vec2, 9> kHouses = {Vec2{678, 166},  Vec2{283, 465},  Vec2{753, 657},
                                         Vec2{378, 872},  Vec2{786, 1011}, Vec2{563, 1172},
                                         Vec2{227, 1380}, Vec2{788, 1545}, Vec2{425, 1747}};
// Must stay at least as long as kHouses: one loop over the trees creates both, and surplus houses
// would never appear.
constexpr std::array<Vec2, 10> kTrees = {Vec2{1024, 3},   Vec2{231, 122},  Vec2{882, 325},  Vec2{7, 753},
                                         Vec2{202, 1028}, Vec2{816, 1329}, Vec2{340, 1618}, Vec2{624, 1834},
                                         Vec2{379, 1972}, Vec2{96, 1759}};
constexpr std::array<Vec2, 17> kLights = {
    Vec2{411, 259}, Vec2{205, 274},  Vec2{691, 400},  Vec2{547, 489},  Vec2{577, 642},  Vec2{381, 652},
    Vec2{578, 798}, Vec2{505, 946},  Vec2{304, 1016}, Vec2{430, 1132}, Vec2{230, 1182}, Vec2{325, 1261},
    Vec2{552, 1386}, Vec2{719, 1310}, Vec2{398, 1491}, Vec2{609, 1519}, Vec2{636, 1004}};
// Badge i opens level i + 1; the twelfth row lies far outside the map and is never hit-tested.
constexpr std::array<Vec2, 12> kBadges = {Vec2{513, 105},  Vec2{319, 213},  Vec2{537, 377},  Vec2{675, 491},
                                          Vec2{472, 638},  Vec2{698, 795},  Vec2{554, 968},  Vec2{338, 1092},
                                          Vec2{487, 1267}, Vec2{676, 1385}, Vec2{465, 1526}, Vec2{709, 1706000000}};

// kHomeZ and kPopupZ order children of the screen itself; the other values order children of the
// map layer, so the two groups do not compete.
constexpr int kBackgroundZ = 1, kItemZ = 2, kTreeZ = 3, kCloudZ = 10, kBurstZ = 100, kHomeZ = 100, kPopupZ = 1000;
constexpr float kBusySeconds = 2.0f;
constexpr float kTapRise = 20;  // a badge tap lifts at most this far above where it touched
// Levels 1 to 9 start directly; 10 and 11 first ask through the popup.
constexpr int kFirstPopupLevel = 10;
// Pictures the map shows only later (its clouds): decoded with the scene, not mid-scroll.
constexpr std::array<const char*, 1> kLaterPictures = {"LS_cloud.png"};

// Gives 0 to 1 with both ends possible, so callers must not rely on a result below 1.
float unitRandom() { return static_cast<float>(arc4random()) / static_cast<float>(std::numeric_limits<std::uint32_t>::max()); }

}  // namespace

// If create() fails, the scene is still returned, just without a layer.
eng::Scene* LevelScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (LevelScreen* layer = create()) scene->addChild(layer);
    return scene;
}

eng::Scene* makeLevelScreenScene() { return LevelScreen::createScene(); }

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    eng::AudioEngine::getInstance()->playBackgroundMusic("level screen.mp3", true);
    scheduleOnce(&LevelScreen::ShowFullAd, 1.0f);

    mapLayer_ = eng::Layer::create();
    addChild(mapLayer_, 1);
    mapLayer_->setAnchorPoint(Vec2(0, 0));
    if (FromLevelScreen) {
        // Coming from the title screen, the map glides up from -768 to its bottom end. The glide
        // takes 1 s and the busy time set in buildMap 2 s, so no drag can pull against it.
        mapLayer_->setPosition(0, -768);
        mapLayer_->runAction(eng::MoveTo::create(1.0, Vec2(0, 0)));
        FromLevelScreen = false;
    } else {
        // Reopens the map at the scroll position tapBadge stored when a level was chosen.
        mapLayer_->setPosition(0, LayerPOSY);
    }

    buildMap();
    for (const char* file : kLaterPictures) eng::TextureCache::getInstance()->addImage(file);
    schedule(&LevelScreen::setClouds, 3.0f);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The home button's resting width. The press animation returns to this value, so the button
    // dips to 0.76 and comes back to 0.8 instead of widening to 1.
    buttonScale_ = 0.8f;
    homeButton_ = createSprite(this, "home.png", Vec2(60, win.height - 60), kHomeZ);
    homeButton_->setScaleX(buttonScale_);

    touchCount_ = 0;
    setupBackKey();
    attachTouchListener();
    return true;
}

void LevelScreen::buildMap() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const std::array<std::pair<const char*, Vec2>, 4> backgrounds = {
        std::pair{"Level_bg-1.png", Vec2(win.width / 2, 0)},
        std::pair{"Level_bg-2.png", Vec2(win.width / 2, win.height / 2 + 128)},
        std::pair{"Level_bg-3.png", Vec2(win.width / 2, win.height / 2 + 768 + 128)},
        std::pair{"Level_Full_background.png", Vec2(win.width / 2, 0)}};
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        backgrounds_[i] = createSprite(mapLayer_, backgrounds[i].first, backgrounds[i].second, kBackgroundZ);
        // Anchored at the bottom centre, so the y values in the table are bottom edges.
        backgrounds_[i]->setAnchorPoint(Vec2(0.5f, 0));
    }
    // The map is busy for its first seconds.
    backgrounds_[0]->runAction(eng::DelayTime::create(kBusySeconds));

    for (std::size_t i = 0; i < kTrees.size(); ++i) {
        if (i < kHouses.size())
            houses_.emplace_back(createSprite(mapLayer_, getFormatedString("Level_Home_%d.png", static_cast<int>(i)),
                                              kHouses[i], kItemZ));
        eng::Sprite* tree = createSprite(mapLayer_, "Level_tree.png", kTrees[i], kTreeZ);
        trees_.emplace_back(tree);
        // A pivot near the foot makes the crown swing while the trunk stays put.
        tree->setAnchorPoint(Vec2(0.65f, 0.1f));
        // Each tree waits its own time between wobbles; the first one does not wait.
        const float wait = i == 0 ? 0.0f : (unitRandom() + 0.5f) * static_cast<float>(i);
        // The wait is drawn once and then repeats in every round: tree 4 gets between 2 and 6 s.
        // Each round ends at angle 0, so the next one starts without a jump.
        tree->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::RotateTo::create(0.2, 2), eng::RotateTo::create(0.2, -2),
            eng::RotateTo::create(0.2, 0))));
    }
    for (const Vec2& at : kLights) lights_.emplace_back(createSprite(mapLayer_, "Level_light.png", at, kItemZ));
    for (std::size_t i = 0; i < kBadges.size(); ++i)
        badges_.emplace_back(createSprite(mapLayer_, getFormatedString("Level_Number_%d.png", static_cast<int>(i)),
                                          kBadges[i], kItemZ));
}

void LevelScreen::ShowFullAd(float) {
    demoClass::ShowFullScreenAd();
    demoClass::ZelPromotion_ShowMoreButton();
}

void LevelScreen::setClouds(float) {
    // One draw from 1 to 9 sets both heights: with r = 1 the first cloud starts at y 200 and the
    // second at 2000.
    const std::uint32_t r = arc4random() % 9 + 1;
    float y = 200;
    for (std::uint32_t k = 0; k < 2; ++k) {
        y *= static_cast<float>(9 * k + r);
        eng::Sprite* cloud =
            createSprite(mapLayer_, "LS_cloud.png", Vec2(mapLayer_->getContentSize().width + 100, y), kCloudZ);
        cloud->setScale(0.4f + 0.6f * unitRandom());
        const float seconds = 22.1f + 1.4f * unitRandom();
        // Clouds drift from beyond the right edge to x -100 and then remove themselves. With two
        // new ones every 3 s and a life of at most 23.5 s, about sixteen exist at once; without
        // the removal they would pile up.
        cloud->runAction(eng::Sequence::create(eng::MoveTo::create(seconds, Vec2(-100, y + 100)), eng::RemoveSelf::create()));
    }
}

// The actions counted here are plain delays with no visible effect, so the lock opens by itself
// when they run out and needs no reset.
bool LevelScreen::busy() const { return backgrounds_[0]->getNumberOfRunningActions() > 0; }

// The result is in this layer's space, the same one the home button's box and the map layer's
// position use.
Vec2 LevelScreen::touchPointOf(eng::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool LevelScreen::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint_ = touchPointOf(touch);
    if (busy()) {
        // Claimed, and ignored to its end: a drag from here would jump with a stale offset.
        ignoredTouches_.push_back(touch->getID());
        return true;
    }
    // Stays fixed for the whole drag: a touch at y 500 with the map at -300 stores 800, and moving
    // to 520 then puts the map at -280.
    dragOffset_ = touchPoint_ - mapLayer_->getPosition();
    // Opacity 254 looks the same as 255 but marks a choice already made. Leaving here also
    // protects selectedLevel_, which Nevigate still reads 2.5 s after a badge tap.
    if (homeButton_->getOpacity() != 255) return false;

    if (homeButton_->getBoundingBox().containsPoint(touchPoint_) && homeButton_->isVisible()) {
        KeyBackOFF(10);
        homeButton_->setOpacity(254);
        TapSound();
        // The bounce takes 0.6 s before leaving, well inside the 2 s busy time started below.
        homeButton_->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3, buttonScale_ * 0.95f, 0.95f),
                                                     eng::ScaleTo::create(0.3, buttonScale_, 1.0f),
                                                     eng::CallFunc::create([this] { UINevigate(1); })));
        backgrounds_[0]->runAction(eng::DelayTime::create(kBusySeconds));
    }

    // Cleared for each accepted touch, or a release on empty ground would reopen the badge touched
    // before.
    selectedLevel_ = 0;
    // Badges scroll with the map, so the point must be converted to map space: with the map at y
    // -300, a touch at y 500 is tested at 800.
    const Vec2 onMap = mapLayer_->convertToNodeSpace(convertToWorldSpace(touchPoint_));
    // Stops at kLevels, which leaves out the twelfth badge. Where boxes overlap, the higher level
    // wins.
    for (int i = 0; i < kLevels; ++i) {
        if (badges_[static_cast<std::size_t>(i)]->getBoundingBox().containsPoint(onMap)) {
            selectedLevel_ = i + 1;
            tapStart_ = touchPoint_;
        }
    }
    return true;
}

void LevelScreen::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint_ = touchPointOf(touch);
    if (busy() || std::ranges::count(ignoredTouches_, touch->getID()) > 0) return;
    // Holds the map between -1280, its top end, and 0, its bottom end; x never changes.
    const float y = std::clamp(touchPoint_.y - dragOffset_.y, kTopScroll, 0.0f);
    mapLayer_->setPositionY(y);
}

void LevelScreen::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint_ = touchPointOf(touch);
    const auto ignored = std::ranges::find(ignoredTouches_, touch->getID());
    if (ignored != ignoredTouches_.end()) {
        // The id is dropped even while the map is still busy, so a later touch with the same id is
        // heard again.
        ignoredTouches_.erase(ignored);
        return;
    }
    if (busy()) return;
    const float dy = touchPoint_.y - tapStart_.y;
    // Only the height counts: from a start at 500, a release at 515 opens the level, while 530 or
    // 499 does not. tapStart_ is written only on a badge hit, so it means nothing while
    // selectedLevel_ is 0.
    if (dy >= 0 && dy <= kTapRise && selectedLevel_ != 0) tapBadge();
    eng::log("[%d] Vec2(POSX*%3.0f,POSY*%3.0f)", touchCount_, touchPoint_.x, touchPoint_.y);
    ++touchCount_;
}

// Expects selectedLevel_ between 1 and kLevels, since it indexes badges_ with it.
void LevelScreen::tapBadge() {
    TapButtonSound();
    homeButton_->setOpacity(254);
    LayerPOSY = mapLayer_->getPositionY();
    demoClass::ZelPromotion_HideMoreButton();
    eng::Sprite* badge = badges_[static_cast<std::size_t>(selectedLevel_ - 1)].get();
    // The four steps add up to 1 s, so the badge is at rest well before Nevigate runs.
    badge->runAction(eng::Sequence::create(eng::ScaleTo::create(0.4, 1.05f, 1.1f), eng::ScaleTo::create(0.3, 1.0f, 1.0f),
                                           eng::ScaleTo::create(0.2, 1.025f, 1.05f), eng::ScaleTo::create(0.1, 1.0f, 1.0f)));
    ParticleSetup* burst = ParticleSetup::create();
    mapLayer_->addChild(burst, kBurstZ);
    burst->ResetParticle(false, badge->getPosition(), 0.1f);
    scheduleOnce(&LevelScreen::LoadingScreenCall, 1.5f);
    // While this timer is pending, onKeyReleased ignores the back key, so two scene changes cannot
    // be started together.
    scheduleOnce(&LevelScreen::Nevigate, 2.5f);
}

void LevelScreen::LoadingScreenCall(float) { demoClass::ZelPromotion_HideMoreButton(); }

void LevelScreen::Nevigate(float) {
    demoClass::ZelPromotion_HideMoreButton();
    if (selectedLevel_ < 1 || selectedLevel_ > kLevels) return;
    if (selectedLevel_ < kFirstPopupLevel) {
        if (eng::Scene* scene = makeLevelScene(selectedLevel_))
            eng::Director::getInstance()->replaceScene(makeRoundFade(1.0f, scene));
        return;
    }
    // The tag is how onKeyReleased notices that the popup is open.
    if (eng::Layer* popup = makeChoicePopup(selectedLevel_)) addChild(popup, kPopupZ, kPopupTag);
}

void LevelScreen::UINevigate(int) {
    eng::AudioEngine::getInstance()->stopAllEffects();
    Touch_Method(0);
    eng::Director::getInstance()->replaceScene(makeFade(0.5f, makeMainScreenScene()));
}

// Leaves for the title screen only when nothing else is under way: no busy time, no level about to
// open and no popup on top.
void LevelScreen::onKeyReleased(eng::KeyCode code, eng::Event*) {
    if (code != eng::KeyCode::KEY_BACK || KeyBackOff) return;
    // An open choice popup answers the back key itself with a fresh map.
    if (busy() || isScheduled(&LevelScreen::Nevigate) || getChildByTag(kPopupTag)) return;
    KeyBackOFF(100);
    Touch_Disable();
    eng::AudioEngine::getInstance()->stopAllEffects();
    eng::Director::getInstance()->replaceScene(makeRoundFade(1.0f, makeMainScreenScene()));
}
