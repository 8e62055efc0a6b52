#pragma once
// The draw data of one frame: the scene graph's visit queues commands here in drawing order,
// and a back-end (GL, or none) consumes them. The core knows no GL.
#include <cstdint>

#include "eng/Types.h"

namespace eng {

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Bracket one frame's visit of the running scene; endFrame hands the queue to the back-end.
    void beginFrame();
    void endFrame();

    // A flat-coloured rectangle (0, 0, size) under the transform; colour layers and fades use it.
    void drawSolidRect(const Affine& transform, const Size& size, const Color4B& color);
};

}  // namespace eng
