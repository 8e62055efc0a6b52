#pragma once
// The director: the running scene and its replacement, the frame loop, pause and resume, and
// the engine services every node reaches (scheduler, action manager, event dispatcher, renderer).
#include <cstdint>
#include <functional>
#include <memory>

#include "eng/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();
    // Ends every scene and drops every timer, action, listener and pending task, leaving a
    // director as at process start. Tests call it between cases.
    static void resetInstance();

    GLView* getOpenGLView() const;
    void setOpenGLView(GLView* view);
    // The window in design units (1024 x 768 once the design resolution is set).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // View (window pixels, y down) to GL (design units, y up).
    Vec2 convertToGL(const Vec2& viewPoint) const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const;
    void setDisplayStats(bool on);
    bool isDisplayStats() const;
    void setProjection2D();

    // The first scene. Later scenes come through replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect at this frame's swap step; of several requests the later wins. Refused,
    // with a log line, while a transition is the running scene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const;

    // The game's rule run on every scene change (after the usual bookkeeping) and when the
    // first scene starts. `running` may be null. It runs at the swap step, before the old
    // scene exits and the new one enters: once per change that takes effect (a dropped
    // pending scene never reaches it), a transition's hand-over to its incoming scene included.
    using SceneChangeHook = std::function<void(Scene* running, Scene* incoming)>;
    void setSceneChangeHook(SceneChangeHook hook);

    void pause();
    void resume();
    bool isPaused() const;

    // One frame with the given time step (virtual clock), in the fixed order: main-thread
    // queue, input, actions, updates, timers, scene swap, draw, release pool.
    void stepFrame(double dt);
    // One frame with the measured time since the last one (the desktop loop).
    void mainLoop();
    std::uint64_t getTotalFrames() const;
    // Seconds of frame time since start (sum of time steps).
    double getTotalTime() const;

    // Thread-safe: runs fn on the main thread at the start of the next frame, paused or not.
    void performOnMainThread(std::function<void()> fn);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;
    Renderer* getRenderer() const;

    ~Director();

private:
    friend class TransitionScene;
    Director();
    // The transition's hand-over to its incoming scene: taken at the next frame's swap step,
    // exempt from the refusal above, and run through the scene-change hook.
    void handOverFromTransition(Scene* incoming);
    void requestScene(Scene* scene, bool handOver);
    void swapScenes();
    void shutdown();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
