/*
 * Takes the application through its life on the platform: context attributes, a single launch,
 * then background and foreground in turn. All steps share one state struct, and a call that is
 * repeated or comes out of order is ignored or refused.
 */
#include "eng/AppHost.h"

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"

namespace eng {
namespace {

struct HostState {
    bool contextPrepared = false;
    bool launched = false;
    bool background = false;
};

HostState state;

}  // namespace

GLContextAttrs AppHost::prepareGLContext() {
    if (Application* app = Application::getInstance()) app->initGLContextAttrs();
    state.contextPrepared = true;
    return Application::getGLContextAttrs();
}

bool AppHost::launch() {
    Application* app = Application::getInstance();
    if (!app) {
        log("launch: no application");
        return false;
    }
    if (state.launched) {
        log("launch: the application has launched already");
        return false;
    }
    // A host that never asked for the attributes still has them initialised before the launch.
    if (!state.contextPrepared) prepareGLContext();
    // Set before the callback, so code run from it already sees a launched application. It stays
    // set even when the callback returns false, so a second launch is refused.
    state.launched = true;
    state.background = false;
    return app->applicationDidFinishLaunching();
}

bool AppHost::hasLaunched() { return state.launched; }

void AppHost::enterBackground() {
    Application* app = Application::getInstance();
    if (!app || !state.launched || state.background) return;
    state.background = true;
    // Fingers on the glass when the app leaves are cancelled, never left half-way.
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    app->applicationDidEnterBackground();
}

void AppHost::enterForeground() {
    Application* app = Application::getInstance();
    if (!app || !state.launched || !state.background) return;
    state.background = false;
    app->applicationWillEnterForeground();
}

bool AppHost::isInBackground() { return state.background; }

void AppHost::postEnterBackground() {
    // Queued to the main thread, because the state has no lock of its own.
    Director::getInstance()->performOnMainThread([] { enterBackground(); });
}

void AppHost::postEnterForeground() {
    Director::getInstance()->performOnMainThread([] { enterForeground(); });
}

void AppHost::reset() { state = HostState{}; }

}  // namespace eng
