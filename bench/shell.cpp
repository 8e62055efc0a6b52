// The game's start-up and the level map's frame, headless: launch to the title screen's first
// drawn frame (the splash's second is virtual time, not waited), and one level-map frame. The
// launch and the decoding of every picture of the pack run through each PNG reader, side by
// side.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "eng/Director.h"
#include "eng/Harness.h"
#include "eng/Image.h"
#include "eng/PngReader.h"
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

// The reader a case asked for, for as long as the case runs.
struct ReaderForCase {
    explicit ReaderForCase(eng::PngReader reader) { eng::setPngReader(reader); }
    ~ReaderForCase() { eng::setPngReader(eng::PngReader::Libpng); }
};

void launchOnce(const char* renderer, benchmark::State* timed) {
    resetGlobals();
    eng::harness::Harness h(headless(renderer));
    GameApplication app;
    if (timed) timed->ResumeTiming();
    h.launch(app);
    while (!h.find<MainScreen>()) h.step();
    h.step();  // the title screen's first drawn frame
    if (timed) timed->PauseTiming();
}

void launchToTitle(benchmark::State& state, const char* renderer, eng::PngReader reader) {
    const ReaderForCase chosen(reader);
    // What a process finds once (the machine's fonts, the pack's files in the page cache) is
    // found before the first timed launch, so that the cases run first pay nothing extra.
    launchOnce(renderer, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        launchOnce(renderer, &state);
        state.ResumeTiming();
    }
}

// Every picture of the pack, read into memory first: decoding and premultiplying only.
void decodeEveryPicture(benchmark::State& state, eng::PngReader reader) {
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(BENCH_ASSET_DIR)) {
        if (entry.path().extension() != ".png") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const ReaderForCase chosen(reader);
    std::int64_t bytes = 0, pixels = 0;
    for (auto _ : state) {
        for (const auto& file : files) {
            auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
            if (!image->initWithImageData(file.data(), file.size())) state.SkipWithError(image->getError().c_str());
            bytes += static_cast<std::int64_t>(file.size());
            pixels += std::int64_t{image->getWidth()} * image->getHeight();
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["pictures"] = static_cast<double>(files.size());
    state.counters["Mpixels/s"] = benchmark::Counter(static_cast<double>(pixels) / 1e6, benchmark::Counter::kIsRate);
}

void levelMapFrame(benchmark::State& state, const char* renderer) {
    resetGlobals();
    eng::harness::Harness h(headless(renderer));
    h.runScene(LevelScreen::createScene());
    h.advance(5.0);  // past the intro scroll
    for (auto _ : state) h.step();
}

}  // namespace

using eng::PngReader;
BENCHMARK_CAPTURE(launchToTitle, no_gl_libpng, "none", PngReader::Libpng)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(launchToTitle, no_gl_stb_image, "none", PngReader::StbImage)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(launchToTitle, egl_libpng, "egl", PngReader::Libpng)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(launchToTitle, egl_stb_image, "egl", PngReader::StbImage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(decodeEveryPicture, libpng, PngReader::Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decodeEveryPicture, stb_image, PngReader::StbImage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(levelMapFrame, no_gl, "none")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(levelMapFrame, egl, "egl")->Unit(benchmark::kMicrosecond);
