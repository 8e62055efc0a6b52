/*
 * Passes texture uploads and state cache invalidation on to the current render backend. With no
 * backend the upload returns false and the invalidation does nothing, so callers need not check
 * first.
 */
#include "eng/GLState.h"

#include "eng/RenderBackend.h"
#include "eng/Renderer.h"

namespace eng::glstate {

bool reuploadTexture(std::uint32_t textureName, PixelFormat format, int pixelsWide, int pixelsHigh, const void* pixels) {
    RenderBackend* backend = Renderer::getBackend();
    if (!backend || textureName == 0 || !pixels || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    return backend->updateTexture(textureName, format, pixelsWide, pixelsHigh, pixels);
}

void invalidateStateCache() {
    if (RenderBackend* backend = Renderer::getBackend()) backend->invalidateStateCache();
}

}  // namespace eng::glstate
