/*
 * Turns a render queue into GL ES 2.0 calls and keeps the textures, framebuffers and programs
 * those calls need. execute first folds the queue into steps, merging neighbouring triangles that
 * can share a draw call, then walks the steps in order, drawing or changing the current target and
 * its stencil clipping. A stack of targets carries projection and clipping state, while the cached
 * program and the projection serials avoid repeated GL calls. The code needs a current context:
 * initDevice comes before any drawing, and releaseDevice before the context goes.
 */
#include "GLES2Device.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>

#include "eng/GLProgram.h"
#include "eng/Log.h"

namespace eng::gl {
namespace {

constexpr GLuint kPosition = 0, kColor = 1, kTexCoord = 2;
// Indices are 16 bits wide, so a merged batch must keep its vertices within their range. Whole
// quads fit 65535 / 4 = 16383 times, giving 65532 vertices and 98298 indices in the shared buffer.
constexpr std::size_t kMaxBatchVertices = 65535;
constexpr std::size_t kMaxBatchQuads = kMaxBatchVertices / 4;

struct FormatPair {
    GLenum format, type;
};

FormatPair glFormat(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE};
        case PixelFormat::RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case PixelFormat::RGB5A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
        case PixelFormat::RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case PixelFormat::A8: return {GL_ALPHA, GL_UNSIGNED_BYTE};
    }
    return {GL_RGBA, GL_UNSIGNED_BYTE};
}

// Column-major matrix that maps 0..width and 0..height to -1..1 with the origin at the bottom
// left. With a width of 480, x = 480 gives 480 * 2 / 480 - 1 = 1, and x = 240 gives 0.
void ortho(float* m, float width, float height) {
    std::memset(m, 0, sizeof(float) * 16);
    m[0] = 2.0f / width;
    m[5] = 2.0f / height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
}

GLuint compileShader(GLenum type, const std::string& source, std::string& errorLog) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string info(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, info.data());
    errorLog = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + std::string(info.c_str());
    glDeleteShader(shader);
    return 0;
}

// What one draw step of the execution list uses.
struct DrawKey {
    GLuint texture = 0;
    BlendFunc blend;
    GLuint program = 0;                              // 0: the default program
    std::uint32_t firstUniform = 0, uniformCount = 0;  // the queue's uniforms it uploads
    float alphaTest = 2;                             // below 1: the stencil's alpha test
};

// Compares the uploaded values, not their places in the queue, so two ops that each recorded the
// same uniforms can still merge. Order matters: the same uniforms recorded in another sequence
// count as different.
bool sameUniforms(const RenderQueue& queue, const DrawKey& a, const DrawKey& b) {
    if (a.uniformCount != b.uniformCount) return false;
    for (std::uint32_t i = 0; i < a.uniformCount; ++i) {
        const UniformValue& x = queue.uniforms[a.firstUniform + i];
        const UniformValue& y = queue.uniforms[b.firstUniform + i];
        if (x.location != y.location || x.kind != y.kind || x.count != y.count) return false;
        const auto floats = static_cast<std::size_t>(uniformFloats(x.kind) * x.count);
        if (!std::equal(queue.uniformValues.begin() + x.first, queue.uniformValues.begin() + x.first + floats,
                        queue.uniformValues.begin() + y.first))
            return false;
    }
    return true;
}

bool sameDraw(const RenderQueue& queue, const DrawKey& a, const DrawKey& b) {
    return a.texture == b.texture && a.blend == b.blend && a.program == b.program && a.alphaTest == b.alphaTest &&
           sameUniforms(queue, a, b);
}

}  // namespace

// Either one queue op to run as it stands, or a draw that covers one or more merged triangle ops.
// op points into the queue, so the queue must not change while the steps run.
struct GLES2Device::Step {
    const RenderOp* op = nullptr;  // null: a draw
    DrawKey key;
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool quads = false;            // indices from the shared quad index buffer
};

