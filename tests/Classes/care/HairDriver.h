#pragma once
// Plays the hair treatment through the level driver: the touch points of its tools, bubbles
// and drops (in the level layer's space), and whole steps as a player does them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/LevelFixture.h"
#include "care/HairViewTables.h"
#include "care/Hair_view.h"
#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "toolkit/Helpers.h"

namespace hairtest {

using eng::Vec2;
using eng::harness::Harness;
using levelentry::count;
using levelentry::effectsPlayed;

// Where a finger picks tool k: its home, but the shower's tray art only shows above its home.
inline Vec2 pickPoint(int k) { return k == hair::kShowerTool ? Vec2(0, 60) : hair::kTools[k].home; }

// Finger points that reach bubble k (1 to 8) first: the shampoo square sits on the finger; the
// shower reaches 150 units left of it and 50 above. Bubble 7 is taken from below, so that
// bubble 6, listed first, stays out of the square.
inline Vec2 shampooPoint(int k) {
    const Vec2 p = hair::kBubblePoints[k - 1];
    return k == 7 ? Vec2(p.x, p.y - 29) : p;
}
inline Vec2 showerPoint(int k) { return shampooPoint(k) + Vec2(150, -50); }
// The blower reaches 300 to 150 units left of the finger and 100 to 170 above it.
inline Vec2 blowerPoint(int k) { return hair::kDropPoints[k - 1] + Vec2(225, -135); }
// The copy of a comb or tube here covers the hair rectangle.
inline constexpr Vec2 kOnHair{600, 500};
inline constexpr Vec2 kOffHair{300, 300};

// Over the level fixture's harness, level and finger (bound at once, filled by its set-up).
class HairDriver {
public:
    HairDriver(Harness& harness, Hair_view*& level, std::unique_ptr<leveldriver::LevelDriver>& finger)
        : level(level), h(harness), finger(finger) {}

    Hair_view*& level;
    // The story closed by the back key (StartView), and step 0's bottles popped in.
    void startLevel() {
        h.advanceTo(1.1);
        h.keyBack();
        h.step(2);
        h.advance(3.0 + 0.7);
    }
    // The level played up to the start of step s, its tools ready.
    void reach(int s) {
        startLevel();
        if (s > hair::kShampoo) playShampoo();
        if (s > hair::kShower) playShower();
        if (s > hair::kBlower) playBlower();
        if (s > hair::kComb) {
            openGerms();
            tapAllGerms();
        }
    }

    // One finger; a lift or cancel ends the touch where its last move was.
    void down(Vec2 p) { finger->pick(p); }
    void move(Vec2 p) { finger->moveTo(p); }
    void up() { finger->release(); }
    void cancel() { finger->cancel(); }
    void tap(Vec2 p) { finger->tap(p); }
    // `moves` move events at about p (a hair apart), one a frame.
    void rub(Vec2 p, int moves) { finger->rub(p, moves); }
    void pick(int k) { down(pickPoint(k)); }

    eng::Node* copy() const { return level->getChildByTag(Hair_view::kCopyTag); }
    float slotAlpha(const std::string& slot) const {
        eng::Slot* s = level->girlNode()->findSlot(slot);
        return s ? s->color.a : -1.0f;
    }
    float bubble(int k) const { return slotAlpha("bubbels" + std::to_string(k)); }
    float drop(int k) const { return slotAlpha("Drop_" + std::to_string(k)); }
    std::string girlClip() const {
        eng::TrackEntry* e = level->girlNode()->getCurrent(hair::kGirlTrack);
        return e ? e->getAnimationName() : "";
    }

    // Whole steps as a player does them; each ends with the next step's tools ready.
    void playShampoo() {
        pick(0);
        for (int k = 1; k <= 8; ++k) rub(shampooPoint(k), 9);
        up();
        h.advance(2.2);
    }
    void playShower() {
        pick(hair::kShowerTool);
        for (int k = 1; k <= 8; ++k) rub(showerPoint(k), 9);
        up();
        h.advance(2.2);
    }
    void playBlower() {
        pick(hair::kBlowerTool);
        for (int k = 1; k <= 4; ++k) rub(blowerPoint(k), 12);
        up();
        h.advance(2.2);
    }
    // The comb to the hair; returns once the popup has come to rest and takes taps.
    void openGerms() {
        pick(hair::kCombTool);
        move(kOnHair);
        up();
        h.advance(1.7);
    }
    // Where germ i is now, in the level's space (the popup at rest has the level's frame).
    Vec2 germPoint(int i) const { return level->germNode(i)->getPosition(); }
    void tapGerm(int i) { tap(germPoint(i)); }
    void tapAllGerms() {
        for (int i = 0; i < hair::kGermCount; ++i) tapGerm(i);
        h.advance(3.0);
    }

private:
    Harness& h;
    std::unique_ptr<leveldriver::LevelDriver>& finger;
};

class HairTest : public levelentry::LevelTest<Hair_view> {
protected:
    HairDriver d{h, level, drive};
};

}  // namespace hairtest
