/*
 * Collects a frame's drawing commands, sorts them by global z and hands them to the backend as one
 * flat queue. Vertices, indices and uniforms go straight into shared buffers, while ops refer to
 * them by offset and are listed in a tree of groups. Stencil and target scopes open nested groups,
 * so sorting cannot move a command out of its scope. render() flattens the tree, swaps the buffers
 * out and executes them; begin and end calls must nest properly.
 */
#include "eng/Renderer.h"

#include <algorithm>
#include <utility>

#include "eng/Log.h"
#include "eng/RenderBackend.h"

namespace eng {
namespace {

// Never destroyed: textures and programs freed by static destructors at exit still find it.
std::unique_ptr<RenderBackend>& backendSlot() {
    static auto* backend = new std::unique_ptr<RenderBackend>();
    return *backend;
}

// Goes up with each setBackend(), so holders of backend objects can compare numbers and notice
// that theirs belong to an earlier backend.
std::uint64_t& backendGeneration() {
    static std::uint64_t generation = 0;
    return generation;
}

// One item of a group: an op, or a nested group, with the global z it sorts by.
struct Entry {
    float z = 0;
    int op = -1;
    int group = -1;
};

struct Group {
    std::vector<Entry> entries;
    bool sortable = true;   // stencil and target frames keep their fixed order
};

enum class ScopeKind { Stencil, StencilContent, Target };

// An open stencil group or target. The target and z are kept so that render() can close the scope
// and open it again.
struct Scope {
    ScopeKind kind;
    int frame;              // the unsortable group holding the scope's fixed ops
    RenderTarget target;
    float z;
};

}  // namespace

// Ops lie in the order queued, and groups refer to them by index because the vectors may
// reallocate as they grow. The back of stack is the group that receives new entries.
struct Renderer::Queue {
    RenderQueue out;
    std::vector<RenderOp> ops;
    std::vector<Group> groups;
    std::vector<int> stack;     // current group last; the root is groups[0]
    std::vector<Scope> scopes;
    std::size_t lastDrawCalls = 0;

    Queue() { reset(); }

    void reset() {
        ops.clear();
        // Drops the nested groups but keeps the root, which the stack always starts with. The
        // design size and last draw count are left alone because they outlive a frame.
        groups.resize(1);
        groups[0].entries.clear();
        stack.assign(1, 0);
        out.vertices.clear();
        out.indices.clear();
        out.ops.clear();
        out.uniforms.clear();
        out.uniformValues.clear();
    }

    int newGroup(bool sortable) {
        groups.push_back(Group{{}, sortable});
        return static_cast<int>(groups.size()) - 1;
    }

    // A new op in the current group, built in place.
    RenderOp& newOp(float z) {
        // The index is taken before the op is appended, so it names the new op. The returned
        // reference holds until the next op is queued, since that may reallocate the vector.
        groups[stack.back()].entries.push_back({z, static_cast<int>(ops.size()), -1});
        return ops.emplace_back();
    }
    void addOp(RenderOp op, float z) { newOp(z) = std::move(op); }

    // A new triangles op drawn with the state; the program's uniforms are copied into the queue.
    RenderOp& newDraw(const DrawState& state, float z) {
        RenderOp& op = newOp(z);
        op.kind = RenderOpKind::Triangles;
        op.texture = state.texture;
        op.blend = state.blend;
        // Holds the object until the op is discarded, because the drawing happens later, in
        // render().
        if (state.keepAlive) op.keepAlive = RefPtr<Ref>(state.keepAlive);
        if (const ProgramUniforms* program = state.program) {
            op.program = program->program;
            op.firstUniform = static_cast<std::uint32_t>(out.uniforms.size());
            op.uniformCount = static_cast<std::uint32_t>(program->uniforms.size());
            const auto base = static_cast<std::uint32_t>(out.uniformValues.size());
            for (UniformValue u : program->uniforms) {
                // Offsets are moved from the program's own value array to the shared one. With 16
                // values already queued, a uniform whose first is 4 becomes 20; base must
                // therefore be read before the values are appended.
                u.first += base;
                out.uniforms.push_back(u);
            }
            out.uniformValues.insert(out.uniformValues.end(), program->values.begin(), program->values.end());
        }
        return op;
    }
    void addGroup(int group, float z) { groups[stack.back()].entries.push_back({z, -1, group}); }

