// The makeup level's set-up: the face on the body, the two panels with their buttons and
// thumbnails, the hue slider, the paging of both panels and the done button's way out.
#include "studio/Phase2_MakeupView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SpriteWithHue.h"

using namespace makeup;

namespace {

// A 32-bit random number as a fraction of [0, 1].
float unitRandom() { return static_cast<float>(static_cast<double>(arc4random()) / 4294967295.0); }

// A shine at the middle of the node it lights, twinkling from the start.
eng::Sprite* addShine(eng::Sprite* lit, const std::string& file) {
    // The content size is measured in the lit node's own space and ignores its scale, so the shine
    // stays centred however the node is scaled. As a child it shrinks and grows with the node.
    const eng::Size size = lit->getContentSize();
    eng::Sprite* shine = createSprite(lit, file, eng::Vec2(size.width / 2, size.height / 2), 1);
    twinkle(shine);
    return shine;
}

}  // namespace

// The three random numbers are drawn once per call, so a shine repeats one fixed rhythm for ever,
// while different shines run out of step. The wait lies between t.wait and t.wait + t.waitSpread,
// and the fades vary in the same way.
void twinkle(eng::Node* shine) {
    const float r1 = unitRandom();
    const float r2 = unitRandom();
    const float r3 = unitRandom();
    const Twinkle& t = kTwinkle;
    shine->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(t.wait + t.waitSpread * r1),
                              eng::FadeTo::create(t.fadeIn + t.fadeInSpread * r2, 255),
                              eng::FadeTo::create(t.fadeOut + t.fadeOutSpread * r3, 0))));
}

// Never ends by itself. Code that stops it has to reset the rotation, or the node stays at the
// angle it had reached.
void wobble(eng::Node* node) {
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::RotateTo::create(kWobbleStep, kWobbleAngles[0]), eng::RotateTo::create(kWobbleStep, kWobbleAngles[1]))));
}

bool Phase2_MakeupView::init() {
    // The standard entry: screen name, story 5, back key after 1 s, touch listener, squeeze.
    if (!initLevel()) return false;
    // -1 stands for no selection. ChangeSidePanel uses selectedCategory as an array index, so a
    // category has to be selected before it runs.
    selectedCategory = -1;
    selectedItem = -1;
    burstLayer = ParticleSetup::create();
    addChild(burstLayer, kBurstZOrder);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The background keeps the window's width under the squeeze.
    background = createSprite(this, kBackground, eng::Vec2(win.width / 2, win.height / 2), 0);
    // Needed before Create_PlayArea, where buildSidePanel shifts the parked panel by it.
    xOffset = isIphone5 ? kEdgePush : 0;
    buildSlider();
    Create_PlayArea();
    return true;
}

void Phase2_MakeupView::StartView() {}

void Phase2_MakeupView::buildSlider() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const SliderRow& s = kSlider;
    hueSlider = eng::Slider::create(s.track, s.progress, s.thumb);
    // The anchor is the middle of the top edge, so the position below places that point and the
    // rotation turns the slider about it.
    hueSlider->setAnchorPoint(eng::Vec2(0.5f, 1));
    // The range goes in before the value, so the value is set against the row's own limits.
    hueSlider->setMinimumValue(s.minimum);
    hueSlider->setMaximumValue(s.maximum);
    hueSlider->setValue(s.value);
    hueSlider->setMaximumAllowedValue(s.maximumAllowed);
    hueSlider->setMinimumAllowedValue(s.minimumAllowed);
    hueSlider->setPosition(win.width - s.inset, win.height / 2);
    hueSlider->setRotation(s.rotation);
    hueSlider->setScale(POSX(), POSY());
    // Registered after the value is set, so the set-up fires nothing.
    hueSlider->setValueChangedCallback([this](eng::Ref* sender, eng::Slider::EventType type) { valueChanged(sender, type); });
    addChild(hueSlider, s.zOrder);
    // The slider exists from the start but stays invisible until its scale is set again.
    hueSlider->setScale(0);
}

void Phase2_MakeupView::Create_PlayArea() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    doneButton = createSprite(this, kDoneButton, win.width - kDoneButtonInset.x + (isIphone5 ? kEdgePush : 0),
                              win.height - kDoneButtonInset.y, kPlayZOrder);
    // The body and both panels share one z order, so the order of these calls decides what covers
    // what: the body lies lowest, then the bottom panel, then the side panel.
    buildFace();
    categoryCount = kCategoryCount;
    buildBottomPanel();
    buildSidePanel();
    // Comes last, when the face, the buttons and the thumbnails all exist.
    setDefaultSelection();
}

