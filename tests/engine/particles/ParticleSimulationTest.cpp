// The particle pool on its own: emission over time, lives, colours, stop, reset, duration, angle.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "eng/ParticleSimulation.h"

namespace {

// One step of the clock in these tests. The run helper turns seconds into a whole number of these
// steps.
constexpr float kFrame = 1.0f / 60.0f;

// If the fixture cannot be opened, the parser gets an empty text. A failed parse is reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value, and the default config
// lets the test go on.
eng::ParticleConfig sparkConfig() {
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/fixtures/spark.plist");
    std::stringstream s;
    s << in.rdbuf();
    auto result = eng::parseParticleConfig(s.str());
    EXPECT_TRUE(result.config) << result.error;
    return result.config.value_or(eng::ParticleConfig{});
}

// Plain settings: 10 particles a second living exactly 2 s, at rest.
eng::ParticleConfig steadyConfig() {
    eng::ParticleConfig c;
    // The emission rate follows from the pool and the life: 20 particles / 2 s = 10 a second, so
    // one is due every 0.1 s.
    c.maxParticles = 20;
    c.life = 2;
    c.duration = -1;
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {0, 0, 0, 0};
    return c;
}

void run(eng::ParticleSimulation& sim, float seconds, eng::Vec2 origin = {}) {
    // Rounding matters because the float quotient can land just under a whole number, and a plain
    // cast would then drop a frame. 1.9 s gives 114 frames.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) sim.update(kFrame, origin);
}

TEST(ParticleSimulation, SparkListEmitsFortyASecondWithinItsRanges) {
    eng::ParticleSimulation sim(sparkConfig());
    // The rate is the pool divided by the mean life: 60 / 1.5 s = 40.
    EXPECT_FLOAT_EQ(sim.getEmissionRate(), 40);
    run(sim, 1.0f);
    // No life is shorter than 1.25 s, so every particle born in the first second is alive.
    EXPECT_EQ(sim.getParticleCount(), 40u);
    for (const eng::Particle& p : sim.getParticles()) {
        EXPECT_GT(p.timeToLive, 0.0f);
        EXPECT_LE(p.timeToLive, 1.75f);
        for (float channel : {p.color.r, p.color.g, p.color.b, p.color.a}) {
            EXPECT_GE(channel, 0.0f);
            EXPECT_LE(channel, 1.0f);
        }
        EXPECT_FLOAT_EQ(p.color.r, 1.0f);  // red has no variance and ends at 1 too
        EXPECT_GE(p.size, 20.0f);          // finish size -1 keeps the start size
        EXPECT_LE(p.size, 28.0f);
        EXPECT_FLOAT_EQ(p.sizePerSecond, 0.0f);
    }
    // The pool never holds more than maxParticles.
    run(sim, 5.0f);
    // After 6 s births and deaths balance near 40 * 1.5 = 60. Random lives make the exact count
    // vary, hence a range.
    EXPECT_LE(sim.getParticleCount(), 60u);
    EXPECT_GT(sim.getParticleCount(), 50u);
}

TEST(ParticleSimulation, NewbornColoursComeFromTheStartRange) {
    eng::ParticleSimulation sim(sparkConfig());
    // A single half-second step emits 40 * 0.5 = 20 particles and does not age them, so the values
    // below are those drawn at birth.
    sim.update(0.5f);
    ASSERT_EQ(sim.getParticleCount(), 20u);
    for (const eng::Particle& p : sim.getParticles()) {
        EXPECT_NEAR(p.color.g, 0.8f, 0.1f + 1e-5f);
        EXPECT_NEAR(p.color.b, 0.2f, 0.1f + 1e-5f);
        EXPECT_FLOAT_EQ(p.color.a, 1.0f);
        // It fades to the finish alpha 0 over its own life.
        EXPECT_NEAR(p.colorPerSecond.a * p.timeToLive, -1.0f, 1e-4f);
    }
}

TEST(ParticleSimulation, LivesEndOnTime) {
    eng::ParticleSimulation sim(steadyConfig());
    EXPECT_FLOAT_EQ(sim.getEmissionRate(), 10);
    sim.update(0.1f);
    ASSERT_EQ(sim.getParticleCount(), 1u);
    // Stopping right after the first birth leaves one particle to follow, with no later births to
    // blur the counts.
    sim.stop();
    run(sim, 1.9f);
    ASSERT_EQ(sim.getParticleCount(), 1u);
    // 1.9 s of the 2 s life are gone, so alpha is 0.1 / 2 = 0.05.
    EXPECT_NEAR(sim.getParticles()[0].color.a, 0.05f, 1e-3f);  // colour runs linearly to the end
    // Nine frames pass the remaining 0.1 s with room to spare, so rounding in the summed steps
    // cannot keep the particle alive.
    run(sim, 0.15f);
    EXPECT_EQ(sim.getParticleCount(), 0u);
    EXPECT_TRUE(sim.isFinished());
}

TEST(ParticleSimulation, StopEndsEmissionAndLetsParticlesFinish) {
    eng::ParticleSimulation sim(steadyConfig());
    run(sim, 1.0f);
    ASSERT_EQ(sim.getParticleCount(), 10u);
    sim.stop();
    EXPECT_FALSE(sim.isActive());
    run(sim, 1.0f);
    EXPECT_EQ(sim.getParticleCount(), 10u);  // the oldest is 1.9 s old
    // The youngest was born at 1.0 s and is due to die at 3.0 s. This run ends at 3.1 s.
    run(sim, 1.1f);
    EXPECT_EQ(sim.getParticleCount(), 0u);
    EXPECT_TRUE(sim.isFinished());
}

TEST(ParticleSimulation, ResetRestartsEmissionAndKeepsLiveParticles) {
    eng::ParticleConfig c = steadyConfig();
    c.duration = 0.5f;
    eng::ParticleSimulation sim(c);
    run(sim, 1.0f);
    EXPECT_FALSE(sim.isActive());
    ASSERT_EQ(sim.getParticleCount(), 5u);
    sim.reset();
    EXPECT_TRUE(sim.isActive());
    EXPECT_EQ(sim.getElapsed(), 0.0);
    // The run is as long as the duration, so the cycle has to close on its 30th frame for the
    // isActive check below to hold.
    run(sim, 0.5f);
    EXPECT_EQ(sim.getParticleCount(), 10u);  // the first five are still alive
    EXPECT_FALSE(sim.isActive());
    sim.stop();
    sim.reset();  // a reset of a stopped system emits again
    run(sim, 0.2f);
    // The clock is at 1.7 s and the oldest particle is 1.6 s old, so nothing has died: 5 + 5 + 2 =
    // 12.
    EXPECT_EQ(sim.getParticleCount(), 12u);
}

// One row of the duration table. The runs must stay shorter than the 2 s life, because the test
// reads the live count as the number emitted.
struct DurationCase {
    float duration;
    float runFor;
    std::size_t emitted;
    bool activeAfter;
};

TEST(ParticleSimulation, DurationBoundsEmission) {
    // A negative duration means endless and zero means no emission at all. In the row {1.0, 1.5}
    // emission ends after 1 s, which gives 10 particles and not 15.
    const DurationCase cases[] = {
        {-1, 1.5f, 15, true}, {0.5f, 1.5f, 5, false}, {1.0f, 0.5f, 5, true},
        {1.0f, 1.5f, 10, false}, {0, 1.0f, 0, false},
    };
    for (const DurationCase& dc : cases) {
        eng::ParticleConfig c = steadyConfig();
        c.duration = dc.duration;
        eng::ParticleSimulation sim(c);
        run(sim, dc.runFor);
        EXPECT_EQ(sim.getParticleCount(), dc.emitted) << dc.duration << " for " << dc.runFor;
        EXPECT_EQ(sim.isActive(), dc.activeAfter) << dc.duration << " for " << dc.runFor;
    }
}

TEST(ParticleSimulation, SetDurationAppliesFromTheNextCycle) {
    // Set before the cycle has run: this cycle is the next one.
    eng::ParticleSimulation fresh(steadyConfig());
    fresh.setDuration(0.5f);
    run(fresh, 1.0f);
    EXPECT_EQ(fresh.getParticleCount(), 5u);
    EXPECT_FALSE(fresh.isActive());

    // Set while a forever cycle runs: it goes on until the next reset.
    eng::ParticleSimulation running(steadyConfig());
    run(running, 0.5f);
    running.setDuration(0.3f);
    // The getter reports the new value at once, although the cycle under way is still endless.
    EXPECT_FLOAT_EQ(running.getDuration(), 0.3f);
    run(running, 0.5f);
    EXPECT_TRUE(running.isActive());
    EXPECT_EQ(running.getParticleCount(), 10u);
    running.reset();
    run(running, 1.0f);
    EXPECT_FALSE(running.isActive());
    // The new cycle adds 0.3 s * 10 = 3 to the ten from before, the oldest of which is 1.9 s old
    // and still alive.
    EXPECT_EQ(running.getParticleCount(), 13u);

    // Back to forever.
    eng::ParticleConfig c = steadyConfig();
    c.duration = 0.2f;
    eng::ParticleSimulation endless(c);
    // A duration of -1 has to replace the configured 0.2 s before the first update, or emission
    // would end long before the 1 s run does.
    endless.setDuration(-1);
    run(endless, 1.0f);
    EXPECT_TRUE(endless.isActive());
}

TEST(ParticleSimulation, AngleChangedAtRunTimeAffectsNewParticlesOnly) {
    eng::ParticleConfig c = steadyConfig();
    c.angle = 90;
    c.gravity.speed = 100;
    eng::ParticleSimulation sim(c);
    sim.update(0.1f);
    sim.setAngle(180);
    EXPECT_FLOAT_EQ(sim.getAngle(), 180);
    // Each 0.1 s step emits one particle, so the two differ in the angle in force at their birth.
    sim.update(0.1f);
    ASSERT_EQ(sim.getParticleCount(), 2u);
    // New particles go to the end of the pool, so index 0 is the older. These references are good
    // only while no further update changes the pool.
    const eng::Particle& up = sim.getParticles()[0];
    const eng::Particle& left = sim.getParticles()[1];
    EXPECT_NEAR(up.velocity.x, 0, 1e-3f);
    EXPECT_NEAR(up.velocity.y, 100, 1e-3f);
    EXPECT_NEAR(left.velocity.x, -100, 1e-3f);
    EXPECT_NEAR(left.velocity.y, 0, 1e-3f);
}

// setup is a plain function pointer, so the lambdas in the table cannot capture anything. It
// changes a default config that already has a pool of 1 and a life of 2 s.
struct MotionCase {
    const char* name;
    void (*setup)(eng::ParticleConfig&);
    eng::Vec2 expectedAfterOneSecond;
};

// One particle emitted at the origin, followed for 1 s in small steps.
TEST(ParticleSimulation, GravityAndRadiusMotion) {
    // Gravity gives 0.5 * -100 * 1 * 1 = -50. The radial case needs its tiny speed, since a
    // particle exactly at the origin has no outward direction. In radius mode 100 shrinks to 0
    // over 2 s, so after 1 s the radius is 50, turned by 90 degrees to (0, 50).
    const MotionCase cases[] = {
        {"speed along the angle", [](eng::ParticleConfig& c) { c.angle = 0; c.gravity.speed = 50; }, {50, 0}},
        {"gravity pulls", [](eng::ParticleConfig& c) { c.gravity.gravity = {0, -100}; }, {0, -50}},
        {"radial pushes outward",
         [](eng::ParticleConfig& c) { c.angle = 0; c.gravity.speed = 1e-3f; c.gravity.radialAccel = 100; }, {50, 0}},
        {"radius shrinks while turning",
         [](eng::ParticleConfig& c) {
             c.mode = eng::EmitterMode::Radius;
             c.angle = 0;
             c.radius.maxRadius = 100;
             c.radius.minRadius = 0;
             c.radius.rotatePerSecond = 90;
         },
         {0, 50}},
    };
    for (const MotionCase& mc : cases) {
        eng::ParticleConfig c;
        c.maxParticles = 1;
        c.life = 2;
        mc.setup(c);
        eng::ParticleSimulation sim(c);
        sim.update(2.0f);  // half a particle a second: the first is born now
        sim.stop();
        ASSERT_EQ(sim.getParticleCount(), 1u) << mc.name;
        // The expected values are exact solutions, so the step must be small. With simple Euler
        // steps of 1/60 s the gravity case would be off by about 0.83, more than the tolerance of
        // 0.5.
        for (int i = 0; i < 10000; ++i) sim.update(1e-4f);
        const eng::Vec2 p = sim.getParticles()[0].pos;
        EXPECT_NEAR(p.x, mc.expectedAfterOneSecond.x, 0.5f) << mc.name;
        EXPECT_NEAR(p.y, mc.expectedAfterOneSecond.y, 0.5f) << mc.name;
    }
}

TEST(ParticleSimulation, TangentialAccelerationTurnsCounterClockwise) {
    eng::ParticleConfig c;
    c.maxParticles = 1;
    c.life = 2;
    c.sourcePositionVariance = {0, 0};
    c.angle = 0;
    // The initial speed moves the particle along +x, which gives it an outward direction.
    // Counter-clockwise from there is +y, the sign checked at the end.
    c.gravity.speed = 10;
    c.gravity.tangentialAccel = 100;
    eng::ParticleSimulation sim(c);
    sim.update(2.0f);
    sim.stop();
    for (int i = 0; i < 50; ++i) sim.update(0.01f);
    EXPECT_GT(sim.getParticles()[0].pos.y, 1.0f);
}

TEST(ParticleSimulation, DegenerateSettingsNeverEmitOrDivideByZero) {
    // An empty pool, a zero life and a negative life. Computed plainly, the second would give a
    // rate of 10 / 0.
    const std::pair<int, float> cases[] = {{0, 1}, {10, 0}, {10, -1}};
    for (auto [maxParticles, life] : cases) {
        eng::ParticleConfig c;
        c.maxParticles = maxParticles;
        c.life = life;
        eng::ParticleSimulation sim(c);
        run(sim, 1.0f);
        EXPECT_EQ(sim.getParticleCount(), 0u) << maxParticles << " " << life;
    }
    // A variance larger than the life gives no negative lives.
    eng::ParticleConfig c = steadyConfig();
    // The draws range from 2 - 5 = -3 to 2 + 5 = 7, so some fall below zero.
    c.lifeVariance = 5;
    eng::ParticleSimulation sim(c);
    run(sim, 1.0f);
    for (const eng::Particle& p : sim.getParticles()) EXPECT_GT(p.timeToLive, 0);
}

// Lives far shorter than a frame owe more particles than any integer holds: each frame
// fills the free pool and no more, the pool allocated once, and emission goes on frame after frame.
TEST(ParticleSimulation, TinyLivesFillOnlyTheFreePool) {
    // The two lives differ in kind: 20 / 1e-30 is a finite float far beyond any 64-bit integer,
    // while 1e-45 is a denormal for which the same float division gives infinity.
    for (float life : {1e-30f, 1e-45f}) {
        eng::ParticleConfig c = steadyConfig();
        c.life = life;
        eng::ParticleSimulation sim(c);
        ASSERT_EQ(sim.getCapacity(), 20u);
        const std::size_t allocated = sim.getParticles().capacity();
        EXPECT_EQ(allocated, 20u);
        for (int frame = 0; frame < 5; ++frame) {
            sim.update(kFrame);
            // Each update has to retire the previous frame's particles before it emits, or there
            // would be no free places to fill.
            EXPECT_EQ(sim.getParticleCount(), 20u) << life << " frame " << frame;
        }
        EXPECT_EQ(sim.getParticles().capacity(), allocated) << life;
    }
}

TEST(ParticleSimulation, PoolIsCappedAndAllocatedWhole) {
    eng::ParticleConfig c = steadyConfig();
    c.maxParticles = 1'000'000'000;
    c.life = 0.5f;
    eng::ParticleSimulation sim(c);
    EXPECT_EQ(sim.getCapacity(), static_cast<std::size_t>(eng::kMaxParticlePool));
    EXPECT_EQ(sim.getParticles().capacity(), sim.getCapacity());
    // This covers two lifetimes, so the first particles have died and been replaced by the time
    // the count and the capacity are compared.
    run(sim, 1.0f);
    EXPECT_EQ(sim.getParticleCount(), sim.getCapacity());
    EXPECT_EQ(sim.getParticles().capacity(), sim.getCapacity());
}

TEST(ParticleSimulation, SamplesStayInRangeAndZeroVarianceIsExact) {
    eng::ParticleConfig c = steadyConfig();
    c.maxParticles = 1000;
    c.life = 10;
    c.startSize = 10;
    c.startSizeVariance = 4;
    c.finishSize = 7;
    c.startColor = {0.5f, 0.95f, 0.05f, 1};
    // Green is drawn from 0.45 to 1.45 and blue from -0.45 to 0.55, so the channel checks hold
    // only if the draws are clamped to 0..1.
    c.startColorVariance = {0.5f, 0.5f, 0.5f, 0};
    c.sourcePositionVariance = {8, 0};
    eng::ParticleSimulation sim(c);
    // The rate is 1000 / 10 = 100 a second, so one 10 s step fills the pool with unaged particles.
    // That is why exact comparisons work below.
    sim.update(10.0f);
    ASSERT_EQ(sim.getParticleCount(), 1000u);
    float lowest = 100, highest = 0;
    for (const eng::Particle& p : sim.getParticles()) {
        lowest = std::min(lowest, p.size);
        highest = std::max(highest, p.size);
        EXPECT_LE(std::abs(p.pos.x), 8.0f);
        EXPECT_EQ(p.pos.y, 0.0f);
        EXPECT_EQ(p.timeToLive, 10.0f);
        EXPECT_EQ(p.color.a, 1.0f);
        for (float ch : {p.color.r, p.color.g, p.color.b}) {
            EXPECT_GE(ch, 0.0f);
            EXPECT_LE(ch, 1.0f);
        }
    }
    EXPECT_GE(lowest, 6.0f);
    EXPECT_LE(highest, 14.0f);
    // Sizes span 6 to 14. With even draws, one in eight falls below 7, so a thousand of them
    // practically never miss that end.
    EXPECT_LT(lowest, 7.0f);  // the draws do spread over the range
    EXPECT_GT(highest, 13.0f);
}

TEST(ParticleSimulation, SameSettingsGiveTheSameParticles) {
    // The two run one after the other, so equal results need each simulation to have its own
    // random state. Draws from a shared generator would give b other values.
    eng::ParticleSimulation a(sparkConfig()), b(sparkConfig());
    run(a, 0.5f);
    run(b, 0.5f);
    ASSERT_EQ(a.getParticleCount(), b.getParticleCount());
    for (std::size_t i = 0; i < a.getParticleCount(); ++i) {
        EXPECT_EQ(a.getParticles()[i].pos, b.getParticles()[i].pos);
        EXPECT_EQ(a.getParticles()[i].color, b.getParticles()[i].color);
    }
}

TEST(ParticleSimulation, NewParticlesRememberTheOriginOfTheirBirth) {
    eng::ParticleSimulation sim(steadyConfig());
    sim.update(0.1f, {5, 6});
    sim.update(0.1f, {50, 60});
    ASSERT_EQ(sim.getParticleCount(), 2u);
    // The origin is stored per particle at birth, so the second update's origin leaves the first
    // particle alone.
    EXPECT_EQ(sim.getParticles()[0].origin, eng::Vec2(5, 6));
    EXPECT_EQ(sim.getParticles()[1].origin, eng::Vec2(50, 60));
}

}  // namespace
