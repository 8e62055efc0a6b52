#pragma once
// A shader program built from GLSL ES source: compiled and linked by the back-end (without a
// back-end it links nothing and every uniform location is -1).
//
// The engine's standard vertex shader (standardVertexShader) takes, per vertex:
//   attribute vec2 a_position;   world position (design units, or texels in a target)
//   attribute vec4 a_color;      premultiplied colour, 0..1
//   attribute vec2 a_texCoord;
// and passes `varying vec4 v_fragmentColor` and `varying vec2 v_texCoord` on. Its only uniform
// is `uniform mat4 u_projection`, set by the renderer for each target; there is no model-view
// matrix, as positions arrive in world space. The texture is `uniform sampler2D u_texture`
// (unit 0; untextured commands sample a white texel). Fragment shaders declare `precision mediump float;` under GL ES.
#include <cstdint>
#include <string>

#include "eng/Ref.h"

namespace eng {

enum class UniformKind : int;

class GLProgram : public Ref {
public:
    static constexpr const char* ATTRIBUTE_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_PROJECTION = "u_projection";
    static constexpr const char* UNIFORM_TEXTURE = "u_texture";

    // Cache keys of the built-in programs.
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_POSITION_TEXTURE_ALPHA_TEST = "ShaderPositionTextureColorAlphaTest_noMVP";

    static const char* standardVertexShader();
    static const char* textureColorFragmentShader();
    // Discards fragments whose texture alpha is not above `uniform float u_alphaValue`.
    static const char* alphaTestFragmentShader();

    // Compiles and links; null (with the log written) when either fails.
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    GLProgram();
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    // The GL program name, 0 without GL.
    std::uint32_t getProgram() const { return program_; }
    const std::string& getErrorLog() const { return errorLog_; }
    int getUniformLocation(const std::string& name) const;

    // Set at once on the program (the renderer binds it first when needed).
    void setUniformLocationWith1f(int location, float v) const;
    void setUniformLocationWith1i(int location, int v) const;
    void setUniformLocationWith4f(int location, float x, float y, float z, float w) const;
    // Column-major, uploaded without transposing.
    void setUniformLocationWithMatrix3fv(int location, const float* matrix, int count = 1) const;
    void setUniformLocationWithMatrix4fv(int location, const float* matrix, int count = 1) const;

protected:
    ~GLProgram() override;

private:
    void setUniform(int location, UniformKind kind, const float* values, int count) const;

    std::uint32_t program_ = 0;
    std::uint64_t generation_ = 0;
    std::string errorLog_;
};

}  // namespace eng
