/*
 * Builds one fixed scene that exercises textures, rotation, clipping, text, line drawing and a
 * radial progress ring. The sprites share a single generated checkerboard, and the coordinates
 * assume the 1024 x 768 design size that runDesktop sets for this scene. The motion comes from two
 * endless actions, so nothing has to drive the scene once it runs.
 */
#include "TestScene.h"

#include <vector>

#include "eng/ActionInterval.h"
#include "eng/Actions.h"
#include "eng/ClippingNode.h"
#include "eng/DrawNode.h"
#include "eng/Label.h"
#include "eng/LayerColor.h"
#include "eng/ProgressTimer.h"
#include "eng/ProgressTo.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

namespace {

// A checkerboard texture, so that filtering and orientation are visible.
eng::Texture2D* checkerTexture() {
    constexpr int kSize = 64;
    std::vector<std::uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Squares are 8 pixels wide: at (8, 0) the sum is 1, so dark; at (8, 8) it is 2, so
            // light.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* p = &pixels[static_cast<std::size_t>(y * kSize + x) * 4];
            p[0] = light ? 250 : 40;
            p[1] = light ? 200 : 90;
            p[2] = y < 8 ? 40 : (light ? 120 : 160);  // a warm top row marks "up"
            p[3] = 255;
        }
    auto* texture = new eng::Texture2D();
    texture->initWithData(pixels.data(), eng::PixelFormat::RGBA8888, kSize, kSize, eng::Size(kSize, kSize));
    texture->setPremultipliedAlpha(true);
    // The caller does not own the result and must hand it to something that retains it before the
    // pool is drained.
    texture->autorelease();
    return texture;
}

}  // namespace

eng::Scene* createRendererTestScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({24, 40, 64, 255}));

    eng::Texture2D* checker = checkerTexture();
    eng::Sprite* spinner = eng::Sprite::createWithTexture(checker);
    spinner->setPosition(256, 500);
    spinner->setScale(3);
    spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(4, 360)));
    scene->addChild(spinner);

    eng::Sprite* stencil = eng::Sprite::createWithTexture(checker);
    stencil->setScale(2.5f);
    // The stencil goes to the clipping node and is not added as a child of the scene.
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setPosition(768, 500);
    eng::LayerColor* inside = eng::LayerColor::create({220, 60, 90, 255}, 400, 400);
    // Centres the 400-unit layer on the clip's origin. The stencil covers only 64 x 2.5 = 160
    // units, so the layer reaches well past it and the cut is visible.
    inside->setPosition(-200, -200);
    clip->addChild(inside);
    scene->addChild(clip);

    eng::Label* label = eng::Label::createWithSystemFont("Quillmere renderer", "arial", 40);
    label->setPosition(512, 140);
    scene->addChild(label);

    eng::DrawNode* line = eng::DrawNode::create();
    line->drawSegment({312, 90}, {712, 90}, 5, {1, 1, 100 / 255.f, 1});
    scene->addChild(line);

    eng::ProgressTimer* ring = eng::ProgressTimer::create(eng::Sprite::createWithTexture(checker));
    ring->setType(eng::ProgressTimer::Type::Radial);
    ring->setPosition(512, 300);
    ring->setScale(1.5f);
    // Fills from 0 to 100 percent in 3 seconds, then starts over from empty.
    ring->runAction(eng::RepeatForever::create(eng::ProgressFromTo::create(3, 0, 100)));
    scene->addChild(ring);
    return scene;
}
