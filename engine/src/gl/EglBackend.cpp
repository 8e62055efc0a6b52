// Headless GL ES 2.0: Mesa's surfaceless EGL platform, drawing into the offscreen screen.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "Backends.h"
#include "DriverPin.h"
#include "GLES2Device.h"
#include "eng/Log.h"

namespace eng::gl {
namespace {

// Owns one EGL display and one GL ES 2.0 context without any window or pbuffer surface; drawing
// goes to the framebuffers that GLES2Device makes. start must succeed before other use, and the
// destructor also cleans up after a start that stopped half-way.
class EglBackend final : public GLES2Device {
public:
    ~EglBackend() override {
        if (display_ == EGL_NO_DISPLAY) return;
        if (context_ != EGL_NO_CONTEXT) {
            // The GL names that releaseDevice deletes belong to this context, so it has to be
            // current first. It is unbound again before being destroyed, since EGL delays
            // destroying a context that is still current.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
            releaseDevice();
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display_, context_);
        }
        eglTerminate(display_);
    }

    bool start(const BackendOptions& options) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return fail("EGL has no platform displays");
        display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
            // Clearing the handle makes the destructor return at once, so a display that failed to
            // initialize is not terminated.
            display_ = EGL_NO_DISPLAY;
            return fail("no surfaceless EGL display");
        }
        keepLoadedDriversResident();
        if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind GL ES");
        const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // A successful call may still match nothing, hence the count test; a null config then
        // becomes EGL_NO_CONFIG_KHR when the context is created.
        if (!eglChooseConfig(display_, attributes, &config, 1, &count) || count < 1) config = nullptr;
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        context_ = eglCreateContext(display_, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
        if (context_ == EGL_NO_CONTEXT) return fail("no GL ES 2.0 context");
        if (!eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) return fail("surfaceless make-current failed");
        return initDevice(options.width, options.height) || fail("GL ES device set-up failed");
    }

    const char* name() const override { return "egl"; }
    // With no surface to swap, this only pushes queued commands on to the driver.
    void present() override { glFlush(); }

private:
    static bool fail(const char* why) {
        log("headless EGL: %s", why);
        return false;
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

}  // namespace

std::unique_ptr<RenderBackend> makeEglBackend(const BackendOptions& options) {
    auto backend = std::make_unique<EglBackend>();
    if (!backend->start(options)) return nullptr;
    return backend;
}

}  // namespace eng::gl
