// The hair treatment's touch handlers and the rule of each tool while its copy is dragged.
#include <array>
#include <functional>

#include "care/HairViewTables.h"
#include "care/Hair_view.h"
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/ProgressRule.h"

using namespace hair;

namespace {

eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }

// `reach` moved to `at`.
eng::Rect around(eng::Vec2 at, const eng::Rect& reach) { return {at + reach.origin, reach.size}; }

bool completes(const ProgressRule& rule, eng::Slot* slot) {
    return slot && rule.apply(slot->color.a) == Progress::Done;
}

}  // namespace

eng::Vec2 Hair_view::layerPoint(eng::Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

bool Hair_view::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(touch);
    if (germPopupOpenFlag == 1) {
        tapGerm();
        return true;
    }
    if (homeButton->getBoundingBox().containsPoint(touchPoint) && homeButton->isVisible() && isUsable(homeButton) &&
        !isLeaving())
        pressHome();
    // A copy on the layer blocks a second pick, also while the comb's copy waits at scale 0.
    if (getChildByTag(kCopyTag)) return true;
    const int k = tray.pick(touchPoint);
    if (k != ToolTray::kNone) pickTool(k);
    return true;
}

void Hair_view::pressHome() {
    static constexpr HomePress kHome{.pressed = {0.95f, 0.95f},
                                     .half = 0.3f,
                                     .pressedLook = false,
                                     .fade = MapFade::Plain,
                                     .leaveAtTap = true};
    if (!LevelLayer::pressHome(homeButton, kHome)) return;
    DisableKeyBack();
    Touch_Method(10.0f);
}

void Hair_view::pickTool(int k) {
    const Tool& tool = kTools[static_cast<std::size_t>(k)];
    hide_UI();
    for (std::size_t i = 0; i < kTools.size(); ++i) traySprites[i]->stopAllActions();
    TapButtonSound();
    heldTool = k;
    holdingFlag = true;  // the moves count from now on
    eng::Sprite* copy = createSprite(this, tool.heldImage, touchPoint, 0);
    copy->setTag(kCopyTag);
    hand.takeCopy(copy, tray.slot(k), eng::Vec2(0, 0));

    // The shower and the blower run their sound and their spray while held.
    struct Spray {
        int tool;
        eng::Vec2 anchor;
        const char* sound;
        const char* particle;
        eng::Vec2 offset;  // from the copy's top-left corner: (x, content height - y)
        int zOrder;
    };
    static constexpr std::array<Spray, 2> kSprays = {{
        {kShowerTool, {0.1f, 0.85f}, kShowerSound, kShowerParticle, {20, 50}, -1},
        {kBlowerTool, {0.3f, 0.8f}, kBlowerSound, kBlowerParticle, {30, 42}, 0},
    }};
    for (const Spray& spray : kSprays) {
        if (spray.tool != k) continue;
        copy->setAnchorPoint(spray.anchor);
        toolSoundId = audio()->playEffect(spray.sound, true, 1.0f, 0.0f, 1.0f);
        eng::ParticleSystem* particle = eng::ParticleSystem::create(spray.particle);
        particle->setScale(POSX(), POSY());
        particle->setPosition(eng::Vec2(spray.offset.x, copy->getContentSize().height - spray.offset.y));
        copy->addChild(particle, spray.zOrder);
    }
}

void Hair_view::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(touch);
    if (!holdingFlag) return;
    // The copy follows while the flag is up, also on a tube's trip home after a colour change
    // (the hand has let it go by then).
    eng::Node* copy = getChildByTag(kCopyTag);
    if (!copy) return;
    copy->setPosition(touchPoint);
    static constexpr std::array<void (Hair_view::*)(), kStepCount> kRules = {
        &Hair_view::shampooRule, &Hair_view::showerRule, &Hair_view::blowerRule, &Hair_view::combRule,
        &Hair_view::colourRule};
    (this->*kRules[static_cast<std::size_t>(kTools[static_cast<std::size_t>(heldTool)].step)])();
}

void Hair_view::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = layerPoint(touch);
    Show_UI();
    audio()->stopEffect(toolSoundId);
    if (holdingFlag) {
        holdingFlag = false;
        copyHome();
    }
    eng::log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x, touchPoint.y);
}

void Hair_view::playScrubSound(const char* file, float pause) {
    if (!scrubSoundFlag) return;
    scrubSoundFlag = false;
    audio()->stopEffect(toolSoundId);
    toolSoundId = audio()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    runAction(eng::Sequence::create(eng::DelayTime::create(pause),
                                    eng::CallFunc::create([this] { scrubSoundFlag = true; })));
}

// A sparkle on the hair 0.1 s from now.
namespace {
void sparkle(ParticleSetup* burst) { burst->ResetParticle(false, kBurstPoint, 0.1f); }
}  // namespace

