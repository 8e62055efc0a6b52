// The nail studio's play: the touch dispatcher, the item column, zooming, the item rules and
// apply-all.
#include <cmath>

#include "eng/ActionComposite.h"
#include "eng/ActionEase.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "studio/Clipping_finger.h"
#include "studio/NailView.h"
#include "studio/SpriteFloodFill1.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace nailview;
using eng::Vec2;

namespace {

constexpr float kWobbleAngle = 5;
// Time of one swing; a full rock to one side and the other takes 0.8 s.
constexpr float kWobbleHalf = 0.4f;
constexpr float kPressHalf = 0.2f;
constexpr float kItemPulseHalf = 0.1f;
constexpr float kPopInTime = 0.3f;

// Apply-all copies only painted colour: near-black and near-white pixels stay behind.
bool isPaint(const eng::Color4B& c) {
    // A pixel is dropped only when all three channels are below 10 or all three above 250: (9, 9,
    // 9) and (251, 251, 251) stay behind, (10, 0, 0) and (255, 255, 250) are copied.
    return (c.r > 9 || c.g > 9 || c.b > 9) && (c.r < 251 || c.g < 251 || c.b < 251);
}

}  // namespace

// The bounding box is in the parent's coordinates, so the point must be too: panelTouchPoint for
// category buttons, touchPoint for children of this layer. Visibility is not considered, so
// callers check it themselves where it matters. A null node is never hit.
bool NailView::hits(const eng::Node* node, Vec2 point) const {
    return node && node->getBoundingBox().containsPoint(point);
}

// Keeps the background busy for the given time; onTouchesBegan() ignores taps meanwhile. It does
// not stop the dispatcher pass that is already running.
void NailView::lock(float seconds) { holdBusy(background, seconds); }

void NailView::pressPulse(eng::Node* button) {
    button->runAction(eng::Sequence::create(eng::ScaleTo::create(kPressHalf, 1.1f * averageDesignScale()),
                                            eng::ScaleTo::create(kPressHalf, POSX() * BtnScaleY, POSY())));
}

void NailView::itemPulse(eng::Node* thumbnail) {
    thumbnail->runAction(eng::Sequence::create(eng::ScaleTo::create(kItemPulseHalf, 1.1f),
                                               eng::ScaleTo::create(kItemPulseHalf, BtnScaleY, 1.0f)));
}

// Does not stop an earlier rocking, so callers first run stopRotateEffect() on the node or its
// whole group; otherwise two endless actions would turn it at once.
void NailView::setRotateEffect(eng::Node* node, float) {
    node->setRotation(0);
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::RotateTo::create(kWobbleHalf, kWobbleAngle),
                                                                     eng::RotateTo::create(kWobbleHalf, -kWobbleAngle))));
}

// Stops every action on the node, pulses and pop-ins included. Callers therefore start the wobble
// and the pulse after this call, not before.
void NailView::stopRotateEffect(eng::Node* node, float) {
    node->stopAllActions();
    node->setRotation(0);
}

void NailView::stopWobbles(Category category) {
    for (int k = 0; k < kCategories[category].items; ++k) stopRotateEffect(thumbnail(category, k), 0.1f);
}

// Tries the targets in a fixed order, and several can act on one touch because only some branches
// return. The touch points are updated even while input is locked.
bool NailView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    const Vec2 world = touch->getLocation();
    panelTouchPoint = panelLayer->convertToNodeSpace(world);
    touchPoint = convertToNodeSpace(world);
    if (isBusy(background)) return true;

    // Zooming in makes apply-all visible, so at most one finger can be chosen per tap. The hint's
    // box still counts when the hint is hidden, which lets a finger that was visited before be
    // zoomed again.
    for (int i = 1; i <= 5; ++i)
        if (hits(tapHints[i], touchPoint) && !applyAllButton->isVisible()) zoomInOnFinger(i);

    // The rest of the dispatcher still runs for a home press.
    if (hits(homeButton, touchPoint)) pressHomeButton();

    // A hidden arrow still has a bounding box, so its visibility is tested as well.
    if (hits(upArrow, touchPoint) && upArrow->isVisible()) {
        showPage(0, upArrow);
        return true;
    }
    if (hits(downArrow, touchPoint) && downArrow->isVisible() && isUsable(downArrow)) {
        showPage(1, downArrow);
        return true;
    }

    for (int b = 1; b <= kCategoryCount; ++b)
        if (hits(categoryButtons[b], panelTouchPoint) && isIdle(categoryButtons[b])) pressCategoryButton(b);

    // At each item number the first category whose thumbnail takes the tap acts.
    for (int k = 0; k < kMaxItems; ++k) {
        ItemTap tap = ItemTap::Missed;
        for (Category c : {kShape, kColour, kPattern, kBracelet, kRing})
            if ((tap = tapItem(c, k)) != ItemTap::Missed) break;
        // Taken moves on to the next item number. EndsItems leaves only this loop, so the buttons
        // below are still tested, while EndsTouch skips them too.
        if (tap == ItemTap::EndsTouch) return true;
        if (tap == ItemTap::EndsItems) break;
    }

    if (hits(applyAllButton, touchPoint) && applyAllButton->isVisible()) {
        TapSound();
        // The copy happens at once, while the zoom-out that follows only starts its animations.
        applyAll();
        ZoomOutHandLayer();
        return true;
    }
    if (hits(doneButton, touchPoint) && doneButton->isVisible()) {
        TapSound();
        ZoomOutHandLayer();
        return true;
    }
    if (hits(cameraButton, touchPoint) && cameraButton->isVisible()) {
        ScaleInOutEffectOnce(cameraButton);
        TapSound();
        take_Photo();
    }
    return true;
}

