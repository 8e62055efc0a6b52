/*
 * Runs a feeding game in which two treats are dragged onto two characters, and leaves the scene
 * once both have eaten. init builds the nodes from the table entry that treatOf picks, so both
 * kinds of treat share the same touch code. A touch takes an item from itemTray into hand, and its
 * release ends in feed or miss; held is nonzero only in between. A fed character carries kFedTag
 * on its skeleton, and that tag steers the drop test, the clip timer and the end check. With both
 * tagged, startEnd plays the burst and changes the scene.
 */
#include "food/PopCorn_Icecream_EatView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/EventTouch.h"
#include "eng/Log.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "food/PopCorn_Icecream_EatViewTables.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"
#include "shell/Random.h"
#include "toolkit/BusyLock.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using namespace eating;

namespace {

// kPopcorn is 0, so the flag cannot serve as the index itself: true has to pick entry 0 and false
// entry 1.
const Treat& treatOf(bool popcorn) { return kTreats[popcorn ? kPopcorn : kIceCream]; }

// The cast gives null for a null event or one of another kind, and both count as not cancelled.
bool wasCancelled(eng::Event* event) {
    auto* touch = dynamic_cast<eng::EventTouch*>(event);
    return touch && touch->getEventCode() == eng::TouchPhase::Cancelled;
}

}  // namespace

bool PopCorn_Icecream_EatView::init() {
    if (!initLevel()) return false;
    burstLayer = ParticleSetup::create();
    addChild(burstLayer, kLayerZOrder);
    hintLayer = HintAnimation::create();
    addChild(hintLayer, kLayerZOrder);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    backBackground = createSprite(this, "Char_PopCorn_Eat_Bg1.png", eng::Vec2(512, 484), 0);
    frontBackground = createSprite(this, "Char_PopCorn_Eat_Bg2.png", eng::Vec2(512, win.height / 2), 5);
    tray = createSprite(this, "Char_PopCorn_Eat_Tray.png", eng::Vec2(528, 225), 5);

    // Copied once, so later touches and timers keep to the treat that was built even if the global
    // changes.
    popcorn = Is_Popcorn_Or_Icecream == 1;
    if (popcorn) buildPopcorn();
    else buildIceCream();
    const Treat& treat = treatOf(popcorn);
    // The builders must have run by now, because the tray stores the sprite pointers. Tray index n
    // matches items[n], and its home is the point where that sprite was created.
    for (std::size_t n = 0; n < items.size(); ++n)
        itemTray.add({.tool = items[n], .shadow = shadows[n], .home = {treat.homes[n], kItemZOrder}});
    hintLayer->OneWayHintAnimation(1.0f, treat.homes[0].x, treat.homes[0].y, kHintToGirl.x, kHintToGirl.y, -1, 1);

    eng::SkeletonNode* girl = createSkeletonAnimation(this, "girl.json", "girl.atlas", 1.0f, kGirlPosition, kCharacterZOrder);
    girl->setScale(kGirlScale * POSX(), kGirlScale * POSY());
    characters[kGirl] = girl;
    // dressGirl reads characters[kGirl], so the girl must be stored first.
    dressGirl();
    girl->setAnimation(kTrack, "Idle", true);

    boyNumber = whichCharacterBoy + 1;
    // Only number 3 takes the second entry; every other number falls back to the first. For
    // example, whichCharacterBoy 2 gives number 3 and the Car_Boy_3 skeleton.
    const Boy& boy = kBoys[boyNumber == 3 ? 1 : 0];
    eng::SkeletonNode* boyNode =
        createSkeletonAnimation(this, boy.json, boy.atlas, 1.0f, boy.position, kCharacterZOrder);
    boyNode->setScale(boy.scale * POSX(), boy.scale * POSY());
    boyNode->setAnimation(kTrack, "Idle", true);
    characters[kBoy] = boyNode;

    scheduleOnce(&PopCorn_Icecream_EatView::Start_Vocal, 1.0f);
    // The direct call puts a cloud in the sky at once, and the timer adds the later ones.
    GenerateCloudAnimation();
    schedule(&PopCorn_Icecream_EatView::GenerateCloudAnimation, kCloudInterval);
    schedule(&PopCorn_Icecream_EatView::char_Random_Anim, kAnimationInterval);

    homeButton = createSprite(this, "Setting_2_11.png", isIphone5 ? -70.0f : 60.0f, win.height - 60, kHomeZOrder);
    return true;
}