// The bindings of one execute while its steps run.
struct GLES2Device::Run {
    const RenderQueue& queue;
    // A copy, because a nested execute may grow buffers_ and move its elements.
    Buffers buffers;
    // Height of targets_ before this execute; its own targets lie above, so it does not pop those
    // of an outer one.
    std::size_t outerTargets = 0;
    GLuint boundTexture = 0;
    BlendFunc boundBlend{0xffffffffu, 0xffffffffu};
    GLuint boundIndices = 0;
    std::size_t drawCalls = 0;
};

// Frees no GL objects: by now a derived class such as EglBackend has destroyed its context. The
// derived destructor has to call releaseDevice while the context is still current.
GLES2Device::~GLES2Device() = default;

bool GLES2Device::initDevice(int screenWidth, int screenHeight) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // buildSteps puts this in place of texture 0, so untextured triangles can use the textured
    // program and batch with each other.
    whiteTexture_ = createTexture(PixelFormat::RGBA8888, 1, 1, white);
    if (!makeScreen(screenWidth, screenHeight)) return false;
    std::vector<std::uint16_t> quadOrder;
    quadOrder.reserve(kMaxBatchQuads * 6);
    for (std::uint16_t q = 0; q < kMaxBatchQuads; ++q)
        for (const std::uint16_t corner : {0, 1, 2, 2, 1, 3}) quadOrder.push_back(static_cast<std::uint16_t>(q * 4 + corner));
    glGenBuffers(1, &quadIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadOrder.size() * sizeof(std::uint16_t)),
                 quadOrder.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    std::string errorLog;
    defaultProgram_ = createProgram(GLProgram::standardVertexShader(), GLProgram::textureColorFragmentShader(), errorLog);
    alphaTestProgram_ = createProgram(GLProgram::standardVertexShader(), GLProgram::alphaTestFragmentShader(), errorLog);
    if (!defaultProgram_ || !alphaTestProgram_) {
        log("built-in shader failed: %s", errorLog.c_str());
        return false;
    }
    return true;
}

// Needs the context current. Handles are zeroed and containers emptied, so a second call has
// nothing left to delete. Textures and programs handed out to callers are not tracked here and
// stay theirs to delete.
void GLES2Device::releaseDevice() {
    for (const Buffers& b : buffers_) {
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
    }
    buffers_.clear();
    if (quadIndices_) glDeleteBuffers(1, &quadIndices_);
    quadIndices_ = 0;
    for (const auto& [fbo, rb] : targetDepthStencil_) {
        glDeleteRenderbuffers(1, &rb);
        glDeleteFramebuffers(1, &fbo);
    }
    targetDepthStencil_.clear();
    freeScreen();
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (defaultProgram_) glDeleteProgram(defaultProgram_);
    if (alphaTestProgram_) glDeleteProgram(alphaTestProgram_);
    whiteTexture_ = defaultProgram_ = alphaTestProgram_ = 0;
}

// On success the new framebuffer stays bound, so createTarget rebinds the screen afterwards;
// depthStencil is written only on success.
GLuint GLES2Device::makeFramebuffer(GLuint texture, int width, int height, const Color4F& clear, GLuint& depthStencil) {
    GLuint fbo = 0, rb = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
        glDeleteRenderbuffers(1, &rb);
        glDeleteFramebuffers(1, &fbo);
        return 0;
    }
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    depthStencil = rb;
    return fbo;
}

bool GLES2Device::makeScreen(int width, int height) {
    screenW_ = width;
    screenH_ = height;
    screenTexture_ = createTexture(PixelFormat::RGBA8888, width, height, nullptr);
    screenFbo_ = makeFramebuffer(screenTexture_, width, height, Color4F{0, 0, 0, 1}, screenDepthStencil_);
    if (!screenFbo_) log("the screen framebuffer is incomplete");
    return screenFbo_ != 0;
}

