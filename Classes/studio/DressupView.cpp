// The dress-up's set-up, its input and its exits.
#include "studio/DressupView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace dressup;

namespace {

// A value between 0 and 1 from the game's random source.
float unitRandom() { return static_cast<float>(arc4random() / 4294967296.0); }

// These two push side elements outwards by the extra width. If I5_Width were 50, an x of 100 would
// become 50 on the left and 150 on the right.
float leftEdge(float x) { return x - static_cast<float>(I5_Width); }
float rightEdge(float x) { return x + static_cast<float>(I5_Width); }

}  // namespace

bool DressupView::init() {
    // The standard entry adds the story first, so its random draw comes before the stars'.
    if (!initLevel()) return false;
    burstLayer = ParticleSetup::create();
    addChild(burstLayer, kBurstZOrder);
    currentTool = Dress;
    // The order of these three steps matters: the panels step hangs the character in the
    // container, and the default look then shows and hides slots on that character.
    buildContainer();
    buildPanels();
    dressDefaultLook();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    doneButton = createSprite(this, kDoneImage, win.width - 250 + 130, win.height - 60);
    return true;
}

void DressupView::buildContainer() {
    zoomContainer = eng::Layer::create();
    addChild(zoomContainer, 0);
    zoomContainer->setAnchorPoint(eng::Vec2(0.5f, 1.0f));  // zooms about its top centre

    background = eng::Sprite::create(kBackground);
    background->setPosition(kBackgroundAt);
    background->setScale(1.0f);
    zoomContainer->addChild(background);

    choiceParticle = eng::ParticleSystem::create(kChoiceParticle);
    choiceParticle->setScale(1.0f);
    choiceParticle->setPosition(kParkedAt);
    zoomContainer->addChild(choiceParticle, kParticleZOrder);
    // Stopped as soon as it is added, so it waits at its parked place without emitting.
    choiceParticle->stopSystem();

    // Scene stars start at index 1: the first entry of kSceneStars goes to stars[1].
    for (std::size_t i = 0; i < kSceneStars.size(); ++i) stars[i + 1] = twinklingStar(zoomContainer, kSceneStars[i]);
    // The glitter stars are made in advance, parked and hidden, at their own drawing order. Their
    // twinkle actions are already attached.
    for (int i = kFirstGlitterStar; i <= kLastGlitterStar; ++i) {
        stars[static_cast<std::size_t>(i)] = twinklingStar(zoomContainer, kParkedAt, kGlitterZOrder);
        stars[static_cast<std::size_t>(i)]->setVisible(false);
    }
}

void DressupView::buildPanels() {
    leftPanel = createSprite(this, kLeftPanel, leftEdge(kLeftPanelX), kPanelY);
    rightPanel = createSprite(this, kRightPanel, rightEdge(kRightPanelX), kPanelY);

    for (int t = 1; t <= kToolCount; ++t) {
        // Tools count from 1, and the remainder gives both pages the same heights. If a page held
        // 5, tool 6 would get (6 - 1) % 5 = 0, the place of tool 1.
        const float y = kToolY[static_cast<std::size_t>((t - 1) % kPerPage)];
        eng::Sprite* button = createSprite(this, getFormatedString(kToolImage, t), leftEdge(kToolX), y);
        if (t > kPerPage) button->setScale(0);  // the second tool page is hidden
        toolButtons[static_cast<std::size_t>(t)] = button;
        // Buttons enter the tray in order, so tray index 0 is tool 1. The touch code adds 1 to the
        // picked index and depends on this; the thumbs follow the same rule.
        toolTray.add({.tool = button});
    }
    for (std::size_t i = 0; i < kToolStarOffsets.size(); ++i) {
        eng::Sprite* button = toolButtons[kFirstStarredTool + i];
        const eng::Size size = button->getContentSize();
        const eng::Vec2 centre(size.width / 2, size.height / 2);
        // The star is a child of the button, so its place is given in the button's own space, from
        // the middle of the picture. It also shares the button's scale and vanishes with a button
        // at scale 0.
        stars[kFirstToolStar + i] = twinklingStar(button, centre + kToolStarOffsets[i]);
    }

    for (int k = 1; k <= kItemCount; ++k) {
        const float y = kThumbY[static_cast<std::size_t>((k - 1) % kPerPage)];
        eng::Sprite* thumb = createSprite(this, "DV_Panel_Tool1_Thumb" + std::to_string(k) + ".png", kThumbX, y);
        // As with the tools, the thumbs past the first page start at scale 0.
        if (k > kPerPage) thumb->setScale(0);
        thumbs[static_cast<std::size_t>(k)] = thumb;
        thumbTray.add({.tool = thumb});
        const eng::Size size = thumb->getContentSize();
        // Thumb 1 owns the star at kFirstThumbStar, thumb 2 the next one, and so on; the - 1 makes
        // up for counting thumbs from 1.
        stars[static_cast<std::size_t>(kFirstThumbStar + k - 1)] =
            twinklingStar(thumb, eng::Vec2(size.width / 2, size.height / 2));
    }

    toolNext = createSprite(this, kNextImage, leftEdge(kToolArrowX), kNextArrowY);
    toolPrev = createSprite(this, kPrevImage, leftEdge(kToolArrowX), kPrevArrowY);
    thumbNext = createSprite(this, kNextImage, rightEdge(kThumbArrowX), kNextArrowY);
    thumbPrev = createSprite(this, kPrevImage, rightEdge(kThumbArrowX), kPrevArrowY);
    // Both lists open on their first page, so there is nothing to go back to yet and only the next
    // arrows start usable.
    for (eng::Sprite* prev : {toolPrev, thumbPrev}) setState(prev, ToolState::NotYet);
    for (eng::Sprite* next : {toolNext, thumbNext}) setState(next, ToolState::Usable);

    character = createSkeletonAnimation(zoomContainer, kSkeletonJson, kSkeletonAtlas, kCharacterScale, kCharacterAt,
                                        kCharacterZOrder);
    character->setAnimation(1, kIdleAnimation, true);
    // As a child of the character the shadow moves and scales with it, and the order -1 puts it
    // behind.
    dropShadow = createSprite(character, kShadowImage, kShadowAt, -1);
    dropShadow->setScale(kShadowScale);
}

