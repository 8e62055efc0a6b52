/*
 * Plays a timed conversation between two animated characters and then leaves for the level map.
 * The static create builds the layer first and then the part that depends on the boy's number,
 * which decides the skeleton, the lines and who speaks first. A repeating timer steps through the
 * lines, opening one bubble and shutting the other, and its extra last call starts the ending.
 * Meanwhile the frame update drives the characters' playlists, and the home button offers an
 * earlier way out. Both exits take account of the room when the layer lies in one.
 */
#include "food/canteen_zoom.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "food/CanteenLayer.h"
#include "food/Canteen_view.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace canteen;

namespace {

eng::SkeletonNode* placeCharacter(eng::Node* layer, const Character& c) {
    eng::SkeletonNode* skeleton = createSkeletonAnimation(layer, c.json, c.atlas, c.scale, designPoint(c.at), kCharacterZOrder);
    // Idle plays once without looping; the frame update runs the character's playlist from then
    // on.
    skeleton->setAnimation(kTrack, "Idle", false);
    return skeleton;
}

eng::Sprite* closedBubble(eng::Node* layer, const char* file, eng::Vec2 at) {
    eng::Sprite* bubble = createSprite(layer, file, designPoint(at), kBubbleZOrder);
    // At scale 0 the bubble is in place but unseen until speak opens it.
    bubble->setScale(0);
    return bubble;
}

// Empty red text 50 above the bubble's centre, wrapping at 200 units.
eng::Label* bubbleText(eng::Sprite* bubble) {
    eng::Label* label = eng::Label::createWithSystemFont("", kLabelFont, kLabelSize, eng::Size(kLabelWidth, 0),
                                                         eng::TextHAlignment::CENTER);
    label->setTextColor(eng::Color4B(255, 0, 0, 255));
    const eng::Size size = bubble->getContentSize();
    label->setPosition(eng::Vec2(size.width / 2, size.height / 2) + kLabelAboveCentre);
    // As a child of the bubble the text opens and shuts with it.
    bubble->addChild(label);
    return label;
}

}  // namespace

canteen_zoom* canteen_zoom::create(int boy) {
    canteen_zoom* layer = LevelLayer::create();
    // The boy's part adds to a finished layer, so a failed creation skips it and the caller gets
    // null.
    if (layer) layer->canteenZoom_create(boy);
    return layer;
}

bool canteen_zoom::init() {
    if (!initLevel()) return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background = widenedBackground(this);
    burstLayer = ParticleSetup::create();
    addChild(burstLayer, 100);
    homeButton = createSprite(this, kHomeButton, eng::Vec2(kHomeX, win.height - 60), kHomeZOrder);
    touchEnds = 0;
    scheduleUpdate();
    line = 0;
    return true;
}

void canteen_zoom::canteenZoom_create(int number) {
    girl = placeCharacter(this, kCloseGirl);
    for (const char* slot : kCloseGirlHiddenSlots) HideSlot(girl, slot);
    // Must be stored before the timer is set up below, because lines() picks its list by it. A
    // number other than 1 or 2 adds no boy and has no lines, so the timer's single call goes
    // straight to the ending.
    boy = number;
    if (boy == 1) {
        guitarBoy = placeCharacter(this, kCloseGuitarBoy);
        HideSlot(guitarBoy, kGuitarSlot);
    } else if (boy == 2) {
        readingBoy = placeCharacter(this, kCloseReadingBoy);
    }
    girlBubble = closedBubble(this, kGirlBubble, kGirlBubbleAt);
    boyBubble = closedBubble(this, kBoyBubble, kBoyBubbleAt);
    girlText = bubbleText(girlBubble);
    boyText = bubbleText(boyBubble);
    table = createSprite(this, kCloseTable, designPoint(kCloseTableAt), kBubbleZOrder);
    for (std::size_t i = 0; i < kDishes.size(); ++i) dishes[i] = createSprite(table, kDishes[i].file, kDishes[i].at, kDishZOrder);
    // One call more than there are lines: the last one ends the conversation.
    schedule(&canteen_zoom::setMSG, kLineInterval, static_cast<unsigned>(lines().size()), kLineInterval);
}