    void flatten(int group) {
        // Taken out of the group (which is discarded after the render); nested flattens may
        // grow the group list.
        std::vector<Entry> entries = std::move(groups[group].entries);
        const auto byZ = [](const Entry& a, const Entry& b) { return a.z < b.z; };
        // The sort must be stable so that commands of equal z keep their queue order: A, B, C, D
        // with z 0, 5, 0, -1 come out as D, A, C, B. Frame groups are left as they are, since
        // begin, content and end have to stay in sequence.
        if (groups[group].sortable && !std::is_sorted(entries.begin(), entries.end(), byZ))
            std::stable_sort(entries.begin(), entries.end(), byZ);
        if (out.ops.empty() && holdsAllOpsInOrder(entries)) {
            std::swap(out.ops, ops);  // the usual frame: nothing to reorder, hand the ops over whole
        } else {
            for (const Entry& e : entries) {
                // A nested group is written out whole at this place, so its contents move with the
                // group's z and are sorted among themselves only.
                if (e.op >= 0) out.ops.push_back(std::move(ops[e.op]));
                else flatten(e.group);
            }
        }
        entries.clear();
        // Indexed afresh instead of through a saved reference, which would dangle if the group
        // list had been reallocated.
        groups[group].entries = std::move(entries);  // keeps the capacity for the next frame
    }

    // True when the entries are every queued op, in the order queued, and no nested group.
    bool holdsAllOpsInOrder(const std::vector<Entry>& entries) const {
        if (entries.size() != ops.size()) return false;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].op != static_cast<int>(i)) return false;
        return true;
    }

    // Opens a frame group in the current group and makes its first inner group current.
    int openFrame(float z) {
        // The frame takes its place among its siblings by the z given here. Inside it, the fixed
        // ops and inner groups all get z 0, as their order comes from the order of insertion.
        const int frame = newGroup(false);
        addGroup(frame, z);
        stack.push_back(frame);
        return frame;
    }
    void openInner() {
        const int inner = newGroup(true);
        addGroup(inner, 0);
        stack.push_back(inner);
    }
};

Renderer::Renderer() : queue_(std::make_unique<Queue>()) {}
Renderer::~Renderer() = default;

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
    backendSlot() = std::move(backend);
    ++backendGeneration();
}
std::uint64_t Renderer::getBackendGeneration() { return backendGeneration(); }
RenderBackend* Renderer::getBackend() { return backendSlot().get(); }

void Renderer::setDesignSize(const Size& size) { queue_->out.designSize = size; }
const Size& Renderer::getDesignSize() const { return queue_->out.designSize; }
std::size_t Renderer::getLastDrawCalls() const { return queue_->lastDrawCalls; }

// The very low z sorts this clear ahead of commands queued with ordinary z values. It is queued
// like any other op and takes effect in render().
void Renderer::beginFrame() { addClear(Color4F{0, 0, 0, 1}, -1e30f); }

void Renderer::endFrame() {
    render();
    if (RenderBackend* backend = getBackend()) backend->present();
}

void Renderer::addTriangles(const DrawState& state, std::span<const Vertex> vertices,
                            std::span<const std::uint16_t> indices, const Affine& transform, float globalZ) {
    if (vertices.empty() || indices.empty()) return;
    // Indices are 16-bit, so a larger command could not address all its vertices.
    if (vertices.size() > 65535) {
        logAssert(false, "a triangles command holds more than 65535 vertices");
        return;
    }
    Queue& q = *queue_;
    const auto firstVertex = static_cast<std::uint32_t>(q.out.vertices.size());
    const auto firstIndex = static_cast<std::uint32_t>(q.out.indices.size());
    for (Vertex v : vertices) {
        // Vertices are transformed here, on the CPU, so the op carries no matrix and draws with
        // different transforms can share one buffer.
        v.position = transform.apply(v.position);
        q.out.vertices.push_back(v);
    }
    // Indices stay relative to the command's own first vertex. One that is out of range becomes 0,
    // so with 4 vertices a 7 turns into 0 and does not reach into another command's vertices.
    for (const std::uint16_t index : indices) q.out.indices.push_back(index < vertices.size() ? index : 0);
    RenderOp& op = q.newDraw(state, globalZ);
    op.firstVertex = firstVertex;
    op.vertexCount = static_cast<std::uint32_t>(vertices.size());
    op.firstIndex = firstIndex;
    op.indexCount = static_cast<std::uint32_t>(indices.size());
}

