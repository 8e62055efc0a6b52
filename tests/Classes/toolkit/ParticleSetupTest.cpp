// Celebration bursts on the virtual clock: one burst per pending timer (a call while one is
// pending keeps its time and takes the newest kind and point), sounds, particle systems.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "eng/ActionInstant.h"
#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "eng/Scene.h"
#include "shell/Globals.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;
using eng::harness::Harness;
using eng::harness::Options;

namespace {

class BurstTest : public ::testing::Test {
protected:
    explicit BurstTest(Options options = {}) : h(options) {}
    void SetUp() override {
        resetGlobals();
        eng::Scene* scene = eng::Scene::create();
        level = eng::Layer::create();
        scene->addChild(level);
        bursts = ParticleSetup::create();
        ASSERT_NE(bursts, nullptr);
        level->addChild(bursts, 1000);
        h.runScene(scene);
        h.step();
    }

    std::vector<eng::ParticleSystem*> systems() const { return h.findAll<eng::ParticleSystem>(bursts); }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& e : h.events("audio"))
            if (e.fields["op"] == "playEffect") out.push_back(e.fields["file"].get<std::string>());
        return out;
    }
    // The time of the first frame that adds a particle system, relative to `from`.
    double firstBurstAfter(double from, double limit) {
        const std::size_t before = systems().size();
        while (systems().size() == before && h.now() < from + limit) h.step();
        return h.now() - from;
    }

    Harness h;
    eng::Layer* level = nullptr;
    ParticleSetup* bursts = nullptr;
};

// A small sparkle for (200, 300) in 0.1 s, then, 0.05 s later, a big burst in 0.5 s: one big
// burst, at the first call's time, at the top centre.
TEST_F(BurstTest, CallWhilePendingKeepsTheFirstTimeAndTakesTheLastKind) {
    const double start = h.now();
    bursts->ResetParticle(false, Vec2(200, 300), 0.1f);
    h.advance(0.05);
    bursts->ResetParticle(true, Vec2(0, 0), 0.5f);
    const double t = firstBurstAfter(start, 1.0);
    EXPECT_GE(t, 0.1 - 1e-9);
    EXPECT_LE(t, 0.1 + 2.0 / 60 + 1e-9);
    h.advance(1.0);
    const auto made = systems();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getPlistFile(), "PhaseCompleteParticle.plist");
    EXPECT_EQ(made[0]->getPosition(), Vec2(512, 768));
    EXPECT_EQ(made[0]->getLocalZOrder(), 9990);
    EXPECT_EQ(sounds(), std::vector<std::string>{"Tool Complete 1.mp3"});
}

TEST_F(BurstTest, TwoSmallBurstsInOneFrameGiveOneSparkleAtTheSecondPoint) {
    bursts->ResetParticle(false, Vec2(100, 100), 0.1f);
    bursts->ResetParticle(false, Vec2(700, 450), 0.1f);
    h.advance(1.0);
    const auto made = systems();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getPlistFile(), "eventPartical1.plist");
    EXPECT_EQ(made[0]->getPosition(), Vec2(700, 450));
    EXPECT_EQ(made[0]->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(made[0]->getScaleX(), POSX());
    EXPECT_FLOAT_EQ(made[0]->getScaleY(), POSY());
    ASSERT_EQ(sounds().size(), 1u);
    EXPECT_EQ(sounds()[0].rfind("Sparkle ", 0), 0u);
}

TEST_F(BurstTest, EveryBurstAddsAParticleSystemThatStaysAndEmits) {
    for (int n = 1; n <= 4; ++n) {
        bursts->ResetParticle(n % 2 == 0, Vec2(100.0f * n, 200), 0);
        h.advance(0.5);
        ASSERT_EQ(systems().size(), static_cast<std::size_t>(n)) << "after burst " << n;
        EXPECT_EQ(sounds().size(), static_cast<std::size_t>(n));
        EXPECT_GT(systems().back()->getParticleCount(), 0u) << "burst " << n << " emits nothing";
    }
    // Nothing removes them when they end.
    h.advance(10.0);
    EXPECT_EQ(systems().size(), 4u);
    for (eng::ParticleSystem* s : systems()) EXPECT_FALSE(s->isAutoRemoveOnFinish());
}

TEST_F(BurstTest, ZeroDelayPlaysWithinTheNextTwoFrames) {
    bursts->ResetParticle(true, Vec2(), 0);
    h.step(2);
    EXPECT_EQ(systems().size(), 1u);
}

// The four sounds come from (r AND 3) + 1 of the game's random source. The particles draw
// random numbers too, so each value is pinned just before the timer's callback runs.
TEST_F(BurstTest, SparkleSoundFollowsTheRandomNumber) {
    bursts->ResetParticle(false, Vec2(300, 300), 0);
    h.advance(0.1);
    const std::size_t before = sounds().size();
    for (std::uint32_t r : {0u, 1u, 2u, 3u, 0xFFFFFFFEu, 0x7u}) {
        eng::setRandomSequence({r});
        bursts->ResetTimer(0);
    }
    const auto played = sounds();
    const std::vector<std::string> expected = {"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3",
                                               "Sparkle 4.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"};
    EXPECT_EQ(std::vector<std::string>(played.begin() + static_cast<long>(before), played.end()), expected);
}

TEST_F(BurstTest, ManySparklesUseAllFourSounds) {
    for (int i = 0; i < 60; ++i) {
        bursts->ResetParticle(false, Vec2(300, 300), 0);
        h.step(2);
    }
    const auto played = sounds();
    EXPECT_EQ(played.size(), 60u);
    const std::set<std::string> kinds(played.begin(), played.end());
    EXPECT_EQ(kinds, (std::set<std::string>{"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3"}));
}

TEST_F(BurstTest, AfterTheBurstTheNextCallArmsANewTimer) {
    bursts->ResetParticle(false, Vec2(10, 10), 0.2f);
    h.advance(0.5);
    ASSERT_EQ(systems().size(), 1u);
    const double start = h.now();
    bursts->ResetParticle(true, Vec2(), 0.3f);
    const double t = firstBurstAfter(start, 1.0);
    EXPECT_GE(t, 0.3 - 1e-9);
    EXPECT_LE(t, 0.3 + 2.0 / 60 + 1e-9);
    EXPECT_EQ(systems().size(), 2u);
}

// Frames of 1/8 s keep the arithmetic exact. A burst asked for from inside frame N with a
// 0.25 s delay plays in frame N + 2: frame N's own time is not counted.
class BurstFrameTest : public BurstTest {
protected:
    BurstFrameTest() : BurstTest(eightFrames()) {}
    static Options eightFrames() {
        Options o;
        o.frameSeconds = 0.125;
        return o;
    }
};

TEST_F(BurstFrameTest, TheFrameThatArmsTheTimerIsNotCounted) {
    std::uint64_t armedIn = 0;
    bursts->runAction(eng::CallFunc::create([&] {
        armedIn = h.frame() + 1;  // the frame being stepped
        bursts->ResetParticle(false, Vec2(50, 50), 0.25f);
    }));
    h.step();
    ASSERT_NE(armedIn, 0u);
    ASSERT_EQ(h.frame(), armedIn);
    EXPECT_TRUE(systems().empty());
    h.step();  // N + 1: 0.125 s counted
    EXPECT_TRUE(systems().empty());
    h.step();  // N + 2: 0.25 s counted
    EXPECT_EQ(systems().size(), 1u);
}

}  // namespace