// Each handle is tested on its own, so this also removes a screen whose framebuffer turned out
// incomplete and left only its texture.
void GLES2Device::freeScreen() {
    if (screenFbo_) glDeleteFramebuffers(1, &screenFbo_);
    if (screenDepthStencil_) glDeleteRenderbuffers(1, &screenDepthStencil_);
    if (screenTexture_) glDeleteTextures(1, &screenTexture_);
    screenFbo_ = screenDepthStencil_ = screenTexture_ = 0;
}

void GLES2Device::resizeScreen(int width, int height) {
    if (width == screenW_ && height == screenH_) return;
    freeScreen();
    makeScreen(width, height);
}

std::uint32_t GLES2Device::createTexture(PixelFormat format, int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    if (!texture) return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and none are made here. Clamping is also what
    // ES 2.0 demands of textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!updateTexture(texture, format, width, height, pixels)) {
        glDeleteTextures(1, &texture);
        return 0;
    }
    return texture;
}

// Replaces the whole image, so size and format may differ from before under the same name. Null
// pixels reserve storage with undefined content, as makeScreen does.
bool GLES2Device::updateTexture(std::uint32_t texture, PixelFormat format, int width, int height, const void* pixels) {
    const FormatPair f = glFormat(format);
    // Drops errors left by earlier calls, so that the result below speaks for this upload alone.
    while (glGetError() != GL_NO_ERROR) {}
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding: a 3 pixel wide A8 row is 3 bytes, where the default
    // alignment of 4 would step 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.format), width, height, 0, f.format, f.type, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    return glGetError() == GL_NO_ERROR;
}

void GLES2Device::deleteTexture(std::uint32_t texture) {
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

std::uint32_t GLES2Device::createTarget(std::uint32_t texture, int width, int height) {
    GLuint rb = 0;
    const GLuint fbo = makeFramebuffer(texture, width, height, Color4F{0, 0, 0, 0}, rb);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    if (!fbo) {
        log("render target %dx%d is incomplete", width, height);
        return 0;
    }
    targetDepthStencil_[fbo] = rb;
    return fbo;
}

// Unknown names, 0 included, are ignored. The texture is left to its owner, and the entry is
// erased last because both deletes read their names from it.
void GLES2Device::deleteTarget(std::uint32_t framebuffer) {
    const auto it = targetDepthStencil_.find(framebuffer);
    if (it == targetDepthStencil_.end()) return;
    glDeleteRenderbuffers(1, &it->second);
    glDeleteFramebuffers(1, &it->first);
    targetDepthStencil_.erase(it);
}

// Framebuffer 0 means the offscreen screen, not GL's own framebuffer 0. out needs width * height *
// 4 bytes, for example 480 * 320 * 4 = 614400, and rows arrive bottom first.
bool GLES2Device::readPixels(std::uint32_t framebuffer, int width, int height, std::uint8_t* out) {
    if (!out || width <= 0 || height <= 0) return false;
    while (glGetError() != GL_NO_ERROR) {}
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer == 0 ? screenFbo_ : framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    return glGetError() == GL_NO_ERROR;
}

std::uint32_t GLES2Device::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                         std::string& errorLog) {
    const GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, errorLog);
    if (!vs) return 0;
    const GLuint fs = compileShader(GL_FRAGMENT_SHADER, fragmentSource, errorLog);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect only at link time, so they are bound first. Giving each program made
    // here the same three slots lets bindBuffers enable the arrays once for all of them.
    glBindAttribLocation(program, kPosition, GLProgram::ATTRIBUTE_POSITION);
    glBindAttribLocation(program, kColor, GLProgram::ATTRIBUTE_COLOR);
    glBindAttribLocation(program, kTexCoord, GLProgram::ATTRIBUTE_TEX_COORD);
    glLinkProgram(program);
    // GL only marks the shaders here; they live on while attached and go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string info(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, info.data());
        errorLog = "link: " + std::string(info.c_str());
        glDeleteProgram(program);
        return 0;
    }
    // A sampler can be set only on the current program. The program keeps the value, so once is
    // enough: draws use texture unit 0.
    glUseProgram(program);
    boundProgram_ = program;
    const GLint sampler = glGetUniformLocation(program, GLProgram::UNIFORM_TEXTURE);
    if (sampler >= 0) glUniform1i(sampler, 0);
    return program;
}