void Renderer::addQuad(const DrawState& state, const Vertex (&quad)[4], const Affine& transform, float globalZ) {
    Queue& q = *queue_;
    RenderOp& op = q.newDraw(state, globalZ);
    // A quad queues no indices; the flag tells the backend so, and indexCount 6 stands for its two
    // triangles.
    op.quads = true;
    op.firstVertex = static_cast<std::uint32_t>(q.out.vertices.size());
    op.vertexCount = 4;
    op.indexCount = 6;
    for (const Vertex& v : quad) q.out.vertices.push_back({transform.apply(v.position), v.color, v.texCoord});
}

void Renderer::drawSolidRect(const Affine& transform, const Size& size, const Color4B& color, float globalZ) {
    // Written as !(x > 0) so that a NaN size is rejected too.
    if (!(size.width > 0) || !(size.height > 0) || color.a == 0) return;
    // Premultiplies with rounding: 101 at alpha 128 gives (12928 + 127) / 255 = 51, where plain
    // truncation would give 50.
    const auto scale = [&](std::uint8_t c) { return static_cast<std::uint8_t>((c * color.a + 127) / 255); };
    const Color4B premultiplied{scale(color.r), scale(color.g), scale(color.b), color.a};
    const Vertex quad[4] = {{{0, 0}, premultiplied, {0, 0}},
                            {{size.width, 0}, premultiplied, {0, 0}},
                            {{0, size.height}, premultiplied, {0, 0}},
                            {{size.width, size.height}, premultiplied, {0, 0}}};
    addQuad(DrawState{}, quad, transform, globalZ);
}

void Renderer::addCustom(std::function<void()> fn, float globalZ) {
    // An empty function would throw bad_function_call when the frame is executed.
    if (!fn) return;
    RenderOp op;
    op.kind = RenderOpKind::Custom;
    op.custom = std::move(fn);
    queue_->addOp(std::move(op), globalZ);
}

void Renderer::addClear(const Color4F& color, float globalZ) {
    RenderOp op;
    op.kind = RenderOpKind::Clear;
    op.clearColor = color;
    queue_->addOp(std::move(op), globalZ);
}

void Renderer::beginStencilGroup(float alphaThreshold, bool inverted, float globalZ) {
    Queue& q = *queue_;
    // The frame ends up holding begin op, mask group, content op, content group and end op.
    // Commands queued from here on go into the mask group until beginStencilContent() is called.
    const int frame = q.openFrame(globalZ);
    RenderOp op;
    op.kind = RenderOpKind::StencilBegin;
    op.alphaThreshold = alphaThreshold;
    op.inverted = inverted;
    q.addOp(std::move(op), 0);
    q.openInner();
    q.scopes.push_back({ScopeKind::Stencil, frame, {}, globalZ});
}

void Renderer::beginStencilContent() {
    Queue& q = *queue_;
    if (q.scopes.empty() || q.scopes.back().kind != ScopeKind::Stencil) {
        logAssert(false, "stencil content without a stencil group");
        return;
    }
    // Leaves the mask group, so the content op lands in the frame itself and not among the
    // sortable mask commands.
    q.stack.pop_back();
    RenderOp op;
    op.kind = RenderOpKind::StencilContent;
    q.addOp(std::move(op), 0);
    q.openInner();
    q.scopes.back().kind = ScopeKind::StencilContent;
}