void DressupView::dressDefaultLook() {
    // Hiding comes before showing: a slot that belongs to a hidden group and also to the default
    // look has to end up visible. With the loops the other way round it would be lost.
    for (const char* group : kGroupsHiddenAtSetUp) HideSlotSubStr(character, group);
    for (const char* slot : kExactHiddenAtSetUp) HideSlot(character, slot);
    for (const char* slot : kDefaultLook) ShowSlot(character, slot);
}

// Twinkles without end: a wait, a fade in and a fade out, each 1 to 2 s, drawn once.
eng::Sprite* DressupView::twinklingStar(eng::Node* parent, eng::Vec2 at, int zOrder) {
    eng::Sprite* star = createSprite(parent, kStarImage, at, zOrder);
    // Three separate statements fix the order of the draws; C++ does not fix the order in which
    // function arguments are evaluated.
    const float r1 = unitRandom();
    const float r2 = unitRandom();
    const float r3 = unitRandom();
    // Draws of 0.5, 0.25 and 0.75 give a wait of 1.5 s, a fade in of 1.25 s and a fade out of 1.75
    // s, so this star repeats every 4.5 s. Separate draws for each star keep them from blinking in
    // step.
    star->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(1 + r1), eng::FadeTo::create(1 + r2, 255), eng::FadeTo::create(1 + r3, 0))));
    return star;
}

// This is the entry the story overlay uses when it closes, so the thumbs are filled in only after
// the story.
void DressupView::StartView() {
    change_Thumb();
    scheduleOnce(&DressupView::Start_Vocal, 0);
}

// The level has no opening line of its own: the dress tool's voice opens it.
void DressupView::Start_Vocal(float) {}

// --- touches ---------------------------------------------------------------------------------

bool DressupView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // While the container is locked the touch is still claimed, but nothing reacts to it. Only the
    // stored touch point changes.
    if (isBusy(zoomContainer)) return true;
    if (doneButton->getBoundingBox().containsPoint(touchPoint)) pressDone();
    // The first arrow that takes the tap ends it.
    if (pageTools(toolNext, kPerPage + 1, toolPrev) || pageTools(toolPrev, 1, toolNext) || nextThumbPage() ||
        prevThumbPage())
        return true;
    // Reached only when no arrow took the tap. kNone has to be ruled out before adding 1, which
    // turns the tray's index into a tool number.
    const int tool = toolTray.pickAny(touchPoint);
    if (tool != ToolTray::kNone) chooseTool(tool + 1);
    // Tested even when a tool was just chosen, since the tool branch does not return.
    const int thumb = thumbTray.pickAny(touchPoint);
    if (thumb != ToolTray::kNone) tapThumb(thumb + 1);
    return true;
}

void DressupView::onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void DressupView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    eng::log("Vec2(POSX*%.0f, POSY*%.0f)", touchPoint.x, touchPoint.y);
}

// Usable from the start; it locks input until the scene has gone. The tap goes on to the
// tests below it with the same point.
void DressupView::pressDone() {
    // The lock sits on the same node that onTouchesBegan checks, so later taps are ignored while
    // it holds. The current tap has already passed that check and continues.
    holdBusy(zoomContainer, kDoneLock);
    pressHome(doneButton, {});
}

