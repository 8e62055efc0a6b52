/*
 * Owns the engine's services and drives the frame: queued tasks, input, actions, scheduler, scene
 * change, drawing, then the autorelease pool. Scene requests only fill a pending slot;
 * swapScenes() carries them out at one fixed point of the frame, so a scene is not replaced while
 * actions or the scheduler are being updated. Transitions are scenes too, and they hand over to
 * their incoming scene through the same slot. The task queue is guarded by a mutex; the rest of
 * the state has no lock and belongs to the thread that runs the loop.
 */
#include "eng/Director.h"

#include <chrono>
#include <mutex>
#include <vector>

#include "DirectorAccess.h"
#include "eng/ActionManager.h"
#include "eng/EventDispatcher.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/Scheduler.h"
#include "eng/TransitionScene.h"

namespace eng {
namespace {

Director* g_instance = nullptr;
// True while the instance is being deleted. directorIfAlive() and the live...() helpers then
// return null, so destructors that use them must check the result.
bool g_tearingDown = false;

constexpr Size kDefaultDesignSize{1024, 768};

// A null scene gives false, so having no running scene counts as not being in a transition.
bool isTransition(const Scene* scene) { return dynamic_cast<const TransitionScene*>(scene) != nullptr; }

}  // namespace

struct Director::State {
    std::unique_ptr<Scheduler> scheduler = std::make_unique<Scheduler>();
    std::unique_ptr<ActionManager> actionManager = std::make_unique<ActionManager>();
    std::unique_ptr<EventDispatcher> eventDispatcher = std::make_unique<EventDispatcher>();
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
    RefPtr<GLView> view;

    RefPtr<Scene> running;
    RefPtr<Scene> pending;
    // A hand-over waits for the frame after the one that asked for it.
    std::uint64_t pendingNotBefore = 0;
    SceneChangeHook sceneChangeHook;

    bool paused = false;
    bool zeroNextStep = false;  // the first step after resume
    double animationInterval = 1.0 / 60.0;
    bool displayStats = false;
    std::uint64_t frames = 0;
    double totalTime = 0;
    std::chrono::steady_clock::time_point lastTick;
    bool ticked = false;

    // Guards mainThreadQueue and nothing else.
    std::mutex queueMutex;
    std::vector<std::function<void()>> mainThreadQueue;
};

Director* directorIfAlive() { return g_tearingDown ? nullptr : g_instance; }

Scheduler* liveScheduler() {
    Director* d = directorIfAlive();
    return d ? d->getScheduler() : nullptr;
}

ActionManager* liveActionManager() {
    Director* d = directorIfAlive();
    return d ? d->getActionManager() : nullptr;
}

EventDispatcher* liveEventDispatcher() {
    Director* d = directorIfAlive();
    return d ? d->getEventDispatcher() : nullptr;
}

Director* Director::getInstance() {
    if (!g_instance) g_instance = new Director();
    return g_instance;
}

// shutdown() comes before the flag is set, so scenes can still reach the services from their exit
// and cleanup calls. Only the deletion itself runs with the helpers returning null. A later
// getInstance() builds a new director.
void Director::resetInstance() {
    Director* d = g_instance;
    if (!d || g_tearingDown) return;
    d->shutdown();
    g_tearingDown = true;
    delete d;
    g_instance = nullptr;
    g_tearingDown = false;
}

Director::Director() : state_(std::make_unique<State>()) {}

Director::~Director() {
    // Services go in an order that lets late node destructors find nothing rather than a
    // half-destroyed service.
    state_->pending.reset();
    state_->running.reset();
    state_->renderer.reset();
    state_->eventDispatcher.reset();
    state_->actionManager.reset();
    state_->scheduler.reset();
    state_->view.reset();
}

void Director::shutdown() {
    State& s = *state_;
    s.pending.reset();
    if (RefPtr<Scene> scene = s.running) {
        // A transition cut short: its incoming scene has entered and must end as well.
        auto* transition = dynamic_cast<TransitionScene*>(scene.get());
        RefPtr<Scene> incoming = transition ? transition->getInScene() : nullptr;
        // The running scene ends first, then the incoming one if there is a transition. Exit calls
        // go only to a scene that is running, but cleanup() is called on both.
        for (Scene* ending : {scene.get(), incoming.get()}) {
            if (!ending) continue;
            if (ending->isRunning()) {
                ending->onExitTransitionDidStart();
                ending->onExit();
            }
            ending->cleanup();
        }
        s.running.reset();
    }
    {
        std::lock_guard lock(s.queueMutex);
        s.mainThreadQueue.clear();
    }
    // Releases can hand further objects to the pool; a few rounds empty it.
    for (int round = 0; round < 8 && AutoreleasePool::size() > 0; ++round) AutoreleasePool::drain();
}

// --- window -----------------------------------------------------------------------------------

GLView* Director::getOpenGLView() const { return state_->view.get(); }
void Director::setOpenGLView(GLView* view) { state_->view = view; }

Size Director::getWinSize() const {
    return state_->view ? state_->view->getDesignResolutionSize() : kDefaultDesignSize;
}

Size Director::getVisibleSize() const {
    return state_->view ? state_->view->getVisibleSize() : kDefaultDesignSize;
}

Vec2 Director::getVisibleOrigin() const { return state_->view ? state_->view->getVisibleOrigin() : Vec2{}; }

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    if (state_->view) return state_->view->convertToGL(viewPoint);
    // Without a view, y is flipped within the default design height: 100 from the top becomes 668
    // from the bottom.
    return {viewPoint.x, kDefaultDesignSize.height - viewPoint.y};
}

