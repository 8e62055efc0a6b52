// A 1024 x 768 render texture: begin (with and without a clear), a direct visit of a
// full-screen sprite, end, render now, finished on the GPU. Headless EGL, software GL.
#include <benchmark/benchmark.h>

#include <vector>

#include "eng/Director.h"
#include "eng/GLBackend.h"
#include "eng/Ref.h"
#include "eng/RenderBackend.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void RenderTexturePass(benchmark::State& state) {
    // The registration at the end passes 0 or 1 here, so each variant is timed as its own run.
    const bool clear = state.range(0) != 0;
    if (!eng::startRenderBackend(eng::BackendKind::Egl)) {
        state.SkipWithError("no headless EGL");
        return;
    }
    {
        // The enclosing block ends before the teardown, so these references are dropped while the
        // director and backend still exist.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        // The cast keeps the low eight bits, so the pattern wraps: byte 36 is 252, byte 37 is 259
        // - 256 = 3.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
        eng::RefPtr<eng::Texture2D> texture = eng::RefPtr<eng::Texture2D>::adopt(new eng::Texture2D());
        texture->initWithData(pixels.data(), eng::PixelFormat::RGBA8888, kWidth, kHeight, eng::Size(kWidth, kHeight));
        eng::RefPtr<eng::Sprite> sprite(eng::Sprite::createWithTexture(texture.get()));
        sprite->setPosition(kWidth / 2.f, kHeight / 2.f);
        eng::RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(kWidth, kHeight));
        // Pending autoreleases are settled before timing starts; the RefPtrs keep the sprite and
        // target alive through it.
        eng::AutoreleasePool::drain();
        eng::Renderer& renderer = *eng::Director::getInstance()->getRenderer();
        for (auto _ : state) {
            if (clear) target->beginWithClear(0, 0, 0, 0);
            else target->begin();
            target->visitNode(sprite.get());
            target->end();
            renderer.render();
            // Waiting inside the loop charges each iteration for its own GPU work; otherwise
            // queued commands could spill into a later one.
            eng::Renderer::getBackend()->finish();
        }
    }
    eng::Director::resetInstance();
    eng::stopRenderBackend();
}

}  // namespace

BENCHMARK(RenderTexturePass)->ArgName("clear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
