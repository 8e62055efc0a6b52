#pragma once
// The kitchen played as a player plays it: the recipe after its story, and each step played at
// the touch points its stations answer to (in the layer's coordinates), with the waits its
// locks and slides need.
#include <gtest/gtest.h>

#include <string>

#include "../support/LevelFixture.h"
#include "eng/Sprite.h"
#include "food/IceCreamView.h"
#include "toolkit/HintAnimation.h"

namespace icecreamplay {

using eng::Vec2;
using namespace icecream;
using levelentry::audioMark;
using levelentry::count;
using levelentry::effectsPlayed;
using levelentry::effectsSince;

// Where a finger starts each move, and where it takes each item to.
inline const Vec2 kRightCutTop(610, 300), kRightCutBottom(610, 150), kLeftCutTop(380, 300), kLeftCutBottom(380, 150);
inline const Vec2 kHalfAt[] = {{}, {470, 195}, {300, 195}, {700, 195}, {560, 195}};  // only that half there
inline const Vec2 kHalfOverBowl(900, 150);
inline const Vec2 kFruitBowlAt(945, 195), kFruitBowlOverTarget(545, 155);
inline const Vec2 kPieceAt[] = {{}, {880, 210}, {730, 205}, {860, 210}, {800, 205}};  // piece 2 over 4
inline const Vec2 kPieceOverJar(510, 430);
inline const Vec2 kSwitchAt(620, 198);
inline const Vec2 kJugAt(695, 265), kJugOverPour(470, 438);
inline const Vec2 kKnobAt(517, 89);
inline const Vec2 kWhiskAt(913, 185), kWhiskOverPan(515, 330);
inline const Vec2 kPanAt(475, 250), kPanToBowl(700, 250);
inline const Vec2 kFreezeButtonAt(676, 173), kFreezerBowlAt(926, 170), kFreezerSlotAt(498, 258);
inline const Vec2 kSpoonAt(865, 210), kSpoonOverScoop(284, 277), kSpoonAway(600, 600);
inline const Vec2 kNextAt(950, 550);
inline const Vec2 kNowhere(100, 650);

// Where each step-5 ingredient is picked and where the finger holds it over its pour target.
struct IngredientPlay {
    int held;
    Vec2 at, over;
    double wait;  // its lock, and the next item's arrival
};
inline const IngredientPlay kIngredients[] = {
    {1, {915, 195}, {640, 460}, 2.6}, {2, {925, 225}, {659, 435}, 3.6}, {3, {915, 220}, {555, 405}, 2.1},
    {4, {900, 160}, {525, 385}, 1.6}, {5, {900, 160}, {525, 385}, 1.6}, {6, {900, 160}, {525, 385}, 1.6},
    {7, {915, 205}, {640, 367}, 3.0}, {8, {915, 200}, {649, 332}, 2.1},
};

class IceCreamTest : public levelentry::LevelTest<IceCreamView> {
protected:
    // The story closes and the opening voices' lock runs out.
    void startPlay() {
        closeStory(2);
        h.advance(3.4);
    }
    eng::Node* node(Station id) const { return level->station(id); }
    eng::Sprite* sprite(Station id) const { return level->sprite(id); }
    Vec2 at(Station id) const { return level->inLayer(id); }
    std::string image(Station id) const { return sprite(id)->getTexture()->getSourceName(); }
    std::size_t played(const std::string& file) const { return count(effectsPlayed(h), file); }
    bool busy() const { return level->kitchen()->getNumberOfRunningActions() > 0; }
    void waitUntilFree(double limit = 12) {
        for (double t = 0; busy() && t < limit; t += 1.0 / 60) h.step();
    }
    void drag(Vec2 from, Vec2 to, int moves = 1) {
        drive->pick(from);
        drive->stroke(to, moves);
        drive->release();
    }

    void cut(Vec2 top, Vec2 bottom) { drag(top, bottom, 10); }
    void playStep1() {
        cut(kRightCutTop, kRightCutBottom);
        cut(kLeftCutTop, kLeftCutBottom);
        h.advance(1.1);
    }
    void playStep2() {
        for (int half = 1; half <= 4; ++half) drag(kHalfAt[half], kHalfOverBowl);
        drag(kFruitBowlAt, kFruitBowlOverTarget);
        h.advance(0.2);
        waitUntilFree();
        h.advance(0.6);  // the jar's slide ends a little after the voice's lock
    }
    void dropPieces(int pieces) {
        for (int piece : {1, 3, 2, 4}) {
            if (pieces-- == 0) break;
            drag(kPieceAt[piece], kPieceOverJar);
        }
    }
    void playStep3() {
        dropPieces(4);
        h.advance(0.6);
        drive->tap(kSwitchAt);
        h.advance(4.6);
        waitUntilFree();
    }
    void playStep4() {
        drag(kJugAt, kJugOverPour);
        h.advance(3.0);
        waitUntilFree();
        h.advance(0.1);
    }
    void pourIngredients(int count) {
        for (int i = 0; i < count; ++i) {
            drag(kIngredients[i].at, kIngredients[i].over);
            h.advance(kIngredients[i].wait);
        }
    }
    void stir(int moves) {
        drive->pick(kWhiskAt);
        drive->moveTo(kWhiskOverPan);
        drive->rub(kWhiskOverPan, moves);
        drive->release();
    }
    void playStep5() {
        pourIngredients(8);
        drive->tap(kKnobAt);
        h.advance(0.9);
        stir(130);
        h.advance(1.1);
        drag(kPanAt, kPanToBowl);
        h.advance(3.1);
        h.advance(1.1);  // the freezer slides in
    }
    void playStep6() {
        drive->tap(kFreezeButtonAt);
        drag(kFreezerBowlAt, kFreezerSlotAt);
        h.advance(0.3);
        drive->tap(kFreezeButtonAt);
        h.advance(3.3);
        drive->tap(kFreezeButtonAt);
        h.advance(1.3);
    }
    void scoopRoll(Vec2 letGo = kSpoonAway) {
        drive->pick(kSpoonAt);
        drive->moveTo(kSpoonOverScoop);
        drive->moveTo(letGo);
        drive->release();
        h.advance(0.3);
    }
    void tapPanel(int item) {
        drive->tap(kPanelSlots[item]);
        h.advance(0.4);
    }
    void pressNext() {
        drive->tap(kNextAt);
        h.advance(0.3);
        waitUntilFree();
    }
    void playTo(int step) {
        startPlay();
        if (step > 1) playStep1();
        if (step > 2) playStep2();
        if (step > 3) playStep3();
        if (step > 4) playStep4();
        if (step > 5) playStep5();
        if (step > 6) playStep6();
        ASSERT_EQ(level->currentStep(), step);
    }
};

}  // namespace icecreamplay
