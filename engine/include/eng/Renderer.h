#pragma once
// The draw data of one frame: the scene graph's visit queues commands here in drawing order,
// and a back-end (GL, or none) consumes them. The core knows no GL.
//
// Drawing order: within each group commands run by global z (lower first), and in the order
// they were queued (tree order) among equal z. Stencil groups and render-target groups are
// single entries of their enclosing group and sort there as a whole.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "eng/BlendFunc.h"
#include "eng/Types.h"

namespace eng {

class Ref;
class RenderBackend;

// One vertex of a textured, coloured triangle. Positions are in the node's space when queued
// and are carried into world space (design units, or texels inside a target) by the renderer.
// Colours are premultiplied by their alpha.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

enum class UniformKind : int { Float, Vec2, Vec3, Vec4, Mat3, Mat4, Int };

// Floats one element of the kind takes.
constexpr int uniformFloats(UniformKind kind) {
    switch (kind) {
        case UniformKind::Vec2: return 2;
        case UniformKind::Vec3: return 3;
        case UniformKind::Vec4: return 4;
        case UniformKind::Mat3: return 9;
        case UniformKind::Mat4: return 16;
        case UniformKind::Float:
        case UniformKind::Int: return 1;
    }
    return 1;
}

// One uniform upload: `count` elements of `kind` at `location`, read from `first` on in the
// owner's float array.
struct UniformValue {
    int location = -1;
    UniformKind kind = UniformKind::Float;
    int count = 1;
    std::uint32_t first = 0;
};

// A program as the back-end binds it: its handle and the uniform values one draw uploads.
struct ProgramUniforms {
    std::uint32_t program = 0;  // 0: the default program
    std::vector<UniformValue> uniforms;
    std::vector<float> values;

    void clear() {
        program = 0;
        uniforms.clear();
        values.clear();
    }
    void add(int location, UniformKind kind, const float* data, int count) {
        uniforms.push_back({location, kind, count, static_cast<std::uint32_t>(values.size())});
        values.insert(values.end(), data, data + static_cast<std::size_t>(uniformFloats(kind) * count));
    }
};

// What a queued draw is drawn with, as plain values: the back-end's texture, blend and
// program; plus the one object kept alive until the draw has run, which holds what those
// values name (the texture, or a node that draws through a program state of its own).
struct DrawState {
    std::uint32_t texture = 0;                       // 0: vertex colour only
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    const ProgramUniforms* program = nullptr;        // null: the default program; copied when queued
    Ref* keepAlive = nullptr;
};

// An offscreen target as the back-end knows it (a framebuffer name on GL, 0 on none).
struct RenderTarget {
    std::uint32_t framebuffer = 0;
    int width = 0;
    int height = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Bracket one frame's visit of the running scene: beginFrame queues the screen clear,
    // endFrame renders everything queued and presents the frame.
    void beginFrame();
    void endFrame();

    // A flat-coloured rectangle (0, 0, size) under the transform; colour layers and fades use it.
    void drawSolidRect(const Affine& transform, const Size& size, const Color4B& color, float globalZ = 0);
    // A triangle list; indices are into vertices. The arrays are copied, so they may be temporary.
    void addTriangles(const DrawState& state, std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                      const Affine& transform, float globalZ = 0);
    // Four vertices: bottom-left, bottom-right, top-left, top-right.
    void addQuad(const DrawState& state, const Vertex (&quad)[4], const Affine& transform, float globalZ = 0);
    // Runs fn when the queue is rendered, between the commands around it.
    void addCustom(std::function<void()> fn, float globalZ = 0);
    // Clears the current target (the screen, or the innermost pushed target).
    void addClear(const Color4F& color, float globalZ = 0);

    // Clipping: commands queued between begin and content make the stencil (only fragments
    // with alpha above the threshold count; a threshold of 1 or more takes every fragment);
    // those between content and end are drawn inside it, or outside it when inverted.
    void beginStencilGroup(float alphaThreshold, bool inverted, float globalZ = 0);
    void beginStencilContent();
    void endStencilGroup();

    // Commands between push and pop draw into the target, whose projection maps point (x, y)
    // to texel (x, y).
    void pushTarget(const RenderTarget& target, float globalZ = 0);
    void popTarget();
    bool isInsideTarget() const;

    // Renders what is queued now, synchronously. An open target stays open: later commands
    // go on drawing into it.
    void render();

    // The design space the screen projection shows (1024 x 768 by default).
    void setDesignSize(const Size& size);
    const Size& getDesignSize() const;

    // Draw calls the back-end issued for the last render() (0 without GL).
    std::size_t getLastDrawCalls() const;

    // The process's back-end; none (null) until one is set. Setting one replaces the old.
    static void setBackend(std::unique_ptr<RenderBackend> backend);
    static RenderBackend* getBackend();
    // Counts back-end changes; GL names made under an earlier back-end are not freed by a later one.
    static std::uint64_t getBackendGeneration();

private:
    struct Queue;
    std::unique_ptr<Queue> queue_;
};

}  // namespace eng