void GLES2Device::deleteProgram(std::uint32_t program) {
    if (boundProgram_ == program) {
        glUseProgram(0);
        boundProgram_ = 0;
    }
    // GL may hand the same name out again, and a stale serial could make useProgram skip the
    // projection upload for the new program.
    programProjection_.erase(program);
    glDeleteProgram(program);
}

int GLES2Device::uniformLocation(std::uint32_t program, const std::string& name) {
    return glGetUniformLocation(program, name.c_str());
}

// Leaves the program bound and its projection untouched. A negative location, as uniformLocation
// returns for an unknown name, is skipped. For Int only the first value is used, cut to a whole
// number, whatever the count.
void GLES2Device::setUniform(std::uint32_t program, int location, UniformKind kind, const float* values, int count) {
    if (location < 0 || !values) return;
    if (boundProgram_ != program) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    switch (kind) {
        case UniformKind::Float: glUniform1fv(location, count, values); break;
        case UniformKind::Vec2: glUniform2fv(location, count, values); break;
        case UniformKind::Vec3: glUniform3fv(location, count, values); break;
        case UniformKind::Vec4: glUniform4fv(location, count, values); break;
        case UniformKind::Mat3: glUniformMatrix3fv(location, count, GL_FALSE, values); break;
        case UniformKind::Mat4: glUniformMatrix4fv(location, count, GL_FALSE, values); break;
        case UniformKind::Int: glUniform1i(location, static_cast<GLint>(values[0])); break;
    }
}

// Real program names are not 0, so the next useProgram binds again, and with the serials gone it
// also uploads the projection again.
void GLES2Device::invalidateStateCache() {
    boundProgram_ = 0;
    programProjection_.clear();
}

void GLES2Device::useProgram(GLuint program) {
    if (boundProgram_ != program) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    // Checked apart from the binding, since createProgram and setUniform may have bound the
    // program without a projection. The serial is at least 1 once a target is bound, so a new
    // entry's 0 differs. A program last used at serial 4 uploads once when a target change makes
    // it 5.
    auto& serial = programProjection_[program];
    if (serial != projectionSerial_) {
        const GLint location = glGetUniformLocation(program, GLProgram::UNIFORM_PROJECTION);
        if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, projection_);
        serial = projectionSerial_;
    }
}

// Stores only a pointer to the target's matrix, which useProgram uploads at a later draw, so t
// must stay in place until then. Raising the serial marks the matrix in every program as out of
// date.
void GLES2Device::bindTarget(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glViewport(0, 0, t.width, t.height);
    projection_ = t.projection;
    ++projectionSerial_;
    applyStencilState(t);
}

// The stencil state of the target's innermost clipping group: writing its stencil, or drawing inside it.
void GLES2Device::applyStencilState(const Target& t) {
    if (t.stencilDepth == 0) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xff);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    // Each nesting level owns one stencil bit. At depth 2, level is 1, bit is 2 and below is 1:
    // the lower bits select where to write, and the new bit records the shape.
    const int level = t.stencilDepth - 1;
    const GLuint bit = 1u << level, below = bit - 1;
    glEnable(GL_STENCIL_TEST);
    if (t.stencilWriting) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(bit);
        // Only the lower bits are compared; where they are all set, GL_REPLACE writes the
        // reference, and the mask lets just this level's bit through. Colour is off, so the shape
        // itself stays invisible.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(below | bit), below);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        // Compares this bit and the lower ones together. At depth 2 the reference is 3 under mask
        // 3, or 1 when inverted, which draws where this level's shape did not.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(t.stencilInverted[level] ? below : (below | bit)), below | bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

