/*
 * Moves a pool of particles through time and leaves drawing to others. The constructor turns a
 * config into an emission rate and a fixed capacity. Each update ages and moves the living
 * particles, removes the dead, then spawns what the current cycle owes. spawn picks random start
 * and end values and stores the change per second, which advance then applies frame by frame.
 * Stopping ends emission only, so living particles play out; a reset opens a new cycle, which
 * takes its length from nextDuration_.
 */
#include "eng/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

Color4F clamp01(Color4F c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleConfig config, RandomSource random)
    : config_(std::move(config)), random_(std::move(random)) {
    // Without a source of its own the simulation uses a fixed seed, so each run repeats the same
    // sequence.
    if (!random_) random_ = [engine = std::mt19937(5489u)]() mutable { return static_cast<std::uint32_t>(engine()); };
    rate_ = config_.emissionRate();
    duration_ = nextDuration_ = config_.duration;
    // The whole pool at once: it never grows afterwards.
    capacity_ = static_cast<std::size_t>(std::clamp(config_.maxParticles, 0, kMaxParticlePool));
    particles_.reserve(capacity_);
}

float ParticleSimulation::random11() {
    // Maps 0 to -1 and 2147483648 to 0. The division is done in double because a float cannot hold
    // all 32 bits; the largest input rounds to exactly 1.
    return static_cast<float>(static_cast<double>(random_()) / 4294967296.0 * 2.0 - 1.0);
}

void ParticleSimulation::stop() {
    active_ = false;
}

// Living particles are kept. elapsed_ and emitted_ must go back to zero together: with the old
// count left, nothing would spawn until the new cycle had caught up with it.
void ParticleSimulation::reset() {
    active_ = true;
    cycleStarted_ = false;
    elapsed_ = 0;
    emitted_ = 0;
}

void ParticleSimulation::update(float dt, Vec2 origin) {
    if (dt < 0) dt = 0;
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0) advance(p, dt);
    }
    // Removed before emission so that their places are free for this frame's spawns.
    std::erase_if(particles_, [](const Particle& p) { return !(p.timeToLive > 0); });

    if (!active_) return;
    if (!cycleStarted_) {
        duration_ = nextDuration_;
        cycleStarted_ = true;
    }
    elapsed_ += dt;
    const bool bounded = duration_ >= 0;
    // A frame that runs past the end emits only up to it: at 10 a second for 1 second, a first
    // step of 3 seconds spawns 10, not 30. A negative duration has no end.
    const double emittingFor = bounded ? std::min(elapsed_, static_cast<double>(duration_)) : elapsed_;
    // Counted from the cycle's start so that no rounding drifts over many frames; what does not
    // fit in the pool is dropped, not owed. The count stays a double: a tiny lifespan makes it
    // far larger than any integer, and only what the free pool can take is spawned.
    const double due = std::floor(emittingFor * rate_ + 1e-6);
    if (due > emitted_) {
        const double owed = due - emitted_;
        const std::size_t room = capacity_ - std::min(capacity_, particles_.size());
        // With 7 owed and 4 places free, 4 spawn and the other 3 are lost. The cast happens only
        // when owed is below room, so it cannot overflow.
        const std::size_t count = owed >= static_cast<double>(room) ? room : static_cast<std::size_t>(owed);
        for (std::size_t i = 0; i < count; ++i) spawn(origin);
        emitted_ = due;
    }
    // Checked after spawning, so the last frame still emits its share. A duration of 0 ends here
    // on the first update with nothing emitted.
    if (bounded && elapsed_ >= duration_) active_ = false;
}

void ParticleSimulation::spawn(Vec2 origin) {
    const ParticleConfig& c = config_;
    auto vary = [this](float value, float variance) { return value + variance * random11(); };
    auto varyColor = [&](Color4F v, Color4F var) {
        return clamp01({vary(v.r, var.r), vary(v.g, var.g), vary(v.b, var.b), vary(v.a, var.a)});
    };

    Particle p;
    p.timeToLive = std::max(0.0f, vary(c.life, c.lifeVariance));
    // Such a particle counts as emitted but never joins the pool. Past this point life is
    // positive, as the divisions below need.
    if (!(p.timeToLive > 0)) return;
    const float life = p.timeToLive;

    p.origin = origin;
    p.spawn = {c.sourcePositionVariance.x * random11(), c.sourcePositionVariance.y * random11()};
    p.pos = p.spawn;

    p.color = varyColor(c.startColor, c.startColorVariance);
    const Color4F end = varyColor(c.finishColor, c.finishColorVariance);
    p.colorPerSecond = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                        (end.a - p.color.a) / life};

    p.size = std::max(0.0f, vary(c.startSize, c.startSizeVariance));
    // A finish size of exactly -1 means the particle keeps its start size.
    const float endSize = c.finishSize == -1 ? p.size : std::max(0.0f, vary(c.finishSize, c.finishSizeVariance));
    p.sizePerSecond = (endSize - p.size) / life;

    p.spin = vary(c.startSpin, c.startSpinVariance);
    p.spinPerSecond = (vary(c.endSpin, c.endSpinVariance) - p.spin) / life;

    const float direction = vary(c.angle, c.angleVariance) * kRadiansPerDegree;
    if (c.mode == EmitterMode::Gravity) {
        const float speed = vary(c.gravity.speed, c.gravity.speedVariance);
        p.velocity = Vec2(std::cos(direction), std::sin(direction)) * speed;
        p.radialAccel = vary(c.gravity.radialAccel, c.gravity.radialAccelVariance);
        p.tangentialAccel = vary(c.gravity.tangentialAccel, c.gravity.tangentialAccelVariance);
    } else {
        p.theta = direction;
        p.thetaPerSecond = vary(c.radius.rotatePerSecond, c.radius.rotatePerSecondVariance) * kRadiansPerDegree;
        p.radius = vary(c.radius.maxRadius, c.radius.maxRadiusVariance);
        // The radius runs from the maximum towards the minimum: 100 to 20 over 4 seconds is -20 a
        // second.
        p.radiusPerSecond = (vary(c.radius.minRadius, c.radius.minRadiusVariance) - p.radius) / life;
        p.pos = p.spawn + Vec2(std::cos(p.theta), std::sin(p.theta)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSimulation::advance(Particle& p, float dt) const {
    if (config_.mode == EmitterMode::Gravity) {
        Vec2 radial;
        const float length = p.pos.length();
        if (length > 0) radial = p.pos / length;
        // The tangential push is the radial direction turned a quarter counter-clockwise.
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity.gravity;
        // Velocity changes first and the new one moves the particle: from rest, 10 units of
        // acceleration over 0.5 seconds give velocity 5 and a move of 2.5.
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
    } else {
        p.theta += p.thetaPerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.pos = p.spawn + Vec2(std::cos(p.theta), std::sin(p.theta)) * p.radius;
    }
    p.color = clamp01({p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                       p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt});
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.spin += p.spinPerSecond * dt;
}

}  // namespace eng
