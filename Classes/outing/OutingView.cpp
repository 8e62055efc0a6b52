// The outing's set-up: the night scene, and the beach that the day outing turns it into.
#include "outing/OutingView.h"

#include <cmath>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/MotionStreak.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "outing/OutingStarJoinView.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/Helpers.h"
#include "toolkit/LevelEntry.h"

using namespace outing;

namespace {

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

}  // namespace

// init builds the night scene in either case, so the day version is made by changing the finished
// view. A null view still yields a scene, but without beach or story overlay.
eng::Scene* OutingView::createScene(bool day) {
    OutingView* view = create();
    eng::Scene* scene = sceneWithLevel<OutingView>(view);
    if (!view) {
        eng::log("OutingView: the view could not be built");
        return scene;
    }
    if (day) view->setBeachView();
    addStoryOverlay(view, day ? kDayStory : kNightStory);
    return scene;
}

bool OutingView::init() {
    if (!initLevel()) return false;
    const eng::Size win = winSize();
    // Set before the corner buttons are placed, and read again by setBeachView for the ends of the
    // cloud paths.
    edgeOffset = isIphone5 ? 130.0f : 0.0f;

    background = createSprite(this, "OV_NV_BG.png", eng::Vec2(win.width / 2, win.height / 2));
    const eng::Size bg = background->getContentSize();
    auto* sky = eng::ParticleSystem::create("SkyParticle.plist");
    sky->setPosition(bg.width / 2, bg.height);
    background->addChild(sky);

    shootingStar = eng::MotionStreak::create(0.5f, 1, 5, eng::Color3B::white(), "OV_Panel_Button.png");
    background->addChild(shootingStar);
    // Each round starts a new flight and then waits kStarEvery; the wait counts from the start of
    // the flight, not from its end.
    shootingStar->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([this] { shootingStarStep(); }), eng::DelayTime::create(kStarEvery))));

    buildDust();
    broom = createSprite(this, "OV_DustCleaner.png", eng::Vec2(-1300, win.height / 2), 10);
    broom->setAnchorPoint(eng::Vec2(0.33f, 0.5f));

    // The items are children of the background, so their spots are in its space and follow it when
    // it moves or scales. They start fully transparent.
    for (int i = 0; i < kItemCount; ++i) {
        items[i] = createSprite(background, kItems[i].picture, kItems[i].spot);
        items[i]->setOpacity(0);
    }
    for (int i : {kBasket, kRadio, kHeart}) items[i]->setLocalZOrder(kItems[i].zOrder);
    buildCharacters();

    starJoinView = OutingStarJoinView::create();
    if (starJoinView) addChild(starJoinView, kStarPopupZOrder);
    CreateMainPanel();
    CreateSubPanel();

    hintArrow = createSprite(this, "Common_ArrowIndication.png", kParked, 50);
    hintArrow->setAnchorPoint(eng::Vec2(0.5f, 0));
    hintArrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.5, eng::Vec2(0, 20)), eng::MoveBy::create(0.5, eng::Vec2(0, -20)))));
    hintHand = createSprite(this, "Common_Indication_Hand.png", kParked, 50);
    hintHand->setAnchorPoint(eng::Vec2(0.1f, 0.9f));

    // Three buttons share this corner. Done and camera start at scale 0, so home is the one seen
    // at first.
    const eng::Vec2 corner(win.width - 60 + edgeOffset, win.height - 60);
    doneButton = createSprite(this, "Setting_done.png", corner);
    doneButton->setScale(0);
    cameraButton = createSprite(this, "camera-button.png", corner);
    cameraButton->setScale(0);
    homeButton = createSprite(this, "Setting_2_11.png", corner);

    dragIcon = eng::Sprite::create();
    addChild(dragIcon, 10);
    // The tray takes the pointers as they are now, so the panel buttons must exist before this
    // loop; they start as null.
    for (eng::Sprite* button : panelButtons) panelTray.add({.tool = button});

    EnableTouch();
    Touch_Enable();
    scheduleUpdate();
    touchLogCount = 0;
    // -1 means no item is being dragged, as 0 is a valid item index.
    dragIndex = -1;
    return true;
}

void OutingView::buildDust() {
    for (const eng::Vec2& place : kDust) {
        // The remainder is 0 to 4, so the picture number runs from 1 to 5.
        const int picture = static_cast<int>(arc4random() % 5) + 1;
        eng::Sprite* speck = createSprite(this, getFormatedString(kDustPicture, picture), place);
        dustSpecks.push_back(speck);
        speck->setRotation(uniformRandom(-50, 50));
    }
}

void OutingView::buildCharacters() {
    // The global counts from 0 and the file names from 1: a value of 1 loads Sitting_Boy_2 and
    // also takes the sideways shift below.
    boyNumber = whichCharacterBoy + 1;
    eng::Vec2 boyPlace = kBoyPlace;
    if (boyNumber == 2) boyPlace.x += kBoy2Shift;
    boy = createSkeletonAnimation(background, getFormatedString("Sitting_Boy_%d.json", boyNumber),
                                  getFormatedString("Sitting_Boy_%d.atlas", boyNumber), 1.0f, boyPlace, 1);
    boy->setAnimation(1, "Idle", false);

    girl = createSkeletonAnimation(background, "Girl_1.json", "Girl_1.atlas", 1.0f, kGirlPlace, 1);
    // A negative x scale mirrors her, so she faces the other way.
    girl->setScaleX(-1);
    girl->setAnimation(1, "Idle", false);

    // His shadow is his first child, drawn behind him, faded in when the couple arrives.
    eng::Sprite* shadow = createSprite(boy, "character_shadow.png", kBoyShadowPlace, -1);
    shadow->setScale(3, 4);
    shadow->setOpacity(0);
}