// Foam on the first listed bubble under the bottle; nine hits fill a bubble.
void Hair_view::shampooRule() {
    const eng::Rect square = around(getChildByTag(kCopyTag)->getPosition(), kShampooSquare);
    for (std::size_t k = 1; k <= kBubblePoints.size(); ++k) {
        if (!(square.containsPoint(kBubblePoints[k - 1]) && progressCounter <= 7)) continue;
        playScrubSound(kShampooSound, kShampooSoundPause);
        eng::Slot* bubble = girl->findSlot(getFormatedString(kBubbleSlot, static_cast<int>(k)));
        if (completes(kFoam, bubble) && ++progressCounter == 8) {
            for (int d = 1; d <= kDustCount; ++d) HideSlot(girl, getFormatedString(kDustSlot, d));
            sparkle(burstLayer);
            work_done_method();
        }
        return;  // a full bubble listed first ends the search too
    }
}

// Water washes the first listed bubble in reach; a drop shows after every second bubble.
void Hair_view::showerRule() {
    const eng::Rect reach = around(touchPoint, kShowerReach);
    for (std::size_t k = 1; k <= kBubblePoints.size(); ++k) {
        if (!(reach.containsPoint(kBubblePoints[k - 1]) && progressCounter >= 0)) continue;
        eng::Slot* bubble = girl->findSlot(getFormatedString(kBubbleSlot, static_cast<int>(k)));
        if (completes(kWash, bubble)) {
            if (progressCounter % 2 == 1) ++dropsShown;
            if (dropsShown != 0) ShowSlot(girl, getFormatedString(kDropSlot, dropsShown));
            if (--progressCounter == 0) {
                audio()->stopEffect(toolSoundId);
                sparkle(burstLayer);
                work_done_method();
            }
        }
        return;
    }
}

// Warm air dries every drop in reach, eight passes per move; 91 passes dry a drop.
void Hair_view::blowerRule() {
    const eng::Rect reach = around(touchPoint, kBlowerReach);
    for (int pass = 0; pass < kBlowerPasses; ++pass) {
        for (std::size_t k = 1; k <= kDropPoints.size(); ++k) {
            if (!(reach.containsPoint(kDropPoints[k - 1]) && progressCounter <= 4)) continue;
            eng::Slot* drop = girl->findSlot(getFormatedString(kDropSlot, static_cast<int>(k)));
            if (completes(kDry, drop) && ++progressCounter == 4) {
                audio()->stopEffect(toolSoundId);
                sparkle(burstLayer);
                work_done_method();
            }
        }
    }
}

// The comb on the hair jumps, shrinks away and opens the germ popup.
void Hair_view::combRule() {
    eng::Node* copy = getChildByTag(kCopyTag);
    if (!copy->getBoundingBox().intersectsRect(kHairRect)) return;
    holdingFlag = false;
    Touch_Method(1.0f);
    copy->runAction(eng::Sequence::create(eng::JumpBy::create(0.5, eng::Vec2(0, 0), 10, 1), eng::ScaleTo::create(0.1, 0),
                                          eng::CallFunc::create([this] { openGermPopup(); })));
}

// Five strokes of a tube over the hair give the hair its colour; the strokes carry over.
void Hair_view::colourRule() {
    if (!getChildByTag(kCopyTag)->getBoundingBox().intersectsRect(kHairRect)) return;
    playScrubSound(kBrushSound, kBrushSoundPause);
    if (++colourStrokes != kStrokesPerChange) return;
    const int colour = heldTool - kFirstTube + 1;
    if (hairStyleShown == colour) {
        colourStrokes = 0;
        return;
    }
    changeHairStyle(colour);
}

void Hair_view::changeHairStyle(int style) {
    if (arc4random() & 1) apprication();
    for (std::size_t i = 0; i < kStyleSlots.size(); ++i) {
        const std::string shown =
            hairStyleShown == 0 ? kDefaultHairSlots[i] : getFormatedString(kStyleSlots[i], hairStyleShown);
        girl->runAction(FadeOutSlot::create(0.1f, shown));
        girl->runAction(FadeInSlot::create(0, getFormatedString(kStyleSlots[i], style)));
    }
    hairStyleShown = style;
    // The flag stays up on the trip home: moves keep counting strokes until it ends.
    copyHome([this] {
        sparkle(burstLayer);
        if (firstColourFlag == 0) {
            firstColourFlag = 1;
            runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::CallFunc::create([this] {
                                                burstLayer->ResetParticle(true, eng::Vec2(0, 0), 0.1f);
                                                ScaleInOutEffect(homeButton);
                                            })));
        }
        holdingFlag = false;
        colourStrokes = 0;
    });
}
