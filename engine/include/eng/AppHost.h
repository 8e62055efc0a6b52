#pragma once
// How the platform drives the registered application. These run on the main thread; the
// post* forms may be called from any thread and do the same at the start of the next frame.
#include "eng/Application.h"

namespace eng {

class AppHost {
public:
    // Calls the application's initGLContextAttrs and returns the attributes the GL surface
    // is to be created with (the defaults when no application is registered).
    static GLContextAttrs prepareGLContext();
    // The launch handler, once: later calls and calls without an application log and
    // return false.
    static bool launch();
    static bool hasLaunched();
    // Cancels every live touch, then the application's background handler. Only after the
    // launch, and only when in the foreground.
    static void enterBackground();
    // The application's foreground handler, when in the background.
    static void enterForeground();
    static bool isInBackground();

    static void postEnterBackground();
    static void postEnterForeground();

    // Forgets the launch and the background state. Tests call it between cases.
    static void reset();
};

}  // namespace eng
