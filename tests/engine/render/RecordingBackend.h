#pragma once
// A back-end that draws nothing and records what it is asked: the ops of each render, and
// texture and target life cycles. Lets tests check drawing order and object lifetimes
// without GL.
#include <string>
#include <vector>

#include "eng/RenderBackend.h"
#include "eng/Texture2D.h"

namespace test {

struct RecordedOp {
    eng::RenderOpKind kind;
    std::uint32_t texture;   // Triangles: the texture's name
    std::uint32_t framebuffer;  // PushTarget
    float firstX;            // Triangles: x of the op's first vertex (world)
};

class RecordingBackend : public eng::RenderBackend {
public:
    struct Log {
        std::vector<std::vector<RecordedOp>> renders;
        std::vector<std::string> events;  // "create texture 1", "delete texture 1", ...
    };
    explicit RecordingBackend(Log& log) : log_(log) {}
    const char* name() const override { return "recording"; }
    std::uint32_t createTexture(eng::PixelFormat, int, int, const void*) override {
        log_.events.push_back("create texture " + std::to_string(++next_));
        return next_;
    }
    bool updateTexture(std::uint32_t t, eng::PixelFormat, int, int, const void*) override {
        log_.events.push_back("update texture " + std::to_string(t));
        return true;
    }
    void deleteTexture(std::uint32_t t) override { log_.events.push_back("delete texture " + std::to_string(t)); }
    std::uint32_t createTarget(std::uint32_t, int, int) override { return ++next_; }
    void deleteTarget(std::uint32_t fb) override { log_.events.push_back("delete target " + std::to_string(fb)); }
    bool readPixels(std::uint32_t, int, int, std::uint8_t*) override { return true; }
    eng::Size screenSize() const override { return {1024, 768}; }
    std::uint32_t createProgram(const std::string&, const std::string&, std::string&) override { return ++next_; }
    void deleteProgram(std::uint32_t) override {}
    int uniformLocation(std::uint32_t, const std::string&) override { return 0; }
    void setUniform(std::uint32_t, int, eng::UniformKind, const float*, int) override {}
    std::size_t execute(const eng::RenderQueue& queue) override {
        std::vector<RecordedOp> ops;
        for (const eng::RenderOp& op : queue.ops) {
            RecordedOp r{op.kind, op.texture, op.target.framebuffer, 0};
            if (op.kind == eng::RenderOpKind::Triangles) r.firstX = queue.vertices[op.firstVertex].position.x;
            if (op.kind == eng::RenderOpKind::Custom) op.custom();
            ops.push_back(r);
        }
        log_.renders.push_back(std::move(ops));
        return 0;
    }
    void present() override {}
    void invalidateStateCache() override {}

private:
    Log& log_;
    std::uint32_t next_ = 0;
};

}  // namespace test
