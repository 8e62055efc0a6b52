/*
 * Builds the canteen room, runs its three playlists each frame and turns taps into the close-up or
 * the way home. The boy drawn in init links the parts: thinkPopup tags his skeleton and raises
 * bubbleShownFlag, and a tap needs both before it opens the conversation. While the close-up or
 * the story overlay is a child of the layer, update leaves the playlists alone.
 */
#include "food/Canteen_view.h"

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "food/CanteenLayer.h"
#include "food/canteen_zoom.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"

using namespace canteen;

namespace {

eng::SkeletonNode* placeCharacter(eng::Node* layer, const Character& c, const char* first) {
    eng::SkeletonNode* skeleton = createSkeletonAnimation(layer, c.json, c.atlas, c.scale, designPoint(c.at), kCharacterZOrder);
    // The first animation goes on the track the playlist reads, so its first refill finds a
    // current entry with nothing behind it and queues the list.
    skeleton->setAnimation(kTrack, first, false);
    return skeleton;
}

}  // namespace

bool Canteen_view::init() {
    if (!initLevel()) return false;
    background = widenedBackground(this);
    for (std::size_t i = 0; i < kShadows.size(); ++i) shadows[i] = createSprite(this, "character_shadow.png", designPoint(kShadows[i]));
    girl = placeCharacter(this, kGirl, "1_Idle");
    // The low bit is 0 or 1, so boy is 1 for the guitar boy or 2 for the reading boy, the numbers
    // tapBoy is called with.
    boy = static_cast<int>(arc4random() & 1) + 1;  // drawn after the story overlay's own number
    whichCharacterBoy = boy;
    guitarBoy = placeCharacter(this, kGuitarBoy, "Playing_Guitar_3");
    readingBoy = placeCharacter(this, kReadingBoy, "Book_Read");
    scheduleOnce(&Canteen_view::thinkPopup, kThoughtDelay);
    table = createSprite(this, "table_chair.png", designPoint(kTable));
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    homeButton = createSprite(this, kHomeButton, eng::Vec2(kHomeX, win.height - 60), kHomeZOrder);
    touchEnds = 0;
    scheduleUpdate();
    return true;
}

void Canteen_view::thinkPopup(float) {
    (boy == 1 ? guitarBoy : readingBoy)->setTag(kChosenTag);
    bubble = createSprite(this, "CV_thinkPopup.png", designPoint(kThoughtBubble));
    // The number picks the file, so boy 2 shows "CV_think_Char2.png". The picture is a child of
    // the bubble and is placed in the bubble's space.
    bubblePicture = createSprite(bubble, getFormatedString("CV_think_Char%d.png", boy), kBubblePicture);
    bubbleShownFlag = true;
}

void Canteen_view::update(float) {
    if (getChildByTag(kCloseUpTag) || getChildByTag(kStoryOverlayTag)) return;
    girlPlaylist.run(girl);
    guitarPlaylist.run(guitarBoy);
    readingPlaylist.run(readingBoy);
}

void Canteen_view::StartView() {}

void Canteen_view::beforeBackKeyLeave() { unscheduleUpdate(); }

bool Canteen_view::tapBoy(eng::SkeletonNode* skeleton, int number) {
    // Only one skeleton carries kChosenTag, so of the two calls made for a touch at most one gets
    // past this test.
    if (!skeleton->getBoundingBox().containsPoint(touchPoint) || skeleton->getTag() != kChosenTag) return false;
    TapSound();
    unscheduleUpdate();
    eng::AudioEngine::getInstance()->stopAllEffects();  // the guitar, the voices and the tap just started
    if (canteen_zoom* closeUp = canteen_zoom::create(number)) {
        addChild(closeUp, kCloseUpZOrder);
        closeUp->setTag(kCloseUpTag);
    }
    return true;
}

bool Canteen_view::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(this, touch);
    if (bubbleShownFlag) {
        tapBoy(guitarBoy, 1);
        tapBoy(readingBoy, 2);
    }
    if (homeButton->getBoundingBox().containsPoint(touchPoint) && homeButton->isVisible() && isUsable(homeButton))
        pressHome();
    return true;
}

void Canteen_view::onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint = layerPoint(this, touch); }

void Canteen_view::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(this, touch);
    logTouchEnd(touchEnds, touchPoint);
}

// Both layers press their home button alike; the leaving flag is taken at the tap, so an end
// of the conversation that falls due during the press or its fade asks for nothing.
void Canteen_view::pressHome() {
    static constexpr HomePress kHome{.pressed = {0.95f, 0.95f}, .half = 0.3f, .pressedLook = false,
                                     .fade = MapFade::Plain, .leaveAtTap = true};
    // The qualifier is needed because this class's own pressHome hides the base's. When the base
    // refuses the press, the back key and the touch input stay as they were.
    if (!LevelLayer::pressHome(homeButton, kHome)) return;
    KeyBackOFF(10);
    Touch_Method(10);
}

void Canteen_view::UINevigate(int) {
    // The update stops before the effects are cut, so no playlist can start another voice during
    // the fade.
    unscheduleUpdate();
    eng::AudioEngine::getInstance()->stopAllEffects();
    Touch_Method(0);
    eng::log("GO TO Level Screen");
    stopAllActions();
    eng::Director::getInstance()->replaceScene(makeFade(0.5f, makeLevelScreenScene()));
}
