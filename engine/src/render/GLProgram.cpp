/*
 * Builds shader programs through the render backend and routes uniform values to them. Without a
 * backend, creation still succeeds with program id 0, and lookups and uniform calls then do
 * nothing. Uniforms normally go straight to the backend, but while a UniformCapture is active for
 * the same program they are recorded in it instead. Every typed setter ends in setUniform, which
 * makes that choice.
 */
#include "eng/GLProgram.h"

#include <utility>

#include "eng/Log.h"
#include "eng/RenderBackend.h"
#include "eng/Renderer.h"
#include "UniformCapture.h"

namespace eng {

// The projection is the only matrix here, so positions must arrive already transformed by their
// node.
const char* GLProgram::standardVertexShader() {
    return R"(attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
}

const char* GLProgram::textureColorFragmentShader() {
    return R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
}

// Pixels whose alpha is at or below u_alphaValue are discarded; the others keep their colour
// unchanged.
const char* GLProgram::alphaTestFragmentShader() {
    return R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaValue) discard;
    gl_FragColor = c;
}
)";
}

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        // Autorelease comes only after success, so a failed program is released here directly.
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram::GLProgram() = default;

GLProgram::~GLProgram() {
    // An id means something only to the backend that issued it. After a backend change the same
    // number could belong to another program, so it is not deleted.
    if (program_ != 0 && generation_ == Renderer::getBackendGeneration())
        if (RenderBackend* backend = Renderer::getBackend()) backend->deleteProgram(program_);
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    // Recorded before building, so the destructor can tell whether the id still belongs to the
    // current backend.
    generation_ = Renderer::getBackendGeneration();
    RenderBackend* backend = Renderer::getBackend();
    if (!backend) return true;  // nothing to build without GL
    program_ = backend->createProgram(vertexSource, fragmentSource, errorLog_);
    if (program_ == 0) {
        log("shader program failed: %s", errorLog_.c_str());
        return false;
    }
    return true;
}

int GLProgram::getUniformLocation(const std::string& name) const {
    RenderBackend* backend = Renderer::getBackend();
    // -1 is also what setUniform ignores, so callers may pass the result on unchecked.
    if (!backend || program_ == 0) return -1;
    return backend->uniformLocation(program_, name);
}

namespace {
// The innermost active capture of this thread; null means uniforms go to the backend.
thread_local ProgramUniforms* t_capture = nullptr;
}

// Keeping the previous capture lets them nest. They must end in reverse order of creation, as the
// destructor puts the previous one back.
UniformCapture::UniformCapture(ProgramUniforms& into) : previous_(std::exchange(t_capture, &into)) {}
UniformCapture::~UniformCapture() { t_capture = previous_; }
ProgramUniforms* UniformCapture::current() { return t_capture; }

void GLProgram::setUniform(int location, UniformKind kind, const float* values, int count) const {
    RenderBackend* backend = Renderer::getBackend();
    if (!backend || program_ == 0 || location < 0 || !values) return;
    // A capture takes values for its own program only; those for another program still reach the
    // backend at once.
    ProgramUniforms* capture = UniformCapture::current();
    if (capture && capture->program == program_) capture->add(location, kind, values, count);
    else backend->setUniform(program_, location, kind, values, count);
}

void GLProgram::setUniformLocationWith1f(int location, float v) const { setUniform(location, UniformKind::Float, &v, 1); }

void GLProgram::setUniformLocationWith1i(int location, int v) const {
    // All kinds share one float path, so integers are exact only up to 16777216 in magnitude.
    const float f = static_cast<float>(v);
    setUniform(location, UniformKind::Int, &f, 1);
}

void GLProgram::setUniformLocationWith4f(int location, float x, float y, float z, float w) const {
    const float v[4] = {x, y, z, w};
    setUniform(location, UniformKind::Vec4, v, 1);
}

// `count` is the number of matrices, so `matrix` must hold nine floats for each.
void GLProgram::setUniformLocationWithMatrix3fv(int location, const float* matrix, int count) const {
    setUniform(location, UniformKind::Mat3, matrix, count);
}

void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* matrix, int count) const {
    setUniform(location, UniformKind::Mat4, matrix, count);
}

}  // namespace eng
