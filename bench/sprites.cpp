// 1,000 and 10,000 textured 32 x 32 sprites a frame into a 1024 x 768 target, each frame
// finished on the GPU (glFinish, or a one-pixel read-back for SDL): our renderer on headless
// EGL, SFML 2.5's sprites (one draw each, and all in one vertex array), and SDL2's own
// renderer, all on this machine's software GL. The same positions (fixed seed) and linear
// filtering for all. CPU time is the main thread's; the rasteriser's threads are in wall time only.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "eng/VirtualDisplay.h"
#include "eng/GLBackend.h"
#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/RenderBackend.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

#ifdef BENCH_WITH_SFML
#include <SDL.h>

#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#endif

namespace {

constexpr int kWidth = 1024, kHeight = 768, kSpriteSize = 32;

// The virtual display starts on the first call and lasts until the program exits. The SFML and SDL
// cases call this before they open anything; the EGL case has no need of it.
const eng::harness::VirtualDisplay& display() {
    static eng::harness::VirtualDisplay server;
    return server;
}

struct Placement {
    float x, y;
};

// The generator is seeded afresh on each call, so every renderer gets the same list for the same
// count. The upper bounds, 992 and 736, keep each sprite wholly inside the target. Braces evaluate
// left to right, so x is drawn before y.
std::vector<Placement> placements(int count) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> x(0, kWidth - kSpriteSize), y(0, kHeight - kSpriteSize);
    std::vector<Placement> out(static_cast<std::size_t>(count));
    for (Placement& p : out) p = {x(random), y(random)};
    return out;
}

std::vector<std::uint8_t> spritePixels() {
    std::vector<std::uint8_t> pixels(kSpriteSize * kSpriteSize * 4);
    for (int i = 0; i < kSpriteSize * kSpriteSize; ++i) {
        // True in the first four columns and the first four rows. Pixel 100 is column 4, row 3, so
        // it counts through its row.
        const bool ring = (i % kSpriteSize) < 4 || (i / kSpriteSize) < 4;
        pixels[static_cast<std::size_t>(i) * 4 + 0] = ring ? 255 : 40;
        pixels[static_cast<std::size_t>(i) * 4 + 1] = 160;
        pixels[static_cast<std::size_t>(i) * 4 + 2] = ring ? 40 : 220;
        pixels[static_cast<std::size_t>(i) * 4 + 3] = 255;
    }
    return pixels;
}