// Two buckets of the chosen flavour: back, plain heap, flavour heap, front, and the shadow.
void PopCorn_Icecream_EatView::buildPopcorn() {
    const Treat& treat = treatOf(true);
    for (std::size_t n = 0; n < items.size(); ++n) {
        // The back of the bucket is the parent of all its other parts, so moving this one sprite
        // carries the whole treat.
        eng::Sprite* bucket = createSprite(this, kBucketBack, treat.homes[n], kItemZOrder);
        const eng::Size size = bucket->getContentSize();
        // The heaps and the front share z order 2, so their order of creation decides which covers
        // which.
        createSprite(bucket, kDefaultHeap, eng::Vec2(size.width / 2, size.height), 2);
        // Without a chosen flavour (the scene opened on its own) the plain heap shows alone.
        if (Which_Popcorn_Flavor_Selected >= 1 && Which_Popcorn_Flavor_Selected <= kFlavourCount)
            flavourHeaps[n] = createSprite(bucket, getFormatedString(kFlavourHeap, Which_Popcorn_Flavor_Selected),
                                           eng::Vec2(size.width / 2, size.height), 2);
        createSprite(bucket, kBucketFront, eng::Vec2(size.width / 2, size.height / 2), 2);
        shadows[n] = createSprite(bucket, kBucketShadow, eng::Vec2(size.width / 2, 5), -1);
        items[n] = bucket;
    }
}

void PopCorn_Icecream_EatView::buildIceCream() {
    const Treat& treat = treatOf(false);
    for (std::size_t n = 0; n < items.size(); ++n) {
        eng::Sprite* glass = createSprite(this, kGlass, treat.homes[n], kItemZOrder);
        // The scale also applies to the shadow, a child of the glass, which ends up at 1.2 * 0.5 =
        // 0.6. The content size ignores scale, so half its width is still the centre.
        glass->setScale(kIceCreamScale);
        const eng::Size size = glass->getContentSize();
        shadows[n] = createSprite(glass, kGlassShadow, eng::Vec2(size.width / 2, 10), -1);
        shadows[n]->setScale(kGlassShadowScale);
        items[n] = glass;
    }
}

// Hiding must come before showing: the parts hidden by substring, such as "Hair", also match
// default slots such as "Hair/Defult_Hair", which the last loop turns back on.
void PopCorn_Icecream_EatView::dressGirl() {
    eng::SkeletonNode* girl = characters[kGirl];
    for (const char* part : kOutfitHiddenParts) HideSlotSubStr(girl, part);
    for (const char* slot : kOutfitHiddenSlots) HideSlot(girl, slot);
    for (const char* slot : kOutfitShownSlots) ShowSlot(girl, slot);
}

void PopCorn_Icecream_EatView::Start_Vocal(float) {}

void PopCorn_Icecream_EatView::GenerateCloudAnimation(float) {
    const double r = arc4random();
    // The random part runs from 0 to just under 200, so the height lies between 600 and 800; a
    // draw of 2147483648 gives 700.
    eng::Sprite* cloud = createSprite(this, kCloud, eng::Vec2(1500, static_cast<float>(600 + r * 200 / 4294967296.0)), 0);
    const double r2 = arc4random();
    cloud->setScale(static_cast<float>(0.6 + r2 * 0.4 / 4294967295.0));
    // The cloud goes from x 1500 to -500 in 25 seconds and then removes itself, so with one new
    // cloud every 6 seconds at most about five exist together.
    cloud->runAction(eng::Sequence::create(eng::MoveBy::create(25, eng::Vec2(-2000, 0)), eng::RemoveSelf::create()));
}

bool PopCorn_Icecream_EatView::isFed(int c) const {
    return characters[static_cast<std::size_t>(c)]->getTag() == static_cast<int>(kFedTag);
}

// Ticks far more often than the clips end; a busy character is skipped, so its queued clips can
// play out.
void PopCorn_Icecream_EatView::char_Random_Anim(float) {
    const Treat& treat = treatOf(popcorn);
    for (int c : {kGirl, kBoy}) {
        eng::SkeletonNode* who = characters[static_cast<std::size_t>(c)];
        if (isBusy(who)) continue;
        if (isFed(c)) {
            const char* eat = treat.eats[static_cast<std::size_t>(c)];
            const char* eatIdle = treat.eatIdles[static_cast<std::size_t>(c)];
            who->setAnimation(kTrack, eat, false);
            who->addAnimation(kTrack, eatIdle, false, 0);
            // The hold covers both queued clips. A shorter one would let a later tick call
            // setAnimation and cut the chain off.
            holdBusy(who, GetAnimationDuration(who, eat) + GetAnimationDuration(who, eatIdle));
        } else {
            // The mask leaves 0 to 3, so r is 1 to 4 and r - 1 is a valid row of kIdles.
            const unsigned r = (arc4random() & 3) + 1;
            const char* clip = kIdles[r - 1][static_cast<std::size_t>(c)];
            who->setAnimation(kTrack, clip, false);
            holdBusy(who, GetAnimationDuration(who, clip) + GetAnimationDuration(who, "Idle") +
                              GetAnimationDuration(who, "Idle_EB"));
            who->addAnimation(kTrack, "Idle", false, 0);
            who->addAnimation(kTrack, "Idle_EB", false, 0);
        }
    }
}