void NailView::onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint = convertToNodeSpace(touch->getLocation()); }

void NailView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Dividing by POSX() and POSY() logs the place in design units: x = 200 with a factor of 0.5
    // prints 400.
    eng::log("Vec2(POSX*%.0f, POSY*%.0f)", touchPoint.x / POSX(), touchPoint.y / POSY());
}

void NailView::zoomInOnFinger(int finger) {
    // Category and page must be set before the item column is rebuilt, because
    // funwhichThumbSelected() reads these fields and ignores its argument.
    nailCategory = kColour;
    page = 0;
    funwhichThumbSelected(0);
    for (int b = 1; b <= kCategoryCount; ++b) stopRotateEffect(categoryButtons[b], 0.1f);
    setRotateEffect(categoryButtons[kColour + 1], 0.1f);
    pressPulse(categoryButtons[finger]);
    // No nail accepts paint until a colour or the eraser is picked, even if one was active on an
    // earlier finger.
    for (int m = 1; m <= 5; ++m) clip[m]->painter->isPainting = false;
    if (!voiceLock) {
        voiceLock = true;
        scheduleOnce(&NailView::funsoundOn, kZoomInVoiceLock);
        playOnce(kZoomInVoice);
    }
    TapSound();
    // Scale 0 rather than invisibility, since HideLevel() would show the button again;
    // zoomOutClosure() restores the scale.
    homeButton->setScale(0);
    applyAllButton->setVisible(true);
    doneButton->setVisible(true);
    cameraButton->setVisible(false);
    selectedFinger = finger;
    // The tag marks the hint as used for good: zoomOutClosure() brings back only hints without it.
    tapHints[finger]->setTag(kUsedTapHintTag);
    for (int i = 1; i <= 5; ++i) tapHints[i]->setVisible(false);
    isZoomedIn = true;
    lock(lock::kZoomIn);
    const Zoom& zoom = kZooms[finger - 1];
    // Ends any movement still running, or it would pull against the three actions below, which run
    // side by side.
    handLayer->stopAllActions();
    handLayer->runAction(eng::ScaleTo::create(kZoomTime, kZoomScale));
    handLayer->runAction(eng::RotateTo::create(kZoomTime, zoom.rotation));
    handLayer->runAction(eng::MoveTo::create(kZoomTime, zoom.position));
}

void NailView::pressHomeButton() {
    TapSound();
    pressPulse(homeButton);
    // Touches are switched off for the delay before leaving, so a second press cannot schedule the
    // exit again.
    DisableTouch();
    scheduleOnce(&NailView::LevelRedirect, kRedirectDelay);
}

void NailView::showPage(int newPage, eng::Sprite* arrow) {
    TapSound();
    lock(lock::kArrow);
    page = newPage;
    funwhichThumbSelected(0);
    pressPulse(arrow);
}

void NailView::pressCategoryButton(int button) {
    lock(lock::kCategory);
    TapSound();
    voiceContext = button;
    // The colour category is the only one used on the zoomed-in hand; choosing another zooms out
    // first. The flag is cleared here at once, since zoomOutClosure() does so only after a delay.
    if (isZoomedIn && button != kColour + 1) {
        isZoomedIn = false;
        ZoomOutHandLayer();
    }
    nailCategory = button - 1;
    page = 0;
    funwhichThumbSelected(button);
    // Must follow the assignment of voiceContext, which selects the general line.
    mainThumbVocal();
    staring_Vocal(button);
    // All buttons are stilled before the chosen one starts to rock, leaving one marked at a time.
    // The pulse comes last because stilling would cancel it.
    for (int b = 1; b <= kCategoryCount; ++b) stopRotateEffect(categoryButtons[b], 0.1f);
    setRotateEffect(categoryButtons[button], 0.1f);
    pressPulse(categoryButtons[button]);
}

