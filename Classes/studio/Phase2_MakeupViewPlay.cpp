// What a touch does in the makeup level: the dispatch of a touch that begins, paging,
// selecting a category, putting an item on or taking it off, the slider's hue, the praise and
// prompt voices behind one lock, and the celebration.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "studio/Phase2_MakeupView.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SpriteWithHue.h"

using namespace makeup;

namespace {

eng::Vec2 glPoint(eng::Touch* touch) { return eng::Director::getInstance()->convertToGL(touch->getLocationInView()); }

// Every thumbnail of the category still and unturned: none marks a choice.
void stopThumbnails(std::array<eng::Sprite*, kItemCount>& thumbs) {
    for (eng::Sprite* thumb : thumbs) {
        thumb->setRotation(0);
        thumb->stopAllActions();
    }
}

}  // namespace

bool Phase2_MakeupView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 gl = glPoint(touch);
    touchPoint = convertToNodeSpace(gl);
    if (doneButton->getBoundingBox().containsPoint(touchPoint)) {
        pressDone();
        return true;
    }

    const eng::Vec2 inBottom = bottomPanel->convertToNodeSpace(gl);
    if (takesArrowTap(bottomNext, inBottom)) turnPage(bottomNext, bottomPage, +1, &Phase2_MakeupView::changeBottomPanel);
    else if (takesArrowTap(bottomPrev, inBottom)) turnPage(bottomPrev, bottomPage, -1, &Phase2_MakeupView::changeBottomPanel);

    // Only the current page's two buttons have a size; the selected one ends the touch.
    const int button = buttonTray.pickAny(inBottom);
    if (button != ToolTray::kNone) {
        if (button == selectedCategory) return true;
        selectCategory(button);
    }

    const eng::Vec2 inSide = sidePanel->convertToNodeSpace(gl);
    if (takesArrowTap(sidePrev, inSide)) turnPage(sidePrev, sidePage, -1, &Phase2_MakeupView::ChangeSidePanel);
    else if (takesArrowTap(sideNext, inSide)) turnPage(sideNext, sidePage, +1, &Phase2_MakeupView::ChangeSidePanel);

    // Only the selected category's items of the current page have a size.
    const int thumb = thumbnailTray.pickAny(inSide);
    if (thumb != ToolTray::kNone) chooseItem(thumb % kItemCount);
    return true;
}

void Phase2_MakeupView::onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint = convertToNodeSpace(glPoint(touch)); }

void Phase2_MakeupView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(glPoint(touch));
    eng::log("Vec2(POSX*%.0f, POSY*%.0f)", touchPoint.x / POSX(), touchPoint.y / POSY());
}

bool Phase2_MakeupView::takesArrowTap(eng::Sprite* arrow, eng::Vec2 inPanel) const {
    // The press bounce is the arrow's own lock.
    return arrow->getBoundingBox().containsPoint(inPanel) && isUsableAndIdle(arrow);
}

void Phase2_MakeupView::turnPage(eng::Sprite* arrow, int& page, int step, void (Phase2_MakeupView::*show)()) {
    Touch_Method(kArrowLock);
    TapSound();
    page += step;
    (this->*show)();
    TapEffect(arrow);
}

void Phase2_MakeupView::selectCategory(int i) {
    Touch_Method(kChoiceLock);
    selectedCategory = i;
    TapButtonSound();
    const Category& row = kCategories[static_cast<std::size_t>(i)];
    hueSlider->setScale(0);
    if (row.storedHue) showHueOf(row);

    for (eng::Sprite* button : categoryButtons) {
        button->stopAllActions();
        button->setRotation(0);
    }
    wobble(categoryButtons[static_cast<std::size_t>(i)]);

    setState(sidePrev, ToolState::NotYet);
    setState(sideNext, ToolState::Usable);
    sidePage = 0;
    // Out of view, the new thumbnails, and back in; the first time it comes from its parking.
    const float y = eng::Director::getInstance()->getWinSize().height / 2 + kSideRaise;
    sidePanel->runAction(eng::Sequence::create(eng::MoveTo::create(kSlideTime, eng::Vec2(kSideParkedX - xOffset, y)),
                                               eng::CallFunc::create([this] { ChangeSidePanel(); }),
                                               eng::MoveTo::create(kSlideTime, eng::Vec2(kSideShownX - xOffset, y))));
    playPrompt(row.prompt);
}

