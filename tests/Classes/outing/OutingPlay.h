#pragma once
// Playing the outing in tests: the scene by day or by night, the opening after the story, the
// sweep as a player does it (zigzag strokes of the broom over the dust), choosing, dragging and
// landing an item, the sub-panels' done entries and the star boards traced.
#include "../support/LevelFixture.h"
#include "eng/Node.h"
#include "eng/Sprite.h"
#include "outing/OutingStarJoinView.h"
#include "outing/OutingView.h"

namespace outingtest {

using eng::Vec2;
using levelentry::Harness;

class OutingTest : public levelentry::LevelTest<OutingView> {
protected:
    virtual bool day() const { return false; }
    eng::Scene* makeScene() override { return OutingView::createScene(day()); }

    // The story closed, then the two voices and the broom's slide-in (3.7 s).
    void startPlay() {
        closeStory();
        h.advance(3.8);
    }

    // The broom's sweep rectangle is centred 50 below and 23.8 right of its position: the
    // point to put the broom at so that its sweep is centred on `target`.
    static Vec2 broomFor(Vec2 target) { return target + Vec2(-23.8f, 50); }

    // Zigzag passes over the dust, one row of the sweep at a time, until the sweep completes
    // or `passes` are done. Returns the passes it took.
    int sweepAll(int passes = 40) {
        drive->pick(level->broomSprite()->getPosition());
        int pass = 0;
        for (; pass < passes && !level->complete() && level->broomSprite()->getTag() == outing::kBroomHeldTag;
             ++pass) {
            for (float y = 380; y >= 0 && level->broomSprite()->getTag() == outing::kBroomHeldTag; y -= 38) {
                const bool right = static_cast<int>((380 - y) / 38) % 2 == 0;
                drive->stroke(broomFor(Vec2(right ? 1100.0f : 260.0f, y)), 40);
            }
        }
        if (level->broomSprite()->getTag() == outing::kBroomHeldTag) drive->release();
        h.step();
        return pass;
    }

    // The sweep done and the couple in, the panel open (1.1 s).
    void sweepAndOpenPanel() {
        startPlay();
        sweepAll();
        h.advance(1.1);
    }

    // A main-panel button's centre, in the layer's space.
    Vec2 buttonPoint(int i) const {
        eng::Node* button = level->panelButton(i);
        return level->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
    }
    Vec2 onLayer(eng::Node* node) const {
        return level->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
    }

    // Item i chosen and dragged so that the picture covers its spot; the jump and landing run.
    void placeItem(int i) {
        const Vec2 spot = level->spotOnLayer(i);
        drive->pick(buttonPoint(i));
        drive->stroke(spot - Vec2(0, 83.3f), 10);
        drive->release();
        h.advance(0.6);
    }
    // A sub-panel's done entry tapped, the panel back after its 0.5 s.
    void tapDoneEntry(int j) {
        drive->tap(onLayer(level->subPanelEntry(j, outing::kDesignCount)));
        h.advance(0.6);
    }
    void tapDesign(int j, int m) {
        drive->tap(onLayer(level->subPanelEntry(j, m)));
        h.step();
    }
};

class DayOutingTest : public OutingTest {
protected:
    bool day() const override { return true; }
};

// Tracing the zoomed board of the star popup in the popup's space.
inline Vec2 starPoint(OutingStarJoinView* popup, int b, int j) {
    eng::Node* star = popup->star(b, j);
    return popup->convertToNodeSpace(star->getParent()->convertToWorldSpace(star->getPosition()));
}

}  // namespace outingtest
