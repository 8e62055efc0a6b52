#include "eng/Renderer.h"

namespace eng {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;
void Renderer::beginFrame() {}
void Renderer::endFrame() {}

}  // namespace eng
