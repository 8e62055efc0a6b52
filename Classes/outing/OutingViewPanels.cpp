// The outing's item panels (the main panel and the carpet and basket sub-panels) and the
// background's zoom about an item's spot.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Sprite.h"
#include "outing/OutingView.h"
#include "toolkit/Helpers.h"

using namespace outing;

namespace {

// Builds the item panels and moves them, and the background, between their states. A panel's
// horizontal scale is its open or closed state: 0 is closed and exactly 1 is open, and the touch
// code compares against 1, so a panel still moving takes no taps. Panel buttons share their index
// with the items, and sub-panels 0 and 1 belong to the carpet and the basket. The zoom moves the
// background's anchor to the item's spot, and the way back ends by restoring the centre.
eng::Sprite* leftEdgePanel(eng::Node* layer, float edgeOffset) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* panel = createSprite(layer, "OV_Panel.png", eng::Vec2(-1 - edgeOffset, win.height / 2));
    panel->setAnchorPoint(eng::Vec2(0, 0.5f));
    panel->setScaleX(0);
    return panel;
}

// A button with its icon at its centre.
eng::Sprite* iconButton(eng::Node* panel, eng::Vec2 place, const std::string& icon, float iconScale = 1) {
    eng::Sprite* button = createSprite(panel, "OV_Panel_Button.png", place);
    const eng::Size size = button->getContentSize();
    eng::Sprite* picture = createSprite(button, icon, eng::Vec2(size.width / 2, size.height / 2));
    picture->setTag(kIconTag);
    picture->setScale(iconScale);
    return button;
}

}  // namespace

// Finds the icon by position, not by tag, so the icon must stay the first child. Other code uses
// the same lookup for the boy's shadow and the radio's notes; a node without children gives null.
eng::Node* OutingView::iconOf(eng::Node* button) {
    const auto& children = button->getChildren();
    return children.empty() ? nullptr : children.front();
}

void OutingView::CreateMainPanel() {
    mainPanel = leftEdgePanel(this, edgeOffset);
    const eng::Size size = mainPanel->getContentSize();
    for (int i = 0; i < kItemCount; ++i) {
        // Button 2, for example, sits 130 * 2 + 100 = 360 below the panel's top edge.
        const eng::Vec2 place(size.width / 2, size.height - (kPanelButtonStep * i + kPanelButtonTop));
        panelButtons[i] = iconButton(mainPanel, place, getFormatedString("OV_Panel_Item_%d.png", i + 1));
        // The buttons stay at zero size until the sweep is finished, when they grow together with
        // the panel.
        panelButtons[i]->setScale(0);
    }
}

void OutingView::CreateSubPanel() {
    for (int j = 0; j < 2; ++j) {
        subPanels[j] = leftEdgePanel(this, edgeOffset);
        const eng::Size size = subPanels[j]->getContentSize();
        subPanelPrev[j] = createSprite(subPanels[j], "OV_Panel_Prev.png", eng::Vec2(size.width / 2, size.height - kPrevFromTop));
        setState(subPanelPrev[j], ToolState::NotYet);
        subPanelNext[j] = createSprite(subPanels[j], "OV_Panel_Next.png", eng::Vec2(size.width / 2, kNextY));
        for (int m = 0; m < kDesignCount; ++m) {
            // Both pages use the same places, counted afresh on the second. Design index 5 becomes
            // place 1, 130 + 162 = 292 below the top, right where index 1 stands on the first
            // page.
            const int k = m < kFirstPageDesigns ? m : m - kFirstPageDesigns;
            const eng::Vec2 place(size.width / 2, size.height - (kPanelButtonStep * k + kEntryTop));
            eng::Sprite* entry =
                iconButton(subPanels[j], place, getFormatedString(kSubPanels[j].design, m + 1), kSubPanels[j].iconScale);
            if (m >= kFirstPageDesigns) entry->setScale(0);
            subPanelEntries[j].push_back(entry);
        }
        // The done entry must go in last: its index is then 7, equal to the design count, which is
        // how the tap code tells it from a design.
        subPanelEntries[j].push_back(
            createSprite(subPanels[j], "Setting_done.png", eng::Vec2(size.width, size.height - kDoneEntryFromTop)));
    }
}

void OutingView::reSetPanel() {
    ZoomOutFromPoint();
    for (eng::Sprite* button : panelButtons) {
        setState(button, ToolState::Usable);
        if (eng::Node* icon = iconOf(button)) icon->setOpacity(255);
    }
    for (eng::Sprite* panel : subPanels) panel->runAction(eng::ScaleTo::create(0.5, 0.0f, 1.0f));
    mainPanel->runAction(eng::ScaleTo::create(0.5, 1.0f, 1.0f));
}

void OutingView::ZoomInFromPoint(eng::Vec2 point) {
    // The spot has to be converted before the anchor changes, since the new anchor shifts the
    // background's transform.
    const eng::Vec2 q = background->convertToNodeSpace(convertToWorldSpace(point));
    const eng::Size size = background->getContentSize();
    // The anchor is a fraction of the picture: a spot at (512, 192) on a 1024 by 768 picture gives
    // (0.5, 0.25). With the anchor on the spot and the position set to the same point, the spot
    // stays still while all else spreads away from it.
    background->setAnchorPoint(eng::Vec2(q.x / size.width, q.y / size.height));
    background->setPosition(point);
    background->runAction(eng::ScaleTo::create(kZoomTime, kZoomScale));
}

void OutingView::ZoomOutFromPoint() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A zoom-in still running would otherwise compete with this one for the scale.
    background->stopAllActions();
    background->runAction(eng::Sequence::create(eng::ScaleTo::create(kZoomTime, 1.0f), eng::CallFunc::create([this, win] {
        // The anchor returns to the centre only at scale 1. Moving it while the picture is still
        // enlarged would make the picture jump.
        background->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        background->setPosition(win.width / 2, win.height / 2);
    })));
}
