#pragma once
// The particle pool of one emitter and its motion, without any node: emission over time,
// the gravity and radius modes, and the start, stop and reset of emission.
#include <cstdint>
#include <functional>
#include <vector>

#include "eng/ParticleData.h"
#include "eng/Types.h"

namespace eng {

struct Particle {
    Vec2 pos;     // from the emitter's origin at birth, in the emitter's own space
    Vec2 origin;  // the emitter's reference point at birth (see ParticleSystem::PositionType)
    Color4F color, colorPerSecond;
    float size = 0, sizePerSecond = 0;
    float spin = 0, spinPerSecond = 0;  // degrees, clockwise
    float timeToLive = 0;
    // gravity mode
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode: pos = spawn + radius * (cos theta, sin theta)
    Vec2 spawn;
    float theta = 0, thetaPerSecond = 0;  // radians
    float radius = 0, radiusPerSecond = 0;
};

class ParticleSimulation {
public:
    // 32 random bits per call. Without one, a private generator with a fixed seed is used.
    using RandomSource = std::function<std::uint32_t()>;

    ParticleSimulation() : ParticleSimulation(ParticleConfig{}) {}
    explicit ParticleSimulation(ParticleConfig config, RandomSource random = {});

    // Ages and moves the live particles by dt, then emits what this cycle owes by now.
    // `origin` is the emitter's reference point, stored in each new particle.
    void update(float dt, Vec2 origin = {});

    // No more emission; the live particles finish their lives.
    void stop();
    // Emission starts again from time 0; the live particles go on.
    void reset();
    bool isActive() const { return active_; }
    // Not emitting and no particle left.
    bool isFinished() const { return !active_ && particles_.empty(); }

    // Emission angle for the particles born from now on, degrees.
    void setAngle(float degrees) { config_.angle = degrees; }
    float getAngle() const { return config_.angle; }
    // Seconds of emission per cycle (-1: forever). A cycle already under way keeps its own.
    void setDuration(float seconds) { nextDuration_ = seconds; }
    float getDuration() const { return nextDuration_; }

    float getEmissionRate() const { return rate_; }
    double getElapsed() const { return elapsed_; }
    const ParticleConfig& getConfig() const { return config_; }
    const std::vector<Particle>& getParticles() const { return particles_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    // The pool's size, allocated when the simulation is made: maxParticles up to kMaxParticlePool.
    std::size_t getCapacity() const { return capacity_; }

private:
    float random11();
    void spawn(Vec2 origin);
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    RandomSource random_;
    std::vector<Particle> particles_;
    float rate_ = 0;
    bool active_ = true;
    bool cycleStarted_ = false;
    float duration_ = -1, nextDuration_ = -1;
    double elapsed_ = 0;
    std::size_t capacity_ = 0;
    double emitted_ = 0;  // this cycle, pool overflow included; a whole number
};

}  // namespace eng
