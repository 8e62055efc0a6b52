#pragma once
// Choosing and starting the drawing back-end: GL ES 2.0 through EGL on Mesa without a window
// (headless: tests, playtest captures), through an SDL2 window (desktop), or none at all
// (logic-only: nothing is drawn, render textures keep their sizes and read back transparent).
#include <string>

#include "eng/Types.h"

namespace eng {

enum class BackendKind { None, Egl, Sdl };

struct BackendOptions {
    int width = 1024;              // the screen (window) in pixels
    int height = 768;
    std::string title = "Quillmere";
};

// ENG_RENDER=egl|sdl|none; unset or anything else gives the fallback.
BackendKind backendKindFromEnvironment(BackendKind fallback);
const char* backendKindName(BackendKind kind);

// Makes the back-end and installs it on the renderer, replacing the one before (textures and
// programs made under the old one are no longer drawn; the texture and program caches are
// emptied). False, with one log line and no back-end installed, when it cannot start.
bool startRenderBackend(BackendKind kind, const BackendOptions& options = {});
void stopRenderBackend();
BackendKind currentBackendKind();
// The screen in pixels (the options' size with no back-end).
Size screenPixelSize();

}  // namespace eng
