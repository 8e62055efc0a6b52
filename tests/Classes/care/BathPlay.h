#pragma once
// The bath driven as a player drives it: the level after its story, and each step played at
// the touch points its targets answer to (in the layer's coordinates).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/LevelFixture.h"
#include "care/BathView.h"
#include "eng/Harness.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/LevelProtocol.h"
#include "shell/Story_view.h"

namespace bathplay {

using eng::Vec2;
using eng::harness::Harness;
using levelentry::count;
using levelentry::effectsPlayed;

// Where a finger picks each tool, and where it holds it over its target.
inline const Vec2 kPlate(799, 184), kBottle(204, 696), kBrush(972, 131), kBowl(971, 200), kShower(180, 30),
    kShampoo(864, 340), kBlower(95, 658), kTap(31, 378);
inline const Vec2 kOverTub(430, 380);     // plate or bottle over the tub
inline const Vec2 kBrushOnFace(600, 380); // the brush tip on the face
inline const Vec2 kShowerOnFace(470, 280);
inline const Vec2 kShowerOnHead(480, 400);
inline const Vec2 kShampooOnHead(565, 660);
inline const Vec2 kBlowerOnHair(620, 493);
inline const Vec2 kNowhere(700, 100);     // no tool and no target

// One step as a player plays it: pick, carry the tool over its target in a few moves, work
// it there, lift, and wait out the hand-off.
struct StepPlay {
    Vec2 pick;
    Vec2 target;
    int strokeMoves;
    int workMoves;  // qualifying moves held at the target (0: the drop is the work)
    double wait;    // seconds after the lift
};
// Steps 1 to 9 (index = step); step 7 rubs the moving foam instead and has its own play.
inline const std::array<StepPlay, 10> kStepPlays = {{
    {},
    {kPlate, kOverTub, 4, 0, 3.5},
    {kBottle, kOverTub, 4, 0, 2.6},
    {kBrush, kBrushOnFace, 2, 100, 1.5},
    {kShower, kShowerOnFace, 2, 100, 0.3},
    {kShower, kShowerOnHead, 2, 100, 1.5},
    {kShampoo, kShampooOnHead, 4, 0, 1.0},
    {},
    {kShower, kShowerOnHead, 2, 100, 1.1},
    {kBlower, kBlowerOnHair, 2, 100, 1.0},
}};

struct BathTest : levelentry::LevelTest<BathView> {
    BathView*& bath = level;

    // The story closes (as its skip button closes it) and the level starts.
    void startPlay() { closeStory(2); }
    eng::Sprite* tool(int index) const { return bath->trayTool(index); }
    int opacity(int index) const { return tool(index)->getOpacity(); }
    float alpha(const char* slot) const { return bath->slotAlpha(slot); }
    std::size_t played(const std::string& file) const { return count(effectsPlayed(h), file); }
    std::size_t sparkles() const {
        std::size_t n = 0;
        for (const std::string& f : effectsPlayed(h)) n += f.rfind("Sparkle ", 0) == 0;
        return n;
    }
    std::size_t praises() const {
        std::size_t n = 0;
        for (const std::string& f : effectsPlayed(h)) n += f.rfind("Girl", 0) == 0;
        return n;
    }
    // `moves` qualifying moves held at `at` (a pixel of jitter so each is a move).
    void work(Vec2 at, int moves) { drive->rub(at, moves); }
    Vec2 blob() const { return bath->foamBlobPoint(); }

    // Plays step n (1 to 9) to its completion; the waits are the hand-offs' busy windows.
    void playStep(int n) {
        if (n == 7) return rubTheFoam();
        const StepPlay& s = kStepPlays[static_cast<std::size_t>(n)];
        drive->pick(s.pick);
        drive->stroke(s.target, s.strokeMoves);
        if (s.workMoves > 0) work(s.target, s.workMoves);
        drive->release();
        h.advance(s.wait);
    }
    // Step 7: the finger rubs the foam, which rides the moving head, until it is full.
    void rubTheFoam() {
        drive->pick(blob());
        for (int i = 0; i < 100 && alpha("Bubble") < 1.0f; ++i) drive->moveTo(blob() + Vec2(float(i % 2), 0));
        drive->release();
        h.advance(1.5);
    }
    // Plays steps 1 to n.
    void playTo(int n) {
        for (int i = 1; i <= n; ++i) playStep(i);
    }
};

}  // namespace bathplay