void Director::setAnimationInterval(double seconds) {
    // Zero, negative and NaN values are ignored and the old interval stays.
    if (seconds > 0) state_->animationInterval = seconds;
}
double Director::getAnimationInterval() const { return state_->animationInterval; }
void Director::setDisplayStats(bool on) { state_->displayStats = on; }
bool Director::isDisplayStats() const { return state_->displayStats; }
// Drawing is always orthographic in design units; nothing to switch.
void Director::setProjection2D() {}

// --- scenes -----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (state_->running || state_->pending) {
        log("Director::runWithScene: a scene is already set; replacing it");
        replaceScene(scene);
        return;
    }
    requestScene(scene, false);
}

void Director::replaceScene(Scene* scene) {
    // While a transition runs, the next scene comes from its hand-over. runWithScene() ends up
    // here too when a scene is set, so it is refused in the same way.
    if (isTransition(state_->running.get())) {
        log("Director::replaceScene: refused while a transition is running");
        return;
    }
    requestScene(scene, false);
}

void Director::handOverFromTransition(Scene* incoming) { requestScene(incoming, true); }

void Director::requestScene(Scene* scene, bool handOver) {
    State& s = *state_;
    if (!scene) {
        log("Director: scene change to a null scene ignored");
        return;
    }
    if (scene == s.running.get()) {
        log("Director: scene change to the running scene ignored");
        return;
    }
    // Asking again for the pending scene changes nothing, including the frame it is due in.
    if (scene == s.pending.get()) return;
    if (auto* transition = dynamic_cast<TransitionScene*>(scene); transition && !transition->getInScene()) {
        log("Director: a transition without an incoming scene ignored");
        return;
    }
    // A pending scene not yet shown is dropped: released, never entered.
    s.pending = scene;
    // A hand-over asked for in frame 10 gets 11, so the swap at the end of frame 10 skips it and
    // frame 11 carries it out. Other requests get 0 and are due at the next swap, possibly in the
    // same frame.
    s.pendingNotBefore = handOver ? s.frames + 1 : 0;
}

