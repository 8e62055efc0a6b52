#pragma once
// A program with uniform values of its own, one per node that draws through it. Values and
// callbacks are resolved each time the node queues its commands, and the values travel with
// them to the back-end.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "eng/GLProgram.h"
#include "eng/Ref.h"
#include "eng/Renderer.h"

namespace eng {

class GLProgramState : public Ref {
public:
    // Called each time the node is drawn (when its commands are queued), on the main thread,
    // with the uniform's location; what it sets through the program goes with those commands.
    using UniformCallback = std::function<void(GLProgram* program, int location)>;

    static GLProgramState* create(GLProgram* program);
    // The state of a cached program (null for an unknown key).
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& key);
    GLProgramState();
    bool init(GLProgram* program);

    GLProgram* getGLProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    // Column-major, uploaded without transposing.
    void setUniformMat3(const std::string& name, const std::array<float, 9>& matrix);
    void setUniformCallback(const std::string& name, UniformCallback callback);

    // The program's handle and every value, callbacks run: what a draw queued now uploads.
    const ProgramUniforms& resolve();

protected:
    ~GLProgramState() override;

private:
    struct Uniform {
        enum class Kind { Float, Vec4, Mat3, Callback } kind = Kind::Float;
        std::array<float, 9> values{};
        UniformCallback callback;
    };
    RefPtr<GLProgram> program_;
    std::map<std::string, Uniform> uniforms_;
    ProgramUniforms resolved_;
};

}  // namespace eng
