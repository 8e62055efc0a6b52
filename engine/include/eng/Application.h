#pragma once
// The application base class. Constructing one registers it as the process's application;
// the platform (desktop program, test harness, Android glue) drives it through eng/AppHost.h.
namespace eng {

// Bits of the GL surface's colour, depth and stencil buffers.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    bool operator==(const GLContextAttrs&) const = default;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application, or null.
    static Application* getInstance();

    // Asked before the GL surface is created; sets the attributes with setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Called once, when the GL view is ready.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The full-screen ad, offered by the game's application class.
    virtual void showFullScreenAd() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
};

}  // namespace eng