void Director::swapScenes() {
    State& s = *state_;
    if (!s.pending || s.pendingNotBefore > s.frames) return;
    // The slot is emptied before the hook and the scene callbacks run, so a scene change requested
    // from one of them, such as onEnter(), is kept for a later frame instead of being wiped.
    RefPtr<Scene> incoming = std::move(s.pending);
    s.pending.reset();
    RefPtr<Scene> outgoing = s.running;
    if (s.sceneChangeHook) s.sceneChangeHook(outgoing.get(), incoming.get());

    const bool toTransition = isTransition(incoming.get());
    const bool fromTransition = isTransition(outgoing.get());
    // A transition keeps the outgoing scene running inside it until it leaves.
    if (outgoing && !toTransition) {
        if (outgoing->isRunning()) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
        }
        // Runs even for a scene that is no longer running, whereas the exit calls above are
        // skipped for it.
        outgoing->cleanup();
    }
    // Set before onEnter(), so code called from there already sees the new scene as the running
    // one.
    s.running = incoming;
    // The incoming scene of a transition entered when the transition did.
    if (!fromTransition || !incoming->isRunning()) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
    // Only a swap between two ordinary scenes enables input here; a swap into or out of a
    // transition leaves the dispatcher as it is.
    if (!toTransition && !fromTransition) s.eventDispatcher->setEnabled(true);
}

Scene* Director::getRunningScene() const { return state_->running.get(); }

void Director::setSceneChangeHook(SceneChangeHook hook) { state_->sceneChangeHook = std::move(hook); }

// --- frame loop -------------------------------------------------------------------------------

void Director::pause() { state_->paused = true; }

void Director::resume() {
    // Without this return, a resume() with no pause before it would swallow one frame's time.
    if (!state_->paused) return;
    state_->paused = false;
    state_->zeroNextStep = true;
}

bool Director::isPaused() const { return state_->paused; }

// Pausing stops only actions and the scheduler; tasks, input, scene changes and drawing go on, and
// the total time keeps growing by the full dt.
void Director::stepFrame(double dt) {
    State& s = *state_;
    ++s.frames;
    s.totalTime += dt;

    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(s.queueMutex);
        // The queue is taken over under the lock but run outside it. A task can therefore call
        // performOnMainThread() without deadlock, and what it adds runs in the next frame.
        tasks.swap(s.mainThreadQueue);
    }
    for (auto& task : tasks) task();

    s.eventDispatcher->deliverQueuedInput();

    if (!s.paused) {
        // After a resume, actions and scheduler get one step of zero, so the frame time measured
        // across the pause does not move them.
        const double step = s.zeroNextStep ? 0.0 : dt;
        s.zeroNextStep = false;
        s.actionManager->update(step);
        s.scheduler->update(step);
    }

    // After the updates, so a change they ask for can take effect at once, and before drawing, so
    // the new scene is drawn in this same frame.
    swapScenes();

    s.renderer->beginFrame();
    if (RefPtr<Scene> scene = s.running) scene->visit(*s.renderer, Affine::identity(), 0);
    s.renderer->endFrame();

    // Drained last, so that objects put in the pool during the frame can still be used while
    // drawing.
    AutoreleasePool::drain();
}

void Director::mainLoop() {
    const auto now = std::chrono::steady_clock::now();
    // The first call has no earlier time to measure from, so it uses the configured interval;
    // later calls use the real time between ticks.
    const double dt = state_->ticked ? std::chrono::duration<double>(now - state_->lastTick).count()
                                     : state_->animationInterval;
    state_->lastTick = now;
    state_->ticked = true;
    stepFrame(dt);
}

std::uint64_t Director::getTotalFrames() const { return state_->frames; }
double Director::getTotalTime() const { return state_->totalTime; }

void Director::performOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(state_->queueMutex);
    state_->mainThreadQueue.push_back(std::move(fn));
}

Scheduler* Director::getScheduler() const { return state_->scheduler.get(); }
ActionManager* Director::getActionManager() const { return state_->actionManager.get(); }
EventDispatcher* Director::getEventDispatcher() const { return state_->eventDispatcher.get(); }
Renderer* Director::getRenderer() const { return state_->renderer.get(); }

}  // namespace eng
