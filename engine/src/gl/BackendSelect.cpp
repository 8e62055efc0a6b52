/*
 * Starts and stops the render back-end and remembers the current kind and options. Changes go
 * through install, which empties the caches, clears the old back-end and then sets the new one, or
 * none.
 */
#include <cstdlib>
#include <cstring>

#include "Backends.h"
#include "eng/GLBackend.h"
#include "eng/GLProgramCache.h"
#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/TextureCache.h"

namespace eng {
namespace {

struct Current {
    BackendKind kind = BackendKind::None;
    BackendOptions options;
};

Current& current() {
    static Current c;
    return c;
}

struct KindName {
    BackendKind kind;
    const char* name;
};
constexpr KindName kKindNames[] = {{BackendKind::None, "none"}, {BackendKind::Egl, "egl"}, {BackendKind::Sdl, "sdl"}};

void install(std::unique_ptr<RenderBackend> backend, BackendKind kind, const BackendOptions& options) {
    // Cached textures and programs belong to the old back-end.
    TextureCache::getInstance()->removeAllTextures();
    // Both caches are emptied while the old back-end is still set.
    GLProgramCache::getInstance()->purge();
    Renderer::setBackend(nullptr);
    Renderer::setBackend(std::move(backend));
    // options may refer to current().options, as in stopRenderBackend; the braces build a complete
    // new value before the old one is overwritten.
    current() = {kind, options};
}

}  // namespace

// An unset variable and an unknown name both give the fallback; matching is case-sensitive.
BackendKind backendKindFromEnvironment(BackendKind fallback) {
    const char* value = std::getenv("ENG_RENDER");
    if (!value) return fallback;
    for (const KindName& k : kKindNames)
        if (std::strcmp(value, k.name) == 0) return k.kind;
    return fallback;
}

const char* backendKindName(BackendKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "none";
}

bool startRenderBackend(BackendKind kind, const BackendOptions& options) {
    // The old one goes first: EGL displays are shared, and ending the old would end the new.
    install(nullptr, BackendKind::None, options);
    std::unique_ptr<RenderBackend> backend;
    if (kind == BackendKind::Egl) backend = gl::makeEglBackend(options);
    if (kind == BackendKind::Sdl) backend = gl::makeSdlBackend(options);
    // None needs no back-end, so a null pointer is a failure only for the other kinds. The options
    // are kept even then, so screenPixelSize can still answer with the requested size.
    if (kind != BackendKind::None && !backend) {
        install(nullptr, BackendKind::None, options);
        return false;
    }
    install(std::move(backend), kind, options);
    return true;
}

void stopRenderBackend() { install(nullptr, BackendKind::None, current().options); }

BackendKind currentBackendKind() { return current().kind; }

Size screenPixelSize() {
    if (RenderBackend* backend = Renderer::getBackend()) return backend->screenSize();
    return Size(static_cast<float>(current().options.width), static_cast<float>(current().options.height));
}

}  // namespace eng