// Builds the node tree once and times only visiting it, submitting it and waiting for the GPU.
// Each run starts and stops its own back-end.
void OurRenderer(benchmark::State& state) {
    if (!eng::startRenderBackend(eng::BackendKind::Egl, {kWidth, kHeight, "bench"})) {
        state.SkipWithError("no headless EGL");
        return;
    }
    {
        // This inner scope makes the texture, nodes and renderer go away before stopRenderBackend,
        // while the GL context they belong to still exists.
        const std::vector<std::uint8_t> pixels = spritePixels();
        // adopt takes over the reference that new gave, so no release is needed here.
        eng::RefPtr<eng::Texture2D> texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
        texture->initWithData(pixels.data(), eng::PixelFormat::RGBA8888, kSpriteSize, kSpriteSize,
                              eng::Size(kSpriteSize, kSpriteSize));
        // Every pixel has alpha 255, so the premultiplied and the plain colours are the same
        // bytes.
        texture->setPremultipliedAlpha(true);
        eng::RefPtr<eng::Node> root(eng::Node::create());
        for (const Placement& p : placements(static_cast<int>(state.range(0)))) {
            eng::Sprite* s = eng::Sprite::createWithTexture(texture.get());
            // Makes the position a corner of the sprite, as it is in the SFML and SDL cases.
            s->setAnchorPoint(eng::Vec2(0, 0));
            s->setPosition(p.x, p.y);
            root->addChild(s);
        }
        // Clears creation leftovers before timing; the sprites live on as children of root, which
        // the RefPtr holds.
        eng::AutoreleasePool::drain();
        eng::Renderer renderer;
        for (auto _ : state) {
            renderer.beginFrame();
            root->visit(renderer, eng::Affine::identity(), 0);
            renderer.endFrame();
            // Waits inside the timed loop; without it the figure could leave out drawing still
            // queued on the GPU.
            eng::Renderer::getBackend()->finish();
        }
        state.counters["draw_calls"] = static_cast<double>(renderer.getLastDrawCalls());
    }
    eng::stopRenderBackend();
    // An item is one sprite, so the rate reads as sprites per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

#ifdef BENCH_WITH_SFML
// The SFML side of a case: a 1024 x 768 target and the sprite texture, linearly filtered as ours.
struct SfmlSetUp {
    // Members are initialised in declaration order, so this must stay above the two SFML objects.
    // The comma expression calls display() and then yields true.
    const bool displayed = (display(), true);  // before SFML's first GL object
    sf::RenderTexture target;
    sf::Texture texture;

    // On false the state is already marked as skipped, and the caller must return without running
    // the loop.
    bool make(benchmark::State& state) {
        if (!target.create(kWidth, kHeight)) {
            state.SkipWithError("no SFML render texture (no display?)");
            return false;
        }
        const std::vector<std::uint8_t> pixels = spritePixels();
        texture.create(kSpriteSize, kSpriteSize);
        texture.update(pixels.data());
        texture.setSmooth(true);
        return true;
    }
    // Runs the frames, each finished on the GPU.
    template <class Draw>
    void run(benchmark::State& state, Draw draw) {
        for (auto _ : state) {
            target.clear(sf::Color::Black);
            draw();
            target.display();
            // glFinish acts on the current context, so the target's own has to be made current
            // first.
            target.setActive(true);
            glFinish();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
};

void Sfml(benchmark::State& state) {
    // Each sprite keeps a pointer to this texture, so the set-up is declared before the sprites
    // and outlives them.
    SfmlSetUp sfml;
    if (!sfml.make(state)) return;
    std::vector<sf::Sprite> sprites;
    for (const Placement& p : placements(static_cast<int>(state.range(0)))) {
        sprites.emplace_back(sfml.texture);
        sprites.back().setPosition(p.x, p.y);
    }
    sfml.run(state, [&] {
        for (const sf::Sprite& s : sprites) sfml.target.draw(s);
    });
}

// What an SFML user who cares would write: every sprite in one vertex array, one draw.
void SfmlBatched(benchmark::State& state) {
    SfmlSetUp sfml;
    if (!sfml.make(state)) return;
    const std::vector<Placement> places = placements(static_cast<int>(state.range(0)));
    sf::VertexArray quads(sf::Quads, places.size() * 4);
    constexpr float s = kSpriteSize;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const float x = places[i].x, y = places[i].y;
        // SFML takes texture coordinates in pixels by default, hence 0 to 32 and not 0 to 1.
        quads[i * 4 + 0] = sf::Vertex({x, y}, {0, 0});
        quads[i * 4 + 1] = sf::Vertex({x + s, y}, {s, 0});
        quads[i * 4 + 2] = sf::Vertex({x + s, y + s}, {s, s});
        quads[i * 4 + 3] = sf::Vertex({x, y + s}, {0, s});
    }
    // A vertex array carries no texture, so it is passed along with the draw.
    sfml.run(state, [&] { sfml.target.draw(quads, &sfml.texture); });
}

void Sdl2Renderer(benchmark::State& state) {
    (void)display();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // SDL turns batching off by default when a render driver is named, as above, so it is asked
    // for explicitly. The hints come before the renderer and textures because they are read when
    // those are created.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // as ours
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) {
        // The error text is used before the clean-up calls, which could replace it.
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    // Frames go to this texture, so the window can stay hidden. On a little-endian machine
    // ABGR8888 is the byte order R, G, B, A, which spritePixels writes.
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize);
    const std::vector<std::uint8_t> pixels = spritePixels();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSpriteSize * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<SDL_FRect> rects;
    for (const Placement& p : placements(static_cast<int>(state.range(0))))
        rects.push_back({p.x, p.y, static_cast<float>(kSpriteSize), static_cast<float>(kSpriteSize)});
    std::uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    for (auto _ : state) {
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const SDL_FRect& r : rects) SDL_RenderCopyF(renderer, texture, nullptr, &r);
        // Reading a pixel back forces SDL to send its batched draws and wait for their result, in
        // place of glFinish.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        benchmark::DoNotOptimize(pixel[0]);
    }
    // Destroying a renderer also frees its textures, so the textures go first, then the renderer,
    // its window and the video subsystem.
    SDL_DestroyTexture(texture);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
#endif

}  // namespace

BENCHMARK(OurRenderer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
#ifdef BENCH_WITH_SFML
BENCHMARK(Sfml)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(SfmlBatched)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Sdl2Renderer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
#endif
