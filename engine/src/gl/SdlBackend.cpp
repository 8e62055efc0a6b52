// GL ES 2.0 in an SDL2 window. Frames are drawn into the offscreen screen (so that captures
// match the headless ones) and stretched onto the window on present.
#include <SDL.h>

#include <cstring>

#include "Backends.h"
#include "DriverPin.h"
#include "GLES2Device.h"
#include "eng/Log.h"

namespace eng::gl {
namespace {

// start() has to succeed before the other methods are of use. It can stop at any step, so the
// destructor checks each resource on its own and undoes only what was reached, in reverse order.
class SdlBackend final : public GLES2Device {
public:
    ~SdlBackend() override {
        if (context_) {
            // GL objects can only be freed while their context is current, so this comes before
            // releaseDevice(), and the context is deleted last.
            SDL_GL_MakeCurrent(window_, context_);
            releaseDevice();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool start(const BackendOptions& options) {
        // Both hints must be in place before SDL loads its GL library, or they have no effect on
        // which one it picks.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
        videoStarted_ = true;
        // Without a display SDL falls back to drivers that show nothing.
        const char* driver = SDL_GetCurrentVideoDriver();
        // The null test comes first because strcmp() must not be given a null pointer.
        if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
            std::strcmp(driver, "evdev") == 0)
            return fail("no display");
        // SDL picks the window's pixel format from these attributes, so they must all be set
        // before SDL_CreateWindow().
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail(SDL_GetError());
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return fail(SDL_GetError());
        keepLoadedDriversResident();
        SDL_GL_MakeCurrent(window_, context_);
        // The swap interval belongs to the current context, hence its place after
        // SDL_GL_MakeCurrent().
        SDL_GL_SetSwapInterval(1);
        int w = 0, h = 0;
        // On a high-DPI display the drawable is larger than the size asked for: 1024x768 at a
        // scale of 2 gives 2048x1536 pixels.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return initDevice(w > 0 ? w : options.width, h > 0 ? h : options.height) || fail("GL ES device set-up failed");
    }

    const char* name() const override { return "sdl"; }

    void present() override {
        int w = 0, h = 0;
        // The user can resize the window at any time, so the size is read on each present. A zero
        // size leaves the offscreen screen as it was.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        drawScreenTo(0, w, h);
        SDL_GL_SwapWindow(window_);
        // A resized window gets a screen of its new size from the next frame on.
        if (w > 0 && h > 0) resizeScreen(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer());
    }

private:
    // Returns false in every case, so that start() can log and give up in one return statement.
    static bool fail(const char* why) {
        log("SDL window: %s", why);
        return false;
    }

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace

std::unique_ptr<RenderBackend> makeSdlBackend(const BackendOptions& options) {
    auto backend = std::make_unique<SdlBackend>();
    // On failure the unique_ptr destroys the half-started backend, which closes whatever start()
    // had opened.
    if (!backend->start(options)) return nullptr;
    return backend;
}

}  // namespace eng::gl