bool PopCorn_Icecream_EatView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // The end sequence runs on backBackground, so once it has started a touch can neither press
    // home nor pick up an item.
    if (isBusy(backBackground)) return true;
    if (homeButton->getBoundingBox().containsPoint(touchPoint)) pressHome(homeButton, HomePress{.leaveAtTap = true});
    const int index = itemTray.pickAny(touchPoint);
    if (index != ToolTray::kNone) {
        TapButtonSound();
        // Stored one higher than the tray index, so that 0 can mean nothing is held.
        held = index + 1;
        hand.take(itemTray.slot(index), kHold, kHeldZOrder);
        hintLayer->HideHint();
    }
    return true;
}

void PopCorn_Icecream_EatView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (held == 0) return;
    homeButton->setVisible(false);
    hand.follow(touchPoint);
}

void PopCorn_Icecream_EatView::onTouchesEnded(eng::Touch* touch, eng::Event* event) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Done on every release, held item or not, because dragging hides the button.
    homeButton->setVisible(true);
    if (held != 0) {
        const Treat& treat = treatOf(popcorn);
        // A cancelled drag is no drop: the item goes home as after a miss.
        const bool cancelled = wasCancelled(event);
        // The finger's position decides, not the item's, which is drawn 40 higher. With popcorn,
        // (600, 500) feeds the girl, while (700, 500) lies in the gap between the zones and counts
        // as a miss. A character already fed refuses a second treat.
        if (!cancelled && treat.zones[kGirl].containsPoint(touchPoint) && !isFed(kGirl)) feed(kGirl);
        else if (!cancelled && treat.zones[kBoy].containsPoint(touchPoint) && !isFed(kBoy)) feed(kBoy);
        else miss();
        held = 0;
    }
    // feed has already set its tag above, so the release that feeds the second character also
    // starts the ending. The busy test keeps later releases from starting it again.
    if (isFed(kGirl) && isFed(kBoy) && !isBusy(backBackground)) startEnd();
    eng::log("Vec2(POSX*%.0f, POSY*%.0f)", touchPoint.x, touchPoint.y);
}

// Parks the item far outside the screen, where no touch can pick it again, and tags the character
// for good. Its current clips are dropped so that eating starts at once instead of waiting for the
// timer.
void PopCorn_Icecream_EatView::feed(int c) {
    eng::Node* item = hand.node();
    hand.release();
    item->setPosition(kParked);
    eng::SkeletonNode* who = characters[static_cast<std::size_t>(c)];
    who->setTag(kFedTag);
    who->stopAllActions();
    who->clearTracks();
    const char* eat = treatOf(popcorn).eats[static_cast<std::size_t>(c)];
    who->setAnimation(kTrack, eat, false);
    holdBusy(who, GetAnimationDuration(who, eat));
    if (c == kGirl && popcorn) ShowSlot(who, kPopcornBox);
}

// Sends the item back and, for popcorn only, repeats the hint from that bucket's own home.
void PopCorn_Icecream_EatView::miss() {
    const eng::Vec2 home = hand.home().position;
    hand.putBack(0.2f);
    if (!popcorn) return;
    const eng::Vec2 to = isFed(kGirl) ? kHintToBoy : kHintToGirl;
    hintLayer->OneWayHintAnimation(0.2f, home.x, home.y, to.x, to.y, -1, 1);
}

// Once, at the second feeding: the burst, then the map. Effects play on through the fade.
void PopCorn_Icecream_EatView::startEnd() {
    // Gives up if another exit, such as the home button, has already claimed the leaving.
    if (!startLeaving()) return;
    DisableKeyBack();
    // The burst comes after 0.5 seconds and the scene change after 2.5. Running this on
    // backBackground is what makes the busy tests in the touch methods hold.
    backBackground->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5),
        eng::CallFunc::create([this] { burstLayer->ResetParticle(true, eng::Vec2(512, 384), 0.5f); }),
        eng::DelayTime::create(2.0), eng::CallFunc::create([] {
            eng::Director::getInstance()->replaceScene(makeRoundFade(1.0f, makeLevelScreenScene()));
        })));
}