NailView::ItemTap NailView::tapItem(Category category, int item) {
    // The length check comes before the table is read, and a null sprite simply counts as missed.
    eng::Sprite* sprite = item < kCategories[category].items ? thumbnail(category, item) : nullptr;
    if (!hits(sprite, touchPoint) || !isIdle(sprite)) return ItemTap::Missed;
    switch (category) {
        case kShape: tapShape(item); return ItemTap::EndsItems;
        case kColour: return tapColour(item) ? ItemTap::Taken : ItemTap::EndsTouch;
        case kPattern: tapPattern(item); return ItemTap::Taken;
        // Bracelets and rings go on the zoomed-out hand only.
        case kBracelet:
        case kRing:
            // Missed, not Taken, so the dispatcher goes on to the next category at this item
            // number.
            if (isZoomedIn) return ItemTap::Missed;
            tapAdornment(category == kBracelet ? kBraceletRow : kRingRow, item);
            return ItemTap::Taken;
    }
    return ItemTap::Missed;
}

void NailView::tapShape(int item) {
    Nail_isToolUsed[kCategories[kShape].usedFlag] = true;
    lock(lock::kItem);
    TapSound();
    for (int m = 1; m <= 5; ++m) clip[m]->changeNailShape(1, item);
    stopWobbles(kShape);
    // Item 0 gets the shape but no wobble, so after it no shape is marked as chosen.
    if (item != 0) setRotateEffect(thumbnail(kShape, item), 0.1f);
    itemPulse(thumbnail(kShape, item));
}

bool NailView::tapColour(int item) {
    // No finger has been chosen yet. The choice survives zooming out, so this fails only before
    // the first zoom.
    if (selectedFinger == 0) return false;
    Clipping_finger* finger = clip[selectedFinger];
    SpriteFloodFill1* painter = finger->painter;
    lock(lock::kItem);
    TapSound();
    // Item 0 is the eraser and the other items are colours. Both count as painting, so isPainting
    // is set either way.
    painter->isEraser = item == 0;
    painter->isPainting = true;
    if (item == 0) painter->Change_Texture(kEraserPicture, eng::Color3B{1, 1, 1});
    else finger->changenailcolor(item);
    itemPulse(thumbnail(kColour, item));
    return true;
}

void NailView::tapPattern(int item) {
    Nail_isToolUsed[kCategories[kPattern].usedFlag] = true;
    TapSound();
    lock(lock::kItem);
    stopWobbles(kPattern);
    // Item 0 takes the pattern off all five nails and leaves no thumbnail rocking.
    if (item == 0) {
        for (int m = 1; m <= 5; ++m) {
            clip[m]->isPatternOn = 0;
            clip[m]->nailPattern->setVisible(false);
        }
    } else {
        // Patterns count from 0 behind the "none" item: item 3 applies pattern 2.
        for (int m = 1; m <= 5; ++m) clip[m]->createPattern(item - 1);
        setRotateEffect(thumbnail(kPattern, item), 0.1f);
    }
    itemPulse(thumbnail(kPattern, item));
}

void NailView::tapAdornment(const AdornmentRow& row, int item) {
    Nail_isToolUsed[kCategories[row.category].usedFlag] = true;
    playOnce(kAdornmentSound);
    lock(lock::kItem);
    // Runs one operation on the single bracelet or on all five rings, so the code below need not
    // tell them apart.
    auto each = [this, &row](auto&& fn) {
        if (row.category == kBracelet) fn(bracelet);
        else
            for (int r = 1; r <= 5; ++r) fn(rings[r]);
    };
    // Item 0 only hides the adornment, yet the category already counts as used.
    if (item == 0) {
        each([](eng::Sprite* s) { s->setVisible(false); });
    } else {
        par_nail->ResetParticle(false, row.burstAt, kItemBurstDelay);
        // Shifted by one because item 0 means "none": item 1 shows picture 0.
        const std::string picture = getFormatedString(kCategories[row.category].applied, item - 1);
        each([&picture](eng::Sprite* s) {
            s->setVisible(true);
            s->setTexture(picture);
        });
    }
    stopWobbles(row.category);
    if (item != 0) setRotateEffect(thumbnail(row.category, item), 0.1f);
    itemPulse(thumbnail(row.category, item));
}

