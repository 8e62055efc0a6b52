// One frame of a scene of 5,000 (and 20,000) nodes, each with running actions (an endless bob
// and an eased pulse), a repeating timer and, for one node in ten, a per-frame update. The
// figure is time per frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "eng/ActionManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

long g_calls = 0;

class Busy : public eng::Node {
public:
    void tick(float) { ++g_calls; }
    void update(float) override { ++g_calls; }
};

void populate(eng::Scene* scene, int nodes) {
    for (int i = 0; i < nodes; ++i) {
        Busy* node = eng::create<Busy>();
        node->setPosition(static_cast<float>(i % 100) * 10, static_cast<float>(i / 100) * 10);
        scene->addChild(node, i % 7);
        node->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::MoveBy::create(0.5, {0, 20}), eng::MoveBy::create(0.5, {0, -20}))));
        node->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::EaseBackOut::create(eng::ScaleTo::create(0.2 + 0.0001 * i, 1.1f)), eng::ScaleTo::create(0.2, 1.0f),
            eng::DelayTime::create(0.3), eng::CallFunc::create([] { ++g_calls; }))));
        node->schedule(&Busy::tick, 0.1f);
        if (i % 10 == 0) node->scheduleUpdate();
    }
}

struct World {
    explicit World(int nodes) {
        eng::Director::resetInstance();
        director = eng::Director::getInstance();
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->stepFrame(kFrame);
        populate(scene, nodes);
        director->stepFrame(kFrame);  // arming ticks
    }
    ~World() { eng::Director::resetInstance(); }
    eng::Director* director = nullptr;
    eng::Scene* scene = nullptr;
};

void perFrame(benchmark::State& state) {
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["nodes"] = static_cast<double>(state.range(0));
}

// The whole frame: input, actions, updates, timers, swap, draw data, pool.
void BM_Frame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.director->stepFrame(kFrame);
    benchmark::DoNotOptimize(g_calls);
    perFrame(state);
}
BENCHMARK(BM_Frame)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Only the two time steps of the frame: the action manager, then the scheduler.
void BM_ActionsAndTimers(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    eng::ActionManager& actions = *world.director->getActionManager();
    eng::Scheduler& scheduler = *world.director->getScheduler();
    for (auto _ : state) {
        actions.update(kFrame);
        scheduler.update(kFrame);
    }
    benchmark::DoNotOptimize(g_calls);
    perFrame(state);
}
BENCHMARK(BM_ActionsAndTimers)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