std::size_t GLES2Device::execute(const RenderQueue& queue) {
    std::vector<Step> steps = buildSteps(queue);
    // Moved out, so that a nested execute from a custom command has an array of its own.
    std::vector<std::uint16_t> indices = std::move(indices_);
    indices_ = {};
    const std::size_t drawCalls = runSteps(queue, steps, indices);
    // Hands the array back so that its capacity serves the next execute.
    indices_ = std::move(indices);
    return drawCalls;
}

// Merges consecutive triangle ops with the same texture, blend and program values (and
// vertices that follow on in the queue) into draw steps; indices are rebased to each step
// into indices_.
std::vector<GLES2Device::Step> GLES2Device::buildSteps(const RenderQueue& queue) {
    std::vector<Step> steps;
    steps.reserve(queue.ops.size());
    indices_.clear();
    indices_.reserve(queue.indices.size());
    std::vector<float> alphaTests;  // the open stencil groups' thresholds while their stencil draws
    bool writingStencil = false;
    for (const RenderOp& op : queue.ops) {
        switch (op.kind) {
            case RenderOpKind::Triangles: {
                DrawKey key;
                key.texture = op.texture ? op.texture : whiteTexture_;
                key.blend = op.blend;
                // While a stencil is written, the op's own program and uniforms are left out of
                // the key. A threshold of 1 or more becomes 2, which selects the default program,
                // so such ops compare equal and can merge.
                if (writingStencil && !alphaTests.empty()) {
                    key.alphaTest = alphaTests.back() < 1 ? alphaTests.back() : 2;
                } else {
                    key.program = op.program;
                    key.firstUniform = op.firstUniform;
                    key.uniformCount = op.uniformCount;
                }
                Step* last = steps.empty() ? nullptr : &steps.back();
                // A non-triangle step ends the batch, which keeps clears, targets and clipping in
                // order. Vertices must be contiguous because a draw has one base pointer, and the
                // merged total must stay within 16-bit indices.
                if (!last || last->op || !sameDraw(queue, last->key, key) || last->quads != op.quads ||
                    last->firstVertex + last->vertexCount != op.firstVertex ||
                    last->vertexCount + op.vertexCount > kMaxBatchVertices) {
                    Step s;
                    s.key = key;
                    s.quads = op.quads;
                    s.firstVertex = op.firstVertex;
                    s.firstIndex = static_cast<std::uint32_t>(indices_.size());
                    steps.push_back(s);
                    last = &steps.back();
                }
                // Each op's indices count from its own first vertex: if the step already holds 4
                // vertices, a second op's 0 1 2 become 4 5 6. Quads need no copy, as the shared
                // buffer already runs on this way, provided each op brings whole groups of 4
                // vertices.
                const std::uint32_t base = last->vertexCount;
                if (!op.quads)
                    for (std::uint32_t i = 0; i < op.indexCount; ++i)
                        indices_.push_back(static_cast<std::uint16_t>(queue.indices[op.firstIndex + i] + base));
                last->vertexCount += op.vertexCount;
                last->indexCount += op.indexCount;
                continue;
            }
            case RenderOpKind::StencilBegin:
                alphaTests.push_back(op.alphaThreshold);
                writingStencil = true;
                break;
            case RenderOpKind::StencilContent: writingStencil = false; break;
            case RenderOpKind::StencilEnd:
                if (!alphaTests.empty()) alphaTests.pop_back();
                writingStencil = false;
                break;
            default: break;
        }
        Step s;
        s.op = &op;
        steps.push_back(s);
    }
    return steps;
}

