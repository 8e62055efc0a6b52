#include "eng/Renderer.h"

namespace eng {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;
void Renderer::beginFrame() {}
void Renderer::endFrame() {}
void Renderer::drawSolidRect(const Affine&, const Size&, const Color4B&) {}

}  // namespace eng