// Copies the chosen nail's pattern and paint to the other four. The chosen nail is skipped in both
// loops; clearing it would erase the paint being copied.
void NailView::applyAll() {
    Clipping_finger* from = clip[selectedFinger];
    if (!from) return;
    for (int j = 1; j <= 5; ++j) {
        // Without a visible pattern on the chosen nail, the others keep whatever pattern they
        // have.
        if (j == selectedFinger || !from->nailPattern->isVisible()) continue;
        clip[j]->createPattern(from->patternNumber);
        clip[j]->nailPattern->setVisible(true);
        clip[j]->nailPattern->setTexture(getFormatedString(kCategories[kPattern].applied, clip[j]->patternNumber));
    }
    const SpriteFloodFill1& source = *from->painter;
    for (int j = 1; j <= 5; ++j) {
        if (j == selectedFinger) continue;
        SpriteFloodFill1& painter = *clip[j]->painter;
        // Old paint is removed first, because pixels skipped by isPaint() are not written and
        // would otherwise show through.
        painter.Clear_Texture();
        if (!painter.displayTexture) continue;
        // Bounded by both canvases.
        const int width = std::min(painter.canvasWidth, source.canvasWidth);
        const int height = std::min(painter.canvasHeight, source.canvasHeight);
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                const eng::Color4B c = source.displayPixels.at(x, y);
                if (!isPaint(c)) continue;
                // Copied paint is made fully opaque in the texture, whatever alpha the source
                // pixel carries.
                painter.displayTexture->setPixelAt(Vec2(static_cast<float>(x), static_cast<float>(y)), {c.r, c.g, c.b, 255});
                // The painter's own pixel record must match its texture: a later apply-all from
                // this nail reads displayPixels, not the texture. Its alpha is left alone.
                eng::Color4B& kept = painter.displayPixels.at(x, y);
                kept.r = c.r, kept.g = c.g, kept.b = c.b;
            }
        // One upload per nail after all pixels are written, since setPixelAt() changes only the
        // CPU copy.
        painter.displayTexture->apply();
    }
}

void NailView::funwhichThumbSelected(int) {
    // Hides every category, not just the one shown last, so no leftover thumbnail shares a slot
    // with the new ones.
    for (auto& category : thumbnails)
        for (eng::Sprite* t : category)
            if (t) t->setScale(0);
    const Category category = static_cast<Category>(nailCategory);
    for (int k = 0; k < kMaxItems; ++k) {
        const bool onPage = page == 0 ? k < kItemsPerPage : k >= kItemsPerPage;
        eng::Sprite* t = k < kCategories[category].items ? thumbnail(category, k) : nullptr;
        if (onPage && t) {
            // Starts a tenth too large and settles to normal size, which makes the item appear to
            // pop in.
            t->setScale(1.1f * POSX(), 1.1f * POSY());
            t->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kPopInTime, POSX(), POSY())));
        }
        // The arrows depend on the page alone, so exactly one of them is usable at a time.
        setState(downArrow, page == 0 ? ToolState::Usable : ToolState::NotYet);
        setState(upArrow, page == 0 ? ToolState::NotYet : ToolState::Usable);
    }
}

void NailView::ZoomOutHandLayer() {
    lock(lock::kZoomOut);
    // Runs on this layer rather than on the hand, so stopping the hand's actions does not cancel
    // the pending closure.
    runAction(eng::Sequence::create(eng::DelayTime::create(kZoomOutClosureDelay),
                                    eng::CallFunc::create([this] { zoomOutClosure(); })));
    handLayer->runAction(eng::ScaleTo::create(kZoomTime, kHandScale));
    handLayer->runAction(eng::RotateTo::create(kZoomTime, 0));
    handLayer->runAction(eng::MoveTo::create(kZoomTime, Vec2(0, 0)));
    // Hidden at once, so HideLevel() will not show the done button again while the hand is still
    // moving.
    applyAllButton->setVisible(false);
    doneButton->setVisible(false);
    cameraButton->setVisible(true);
}

void NailView::zoomOutClosure() {
    for (int i = 1; i <= 5; ++i)
        if (tapHints[i]->getTag() != kUsedTapHintTag) tapHints[i]->setVisible(true);
    homeButton->setScale(BtnScaleY, 1);
    // After done or apply-all the flag is cleared only here, so bracelets and rings are refused
    // until the closure runs.
    isZoomedIn = false;
}