// Uploads the indices once, then runs the steps in order.
std::size_t GLES2Device::runSteps(const RenderQueue& queue, const std::vector<Step>& steps,
                                  const std::vector<std::uint16_t>& indices) {
    // One pair per nesting depth, so a nested execute does not overwrite the indices the outer one
    // still draws from. Depth grows by one at a time, so a single push is enough.
    if (static_cast<int>(buffers_.size()) <= executeDepth_) {
        Buffers b;
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        buffers_.push_back(b);
    }
    Run run{queue, buffers_[static_cast<std::size_t>(executeDepth_)], targets_.size()};
    ++executeDepth_;
    // Has to precede the upload, which goes into whatever index buffer is bound.
    bindBuffers(run);
    if (!indices.empty())
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STREAM_DRAW);

    Target screen{screenFbo_, screenW_, screenH_, {}, 0, false, {}, 0};
    // The projection uses design units while the viewport uses pixels: with a 480 wide design on a
    // 960 wide screen, x = 240 lands on pixel 480.
    ortho(screen.projection, queue.designSize.width, queue.designSize.height);
    targets_.push_back(screen);
    boundProgram_ = 0;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    bindTarget(targets_.back());

    for (const Step& s : steps) {
        if (s.op) runOp(*s.op, run);
        else draw(s, run);
    }
    // Also drops targets that the queue pushed but did not pop.
    targets_.resize(run.outerTargets);
    --executeDepth_;
    if (!targets_.empty()) bindTarget(targets_.back());
    else glBindFramebuffer(GL_FRAMEBUFFER, screenFbo_);
    return run.drawCalls;
}

void GLES2Device::bindIndices(Run& run, GLuint buffer) {
    if (buffer == run.boundIndices) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    run.boundIndices = buffer;
}

// Runs at the start and again after each custom op, whose callback may have rebound buffers or
// disabled arrays. Zeroing the cached name first makes bindIndices bind for real.
void GLES2Device::bindBuffers(Run& run) {
    glBindBuffer(GL_ARRAY_BUFFER, 0);  // vertices are read from the queue's array at each draw
    run.boundIndices = 0;
    bindIndices(run, run.buffers.ibo);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
}

void GLES2Device::draw(const Step& s, Run& run) {
    if (s.key.texture != run.boundTexture) {
        glBindTexture(GL_TEXTURE_2D, s.key.texture);
        run.boundTexture = s.key.texture;
    }
    if (!(s.key.blend == run.boundBlend)) {
        glBlendFunc(s.key.blend.src, s.key.blend.dst);
        run.boundBlend = s.key.blend;
    }
    if (s.key.alphaTest < 1) {
        useProgram(alphaTestProgram_);
        const GLint location = glGetUniformLocation(alphaTestProgram_, "u_alphaValue");
        glUniform1f(location, s.key.alphaTest);
    } else if (s.key.program) {
        useProgram(s.key.program);
        for (std::uint32_t i = 0; i < s.key.uniformCount; ++i) {
            const UniformValue& u = run.queue.uniforms[s.key.firstUniform + i];
            // The values come from the step's first op; the ops merged into it have equal ones.
            setUniform(s.key.program, u.location, u.kind, run.queue.uniformValues.data() + u.first, u.count);
        }
    } else {
        useProgram(defaultProgram_);
    }
    // With no vertex buffer bound these are plain memory addresses. ES 2.0 has no base vertex, so
    // the start of the step goes into the pointers and its indices count from 0.
    const auto offset = [&](std::size_t field) {
        return reinterpret_cast<const std::uint8_t*>(run.queue.vertices.data() + s.firstVertex) + field;
    };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offset(offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, texCoord)));
    bindIndices(run, s.quads ? quadIndices_ : run.buffers.ibo);
    // Quad steps read the shared buffer from its start; others begin at their own place, so
    // firstIndex 12 becomes byte offset 24.
    const std::size_t firstIndex = s.quads ? 0 : s.firstIndex;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex * sizeof(std::uint16_t))));
    ++run.drawCalls;
}

