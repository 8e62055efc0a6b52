#pragma once
// What a drawing back-end offers the renderer and the render objects (textures, targets,
// programs). GL ES 2.0 implements it in eng_gl; with no back-end set nothing is drawn,
// textures keep their sizes and read-backs are transparent.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/BlendFunc.h"
#include "eng/PixelFormat.h"
#include "eng/Ref.h"
#include "eng/Renderer.h"
#include "eng/Types.h"

namespace eng {

enum class RenderOpKind { Triangles, Clear, Custom, PushTarget, PopTarget, StencilBegin, StencilContent, StencilEnd };

// One step of a flattened queue, in execution order. Plain values only: the back-end reads
// nothing but the op and its queue.
struct RenderOp {
    RenderOpKind kind = RenderOpKind::Triangles;
    // Triangles: a range of the queue's vertices, and of its indices (relative to firstVertex).
    std::uint32_t texture = 0;   // the back-end's texture; 0: a white texel
    std::uint32_t program = 0;   // 0: the default program
    std::uint32_t firstUniform = 0, uniformCount = 0;  // a range of the queue's uniforms
    BlendFunc blend;
    std::uint32_t firstVertex = 0, vertexCount = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
    // Quads store no indices: each four vertices (bottom-left, bottom-right, top-left,
    // top-right) are the triangles 0 1 2 and 2 1 3; indexCount still counts them.
    bool quads = false;
    // Clear.
    Color4F clearColor{0, 0, 0, 0};
    // Custom.
    std::function<void()> custom;
    // PushTarget.
    RenderTarget target;
    // StencilBegin.
    float alphaThreshold = 1;
    bool inverted = false;
    // Keeps what the op's handles name alive until the op has run.
    RefPtr<Ref> keepAlive;
};

struct RenderQueue {
    Size designSize{1024, 768};           // the screen's projection
    std::vector<Vertex> vertices;          // world positions
    std::vector<std::uint16_t> indices;
    std::vector<RenderOp> ops;
    std::vector<UniformValue> uniforms;    // first: into uniformValues
    std::vector<float> uniformValues;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // "egl", "sdl" or another back-end's name.
    virtual const char* name() const = 0;

    // Textures: returns the texture's name (0 on failure). Uploads use unpack alignment 1.
    virtual std::uint32_t createTexture(PixelFormat format, int width, int height, const void* pixels) = 0;
    virtual bool updateTexture(std::uint32_t texture, PixelFormat format, int width, int height, const void* pixels) = 0;
    virtual void deleteTexture(std::uint32_t texture) = 0;
    // The largest width or height a texture may have.
    virtual int maxTextureSize() const { return 4096; }

    // Offscreen targets drawing into a texture; depth 24 and stencil 8 come with each.
    virtual std::uint32_t createTarget(std::uint32_t texture, int width, int height) = 0;
    virtual void deleteTarget(std::uint32_t framebuffer) = 0;
    // RGBA8888 rows, bottom row first. Framebuffer 0 is the screen's last frame.
    virtual bool readPixels(std::uint32_t framebuffer, int width, int height, std::uint8_t* out) = 0;
    // The screen in pixels.
    virtual Size screenSize() const = 0;

    // Programs: returns the program's name, or 0 with the compiler's or linker's log.
    virtual std::uint32_t createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                        std::string& errorLog) = 0;
    virtual void deleteProgram(std::uint32_t program) = 0;
    virtual int uniformLocation(std::uint32_t program, const std::string& name) = 0;
    // Sets a uniform of the program (binding it if needed); matrices are not transposed.
    virtual void setUniform(std::uint32_t program, int location, UniformKind kind, const float* values, int count) = 0;

    // Runs a flattened queue; returns the draw calls it issued.
    virtual std::size_t execute(const RenderQueue& queue) = 0;
    // Shows the frame (the window back-end swaps; headless does nothing).
    virtual void present() = 0;
    // The game drew with GL itself: forget every cached binding.
    virtual void invalidateStateCache() = 0;
    // Waits until everything issued has been drawn.
    virtual void finish() {}
};

}  // namespace eng
