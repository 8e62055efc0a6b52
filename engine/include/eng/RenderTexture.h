#pragma once
// An offscreen picture of a whole-number size in design units, one unit to one texel: point
// (x, y) inside it is texel (x, y) from its lower-left corner. Nodes are drawn into it between
// begin and end (premultiplied blending over what is there); the director's renderer draws
// them when it renders, and render() on it ("render now") does so at once. As a node it shows
// its picture upright, centred on its position.
#include <string>

#include "eng/Image.h"
#include "eng/Node.h"
#include "eng/PixelFormat.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"

namespace eng {

class RenderTexture : public Node {
public:
    enum class ImageFormat { PNG };

    // Sizes are cut to whole numbers. Every target has a 24-bit depth and 8-bit stencil buffer;
    // RGBA8888 is the only colour format. Null when the size is not positive.
    static RenderTexture* create(int width, int height);
    static RenderTexture* create(int width, int height, PixelFormat format);
    // The depth-stencil format is accepted for the record; every target has depth 24 + stencil 8.
    static RenderTexture* create(int width, int height, PixelFormat format, std::uint32_t depthStencilFormat);
    static constexpr std::uint32_t DEPTH24_STENCIL8 = 0x88F0;
    RenderTexture();
    bool initWithWidthAndHeight(int width, int height, PixelFormat format);

    // Queues drawing into this target on the director's renderer; without a clear the old
    // content stays.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Begins with the clear and ends at once.
    void clear(float r, float g, float b, float a);
    // Draws the node as a direct visit: with its own transform only, none of its ancestors'
    // (a hidden node draws nothing). The overload takes the parent transform explicitly.
    void visitNode(Node* node);
    void visitNode(Node* node, const Affine& parentTransform);

    // The picture as RGBA8888 (renders what is queued first). Upright (row 0 the top) when
    // flipImage, else in GL's order (row 0 the bottom). Autoreleased; transparent without GL.
    Image* newImage(bool flipImage = true);
    // The upright picture as a PNG (RGB when withoutAlpha), replacing any earlier file. A
    // relative path is taken in the writable folder. True only when the file was written.
    bool saveToFile(const std::string& path, ImageFormat format = ImageFormat::PNG, bool withoutAlpha = true);

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_.get(); }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

protected:
    ~RenderTexture() override;

private:
    RenderTarget target() const;

    int width_ = 0, height_ = 0;
    std::uint32_t framebuffer_ = 0;
    std::uint64_t generation_ = 0;
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    int openBegins_ = 0;
};

}  // namespace eng
