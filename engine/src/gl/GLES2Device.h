#pragma once
// The GL ES 2.0 back-end without its context: textures, targets, programs and the batched
// execution of a render queue. The screen is an offscreen framebuffer of the window's size;
// headless contexts read it back, the window context shows it on present.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/RenderBackend.h"

namespace eng::gl {

class GLES2Device : public RenderBackend {
public:
    ~GLES2Device() override;

    std::uint32_t createTexture(PixelFormat format, int width, int height, const void* pixels) override;
    bool updateTexture(std::uint32_t texture, PixelFormat format, int width, int height, const void* pixels) override;
    void deleteTexture(std::uint32_t texture) override;
    int maxTextureSize() const override { return maxTextureSize_; }
    std::uint32_t createTarget(std::uint32_t texture, int width, int height) override;
    void deleteTarget(std::uint32_t framebuffer) override;
    bool readPixels(std::uint32_t framebuffer, int width, int height, std::uint8_t* out) override;
    Size screenSize() const override { return Size(static_cast<float>(screenW_), static_cast<float>(screenH_)); }
    std::uint32_t createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                std::string& errorLog) override;
    void deleteProgram(std::uint32_t program) override;
    int uniformLocation(std::uint32_t program, const std::string& name) override;
    void setUniform(std::uint32_t program, int location, UniformKind kind, const float* values, int count) override;
    std::size_t execute(const RenderQueue& queue) override;
    void invalidateStateCache() override;
    void finish() override { glFinish(); }

protected:
    // Called with the context current: makes the screen framebuffer and the fixed objects.
    bool initDevice(int screenWidth, int screenHeight);
    void releaseDevice();
    // Remakes the screen framebuffer at a new size (its content is lost).
    void resizeScreen(int width, int height);
    // Draws the screen's picture over the whole of another framebuffer (the window's).
    void drawScreenTo(GLuint framebuffer, int width, int height);
    GLuint screenTexture() const { return screenTexture_; }
    GLuint screenFramebuffer() const { return screenFbo_; }

private:
    struct Target {
        GLuint framebuffer;
        int width, height;
        float projection[16];
        int stencilDepth;
        bool stencilWriting;
        bool stencilInverted[8];
        int stencilOverflow;
    };
    struct Buffers {
        GLuint vbo = 0, ibo = 0;
    };
    struct Step;
    struct Run;
    // A framebuffer drawing into the texture with a depth 24 / stencil 8 renderbuffer, cleared;
    // 0 (and nothing kept) when incomplete.
    GLuint makeFramebuffer(GLuint texture, int width, int height, const Color4F& clear, GLuint& depthStencil);
    bool makeScreen(int width, int height);
    int maxTextureSize_ = 0;
    void freeScreen();
    void useProgram(GLuint program);
    void bindTarget(const Target& t);
    void applyStencilState(const Target& t);
    std::vector<Step> buildSteps(const RenderQueue& queue);
    std::size_t runSteps(const RenderQueue& queue, const std::vector<Step>& steps, const std::vector<std::uint16_t>& indices);
    void bindIndices(Run& run, GLuint buffer);
    void bindBuffers(Run& run);
    void draw(const Step& step, Run& run);
    void runOp(const RenderOp& op, Run& run);

    int screenW_ = 0, screenH_ = 0;
    GLuint screenFbo_ = 0, screenTexture_ = 0, screenDepthStencil_ = 0;
    GLuint whiteTexture_ = 0;
    GLuint defaultProgram_ = 0, alphaTestProgram_ = 0;
    GLuint quadIndices_ = 0;  // 0 1 2 2 1 3, 4 5 6 6 5 7, ...: every quad step draws with it
    std::unordered_map<GLuint, GLuint> targetDepthStencil_;   // framebuffer -> renderbuffer
    std::unordered_map<GLuint, std::uint64_t> programProjection_;  // program -> projection serial set
    std::vector<Buffers> buffers_;                           // one pair per nested execute
    int executeDepth_ = 0;
    std::uint64_t projectionSerial_ = 0;
    GLuint boundProgram_ = 0;
    std::vector<std::uint16_t> indices_;
    std::vector<Target> targets_;
    const float* projection_ = nullptr;
};

}  // namespace eng::gl
