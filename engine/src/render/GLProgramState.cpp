/*
 * Stores uniform values by name for one program and turns them into a ProgramUniforms on request.
 * The setters touch only uniforms_; resolve() looks up each name's location and replays the stored
 * values through the program's own setters while a UniformCapture over resolved_ is in scope. No
 * location is kept between calls.
 */
#include "eng/GLProgramState.h"

#include "eng/GLProgramCache.h"
#include "UniformCapture.h"

namespace eng {

GLProgramState* GLProgramState::create(GLProgram* program) { return eng::create<GLProgramState>(program); }

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& key) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(key);
    return program ? create(program) : nullptr;
}

GLProgramState::GLProgramState() = default;
GLProgramState::~GLProgramState() = default;

// resolve() uses program_ without a null check, so a state must not be used after this has
// returned false.
bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    program_ = program;
    return true;
}

// Setting a name again replaces its entry whatever kind it held, and clearing the callback frees
// what that callback had captured.
void GLProgramState::setUniformFloat(const std::string& name, float value) {
    Uniform& u = uniforms_[name];
    u.kind = Uniform::Kind::Float;
    u.values[0] = value;
    u.callback = nullptr;
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    Uniform& u = uniforms_[name];
    u.kind = Uniform::Kind::Vec4;
    u.values = {x, y, z, w};
    u.callback = nullptr;
}

void GLProgramState::setUniformMat3(const std::string& name, const std::array<float, 9>& matrix) {
    Uniform& u = uniforms_[name];
    u.kind = Uniform::Kind::Mat3;
    u.values = matrix;
    u.callback = nullptr;
}

void GLProgramState::setUniformCallback(const std::string& name, UniformCallback callback) {
    Uniform& u = uniforms_[name];
    u.kind = Uniform::Kind::Callback;
    // The old numbers stay in values but are not read, since resolve() goes by kind.
    u.callback = std::move(callback);
}

// The reference is to a member that the next call clears and refills, so use or copy the result
// before calling again.
const ProgramUniforms& GLProgramState::resolve() {
    GLProgram* program = program_.get();
    resolved_.clear();
    resolved_.program = program->getProgram();
    // Named so that it lives until the return; an unnamed temporary would be destroyed before the
    // loop ran.
    const UniformCapture capture(resolved_);
    for (const auto& [name, u] : uniforms_) {
        const int location = program->getUniformLocation(name);
        switch (u.kind) {
            case Uniform::Kind::Float: program->setUniformLocationWith1f(location, u.values[0]); break;
            case Uniform::Kind::Vec4:
                program->setUniformLocationWith4f(location, u.values[0], u.values[1], u.values[2], u.values[3]);
                break;
            case Uniform::Kind::Mat3: program->setUniformLocationWithMatrix3fv(location, u.values.data()); break;
            case Uniform::Kind::Callback:
                if (u.callback) u.callback(program, location);
                break;
        }
    }
    return resolved_;
}

}  // namespace eng
