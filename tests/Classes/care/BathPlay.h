#pragma once
// The bath driven as a player drives it: the level after its story, and each step played at
// the touch points its targets answer to (in the layer's coordinates).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/LevelDriver.h"
#include "../support/LevelHarness.h"
#include "care/BathView.h"
#include "eng/Harness.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/LevelProtocol.h"
#include "shell/Story_view.h"

namespace bathplay {

using eng::Vec2;
using eng::harness::Harness;
using leveldriver::LevelDriver;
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

struct BathTest : ::testing::Test {
    Harness h;
    BathView* bath = nullptr;
    std::unique_ptr<LevelDriver> drive;

    void SetUp() override {
        levelentry::launchGlobals();
        h.runScene(BathView::createScene());
        h.step();
        bath = h.find<BathView>();
        ASSERT_NE(bath, nullptr);
        drive = std::make_unique<LevelDriver>(h, bath);
    }
    // The story closes (as its skip button closes it) and the level starts.
    void startPlay() {
        auto* story = dynamic_cast<Story_view*>(bath->getChildByTag(kStoryOverlayTag));
        ASSERT_NE(story, nullptr);
        story->CloseStory();
        h.step(2);
    }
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

    // Each step played to its completion; the waits are the hand-offs' busy windows.
    void step1() {
        drive->pick(kPlate);
        drive->stroke(kOverTub, 4);
        drive->release();
        h.advance(3.5);
    }
    void step2() {
        drive->pick(kBottle);
        drive->stroke(kOverTub, 4);
        drive->release();
        h.advance(2.6);
    }
    void step3() {
        drive->pick(kBrush);
        drive->stroke(kBrushOnFace, 2);
        work(kBrushOnFace, 100);
        drive->release();
        h.advance(1.5);
    }
    void step4() {
        drive->pick(kShower);
        drive->stroke(kShowerOnFace, 2);
        work(kShowerOnFace, 100);
        drive->release();
        h.advance(0.3);
    }
    void step5() {
        drive->pick(kShower);
        drive->stroke(kShowerOnHead, 2);
        work(kShowerOnHead, 100);
        drive->release();
        h.advance(1.5);
    }
    void step6() {
        drive->pick(kShampoo);
        drive->stroke(kShampooOnHead, 4);
        drive->release();
        h.advance(1.0);
    }
    void step7() {
        drive->pick(blob());
        for (int i = 0; i < 100 && alpha("Bubble") < 1.0f; ++i) drive->moveTo(blob() + Vec2(float(i % 2), 0));
        drive->release();
        h.advance(1.5);
    }
    void step8() {
        drive->pick(kShower);
        drive->stroke(kShowerOnHead, 2);
        work(kShowerOnHead, 100);
        drive->release();
        h.advance(1.1);
    }
    void step9() {
        drive->pick(kBlower);
        drive->stroke(kBlowerOnHair, 2);
        work(kBlowerOnHair, 100);
        drive->release();
        h.advance(1.0);
    }
    // Plays step n (1 to 9).
    void playStep(int n) {
        switch (n) {
        case 1: step1(); break;
        case 2: step2(); break;
        case 3: step3(); break;
        case 4: step4(); break;
        case 5: step5(); break;
        case 6: step6(); break;
        case 7: step7(); break;
        case 8: step8(); break;
        case 9: step9(); break;
        default: break;
        }
    }
    // Plays steps 1 to n.
    void playTo(int n) {
        for (int i = 1; i <= n; ++i) playStep(i);
    }
};

}  // namespace bathplay
