/*
 * Draws a rectangle in one colour, sized like the window unless a width and height are given. The
 * colour passed in is split into the node's colour and opacity, and draw() joins their displayed
 * values again.
 */
#include "eng/LayerColor.h"

#include "eng/Director.h"
#include "eng/Renderer.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    // On failure the creator's reference is given up at once instead of through the pool.
    layer->release();
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

LayerColor::LayerColor() = default;
LayerColor::~LayerColor() = default;

bool LayerColor::init() { return initWithColor({0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must follow Layer::init(), which sets the content size to the window and would overwrite
    // this one.
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    const Color3B& c = getDisplayedColor();
    renderer.drawSolidRect(transform, getContentSize(), {c.r, c.g, c.b, getDisplayedOpacity()}, getGlobalZOrder());
}

}  // namespace eng
