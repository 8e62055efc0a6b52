#pragma once
// A sprite whose colours are turned around the colour wheel: it draws through the shared
// program "hue_program", which multiplies every texel by a 3 x 3 rotation about the grey
// axis. The matrix is worked out on the CPU when the hue or the opacity changes, already
// scaled by the opacity (premultiplied blending), and uploaded as "u_hue"; "u_alpha" scales
// the texel's alpha. The sprite's tint is not used.
#include <string>

#include "eng/Sprite.h"

class SpriteWithHue : public eng::Sprite {
public:
    static constexpr const char* kProgramKey = "hue_program";
    static constexpr const char* kHueUniform = "u_hue";
    static constexpr const char* kAlphaUniform = "u_alpha";

    // Null when the sprite cannot be set up.
    static SpriteWithHue* create(const std::string& file);

    // Radians.
    void setHue(float hue);
    float getHue() const { return hue_; }
    // Rows in order, opacity included.
    const float (&getColorMatrix() const)[3][3] { return matrix_; }

    bool initWithTexture(eng::Texture2D* texture) override;
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect) override;
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) override;
    bool initWithSpriteFrame(eng::SpriteFrame* frame) override;
    void updateColor() override;

protected:
    ~SpriteWithHue() override;

private:
    void setupShader();
    void updateColorMatrix();
    void updateAlpha();

    float hue_ = 0;
    float matrix_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// 3 x 3 matrices stored by rows; rs and rc are a sine and a cosine.
void xRotateMat(float m[3][3], float rs, float rc);
void yRotateMat(float m[3][3], float rs, float rc);
void zRotateMat(float m[3][3], float rs, float rc);
// c = b times a; c may be b.
void matrixMult(const float a[3][3], const float b[3][3], float c[3][3]);
void premultiplyAlpha(float m[3][3], float alpha);
// The rotation of colour space by `hue` radians about the grey axis (1, 1, 1).
void hueMatrix(float m[3][3], float hue);
// The fragment shader of "hue_program".
const char* colorRotationShaderBody();