void GLES2Device::runOp(const RenderOp& op, Run& run) {
    Target& t = targets_.back();
    switch (op.kind) {
        case RenderOpKind::Clear:
            // Colour only: each clipping group clears its own stencil bit, depth is unused.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glClearColor(op.clearColor.r, op.clearColor.g, op.clearColor.b, op.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT);
            // Puts the colour mask back, which is off while a stencil is being written.
            applyStencilState(t);
            break;
        case RenderOpKind::Custom:
            op.custom();
            // The callback may have used GL itself: assume nothing about the state.
            run.boundTexture = 0;
            run.boundBlend = BlendFunc{0xffffffffu, 0xffffffffu};
            invalidateStateCache();
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, 0);
            glEnable(GL_BLEND);
            bindBuffers(run);
            // Taken from the stack again rather than through t: a nested execute in the callback
            // may have moved the elements.
            bindTarget(targets_.back());
            break;
        case RenderOpKind::PushTarget: {
            if (op.target.framebuffer == 0 || op.target.width <= 0 || op.target.height <= 0) {
                targets_.push_back(t);  // nowhere to draw: keep drawing where we were
                break;
            }
            // The new target starts without clipping; the outer target's depth and flags stay in
            // its stack entry until the pop.
            Target next{op.target.framebuffer, op.target.width, op.target.height, {}, 0, false, {}, 0};
            ortho(next.projection, static_cast<float>(op.target.width), static_cast<float>(op.target.height));
            targets_.push_back(next);
            bindTarget(targets_.back());
            break;
        }
        case RenderOpKind::PopTarget:
            // The first entry of this execute stays, so an unmatched pop just rebinds the screen.
            if (targets_.size() > run.outerTargets + 1) targets_.pop_back();
            bindTarget(targets_.back());
            break;
        case RenderOpKind::StencilBegin: {
            if (t.stencilDepth >= 8) {
                log("clipping nested more than 8 deep is not drawn clipped");
                // Counted so that the matching StencilEnd undoes this group and leaves the eighth
                // level open.
                ++t.stencilOverflow;
                break;
            }
            const GLuint bit = 1u << t.stencilDepth;
            ++t.stencilDepth;
            t.stencilInverted[t.stencilDepth - 1] = op.inverted;
            t.stencilWriting = true;
            glEnable(GL_STENCIL_TEST);
            // glClear obeys the stencil mask, so only the new level's bit is wiped: going from
            // depth 1 to 2 that is bit value 2, while value 1 keeps the outer shape.
            glStencilMask(bit);
            glClearStencil(0);
            glClear(GL_STENCIL_BUFFER_BIT);
            applyStencilState(t);
            break;
        }
        case RenderOpKind::StencilContent:
            if (t.stencilOverflow > 0) break;
            t.stencilWriting = false;
            applyStencilState(t);
            break;
        case RenderOpKind::StencilEnd:
            if (t.stencilOverflow > 0) {
                --t.stencilOverflow;
                break;
            }
            if (t.stencilDepth > 0) --t.stencilDepth;
            t.stencilWriting = false;
            applyStencilState(t);
            break;
        // buildSteps has turned these into draws, so none arrives here as an op.
        case RenderOpKind::Triangles: break;
    }
}

// Texture coordinates equal the positions and ortho(1, 1) maps 0..1 to -1..1, so the picture fills
// the viewport whatever its size. Blending is off, so the picture replaces what was there
// regardless of its alpha.
void GLES2Device::drawScreenTo(GLuint framebuffer, int width, int height) {
    const Color4B white{255, 255, 255, 255};
    const Vertex quad[4] = {{{0, 0}, white, {0, 0}}, {{1, 0}, white, {1, 0}}, {{0, 1}, white, {0, 1}}, {{1, 1}, white, {1, 1}}};
    if (buffers_.empty()) {
        Buffers b;
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        buffers_.push_back(b);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    float projection[16];
    ortho(projection, 1, 1);
    projection_ = projection;
    ++projectionSerial_;
    useProgram(defaultProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, screenTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0].vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, texCoord)));
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The matrix is a local array, so the pointer must not outlive this call. Dropping the cache
    // makes the next draw bind its program and load its own projection again.
    projection_ = nullptr;
    invalidateStateCache();
}

}  // namespace eng::gl
