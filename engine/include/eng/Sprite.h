#pragma once
// A textured quad showing a rectangle of a texture. The content size is the rectangle's size;
// the default anchor is the centre. Colour is a multiplicative tint; colour and opacity are
// premultiplied into the vertex colours when the texture's colours are.
#include <string>

#include "eng/BlendFunc.h"
#include "eng/GLProgramState.h"
#include "eng/Node.h"
#include "eng/Renderer.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture2D.h"

namespace eng {

class Sprite : public Node {
public:
    // No texture: content size 0, draws nothing until given one.
    static Sprite* create();
    // The whole image of a file through the texture cache. A missing file gives an empty
    // sprite (and is reported), never null.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    Sprite();
    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

    // The whole image: rectangle and content size follow it, the anchor stays.
    virtual void setTexture(const std::string& file);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // A rectangle of the texture in texels (rotated: stored turned 90 degrees clockwise).
    virtual void setTextureRect(const Rect& rect, bool rotated = false);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& file);
    // A new frame of the current texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }

    // Explicit blend functions survive texture changes.
    void setBlendFunc(const BlendFunc& blend);
    void setBlendFunc(std::uint32_t src, std::uint32_t dst) { setBlendFunc(BlendFunc{src, dst}); }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // A program of this sprite's own (kept across texture changes); null is the default.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return programState_.get(); }
    void setGLProgram(GLProgram* program);

    // The quad stretches over the content size.
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

    // The quad as queued (node space); subclasses may read or adjust it in updateColor.
    const Vertex (&getQuad() const)[4] { return quad_; }

protected:
    ~Sprite() override;
    // Recomputes the vertex colours from the displayed colour and opacity.
    void updateColor() override;
    void updateQuadGeometry();
    Vertex quad_[4]{};

private:
    void applyTextureBlend();

    RefPtr<Texture2D> texture_;
    RefPtr<GLProgramState> programState_;
    Rect rect_;
    bool rectRotated_ = false;
    bool flippedX_ = false, flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool blendSetByUser_ = false;
};

}  // namespace eng
