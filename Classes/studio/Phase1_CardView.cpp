/*
 * Builds the greeting-card level once, on entry: the card with its four picture layers, the
 * pencil, the main panel of category buttons and one sub-panel per category. Each sub-panel gets
 * its own arrows, done button and item thumbnails and waits off-screen, so opening a category
 * later only has to slide layers. The arrays are filled from index 1, so category and item numbers
 * serve both as indices and in the picture file names. The touch code works on these same arrays.
 */
#include "studio/Phase1_CardView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "studio/Phase1_CardViewTables.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace card;

namespace {
constexpr int kBurstZOrder = 100;
constexpr int kPencilZOrder = 10;
}  // namespace

bool Phase1_CardView::init() {
    // The standard entry: screen name, story 8, back key after 1 s, touch listener, squeeze.
    if (!initLevel()) return false;
    burstLayer = ParticleSetup::create();
    addChild(burstLayer, kBurstZOrder);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    background = createSprite(this, kBackground, eng::Vec2(win.width / 2, win.height / 2), 0);
    xOffset = 0;
    if (isIphone5) {
        xOffset = kEdgePush;
        background->setScaleX(kBackgroundWiden);
    }
    // xOffset has to be set before this call, because the panels are placed with it.
    Create_PlayArea();
    return true;
}

void Phase1_CardView::StartView() {}

void Phase1_CardView::Create_PlayArea() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    doneButton = createSprite(this, kDoneButton, win.width - kDoneButtonInset.x + (isIphone5 ? kEdgePush : 0),
                              win.height - kDoneButtonInset.y);
    createSprite(this, kPaper.file, kPaper.at);
    for (const CardLayerPlace& place : kCardLayers)
        cardLayers[place.category] =
            createSprite(this, getFormatedString(kCardPictureFormat, place.category, 1), place.at, kCardLayerZOrder);
    // The order of adding matters: onTouchesBegan uses the tray index as an index into
    // kDraggableLayers, so 0 has to be layer 3 and 1 layer 7.
    for (int layer : kDraggableLayers) draggables.add({.tool = cardLayers[layer]});

    pencil = createSprite(this, kPencilAtRest.file, kPencilAtRest.at, kPencilZOrder);
    pencil->setRotation(kPencilRotation);
    pencil->setPosition(kParked);

    mainPanel = eng::Layer::create();
    mainPanel->setPosition(-xOffset, 0);
    addChild(mainPanel, 0);
    mainPanelBackground = createSprite(mainPanel, kPanel.file, kPanel.at);
    for (int l = 1; l <= kCategoryCount; ++l)
        categoryButtons[l] = createSprite(mainPanel, getFormatedString(kCategoryButtonFormat, l), kCategoryButtons[l]);

    // Until a category is opened, touches are tested against sub-panel 1, which is still away to
    // the left.
    openCategory = 1;
    itemSlots = kItemSlots;

    for (int l = 1; l <= kCategoryCount; ++l) {
        eng::Layer* panel = eng::Layer::create();
        panel->setPosition(kPanelAway - xOffset, 0);
        addChild(panel, 0);
        subPanels[l] = panel;
        subPanelBackgrounds[l] = createSprite(panel, kPanel.file, kPanel.at);
        pageDownArrows[l] = createSprite(panel, kPageDown.file, kPageDown.at);
        pageUpArrows[l] = createSprite(panel, kPageUp.file, kPageUp.at);
        setState(pageUpArrows[l], ToolState::NotYet);
        subPanelDoneButtons[l] = createSprite(panel, kSubPanelDone.file, kSubPanelDone.at);
        const Category& category = kCategories[l];
        for (int k = 1; k <= category.items; ++k) {
            items[l][k] = createSprite(panel, getFormatedString(kItemFormat, l, k), itemSlots[k]);
            // Items 6 to 10 share the places of 1 to 5, so the second page stays shrunk until
            // showPage swaps them.
            if (k > kPageSize) items[l][k]->setScale(0);
        }
        if (category.kind == Kind::Text) {
            // Text categories have one page: their arrows stay invisible and never usable.
            pageDownArrows[l]->setOpacity(0);
            pageUpArrows[l]->setOpacity(0);
        }
    }
    for (int l = 1; l <= kCategoryCount; ++l) {
        // Text items were created in the picture slots and move here; item 2 goes from {78, 537}
        // to {88, 399}.
        if (kCategories[l].kind != Kind::Text) continue;
        for (int k = 1; k <= kCategories[l].items; ++k) items[l][k]->setPosition(kTextItemPlaces[k]);
    }
}
