/*
 * Drives a timed busy lock and a sound throttle, both tied to one node, on the harness's virtual
 * clock. The fixture puts that node on a layer in a running scene, and time passes only when a
 * test steps or advances the harness. The lock is checked just before and just after each of its
 * moments, the throttle by counting plays in the audio trace.
 */
#include <gtest/gtest.h>

#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"
#include "toolkit/SoundThrottle.h"

namespace {

struct BusyLockTest : ::testing::Test {
    eng::harness::Harness h;
    eng::Layer* layer = nullptr;
    eng::Node* gate = nullptr;
    void SetUp() override {
        resetGlobals();
        layer = eng::Layer::create();
        gate = eng::Node::create();
        layer->addChild(gate);
        auto* scene = eng::Scene::create();
        scene->addChild(layer);
        h.runScene(scene);
        h.step();
    }
    // Filters the trace by file, so the two throttled sounds are counted apart although they share
    // one harness.
    std::vector<double> playTimes(const std::string& file) const {
        std::vector<double> out;
        for (const auto& e : h.events("audio"))
            if (e.fields["op"] == "playEffect" && e.fields["file"] == file) out.push_back(e.t);
        return out;
    }
};

}  // namespace

TEST_F(BusyLockTest, HoldsForItsDelayAndItsCallRunsInsideIt) {
    struct Case {
        float seconds, tail;
    };
    // With 2 s and a tail of 1.4 s, the call comes between 1.95 and 2.05 s, the lock still holds
    // at 2.05 s and is gone by 3.45 s. Without a tail it is already gone at the check after the
    // call.
    for (const Case& c : {Case{2.0f, 1.4f}, Case{2.5f, 0.0f}, Case{1.0f, 0.0f}}) {
        bool called = false;
        // The clock runs on from case to case, so each case measures from its own start.
        const double start = h.now();
        holdBusy(gate, c.seconds, [&] { called = true; }, c.tail);
        EXPECT_TRUE(isBusy(gate));
        h.advanceTo(start + c.seconds - 0.05);
        EXPECT_FALSE(called);
        h.advanceTo(start + c.seconds + 0.05);
        EXPECT_TRUE(called);
        EXPECT_EQ(isBusy(gate), c.tail > 0.1f);
        h.advanceTo(start + c.seconds + c.tail + 0.05);
        EXPECT_FALSE(isBusy(gate));
    }
    holdBusy(gate, 10.0f);
    h.advance(9.9);
    EXPECT_TRUE(isBusy(gate));
    EXPECT_FALSE(isBusy(nullptr));
}

// One move a frame for three seconds: the sound plays once per its length; a lift resets it.
TEST_F(BusyLockTest, TheThrottlePlaysOncePerLengthAndALiftResetsIt) {
    struct Case {
        ThrottledSound sound;
        std::size_t plays;  // in 3 s of moves
    };
    const Case cases[] = {{{"face mask.mp3", 1.0f}, 3}, {{"shampoo rub.mp3", 1.7f}, 2}};
    for (const Case& c : cases) {
        SoundThrottle throttle(gate);
        // 180 frames of 1/60 s make 3 s. A 1 s sound starts near 0, 1 and 2 s, and a 1.7 s sound
        // near 0 and 1.7 s, its third start falling due only at 3.4 s.
        for (int frame = 0; frame < 180; ++frame) {
            throttle.play(c.sound);
            h.step();
        }
        EXPECT_EQ(playTimes(c.sound.file).size(), c.plays) << c.sound.file;
        throttle.reset();
        // The return value tells the two outcomes apart: an effect id when the sound starts, 0
        // when it is held back.
        EXPECT_NE(throttle.play(c.sound), 0u) << "after a lift the next move plays it at once";
        EXPECT_EQ(throttle.play(c.sound), 0u);
        EXPECT_EQ(playTimes(c.sound.file).size(), c.plays + 1) << c.sound.file;
        throttle.reset();
        h.step();
    }
}