// The stored hue back on the slider: its callback recolours the layer and stores the value.
void Phase2_MakeupView::showHueOf(const Category& row) {
    hueSlider->setValue(*row.storedHue);
    if (*row.storedHue != 0) hueLayer(row.layer)->setHue(*row.storedHue);
}

void Phase2_MakeupView::playPrompt(const char* prompt) {
    if (isBusy(bottomPanel)) return;
    eng::AudioEngine::getInstance()->stopEffect(voiceId);
    holdBusy(bottomPanel, kPromptLock);
    voiceId = playOnce(prompt);
}

void Phase2_MakeupView::chooseItem(int item) {
    selectedItem = item;
    TapButtonSound();
    ApplyItemOnCharacter();
}

void Phase2_MakeupView::ApplyItemOnCharacter() {
    const int c = selectedCategory;
    const Category& row = kCategories[static_cast<std::size_t>(c)];
    appriciation();
    // After the celebration every flag stays at its mark.
    if (usedFlags[static_cast<std::size_t>(c)] != kCelebrated) usedFlags[static_cast<std::size_t>(c)] = kUsed;
    checkViewDone();
    Touch_Method(kChoiceLock);
    if (selectedItem == *row.choice) takeOff(row);
    else putOn(row, selectedItem);
}

void Phase2_MakeupView::takeOff(const Category& row) {
    *row.choice = -1;
    eng::Sprite* layer = faceLayers[static_cast<std::size_t>(row.layer)];
    switch (row.again) {
    case Again::DefaultImage: layer->setTexture(kFaceLayers[static_cast<std::size_t>(row.layer)].image); break;
    case Again::HideWithSlider: hueSlider->setScale(0); [[fallthrough]];
    case Again::Hide:
        layer->setVisible(false);
        if (row.shineImage) faceLayers[kShineLayer]->setVisible(false);
        break;
    }
    stopThumbnails(thumbnails[static_cast<std::size_t>(selectedCategory)]);
}

void Phase2_MakeupView::putOn(const Category& row, int k) {
    *row.choice = k;
    eng::log(row.logText, k);
    burstLayer->ResetParticle(false, row.sparkleAt, kSparkleDelay);
    if (row.storedHue) resetHueForNewItem(row);

    auto& thumbs = thumbnails[static_cast<std::size_t>(selectedCategory)];
    stopThumbnails(thumbs);
    wobble(thumbs[static_cast<std::size_t>(k)]);

    eng::Sprite* layer = faceLayers[static_cast<std::size_t>(row.layer)];
    // A layer that taking off hides comes back with a new item.
    if (row.again != Again::DefaultImage) {
        layer->setVisible(true);
        if (row.shineImage) faceLayers[kShineLayer]->setVisible(true);
    }
    layer->setTexture(getFormatedString(row.itemImage, k));
    if (row.shineImage) {
        eng::Sprite* shine = faceLayers[kShineLayer];
        shine->setTexture(getFormatedString(row.shineImage, k));
        // An earlier earring's twinkle keeps running beside this one.
        twinkle(shine);
    }
}

// The slider comes up at its lowest dragged value while the new item shows its own colours.
void Phase2_MakeupView::resetHueForNewItem(const Category& row) {
    hueSlider->setScale(1);
    hueSlider->setValue(kNewItemSliderValue);
    *row.storedHue = 0;
    hueLayer(row.layer)->setHue(0);
}

void Phase2_MakeupView::valueChanged(eng::Ref*, eng::Slider::EventType) {
    if (selectedCategory < 0) return;
    const Category& row = kCategories[static_cast<std::size_t>(selectedCategory)];
    if (!row.storedHue) return;
    const float value = hueSlider->getValue();
    hueLayer(row.layer)->setHue(value);
    *row.storedHue = value;
    eng::log(row.hueLog, static_cast<double>(value));
}

void Phase2_MakeupView::appriciation() {
    if (isBusy(bottomPanel)) return;
    holdBusy(bottomPanel, kPraiseLock);
    voiceId = playOnce(kPraise[arc4random() % kPraise.size()]);
}

void Phase2_MakeupView::checkViewDone() {
    for (int flag : usedFlags)
        if (flag != kUsed) return;
    usedFlags.fill(kCelebrated);
    ScaleInOutEffect(doneButton);
    ParticleSetup* celebration = ParticleSetup::create();
    addChild(celebration, kCelebrationZOrder);
    celebration->ResetParticle(true, eng::Vec2(0, 0), 0);
    voiceId = playOnce(kCelebration);
}

void Phase2_MakeupView::setDefaultSelection() {
    for (const Category& row : kCategories) *row.choice = -1;
}
