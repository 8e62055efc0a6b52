#pragma once
// The kitchen played as a player plays it, for its tests and its benchmark: the recipe after
// its story, and each step played at the touch points its stations answer to (in the layer's
// coordinates), with the waits its locks and slides need.
#include "../support/LevelDriver.h"
#include "eng/Harness.h"
#include "eng/Sprite.h"
#include "food/IceCreamView.h"
#include "shell/Story_view.h"

namespace icecreamplay {

using eng::Vec2;
using namespace icecream;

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

// The recipe played from the kitchen's story on, step by step.
class RecipePlayer {
public:
    RecipePlayer() = default;
    RecipePlayer(eng::harness::Harness* h, leveldriver::LevelDriver* drive, IceCreamView* level)
        : harness(h), finger(drive), kitchen(level) {}

    // The story closes and the opening voices' lock runs out.
    void startPlay() {
        closeStoryOverlay(kitchen->getChildByTag(kStoryOverlayTag));
        harness->step(2);
        harness->advance(3.4);
    }
    bool busy() const { return kitchen->kitchen()->getNumberOfRunningActions() > 0; }
    void waitUntilFree(double limit = 12) {
        for (double t = 0; busy() && t < limit; t += 1.0 / 60) harness->step();
    }
    void drag(Vec2 from, Vec2 to, int moves = 1) {
        finger->pick(from);
        finger->stroke(to, moves);
        finger->release();
    }
    void cut(Vec2 top, Vec2 bottom) { drag(top, bottom, 10); }
    void playStep1() {
        cut(kRightCutTop, kRightCutBottom);
        cut(kLeftCutTop, kLeftCutBottom);
        harness->advance(1.1);
    }
    void playStep2() {
        for (int half = 1; half <= 4; ++half) drag(kHalfAt[half], kHalfOverBowl);
        drag(kFruitBowlAt, kFruitBowlOverTarget);
        harness->advance(0.2);
        waitUntilFree();
        harness->advance(0.6);  // the jar's slide ends a little after the voice's lock
    }
    void dropPieces(int pieces) {
        for (int piece : {1, 3, 2, 4}) {
            if (pieces-- == 0) break;
            drag(kPieceAt[piece], kPieceOverJar);
        }
    }
    void playStep3() {
        dropPieces(4);
        harness->advance(0.6);
        finger->tap(kSwitchAt);
        harness->advance(4.6);
        waitUntilFree();
    }
    void playStep4() {
        drag(kJugAt, kJugOverPour);
        harness->advance(3.0);
        waitUntilFree();
        harness->advance(0.1);
    }
    void pourIngredients(int count) {
        for (int i = 0; i < count; ++i) {
            drag(kIngredients[i].at, kIngredients[i].over);
            harness->advance(kIngredients[i].wait);
        }
    }
    void stir(int moves) {
        finger->pick(kWhiskAt);
        finger->moveTo(kWhiskOverPan);
        finger->rub(kWhiskOverPan, moves);
        finger->release();
    }
    void playStep5() {
        pourIngredients(8);
        finger->tap(kKnobAt);
        harness->advance(0.9);
        stir(130);
        harness->advance(1.1);
        drag(kPanAt, kPanToBowl);
        harness->advance(3.1);
        harness->advance(1.1);  // the freezer slides in
    }
    void playStep6() {
        finger->tap(kFreezeButtonAt);
        drag(kFreezerBowlAt, kFreezerSlotAt);
        harness->advance(0.3);
        finger->tap(kFreezeButtonAt);
        harness->advance(3.3);
        finger->tap(kFreezeButtonAt);
        harness->advance(1.3);
    }
    void scoopRoll(Vec2 letGo = kSpoonAway) {
        finger->pick(kSpoonAt);
        finger->moveTo(kSpoonOverScoop);
        finger->moveTo(letGo);
        finger->release();
        harness->advance(0.3);
    }
    void tapPanel(int item) {
        finger->tap(kPanelSlots[item]);
        harness->advance(0.4);
    }
    void pressNext() {
        finger->tap(kNextAt);
        harness->advance(0.3);
        waitUntilFree();
    }
    // From the story to the start of `step`.
    void playUpTo(int step) {
        startPlay();
        if (step > 1) playStep1();
        if (step > 2) playStep2();
        if (step > 3) playStep3();
        if (step > 4) playStep4();
        if (step > 5) playStep5();
        if (step > 6) playStep6();
    }

protected:
    eng::harness::Harness* harness = nullptr;
    leveldriver::LevelDriver* finger = nullptr;
    IceCreamView* kitchen = nullptr;
};

}  // namespace icecreamplay
