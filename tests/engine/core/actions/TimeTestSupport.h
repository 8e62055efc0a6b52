#pragma once
// Shared pieces of the scheduler and action tests: a fresh director with a running scene per
// case, a probe node that notes the frame of each timer and update call, and a probe action
// that notes its start, stop and update calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "support/LogCapture.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"

namespace timetest {

inline constexpr double kFrame = 1.0 / 60.0;

inline std::uint64_t currentFrame() { return eng::Director::getInstance()->getTotalFrames(); }

class Probe : public eng::Node {
public:
    static Probe* make(bool* destroyed = nullptr) {
        Probe* p = eng::create<Probe>();
        p->destroyed = destroyed;
        return p;
    }
    ~Probe() override {
        if (destroyed) *destroyed = true;
    }
    void tick(float) {
        ticks.push_back(currentFrame());
        if (onTick) onTick();
    }
    void tock(float) {
        tocks.push_back(currentFrame());
        if (onTock) onTock();
    }
    void update(float) override {
        updates.push_back(currentFrame());
        if (onUpdate) onUpdate();
    }

    std::vector<std::uint64_t> ticks, tocks, updates;
    std::function<void()> onTick, onTock, onUpdate;
    bool* destroyed = nullptr;
};

struct Calls {
    int starts = 0;
    int stops = 0;
    std::vector<double> updates;
};

// An interval action that only records what the engine tells it.
class ProbeAction : public eng::ActionInterval {
public:
    static ProbeAction* make(double duration, Calls* calls) { return eng::create<ProbeAction>(duration, calls); }
    bool init(double duration, Calls* c) {
        calls = c;
        return initWithDuration(duration);
    }
    void startWithTarget(eng::Node* target) override {
        ActionInterval::startWithTarget(target);
        ++calls->starts;
    }
    void stop() override {
        ++calls->stops;
        ActionInterval::stop();
    }
    void update(double t) override { calls->updates.push_back(t); }

    Calls* calls = nullptr;
};

// Like ProbeAction, but its duration is never set up (stays exactly 0).
class UnsetProbeAction : public ProbeAction {
public:
    static UnsetProbeAction* make(Calls* calls) { return eng::create<UnsetProbeAction>(calls); }
    bool init(Calls* c) {
        calls = c;
        return true;
    }
};

using LogCapture = ::test::LogCapture;

// A director with a running scene; frame 1 has entered it.
class World : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::resetInstance();
        director = eng::Director::getInstance();
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->stepFrame(kFrame);
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override { eng::Director::resetInstance(); }

    Probe* addProbe(bool* destroyed = nullptr) {
        Probe* p = Probe::make(destroyed);
        scene->addChild(p);
        return p;
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) director->stepFrame(dt);
    }
    std::uint64_t frame() const { return director->getTotalFrames(); }
    eng::Scheduler& scheduler() const { return *director->getScheduler(); }
    eng::ActionManager& actions() const { return *director->getActionManager(); }

    eng::Director* director = nullptr;
    eng::Scene* scene = nullptr;
};

// What table cases read off a node.
inline std::vector<double> position(const eng::Node* n) { return {n->getPositionX(), n->getPositionY()}; }
inline std::vector<double> scale(const eng::Node* n) { return {n->getScaleX(), n->getScaleY()}; }

// Failure messages name the case rather than dump its bytes (in each file's own unnamed
// namespace, where gtest looks for it beside the case types).
namespace {
template <class Case>
    requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}
}  // namespace

}  // namespace timetest
