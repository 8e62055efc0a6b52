/*
 * Starts a render back-end, puts either the test scene or the game on the director, and then runs
 * frames until something asks it to stop. Each pass feeds the waiting window events to the view,
 * lets the director run one frame and sleeps for what is left of the frame interval. A closed
 * window, a signal or the frame limit ends the loop, and the engine is then taken down before the
 * back-end. Headless runs use the same loop without the event step.
 */
#include "DesktopLoop.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <thread>

#include "TestScene.h"
#include "eng/AppHost.h"
#include "eng/Director.h"
#include "eng/EventKeyboard.h"
#include "eng/FileUtils.h"
#include "eng/GLBackend.h"
#include "eng/GLView.h"
#include "eng/Ref.h"
#include "shell/GameApplication.h"

namespace {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;

// A signal handler may portably do little more than set a flag of this type. The loop tests it
// between frames, so a signal lets the current frame finish.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

struct KeyMapping {
    SDL_Keycode sdl;
    eng::KeyCode engine;
};
// Several SDL keys may share one engine key; a key that is not listed is ignored.
constexpr KeyMapping kKeys[] = {
    {SDLK_ESCAPE, eng::KeyCode::KEY_BACK},       {SDLK_BACKSPACE, eng::KeyCode::KEY_BACK},
    {SDLK_AC_BACK, eng::KeyCode::KEY_BACK},      {SDLK_MENU, eng::KeyCode::KEY_MENU},
    {SDLK_TAB, eng::KeyCode::KEY_TAB},           {SDLK_RETURN, eng::KeyCode::KEY_ENTER},
    {SDLK_SPACE, eng::KeyCode::KEY_SPACE},       {SDLK_LEFT, eng::KeyCode::KEY_LEFT_ARROW},
    {SDLK_RIGHT, eng::KeyCode::KEY_RIGHT_ARROW}, {SDLK_UP, eng::KeyCode::KEY_UP_ARROW},
    {SDLK_DOWN, eng::KeyCode::KEY_DOWN_ARROW},
};

// Window events to the engine; false once the window is closed.
bool pumpEvents(eng::GLView& view) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Returns at once, leaving any later events in the queue unread.
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    view.handleTouch(eng::TouchPhase::Began, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the left button is held, since a finger has no
                // hovering.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    view.handleTouch(eng::TouchPhase::Moved, 0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    view.handleTouch(eng::TouchPhase::Ended, 0, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding a key down makes SDL repeat the event; only the real press and release
                // go through.
                if (e.key.repeat) break;
                for (const KeyMapping& k : kKeys)
                    if (k.sdl == e.key.keysym.sym) view.handleKey(k.engine, e.type == SDL_KEYDOWN);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    // Minimising can raise both events, so this call may come twice in a row.
                    case SDL_WINDOWEVENT_FOCUS_LOST: eng::AppHost::enterBackground(); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: eng::AppHost::enterForeground(); break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        view.setFrameSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
                        break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    return true;
}

}  // namespace

int runDesktop(const DesktopOptions& options) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!options.resources.empty()) eng::FileUtils::getInstance()->setSearchPaths({options.resources});

    eng::BackendOptions window;
    window.width = kWindowWidth;
    window.height = kWindowHeight;
    const eng::BackendKind wanted = eng::backendKindFromEnvironment(eng::BackendKind::Sdl);
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // The tests run left to right, so SDL is not started when another back-end was asked for or
    // neither display variable is set.
    bool windowed = wanted == eng::BackendKind::Sdl && display && eng::startRenderBackend(eng::BackendKind::Sdl, window);
    if (!windowed) {
        if (wanted == eng::BackendKind::Sdl) std::fputs("quillmere: no display available, running headless\n", stderr);
        // The fallback goes from EGL to None. If None was asked for, the first test is already
        // true and EGL is not tried.
        if (wanted == eng::BackendKind::None || !eng::startRenderBackend(eng::BackendKind::Egl, window))
            eng::startRenderBackend(eng::BackendKind::None, window);
    }

    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::createWithFrameSize("Quillmere", eng::Size(kWindowWidth, kWindowHeight));
    director->setOpenGLView(view);
    if (options.testScene) {
        view->setDesignResolutionSize(kWindowWidth, kWindowHeight, eng::ResolutionPolicy::ExactFit);
        director->runWithScene(createRendererTestScene());
    } else {
        appInitEntry();
        eng::AppHost::prepareGLContext();
        eng::AppHost::launch();
    }

    using Clock = std::chrono::steady_clock;
    // A negative limit means no limit, and 0 runs no frame at all.
    for (long frame = 0; !g_stop && (options.frames < 0 || frame < options.frames); ++frame) {
        const auto start = Clock::now();
        // The view is fetched anew each frame, so the events go to whichever one the director
        // holds by then.
        if (windowed && !pumpEvents(*director->getOpenGLView())) break;
        director->mainLoop();
        const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
        // With an interval of 1/60 s and 5 ms of work, about 11.7 ms are slept. A frame that
        // overruns gives a negative value and no sleep, and the lost time is not made up.
        const auto left = interval - (Clock::now() - start);
        if (left.count() > 0) std::this_thread::sleep_for(left);
    }

    // Pooled objects and the director go first, so that whatever GL resources they free still have
    // a back-end.
    eng::AutoreleasePool::drain();
    eng::Director::resetInstance();
    eng::stopRenderBackend();
    return 0;
}