void Phase2_MakeupView::buildFace() {
    body = createSprite(this, kBody, kBodyAt, kPlayZOrder);
    for (int f = 0; f < kFaceCount; ++f) {
        const FaceLayer& row = kFaceLayers[static_cast<std::size_t>(f)];
        eng::Sprite* layer = nullptr;
        // Rows with the hue flag become SpriteWithHue, which hueLayer relies on when it casts.
        // They are made without createSprite, so position and scale are set by hand here.
        if (row.hue) {
            SpriteWithHue* hued = SpriteWithHue::create(row.image);
            hued->setPosition(row.at);
            hued->setScale(averageDesignScale());
            body->addChild(hued, row.zOrder);
            layer = hued;
        } else {
            layer = createSprite(body, row.image, row.at, row.zOrder);
        }
        // Layers that aren't shown yet are hidden rather than left out, so each entry of
        // faceLayers holds a sprite.
        layer->setVisible(row.shown);
        faceLayers[static_cast<std::size_t>(f)] = layer;
    }
}

void Phase2_MakeupView::buildBottomPanel() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    bottomPanel = createSprite(this, kBottomPanel, win.width / 2, kBottomPanelY, kPlayZOrder);
    const eng::Size size = bottomPanel->getContentSize();
    bottomPrev = createSprite(bottomPanel, kBottomPrev, -kArrowOut, size.height / 2 + kArrowRaise, 2);
    setState(bottomPrev, ToolState::NotYet);
    bottomNext = createSprite(bottomPanel, kBottomNext, size.width + kArrowOut, size.height / 2 + kArrowRaise, 2);
    setState(bottomNext, ToolState::Usable);

    for (int i = 0; i < kCategoryCount; ++i) {
        // Even categories go to the left and odd ones to the right: 0 left, 1 right, 2 left again.
        // The pages therefore share the same places, and scale 0 hides the buttons of later pages.
        const float x = size.width / 2 + (i % 2 == 0 ? -kButtonSpread : kButtonSpread);
        eng::Sprite* button = createSprite(bottomPanel, getFormatedString(kCategoryButtonFormat, i), x, kButtonY, 1);
        // Anchored at the bottom edge, so kButtonY is where a button stands and it grows upwards
        // from there when its page is shown.
        button->setAnchorPoint(eng::Vec2(0.5f, 0));
        categoryShines[static_cast<std::size_t>(i)] = addShine(button, getFormatedString(kCategoryShineFormat, i));
        if (i >= kCategoriesPerPage) button->setScale(0);
        categoryButtons[static_cast<std::size_t>(i)] = button;
        // Added in category order, so a tray index is also the category number.
        buttonTray.add({.tool = button});
    }
    for (int p = 0; p < kBottomPages; ++p)
        pageDots[static_cast<std::size_t>(p)] = createSprite(bottomPanel, p == 0 ? kCurrentDot : kDot,
                                                             size.width / 2 + kDotX[static_cast<std::size_t>(p)], kDotY, 1);
}

void Phase2_MakeupView::buildSidePanel() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    sidePanel = createSprite(this, kSidePanel, kSideParkedX - xOffset, win.height / 2 + kSideRaise, kPlayZOrder);
    const eng::Size size = sidePanel->getContentSize();
    sidePrev = createSprite(sidePanel, kSidePrev, size.width / 2 - kSideArrowIn, size.height + kSideArrowOut, 2);
    sidePrev->setRotation(kSideArrowRotation);
    // Panel set-up shows page 0, which has nothing before it.
    setState(sidePrev, ToolState::NotYet);
    sideNext = createSprite(sidePanel, kSideNext, size.width / 2 - kSideArrowIn, kSideArrowOut, 2);
    sideNext->setRotation(kSideArrowRotation);

    thumbnailCounts.assign(kCategoryCount, kItemCount);
    thumbnailPositions.clear();
    // Needs at least kItemCount heights, because the loop below indexes the positions by item.
    for (float y : kThumbnailY) thumbnailPositions.emplace_back(size.width / 2 - kThumbnailIn, y);
    for (int c = 0; c < kCategoryCount; ++c) {
        for (int k = 0; k < kItemCount; ++k) {
            // File names count categories from 1 while the arrays count from 0: item 3 of category
            // 0 has the numbers 1 and 3 in its name.
            eng::Sprite* thumb = createSprite(sidePanel, getFormatedString(kThumbnailFormat, c + 1, k),
                                              thumbnailPositions[static_cast<std::size_t>(k)], 2);
            thumb->setAnchorPoint(eng::Vec2(0.5f, 0));
            thumb->setScale(0);
            thumbnailShines[c][k] = addShine(thumb, getFormatedString(kThumbnailShineFormat, c + 1, k));
            thumbnails[c][k] = thumb;
            // The tray runs category by category, so thumbnail k of category c has the index c *
            // kItemCount + k. Swapping the loops would break that relation.
            thumbnailTray.add({.tool = thumb});
        }
    }
    // Category 0's first page is shown at full size straight away, without the scale animation
    // ChangeSidePanel uses.
    for (int k = kSidePages[0].first; k <= kSidePages[0].last; ++k) thumbnails[0][k]->setScale(1);
}

