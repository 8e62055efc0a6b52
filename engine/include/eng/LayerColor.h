#pragma once
// A layer filled with one flat colour (the colour's alpha is the layer's opacity).
#include "eng/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    LayerColor();
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

protected:
    ~LayerColor() override;
};

}  // namespace eng