void Renderer::endStencilGroup() {
    Queue& q = *queue_;
    if (q.scopes.empty() || q.scopes.back().kind == ScopeKind::Target) {
        logAssert(false, "end of a stencil group that is not open");
        return;
    }
    // A group closed without content still gets its content op and an empty content group, so the
    // backend sees the same three stencil steps each time.
    if (q.scopes.back().kind == ScopeKind::Stencil) beginStencilContent();
    q.stack.pop_back();  // the content
    RenderOp op;
    op.kind = RenderOpKind::StencilEnd;
    q.addOp(std::move(op), 0);
    q.stack.pop_back();  // the frame
    q.scopes.pop_back();
}

void Renderer::pushTarget(const RenderTarget& target, float globalZ) {
    Queue& q = *queue_;
    const int frame = q.openFrame(globalZ);
    RenderOp op;
    op.kind = RenderOpKind::PushTarget;
    op.target = target;
    q.addOp(std::move(op), 0);
    q.openInner();
    // Records the target and z, from which render() can open the same scope again.
    q.scopes.push_back({ScopeKind::Target, frame, target, globalZ});
}

void Renderer::popTarget() {
    Queue& q = *queue_;
    if (q.scopes.empty() || q.scopes.back().kind != ScopeKind::Target) {
        logAssert(false, "end of a render target that is not open");
        return;
    }
    // Leaves the inner group first, so that the pop op goes into the frame behind everything drawn
    // to the target.
    q.stack.pop_back();
    RenderOp op;
    op.kind = RenderOpKind::PopTarget;
    q.addOp(std::move(op), 0);
    q.stack.pop_back();
    q.scopes.pop_back();
}

bool Renderer::isInsideTarget() const {
    return std::any_of(queue_->scopes.begin(), queue_->scopes.end(),
                       [](const Scope& s) { return s.kind == ScopeKind::Target; });
}

void Renderer::render() {
    Queue& q = *queue_;
    const bool stencilOpen = std::any_of(q.scopes.begin(), q.scopes.end(),
                                         [](const Scope& s) { return s.kind != ScopeKind::Target; });
    // A stencil group cannot be split across two renders, so nothing is flushed and the queue
    // stays intact for a later call.
    if (stencilOpen) {
        logAssert(false, "render requested inside a clipping group; it waits for the group's end");
        return;
    }
    // Open targets are closed for this render and opened again (without a clear) after it.
    const std::vector<Scope> open = q.scopes;
    // Closes the innermost target first. It loops over the copy because popTarget() shrinks
    // q.scopes, and it comes before flatten() so that the pop ops are part of this frame.
    for (std::size_t i = open.size(); i-- > 0;) popTarget();
    q.flatten(0);
    // Taken out first, so that commands queued while it runs (custom commands) go to the next render.
    RenderQueue frame;
    // Copied, not swapped, because the design size also applies to later frames.
    frame.designSize = q.out.designSize;
    std::swap(frame.vertices, q.out.vertices);
    std::swap(frame.indices, q.out.indices);
    std::swap(frame.ops, q.out.ops);
    std::swap(frame.uniforms, q.out.uniforms);
    std::swap(frame.uniformValues, q.out.uniformValues);
    q.reset();
    // Opened from the outermost inwards, to restore the nesting. This must follow reset(), or the
    // push ops would be wiped with the old queue.
    for (const Scope& s : open) pushTarget(s.target, s.z);
    std::size_t drawCalls = 0;
    if (RenderBackend* backend = getBackend()) {
        drawCalls = backend->execute(frame);
    } else {
        // Without a backend nothing is drawn, but custom functions still run, and the draw count
        // stays 0.
        for (const RenderOp& op : frame.ops)
            if (op.kind == RenderOpKind::Custom) op.custom();
    }
    q.lastDrawCalls = drawCalls;
    // Keep the buffers' capacity for the next frame.
    const auto recycle = [](auto& used, auto& next) {
        // If a reopened target or a custom command has already put something into the new buffer,
        // that buffer is kept and the old one is freed with frame. Otherwise the old one is
        // emptied and swapped in, which saves allocating again.
        if (!next.empty()) return;
        used.clear();
        std::swap(used, next);
    };
    recycle(frame.vertices, q.out.vertices);
    recycle(frame.indices, q.out.indices);
    recycle(frame.ops, q.out.ops);
    recycle(frame.uniforms, q.out.uniforms);
    recycle(frame.uniformValues, q.out.uniformValues);
}

}  // namespace eng
