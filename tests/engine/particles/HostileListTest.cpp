// Particle lists made to exhaust memory or spin the emission loop: each is bounded when it is
// read, with one line saying how, and its system runs in a pool allocated once.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Scene.h"

namespace {

using eng::ParticleSystem;

class HostileLists : public ::testing::Test {
protected:
    HostileLists() : harness_(options()) {
        scene_ = eng::Scene::create();
        harness_.runScene(scene_);
        harness_.step();
    }
    static eng::harness::Options options() {
        eng::harness::Options o;
        o.resources = std::string(TEST_REPO_DIR) + "/tests/fixtures/hostile";
        return o;
    }
    std::vector<std::string> linesAbout(const std::string& list) const {
        std::vector<std::string> out;
        for (const std::string& line : harness_.debugLines())
            if (line.rfind("ParticleSystem: \"" + list + "\"", 0) == 0) out.push_back(line);
        return out;
    }

    eng::harness::Harness harness_;
    eng::Scene* scene_ = nullptr;
};

struct HostileCase {
    const char* list;
    const char* line;  // the one line logged about it
};

TEST_F(HostileLists, EachListIsBoundedWithOneLineAndAPoolAllocatedOnce) {
    const HostileCase cases[] = {
        {"particles-max-1e9.plist",
         "ParticleSystem: \"particles-max-1e9.plist\" asks for 1000000000 particles; the pool is capped at 4000"},
        {"particles-lifespan-1e-30.plist",
         "ParticleSystem: \"particles-lifespan-1e-30.plist\" has particleLifespan 1e-30: 1e+30 particles a second; "
         "emission is bounded by the free pool"},
    };
    for (const HostileCase& c : cases) {
        ParticleSystem* system = ParticleSystem::create(c.list);
        ASSERT_FALSE(system->isEmpty()) << c.list;
        EXPECT_EQ(linesAbout(c.list), std::vector<std::string>{c.line});
        const eng::ParticleSimulation& simulation = system->getSimulation();
        const std::size_t pool = simulation.getCapacity();
        EXPECT_LE(pool, static_cast<std::size_t>(eng::kMaxParticlePool)) << c.list;
        const std::size_t allocated = simulation.getParticles().capacity();
        EXPECT_EQ(allocated, pool) << c.list;
        scene_->addChild(system);
        harness_.advance(2.0);
        EXPECT_LE(system->getParticleCount(), pool) << c.list;
        EXPECT_EQ(simulation.getParticles().capacity(), allocated) << c.list;
    }
}

}  // namespace