void OutingView::shootingStarStep() {
    shootingStar->reset();
    // The + 1 makes the spread inclusive: with a spread of 100 the offset would run from 0 to 100.
    const eng::Vec2 start(kStarStartX + static_cast<float>(arc4random() % (kStarStartSpread + 1)), kStarStartY);
    shootingStar->setPosition(start);
    // Time follows from distance, so the star flies at the same speed from any start; a path twice
    // as long takes twice as long.
    const float seconds = start.distance(kStarEnd) / kStarSpeed;
    shootingStar->runAction(eng::MoveTo::create(seconds, kStarEnd));
}

// Works on a view that init has completed, since it reuses the background, the panel buttons and
// edgeOffset. Call it once: each call would add another set of beach sprites.
void OutingView::setBeachView() {
    const eng::Size win = winSize();
    background->setTexture("OV_BV_BG.png");
    const eng::Size bg = background->getContentSize();

    // The heart takes the telescope's place in the panel, so that place must be read before the
    // telescope button is parked.
    panelButtons[kHeart]->setPosition(panelButtons[kTelescope]->getPosition());
    panelButtons[kTelescope]->setPosition(kParked);
    // There is no telescope by day, so it counts as placed from the start.
    itemPlaced[kTelescope] = true;
    if (shootingStar) shootingStar->removeFromParent();

    // A negative order draws the sky behind the background picture. The sun has the same order and
    // is added later, so it appears in front of the sky.
    createSprite(background, "OV_BV_Sky.png", eng::Vec2(bg.width / 2, kSkyY), -1);

    eng::Sprite* sun = createSprite(background, "OV_BV_Sun.png", kSun, -1);
    // Drawn once, so the sun tilts by the same angle in each two-second round and returns to 0.
    const float sunAngle = uniformRandom(-10, 10);
    sun->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(1, 0.95f), eng::RotateTo::create(1, sunAngle)),
        eng::Spawn::create(eng::ScaleTo::create(1, 1.0f), eng::RotateTo::create(1, 0.0f)))));

    eng::Sprite* bigTree = createSprite(background, "OV_BV_TreeBig.png", kBigTree, 10);
    bigTree->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1, 0.98f), eng::ScaleTo::create(1, 1.0f))));

    const float leftX = -edgeOffset - kCloudOffEdge;
    const float rightX = win.width + edgeOffset + kCloudOffEdge;
    // The loop runs one past the table: the extra cloud starts at the left end at height
    // kLastCloudY.
    for (int i = 0; i <= static_cast<int>(kClouds.size()); ++i) {
        const float y = i < static_cast<int>(kClouds.size()) ? kClouds[i].y : kLastCloudY;
        const float x = i < static_cast<int>(kClouds.size()) ? kClouds[i].x : leftX;
        eng::Sprite* cloud = createSprite(background, "OV_BV_Cloud.png", eng::Vec2(x, y));
        // Captured by value, because it runs seconds later, when the loop's variables are gone.
        // Each lap puts the cloud back at the left end and drifts it to the right.
        auto laps = [cloud, leftX, rightX, y] {
            cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::Place::create(eng::Vec2(leftX, y)), eng::MoveTo::create(kCloudLap, eng::Vec2(rightX, y)))));
        };
        // The first drift starts from the cloud's own place and takes 7 s for cloud 0, 14 s for
        // cloud 1 and so on, which spreads the clouds out. The endless laps start from a callback,
        // as a sequence could never get past them.
        cloud->runAction(eng::Sequence::create(eng::MoveTo::create(7.0 * (i + 1), eng::Vec2(rightX, y)),
                                               eng::CallFunc::create(laps)));
        if (i == kSmallCloud) {
            cloud->setScale(0.6f);
            cloud->setLocalZOrder(-1);
        }
    }

    for (const Swayer& s : kSwayers) {
        eng::Sprite* swayer = createSprite(background, s.picture, s.place);
        swayer->setAnchorPoint(kSwayAnchor);
        // Four separate durations keep the swayers out of step with each other. Each half of a
        // swing lasts as long as the longer of its two actions.
        const float d1 = uniformRandom(0.5f, 0.7f), d2 = uniformRandom(0.5f, 0.7f), d3 = uniformRandom(0.5f, 0.7f),
                    d4 = uniformRandom(0.5f, 0.7f);
        const float b = uniformRandom(-s.maxAngle, s.maxAngle);
        // The relative turn does not add up over the rounds, because each one ends with an
        // absolute turn back to 0.
        swayer->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(d1, 1.02f), eng::RotateBy::create(d2, b)),
            eng::Spawn::create(eng::ScaleTo::create(d3, 1.0f), eng::RotateTo::create(d4, 0.0f)))));
    }
    createSprite(background, "OV_BV_object.png", kBeachObject);
}

// Goes through world space, so the result stays right while the background is moved or scaled.
eng::Vec2 OutingView::spotOnLayer(int i) const {
    return convertToNodeSpace(background->convertToWorldSpace(items[i]->getPosition()));
}

eng::Vec2 OutingView::touchIn(eng::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// The top 24 bits, which a float holds exactly: a full 32-bit draw near the top would round
// up to 1.
float OutingView::unitRandom() { return static_cast<float>(arc4random() >> 8) / 16777216.0f; }
