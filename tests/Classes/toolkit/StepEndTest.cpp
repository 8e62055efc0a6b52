/*
 * Runs endStep over a table of rows and showHint on two hand hints, and checks what each leaves
 * behind: sound, praise, tool state, hint position and locks. The fixture adds the real parts to
 * the layer, and context() hands them over with two callbacks that only record into praised and
 * inputLocked. The rows share one scene, so the loop puts the tool and hint back and compares
 * counters by difference.
 */
#include <gtest/gtest.h>

#include "../support/LayerSceneTest.h"
#include "eng/Sprite.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/StepEnd.h"
#include "toolkit/ToolTray.h"

using eng::Vec2;

namespace {

struct StepEndTest : LayerSceneTest {
    ParticleSetup* bursts = nullptr;
    HintAnimation* hints = nullptr;
    eng::Sprite* lock = nullptr;
    eng::Sprite* next = nullptr;
    ToolTray tray;
    int praised = 0;
    float inputLocked = 0;
    void addParts() override {
        bursts = ParticleSetup::create();
        hints = HintAnimation::create();
        layer->addChild(bursts, 1000);
        layer->addChild(hints, 1000);
        lock = createSprite(layer, "Bv_Bg.png", Vec2(512, 384));
        next = createSprite(layer, "Bv_Water_Shampoo.png", Vec2(204, 696));
        setState(next, ToolState::NotYet);
        // The only slot, so the rows name it by index 0; -1 stands for no next tool.
        tray.add({.tool = next});
    }
    StepEndContext context() {
        return {bursts, hints, &tray, lock, [this] { ++praised; }, [this](float t) { inputLocked = t; }};
    }
    std::size_t sparkles() const {
        std::size_t n = 0;
        // rfind from position 0 matches only at the start of the name.
        for (const auto& e : h.events("audio"))
            if (e.fields["op"] == "playEffect" && std::string(e.fields["file"]).rfind("Sparkle", 0) == 0) ++n;
        return n;
    }
};

}  // namespace

TEST_F(StepEndTest, TheRowSaysWhatTheEndDoes) {
    struct Case {
        const char* name;
        StepEndRow row;
        bool usable;
        Vec2 arrowAt;  // where the arrow rests, (0, 0) for none
    };
    // The arrow's place is the tool's position plus the row's offset: (204, 696) + (60, 0) = (264,
    // 696).
    const Case cases[] = {
        {"burst, praise, next tool and its arrow",
         {true, true, 0, {HintKind::Arrow, Vec2(60, 0), 90, 0, 3, {}}, 0, 0}, true, Vec2(264, 696)},
        {"no burst, no praise, next tool only", {false, false, 0, {}, 0, 0}, true, Vec2()},
        {"busy lock only", {false, false, -1, {}, 1.0f, 0}, false, Vec2()},
        {"input lock only", {false, false, -1, {}, 0, 2.0f}, false, Vec2()},
    };
    for (const Case& c : cases) {
        setState(next, ToolState::NotYet);
        hints->HideHint();
        const std::size_t sparklesBefore = sparkles();
        const int praisedBefore = praised;
        endStep(context(), c.row, Vec2(300, 300));
        h.step(3);
        EXPECT_EQ(sparkles() - sparklesBefore, c.row.burst ? 1u : 0u) << c.name;
        EXPECT_EQ(praised - praisedBefore, c.row.praise ? 1 : 0) << c.name;
        EXPECT_EQ(isUsable(next), c.usable) << c.name;
        if (c.row.hint.kind == HintKind::Arrow) {
            EXPECT_NEAR(hints->arrow->getPosition().distance(c.arrowAt), 0, 16) << c.name;
            EXPECT_FLOAT_EQ(hints->arrow->getRotation(), 90) << c.name;
        }
        EXPECT_EQ(isBusy(lock), c.row.busy > 0) << c.name;
        EXPECT_FLOAT_EQ(inputLocked, c.row.inputLock) << c.name;
        // A row without an input lock has to read 0 here, so no earlier value may stay.
        inputLocked = 0;
        // Longer than the busy time of 1.0 in the third row, so the lock is free again when the
        // fourth row expects it to be.
        h.advance(1.1);
    }
}

TEST_F(StepEndTest, HandsBlinkAndMove) {
    showHint(hints, {HintKind::BlinkingHand, Vec2(40, -50), 0, 0.7f, 0, {}}, Vec2(95, 658));
    h.advance(1.0);
    // (95, 658) + (40, -50) = (135, 608).
    EXPECT_NEAR(hints->hand->getPosition().distance(Vec2(135, 608)), 0, 1);
    showHint(hints, {HintKind::MovingHand, Vec2(520, 630), 0, 1.0f, 0, Vec2(600, 630)}, Vec2());
    h.advance(1.5);
    // The base point is zero, so the offsets are plain positions. The hand travels from x 520 to
    // 600 at a constant y and must be past 570 by now.
    EXPECT_GT(hints->hand->getPosition().x, 520 + 50);
    EXPECT_NEAR(hints->hand->getPosition().y, 630, 1);
}
