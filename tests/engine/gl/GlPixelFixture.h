#pragma once
// Headless EGL pixel tests: a GL ES back-end for the whole program, solid-colour textures,
// drawing into render textures and reading pixels back. Pixel values are compared with a
// tolerance of 2 per 8-bit channel (rounding in blending and premultiplication).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "eng/Director.h"
#include "eng/GLBackend.h"
#include "eng/Image.h"
#include "eng/Ref.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

namespace test {

inline constexpr int kTolerance = 2;

struct Rgba {
    int r, g, b, a;
};

inline Rgba pixel(const eng::Image* image, int x, int y) {
    const std::uint32_t p = image->pixelAt(x, y);
    return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = kTolerance) {
    const bool ok = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
                                         << "), want (" << want.r << ", " << want.g << ", " << want.b << ", "
                                         << want.a << ") within " << tolerance;
}

// A texture of one colour, given as straight (not premultiplied) RGBA and stored premultiplied,
// as a loaded PNG would be.
inline eng::Texture2D* solidTexture(int w, int h, Rgba straight) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    const auto pm = [&](int c) { return static_cast<std::uint8_t>((c * straight.a + 127) / 255); };
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pm(straight.r);
        pixels[i + 1] = pm(straight.g);
        pixels[i + 2] = pm(straight.b);
        pixels[i + 3] = static_cast<std::uint8_t>(straight.a);
    }
    auto* texture = new eng::Texture2D();
    texture->initWithData(pixels.data(), eng::PixelFormat::RGBA8888, w, h,
                          eng::Size(static_cast<float>(w), static_cast<float>(h)));
    texture->setPremultipliedAlpha(true);
    texture->autorelease();
    return texture;
}

class GlPixelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(eng::startRenderBackend(eng::BackendKind::Egl)); }
    static void TearDownTestSuite() {
        eng::AutoreleasePool::drain();
        eng::Director::resetInstance();
        eng::stopRenderBackend();
    }
    void SetUp() override {
        if (!eng::Renderer::getBackend()) GTEST_SKIP() << "no headless EGL";
    }
    void TearDown() override { eng::AutoreleasePool::drain(); }

    eng::Renderer& renderer() { return *eng::Director::getInstance()->getRenderer(); }

    // Draws the nodes (direct visits) into a fresh target cleared to `clear`, renders now and
    // reads the target back upright.
    eng::Image* drawInto(int w, int h, std::initializer_list<eng::Node*> nodes, eng::Color4F clear = {0, 0, 0, 0}) {
        eng::RenderTexture* rt = eng::RenderTexture::create(w, h);
        rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
        for (eng::Node* n : nodes) rt->visitNode(n);
        rt->end();
        renderer().render();
        return rt->newImage(true);
    }
};

}  // namespace test
