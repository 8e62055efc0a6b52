// The game's start-up and the level map's frame, headless: launch to the title screen's first
// drawn frame (the splash's second is virtual time, not waited), and one level-map frame.
#include <benchmark/benchmark.h>

#include "eng/Director.h"
#include "eng/Harness.h"
#include "shell/GameApplication.h"
#include "shell/Globals.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"

namespace {

eng::harness::Options headless(const char* renderer) {
    eng::harness::Options options;
    options.resources = BENCH_ASSET_DIR;
    options.renderer = renderer;
    return options;
}

void launchToTitle(benchmark::State& state, const char* renderer) {
    for (auto _ : state) {
        state.PauseTiming();
        resetGlobals();
        {
            eng::harness::Harness h(headless(renderer));
            GameApplication app;
            state.ResumeTiming();
            h.launch(app);
            while (!h.find<MainScreen>()) h.step();
            h.step();  // the title screen's first drawn frame
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

void levelMapFrame(benchmark::State& state, const char* renderer) {
    resetGlobals();
    eng::harness::Harness h(headless(renderer));
    h.runScene(LevelScreen::createScene());
    h.advance(5.0);  // past the intro scroll
    for (auto _ : state) h.step();
}

}  // namespace

BENCHMARK_CAPTURE(launchToTitle, no_gl, "none")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(launchToTitle, egl, "egl")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(levelMapFrame, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelMapFrame, egl, "egl")->Unit(benchmark::kMicrosecond);