// Shows the page already stored in bottomPage, so the caller changes that first and keeps it
// within 0 to kBottomPages - 1. Neither the dots nor the buttons are checked against the range.
void Phase2_MakeupView::changeBottomPanel() {
    for (eng::Sprite* button : categoryButtons) button->setScale(0);
    for (eng::Sprite* dot : pageDots) dot->setTexture(kDot);
    pageDots[static_cast<std::size_t>(bottomPage)]->setTexture(kCurrentDot);
    for (int i = kCategoriesPerPage * bottomPage; i < kCategoriesPerPage * (bottomPage + 1); ++i)
        categoryButtons[static_cast<std::size_t>(i)]->runAction(eng::ScaleTo::create(kShowTime, 1.0f));
    // An arrow is dimmed exactly at its end page; the other keeps its state.
    if (bottomPage == 0) setState(bottomPrev, ToolState::NotYet);
    // Counts on pages changing one at a time. Going forward from page 0 lands here and wakes the
    // previous arrow; a jump past page 1 would leave it dimmed.
    if (bottomPage == 1) setState(bottomPrev, ToolState::Usable);
    if (bottomPage == 2) setState(bottomNext, ToolState::Usable);
    // Tested last so that the end page wins: if page 2 is also the last one, the line above
    // enables the arrow and this one dims it again.
    if (bottomPage == kBottomPages - 1) setState(bottomNext, ToolState::NotYet);
}

// Expects sidePage and selectedCategory to be set already.
void Phase2_MakeupView::ChangeSidePanel() {
    // Clears every category and not just the selected one, because the thumbnails on show may
    // belong to the category selected before.
    for (auto& category : thumbnails)
        for (eng::Sprite* thumb : category) thumb->setScale(0);
    const SidePage& page = kSidePages[static_cast<std::size_t>(sidePage)];
    // The page's last item is included in the range.
    for (int k = page.first; k <= page.last; ++k)
        thumbnails[static_cast<std::size_t>(selectedCategory)][static_cast<std::size_t>(k)]->runAction(
            eng::ScaleTo::create(kShowTime, 1.0f));
    if (sidePage == 0) setState(sidePrev, ToolState::NotYet);
    if (sidePage == 1) {
        setState(sidePrev, ToolState::Usable);
        setState(sideNext, ToolState::Usable);
    }
    // Has to follow the page 1 case: with only two pages, page 1 would enable the next arrow and
    // this line dims it again.
    if (sidePage == static_cast<int>(kSidePages.size()) - 1) setState(sideNext, ToolState::NotYet);
}

// The cast is unchecked, so ask only for a face whose row in kFaceLayers has the hue flag;
// buildFace makes the others plain sprites.
SpriteWithHue* Phase2_MakeupView::hueLayer(Face face) const {
    return static_cast<SpriteWithHue*>(faceLayers[static_cast<std::size_t>(face)]);
}

void Phase2_MakeupView::pressDone() {
    // Touch and the back key go off before anything else, so a second press can't start another
    // exit during the animation.
    DisableTouch();
    DisableKeyBack();
    // From whatever scale the pulse has given it, up a tenth and back, then the map.
    const eng::Vec2 rest(doneButton->getScaleX(), doneButton->getScaleY());
    pressHome(doneButton, HomePress{.pressed = rest + eng::Vec2(kDonePressGrow * POSX(), kDonePressGrow * POSY()),
                                    .rest = rest,
                                    .half = kDonePressHalf,
                                    .pressedLook = false,
                                    .fade = MapFade::Round,
                                    .fadeTime = kDoneFade});
}
