// The node's faces of the action manager and the scheduler. A node that is not running gets
// its actions and timers paused until it enters.
#include "DirectorAccess.h"
#include "eng/Action.h"
#include "eng/ActionManager.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Scheduler.h"

namespace eng {

namespace {

// For adding: makes the director if there is none yet; null while it is torn down.
ActionManager* actionsForAdding() {
    // Looked up a second time after getInstance(), because creating the director is what may bring
    // the manager to life. Callers must still handle null.
    if (ActionManager* m = liveActionManager()) return m;
    Director::getInstance();
    return liveActionManager();
}

Scheduler* schedulerForAdding() {
    if (Scheduler* s = liveScheduler()) return s;
    Director::getInstance();
    return liveScheduler();
}

}  // namespace

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        logTagged("eng", LogPriority::Error, "runAction: the action is null");
        return nullptr;
    }
    // The last argument asks for a paused start when the node is not running; onEnter() later
    // resumes it through resume().
    if (ActionManager* m = actionsForAdding()) m->addAction(action, this, !isRunning());
    // Returned even when no manager took it, so a non-null result does not prove that the action
    // is running.
    return action;
}

void Node::stopAllActions() {
    // Stopping and querying use the live manager and do nothing without one, so they never create
    // a director just to find nothing there.
    if (ActionManager* m = liveActionManager()) m->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Passes the action without this node, unlike stopActionByTag(), which limits the search to
    // this node's actions.
    if (ActionManager* m = liveActionManager()) m->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionManager* m = liveActionManager()) m->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    ActionManager* m = liveActionManager();
    return m ? m->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    ActionManager* m = liveActionManager();
    return m ? m->getNumberOfRunningActionsInTarget(this) : 0;
}

// --- timers -----------------------------------------------------------------------------------

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    // Timers follow the same rule as actions: they start paused while the node is not running.
    if (Scheduler* s = schedulerForAdding()) s->schedule(selector, this, interval, repeat, delay, !isRunning());
}

// Interval 0 and repeat 0 mean a single call once the delay has passed.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::unschedule(SEL_SCHEDULE selector) {
    if (Scheduler* s = liveScheduler()) s->unschedule(selector, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    Scheduler* s = liveScheduler();
    return s && s->isScheduled(selector, this);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // An empty function is dropped before the scheduler is asked for, so it neither creates a
    // director nor throws bad_function_call on a later tick.
    if (!callback) return;
    Scheduler* s = schedulerForAdding();
    if (!s) return;
    // The node stays alive for the whole call, even if the closure removes it.
    auto guarded = [this, callback = std::move(callback)](float dt) {
        RefPtr<Node> keep(this);
        callback(dt);
    };
    s->schedule(std::move(guarded), this, interval, repeat, delay, !isRunning(), key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // Same path as the full overload, with no delay and no end: it runs until it is unscheduled by
    // key or the node is cleaned up.
    schedule(std::move(callback), interval, REPEAT_FOREVER, 0, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    // The key is looked up together with this node, so another node may use the same key.
    if (Scheduler* s = liveScheduler()) s->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    Scheduler* s = liveScheduler();
    return s && s->isScheduled(key, this);
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    if (Scheduler* s = schedulerForAdding()) s->scheduleUpdate(this, priority, !isRunning());
}

void Node::unscheduleUpdate() {
    if (Scheduler* s = liveScheduler()) s->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    // Called by cleanup(), which is how removing a node with cleanup ends its timers.
    if (Scheduler* s = liveScheduler()) s->unscheduleAllForTarget(this);
}

void Node::update(float) {}

}  // namespace eng
