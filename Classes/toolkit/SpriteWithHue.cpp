/*
 * Turns a sprite's colours about the grey axis with a matrix built on the CPU and applied to each
 * texel by a fragment shader. The free functions build the matrix; the sprite rebuilds it from
 * hue_ on a hue or colour update and hands it to its program state as a uniform. The shorter
 * initWithTexture overloads and initWithSpriteFrame lead to the overload with the rotated flag,
 * which does the base set-up, resets the hue and installs the shader.
 */
#include "toolkit/SpriteWithHue.h"

#include <array>
#include <cmath>

#include "eng/GLProgram.h"
#include "eng/GLProgramCache.h"
#include "eng/GLProgramState.h"
#include "eng/Log.h"
#include "eng/Ref.h"

namespace {

constexpr float kSqrt2 = 1.4142135f;
constexpr float kSqrt3 = 1.7320508f;

// Entry i goes to row i / 3, column i % 3, so v[5] lands in m[1][2].
void setRows(float m[3][3], std::array<float, 9> v) {
    for (int i = 0; i < 9; ++i) m[i / 3][i % 3] = v[static_cast<std::size_t>(i)];
}

// m = m times factor.
void multiplyRight(float m[3][3], void (*rotate)(float[3][3], float, float), float rs, float rc) {
    float factor[3][3];
    rotate(factor, rs, rc);
    matrixMult(factor, m, m);
}

}  // namespace

// With a colour as a row vector on the left, this turns y towards z, yRotateMat turns z towards x
// and zRotateMat turns x towards y. The squares of rs and rc must add up to 1, or the matrix
// scales as well as turns.
void xRotateMat(float m[3][3], float rs, float rc) { setRows(m, {1, 0, 0, 0, rc, rs, 0, -rs, rc}); }

void yRotateMat(float m[3][3], float rs, float rc) { setRows(m, {rc, 0, -rs, 0, 1, 0, rs, 0, rc}); }

void zRotateMat(float m[3][3], float rs, float rc) { setRows(m, {rc, rs, 0, -rs, rc, 0, 0, 0, 1}); }

void matrixMult(const float a[3][3], const float b[3][3], float c[3][3]) {
    // Gathered apart because multiplyRight passes m as both b and c: writing c[0][0] early would
    // spoil the b[0][0] that c[0][1] still needs.
    float product[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += b[i][k] * a[k][j];
            product[i][j] = sum;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = product[i][j];
}

void premultiplyAlpha(float m[3][3], float alpha) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] *= alpha;
}

void hueMatrix(float m[3][3], float hue) {
    // Turn the grey axis onto z, rotate about z, turn it back.
    xRotateMat(m, 1 / kSqrt2, 1 / kSqrt2);
    // The x turn took grey (1, 1, 1) to (1, 0, sqrt 2); this one takes it to (0, 0, sqrt 3), on
    // the z axis.
    multiplyRight(m, yRotateMat, -1 / kSqrt3, kSqrt2 / kSqrt3);
    // Grey now lies on z and stays put while other colours turn: a hue of 2 pi / 3 takes red (1,
    // 0, 0) to green (0, 1, 0).
    multiplyRight(m, zRotateMat, std::sin(hue), std::cos(hue));
    multiplyRight(m, yRotateMat, 1 / kSqrt3, kSqrt2 / kSqrt3);
    multiplyRight(m, xRotateMat, -1 / kSqrt2, 1 / kSqrt2);
}

const char* colorRotationShaderBody() {
    return R"(precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * c.rgb, c.a * u_alpha);
}
)";
}

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    auto* sprite = new SpriteWithHue();
    if (!sprite->initWithFile(file)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

SpriteWithHue::~SpriteWithHue() = default;

bool SpriteWithHue::initWithTexture(eng::Texture2D* texture) {
    eng::logAssert(texture != nullptr, "Invalid texture for sprite");
    // A null texture gives an empty rectangle, and the base class's result then decides.
    const eng::Size size = texture ? texture->getContentSize() : eng::Size();
    return initWithTexture(texture, eng::Rect(0, 0, size.width, size.height));
}

bool SpriteWithHue::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect) {
    return initWithTexture(texture, rect, false);
}

bool SpriteWithHue::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) {
    if (!Sprite::initWithTexture(texture, rect, rotated)) return false;
    setHue(0);
    setupShader();
    return true;
}

bool SpriteWithHue::initWithSpriteFrame(eng::SpriteFrame* frame) {
    eng::logAssert(frame != nullptr, "Invalid spriteFrame for sprite");
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

void SpriteWithHue::setupShader() {
    eng::GLProgramCache* cache = eng::GLProgramCache::getInstance();
    eng::GLProgram* program = cache->getGLProgram(kProgramKey);
    if (!program) {
        program = eng::GLProgram::createWithByteArrays(eng::GLProgram::standardVertexShader(), colorRotationShaderBody());
        if (program) cache->addGLProgram(program, kProgramKey);
    }
    // The new state has neither uniform yet, so updateColor has to follow to fill in the matrix
    // and the alpha.
    if (program) setGLProgramState(eng::GLProgramState::create(program));
    updateColor();
}

void SpriteWithHue::setHue(float hue) {
    hue_ = hue;
    updateColorMatrix();
}

void SpriteWithHue::updateColor() {
    Sprite::updateColor();
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::updateColorMatrix() {
    // Rebuilt from hue_ each time because the scaling below works in place: at opacity 51, scaling
    // an old matrix again would give 0.04 instead of 0.2.
    hueMatrix(matrix_, hue_);
    premultiplyAlpha(matrix_, getDisplayedOpacity() / 255.0f);
    eng::GLProgramState* state = getGLProgramState();
    if (!state) return;  // the engine's set-up asks for colours before the program exists
    // Rows go up as they are: the shader sees the transpose, so channel j sums c_i * M[i][j].
    std::array<float, 9> rows{};
    for (int i = 0; i < 9; ++i) rows[static_cast<std::size_t>(i)] = matrix_[i / 3][i % 3];
    // The callback keeps its own copy of the rows, as the local array is gone once this method
    // returns.
    state->setUniformCallback(kHueUniform, [rows](eng::GLProgram* program, int location) {
        program->setUniformLocationWithMatrix3fv(location, rows.data());
    });
}

void SpriteWithHue::updateAlpha() {
    if (eng::GLProgramState* state = getGLProgramState())
        state->setUniformFloat(kAlphaUniform, getDisplayedOpacity() / 255.0f);
}
