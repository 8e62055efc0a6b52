#pragma once
// Shader programs shared by key. The built-in programs are added on first use.
#include <map>
#include <string>

#include "eng/GLProgram.h"
#include "eng/Ref.h"

namespace eng {

class GLProgramCache {
public:
    static GLProgramCache* getInstance();

    void addGLProgram(GLProgram* program, const std::string& key);
    // Null for an unknown key. The built-in keys (GLProgram::SHADER_*) always give a program.
    GLProgram* getGLProgram(const std::string& key);
    // Drops every program (tests call it when they change the back-end).
    void purge();

private:
    GLProgramCache() = default;
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

}  // namespace eng
