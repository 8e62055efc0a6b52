// A touch (began, moved, ended) dispatched through a tree 200 nodes deep with 2,000 touch
// listeners; the figure is time per delivered event.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Node.h"

namespace {

constexpr int kDepth = 200;
constexpr int kListeners = 2000;
constexpr int kLeavesPerLevel = kListeners / kDepth - 1;  // each chain node also listens

enum class Claim { Nobody, Deepest, DeepestSwallows };

struct Tree {
    eng::Node* root = nullptr;
    long received = 0;
};

void listen(eng::EventDispatcher& events, eng::Node* node, Tree& tree, bool claims, bool swallows) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    listener->onTouchBegan = [&tree, claims](eng::Touch*, eng::Event*) {
        ++tree.received;
        return claims;
    };
    listener->onTouchMoved = [&tree](eng::Touch*, eng::Event*) { ++tree.received; };
    listener->onTouchEnded = [&tree](eng::Touch*, eng::Event*) { ++tree.received; };
    events.addEventListenerWithSceneGraphPriority(listener, node);
}

// A chain of kDepth nodes; every chain node has leaves at mixed z and listens itself.
void build(eng::EventDispatcher& events, Tree& tree, Claim claim) {
    tree.root = eng::Node::create();
    eng::Node* parent = tree.root;
    for (int level = 0; level < kDepth; ++level) {
        eng::Node* next = eng::Node::create();
        parent->addChild(next, level % 2 ? 1 : -1);
        for (int leaf = 0; leaf < kLeavesPerLevel; ++leaf) {
            eng::Node* node = eng::Node::create();
            parent->addChild(node, leaf % 3 - 1);
            listen(events, node, tree, false, false);
        }
        const bool deepest = level == kDepth - 1;
        listen(events, next, tree, deepest && claim != Claim::Nobody, deepest && claim == Claim::DeepestSwallows);
        parent = next;
    }
    events.setRootForTesting(tree.root);
    tree.root->onEnter();
    eng::AutoreleasePool::drain();
}

void tearDown(eng::EventDispatcher& events, Tree& tree) {
    tree.root->onExit();
    tree.root->cleanup();
    events.setRootForTesting(nullptr);
    eng::AutoreleasePool::drain();
    eng::Director::resetInstance();
}

void touch(eng::EventDispatcher& events, eng::TouchPhase phase, eng::Vec2 at) {
    events.queueTouch(phase, 1, at);
    events.deliverQueuedInput();
}

// The per-event figure is the iteration time divided by the events in it.
void reportPerEvent(benchmark::State& state, const Tree& tree, int eventsPerIteration) {
    benchmark::DoNotOptimize(tree.received);
    const auto events = static_cast<double>(state.iterations() * eventsPerIteration);
    state.SetItemsProcessed(static_cast<std::int64_t>(events));
    state.counters["per_event"] =
        benchmark::Counter(events, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["callbacks_per_event"] = static_cast<double>(tree.received) / events;
}

// A whole touch: began (offered to every listener), one move and the end.
void BM_TouchThroughDeepTree(benchmark::State& state) {
    eng::Director::resetInstance();
    eng::EventDispatcher& events = *eng::Director::getInstance()->getEventDispatcher();
    Tree tree;
    build(events, tree, static_cast<Claim>(state.range(0)));
    for (auto _ : state) {
        touch(events, eng::TouchPhase::Began, {100, 100});
        touch(events, eng::TouchPhase::Moved, {110, 100});
        touch(events, eng::TouchPhase::Ended, {120, 100});
        eng::AutoreleasePool::drain();
    }
    reportPerEvent(state, tree, 3);
    tearDown(events, tree);
}

BENCHMARK(BM_TouchThroughDeepTree)
    ->ArgName("claim")
    ->Arg(static_cast<int>(Claim::Nobody))
    ->Arg(static_cast<int>(Claim::Deepest))
    ->Arg(static_cast<int>(Claim::DeepestSwallows))
    ->Unit(benchmark::kMicrosecond);

// Moves of a touch the deepest node has taken: only its claimers are visited.
void BM_MoveThroughDeepTree(benchmark::State& state) {
    eng::Director::resetInstance();
    eng::EventDispatcher& events = *eng::Director::getInstance()->getEventDispatcher();
    Tree tree;
    build(events, tree, Claim::Deepest);
    touch(events, eng::TouchPhase::Began, {100, 100});
    tree.received = 0;
    float x = 100;
    for (auto _ : state) touch(events, eng::TouchPhase::Moved, {x += 0.001f, 100});
    reportPerEvent(state, tree, 1);
    touch(events, eng::TouchPhase::Ended, {x, 100});
    tearDown(events, tree);
}

BENCHMARK(BM_MoveThroughDeepTree)->Unit(benchmark::kNanosecond);

}  // namespace