std::span<const char* const> canteen_zoom::lines() const {
    if (boy == 1) return kGuitarBoyLines;
    if (boy == 2) return kReadingBoyLines;
    return {};
}

// Looked up at each use, since the layer gets its parent only after it has been created. The cast
// also gives null for a parent of another type.
Canteen_view* canteen_zoom::room() const { return dynamic_cast<Canteen_view*>(getParent()); }

void canteen_zoom::setMSG(float) {
    const auto said = lines();
    if (line == static_cast<int>(said.size())) {
        endConversation();
    } else {
        // The boy opens with the guitar boy, the girl with the reading boy.
        const bool girlSpeaks = line % 2 == (boy == 1 ? 1 : 0);
        const char* words = said[static_cast<std::size_t>(line)];
        if (girlSpeaks) speak(girlBubble, girlText, boyBubble, boyText, words);
        else speak(boyBubble, boyText, girlBubble, girlText, words);
    }
    ++line;
}

// Both bubbles get an action for every line, so no record of which one is open is needed; shutting
// a closed bubble changes nothing. The silent text is emptied at once, while its bubble is still
// shrinking.
void canteen_zoom::speak(eng::Sprite* open, eng::Label* text, eng::Sprite* shut, eng::Label* silent, const char* words) {
    open->runAction(eng::ScaleTo::create(kBubbleTime, 1.0f));
    shut->runAction(eng::ScaleTo::create(kBubbleTime, 0.0f));
    text->setString(words);
    silent->setString("");
    Entry_Sound();
}

// The bubble that is already shut is simply scaled to 0 again. The exit is an action of this
// layer, and the room is looked up only when the wait ends.
void canteen_zoom::endConversation() {
    playOnce(kEndVoice);
    girlBubble->runAction(eng::ScaleTo::create(kBubbleTime, 0.0f));
    boyBubble->runAction(eng::ScaleTo::create(kBubbleTime, 0.0f));
    burstLayer->ResetParticle(true, kBigBurstUnused, kBurstDelay);
    // The level leaves once, by the room's flag when the close-up lies in the room.
    runAction(eng::Sequence::create(eng::DelayTime::create(kEndWait), eng::CallFunc::create([this] {
                                        if (Canteen_view* r = room()) r->leaveForMap(0.5f);
                                        else leaveForMap(0.5f);
                                    })));
}

void canteen_zoom::Entry_Sound() { playOnce(kLineSound); }

void canteen_zoom::update(float) {
    girlPlaylist.run(girl);
    // At most one boy exists, so the null checks choose the playlist.
    if (guitarBoy) guitarPlaylist.run(guitarBoy);
    if (readingBoy) readingPlaylist.run(readingBoy);
}

bool canteen_zoom::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(this, touch);
    if (homeButton->getBoundingBox().containsPoint(touchPoint) && homeButton->isVisible() && isUsable(homeButton))
        pressHome();
    return true;  // swallowed: nothing reaches the room
}

void canteen_zoom::onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint = layerPoint(this, touch); }

void canteen_zoom::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(this, touch);
    logTouchEnd(touchEnds, touchPoint);
}

// As the room's press; the level's flag (the room's) is taken at the tap, this layer's own when
// the bounce ends, where the close-up's back key may have gone first.
void canteen_zoom::pressHome() {
    static constexpr HomePress kHome{.pressed = {0.95f, 0.95f}, .half = 0.3f, .pressedLook = false,
                                     .fade = MapFade::Plain};
    // Inside a room its flag is claimed first, and a refusal ends the press before the button
    // reacts. Standing alone, the layer goes straight to its own check.
    if (Canteen_view* r = room(); r && !r->takeLevelLeave()) return;
    if (!LevelLayer::pressHome(homeButton, kHome)) return;
    KeyBackOFF(10);
    Touch_Method(10);
}
