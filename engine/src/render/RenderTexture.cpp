/*
 * Draws nodes into an off-screen texture and shows that texture as a node of its own through an
 * inner sprite. begin pushes the target on the director's renderer, nodes visited before end queue
 * their draws into it, and end pops it again. Reading the pixels back runs the queue first. The
 * framebuffer belongs to the back-end generation recorded at init, which is compared before each
 * use or deletion.
 */
#include "eng/RenderTexture.h"

#include <filesystem>

#include "ReadBack.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/RenderBackend.h"
#include "eng/Renderer.h"

namespace eng {
namespace {

// The target's colour texture: made empty by the back-end, premultiplied like everything
// drawn into it.
class TargetTexture : public Texture2D {
public:
    // Without a back-end this still succeeds, with name 0 and the full size recorded. It fails
    // only when a back-end is there and returns 0.
    bool make(int width, int height) {
        std::uint32_t name = 0;
        if (RenderBackend* backend = Renderer::getBackend()) {
            name = backend->createTexture(PixelFormat::RGBA8888, width, height, nullptr);
            if (name == 0) return false;
        }
        adoptName(name, PixelFormat::RGBA8888, width, height,
                  Size(static_cast<float>(width), static_cast<float>(height)));
        setPremultipliedAlpha(true);
        return true;
    }
};

Renderer& directorRenderer() { return *Director::getInstance()->getRenderer(); }

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) { return create(width, height, PixelFormat::RGBA8888); }

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->initWithWidthAndHeight(width, height, format)) {
        // Drops the one reference from new, so the half-made object is destroyed along with what
        // init had already stored in it.
        rt->release();
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, std::uint32_t) {
    return create(width, height, format);
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() {
    // After a generation change the number no longer belongs to this object, and deleting it could
    // hit a target made since.
    if (framebuffer_ != 0 && generation_ == Renderer::getBackendGeneration())
        if (RenderBackend* backend = Renderer::getBackend()) backend->deleteTarget(framebuffer_);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0) return false;
    // Another format is only logged; creation goes on in RGBA8888.
    if (format != PixelFormat::RGBA8888) log("render textures are RGBA8888; the format asked for is ignored");
    if (!Node::init()) return false;
    auto* texture = new TargetTexture();
    if (!texture->make(width, height)) {
        texture->release();
        return false;
    }
    // Takes over the reference from new, so no release follows. The raw pointer stays usable below
    // because texture_ now holds the object.
    texture_ = RefPtr<Texture2D>::adopt(texture);
    generation_ = Renderer::getBackendGeneration();
    if (RenderBackend* backend = Renderer::getBackend()) {
        framebuffer_ = backend->createTarget(texture->getName(), width, height);
        if (framebuffer_ == 0) return false;
    }
    width_ = width;
    height_ = height;
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite_ = Sprite::createWithTexture(texture);
    // GL rows go upward; flipped, the picture shows upright.
    sprite_->setFlippedY(true);
    // With its lower left corner on the node's origin, the sprite covers exactly the content box
    // set above.
    sprite_->setAnchorPoint(Vec2(0, 0));
    sprite_->setPosition(Vec2(0, 0));
    return true;
}

RenderTarget RenderTexture::target() const {
    // A framebuffer of an earlier generation is passed on as 0, which readBackImage answers with a
    // transparent image.
    const bool live = generation_ == Renderer::getBackendGeneration();
    return RenderTarget{live ? framebuffer_ : 0, width_, height_};
}

void RenderTexture::begin() {
    directorRenderer().pushTarget(target(), getGlobalZOrder());
    ++openBegins_;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    directorRenderer().addClear(Color4F{r, g, b, a});
}

void RenderTexture::end() {
    // The count keeps an unmatched end from popping a target that other code pushed on the shared
    // renderer.
    if (openBegins_ == 0) {
        logAssert(false, "RenderTexture::end without begin");
        return;
    }
    --openBegins_;
    directorRenderer().popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Opens and closes a pair of its own, so the caller needs no begin around it.
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visitNode(Node* node) { visitNode(node, Affine::identity()); }

void RenderTexture::visitNode(Node* node, const Affine& parentTransform) {
    if (node) node->visit(directorRenderer(), parentTransform, 0);
}

Image* RenderTexture::newImage(bool flipImage) {
    // Draws are only queued until now, so without this the image would lack them. It runs the
    // director's whole queue, not just the draws meant for this target.
    directorRenderer().render();
    return readBackImage(false, target().framebuffer, width_, height_, flipImage);
}

bool RenderTexture::saveToFile(const std::string& path, ImageFormat, bool withoutAlpha) {
    if (path.empty()) return false;
    // A relative path such as "shot.png" is put behind the writable path; an absolute one is used
    // as it is.
    const std::string full =
        std::filesystem::path(path).is_absolute() ? path : FileUtils::getInstance()->getWritablePath() + path;
    return newImage(true)->saveToFile(full, withoutAlpha);
}

void RenderTexture::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    Node::visit(renderer, parentTransform, parentFlags);
}

void RenderTexture::draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) {
    // The sprite is not added as a child, so the node's displayed opacity and colour have to be
    // handed to it before each visit.
    sprite_->setOpacity(getDisplayedOpacity());
    sprite_->setColor(getDisplayedColor());
    sprite_->visit(renderer, transform, flags);
}

}  // namespace eng
