/*
 * Owns one back-end texture name along with its format and sizes. A name counts only in the
 * back-end generation it was made in: a stale one reads as 0 and is dropped without a delete call.
 * Without a back-end, textures can still be set up, with name 0 and their sizes recorded.
 */
#include "eng/Texture2D.h"

#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/RenderBackend.h"
#include "eng/Renderer.h"

namespace eng {

Texture2D::Texture2D() = default;

Texture2D::~Texture2D() { releaseName(); }

std::uint32_t Texture2D::getName() const { return generation_ == Renderer::getBackendGeneration() ? name_ : 0; }

void Texture2D::releaseName() {
    if (name_ != 0 && generation_ == Renderer::getBackendGeneration())
        if (RenderBackend* backend = Renderer::getBackend()) backend->deleteTexture(name_);
    name_ = 0;
}

bool Texture2D::initWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh,
                             const Size& contentSize) {
    if (!data || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    std::uint32_t name = 0;
    if (RenderBackend* backend = Renderer::getBackend()) {
        // The new texture is made before the old name is released, so a failure leaves the object
        // as it was.
        name = backend->createTexture(format, pixelsWide, pixelsHigh, data);
        if (name == 0) return false;
    }
    releaseName();
    adoptName(name, format, pixelsWide, pixelsHigh, contentSize);
    return true;
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || !image->getData()) return false;
    if (!initWithData(image->getData(), PixelFormat::RGBA8888, image->getWidth(), image->getHeight(),
                      Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()))))
        return false;
    // Set only after a successful upload. Sprites read this flag to pick their blend and to scale
    // their vertex colours.
    premultiplied_ = image->hasPremultipliedAlpha();
    return true;
}

bool Texture2D::initEmpty() {
    releaseName();
    // Pixel sizes of 0 make a sprite skip its texture coordinates.
    adoptName(0, PixelFormat::RGBA8888, 0, 0, Size());
    return true;
}

// Overwrites the old name without deleting it, so on a texture already in use releaseName has to
// come first.
void Texture2D::adoptName(std::uint32_t name, PixelFormat format, int pixelsWide, int pixelsHigh,
                          const Size& contentSize) {
    name_ = name;
    generation_ = Renderer::getBackendGeneration();
    format_ = format;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    contentSize_ = contentSize;
}

bool Texture2D::updateWithData(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh) {
    if (!data || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    if (RenderBackend* backend = Renderer::getBackend()) {
        // A missing or stale name cannot be updated in place; the texture has to be made again
        // through initWithData.
        if (name_ == 0 || generation_ != Renderer::getBackendGeneration()) return false;
        if (!backend->updateTexture(name_, format, pixelsWide, pixelsHigh, data)) return false;
    }
    format_ = format;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    return true;
}

}  // namespace eng
