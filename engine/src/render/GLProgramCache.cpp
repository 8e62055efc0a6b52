/*
 * Hands out shader programs by key. Stored programs win, so one added under a built-in key
 * replaces the built-in; otherwise a built-in is compiled on first request and kept. Unknown keys
 * give null.
 */
#include "eng/GLProgramCache.h"

#include <array>

namespace eng {
namespace {

struct BuiltIn {
    const char* key;
    const char* (*fragment)();
};

constexpr std::array kBuiltIns{
    BuiltIn{GLProgram::SHADER_POSITION_TEXTURE_COLOR, &GLProgram::textureColorFragmentShader},
    BuiltIn{GLProgram::SHADER_POSITION_TEXTURE_ALPHA_TEST, &GLProgram::alphaTestFragmentShader},
};

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache cache;
    return &cache;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (program) programs_[key] = program;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    if (auto it = programs_.find(key); it != programs_.end()) return it->second.get();
    for (const BuiltIn& b : kBuiltIns) {
        if (key != b.key) continue;
        GLProgram* program = GLProgram::createWithByteArrays(GLProgram::standardVertexShader(), b.fragment());
        // A failure is not stored, so the next request compiles again.
        if (!program) return nullptr;
        programs_[key] = program;
        return program;
    }
    return nullptr;
}

// Built-ins come back on their next request, but programs added by hand must be added again.
void GLProgramCache::purge() { programs_.clear(); }

}  // namespace eng
