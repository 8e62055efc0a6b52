#include "eng/EventDispatcher.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "eng/Director.h"
#include "eng/EventKeyboard.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/EventTouch.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Scene.h"

namespace eng {
namespace {

constexpr const char* kTag = "EventDispatcher";

constexpr auto fingerId = [](const auto& finger) { return finger.touch->getID(); };

// The callback a touch phase reaches on a listener that holds the touch. A cancel goes to the
// cancelled callback, or to the ended one when routed there and there is no cancelled one.
template <class Callback>
const Callback& pick(TouchPhase phase, bool routeCancel, const Callback& moved, const Callback& ended,
                     const Callback& cancelled) {
    switch (phase) {
        case TouchPhase::Moved: return moved;
        case TouchPhase::Ended: return ended;
        case TouchPhase::Cancelled: return (cancelled || !routeCancel) ? cancelled : ended;
        case TouchPhase::Began: break;
    }
    return cancelled;  // not reached for began
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (auto& [node, list] : byNode_) {
        for (auto& listener : list) detach(*listener);
    }
}

// --- switches ---------------------------------------------------------------------------------

void EventDispatcher::setEnabled(bool on) {
    const bool was = isDispatchEffective();
    enabled_ = on;
    if (was && !isDispatchEffective()) dropAllClaims();
}

void EventDispatcher::setTransitionLock(bool locked) {
    const bool was = isDispatchEffective();
    locked_ = locked;
    if (was && !isDispatchEffective()) dropAllClaims();
}

void EventDispatcher::setRootForTesting(Node* root) {
    testRoot_ = root;
}

// --- registration -----------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        logTagged(kTag, LogPriority::Warn, "a listener needs a listener and a node; ignored");
        return;
    }
    if (listener->registered_) {
        logTagged(kTag, LogPriority::Warn, "listener already added; ignored");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->paused_ = false;
    listener->dropAllClaims();
    byNode_[node].emplace_back(listener);
    ++listenerCount_;
}

void EventDispatcher::detach(EventListener& listener) {
    listener.registered_ = false;
    listener.node_ = nullptr;
    listener.dropAllClaims();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    const auto found = byNode_.find(listener->node_);
    RefPtr<EventListener> keep(listener);  // the list may hold the last reference
    detach(*listener);
    if (found == byNode_.end()) return;
    listenerCount_ -= std::erase_if(found->second, [listener](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (found->second.empty()) byNode_.erase(found);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (const auto found = byNode_.find(node); found != byNode_.end()) {
        // Moved out first: releasing a listener may end its captures, which may reach back here.
        ListenerList removed = std::move(found->second);
        byNode_.erase(found);
        listenerCount_ -= removed.size();
        for (auto& listener : removed) detach(*listener);
    }
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::setPaused(Node* node, bool recursive, bool paused) {
    if (!node) return;
    if (const auto found = byNode_.find(node); found != byNode_.end()) {
        for (auto& listener : found->second) {
            listener->paused_ = paused;
            if (paused) listener->dropAllClaims();
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) setPaused(child, true, paused);
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    setPaused(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    setPaused(node, recursive, false);
}

// --- queueing ---------------------------------------------------------------------------------

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 glLocation) {
    const float height = Director::getInstance()->getWinSize().height;
    queueTouch(phase, id, glLocation, Vec2(glLocation.x, height - glLocation.y));
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, Vec2 glLocation, Vec2 viewLocation) {
    QueuedInput input;
    input.kind = QueuedInput::Kind::Touch;
    input.phase = phase;
    input.id = id;
    input.location = glLocation;
    input.viewLocation = viewLocation;
    input.arrivedWhileOff = !isDispatchEffective();
    queue_.push_back(input);
}

void EventDispatcher::queueKey(KeyCode code, bool pressed) {
    QueuedInput input;
    input.kind = QueuedInput::Kind::Key;
    input.key = code;
    input.pressed = pressed;
    input.arrivedWhileOff = !isDispatchEffective();
    queue_.push_back(input);
}

void EventDispatcher::cancelAllTouches() {
    QueuedInput input;
    input.kind = QueuedInput::Kind::CancelAll;
    input.arrivedWhileOff = !isDispatchEffective();
    queue_.push_back(input);
}

// --- delivery ---------------------------------------------------------------------------------

void EventDispatcher::deliverQueuedInput() {
    if (delivering_) {
        logTagged(kTag, LogPriority::Warn, "input delivery asked for from inside a delivery; ignored");
        return;
    }
    delivering_ = true;
    // Input queued by a callback waits for the next frame.
    std::vector<QueuedInput> batch;
    batch.swap(queue_);
    for (const QueuedInput& input : batch) deliver(input);
    delivering_ = false;
}

void EventDispatcher::deliver(const QueuedInput& input) {
    // The switch is read once per event: a change made by a listener counts from the next one.
    const bool dropped = input.arrivedWhileOff || !isDispatchEffective();
    if (dropped) dropAllClaims();
    switch (input.kind) {
        case QueuedInput::Kind::Key:
            if (!dropped) dispatchKey(input.key, input.pressed);
            break;
        case QueuedInput::Kind::Touch:
            deliverTouch(input.phase, input.id, input.location, input.viewLocation, dropped);
            break;
        case QueuedInput::Kind::CancelAll:
            cancelEveryFinger(dropped);
            break;
    }
    // Claims taken by later listeners of an event during which dispatch went off.
    if (!isDispatchEffective()) dropAllClaims();
}

void EventDispatcher::deliverTouch(TouchPhase phase, int id, Vec2 location, Vec2 viewLocation, bool dropped) {
    // The fingers that are down are followed whether or not the event reaches anyone. A finger
    // stays listed while its end is dispatched, so a switch-off in the middle still drops it.
    Finger* finger = findFinger(id);
    switch (phase) {
        case TouchPhase::Began:
            if (finger) forgetFinger(id);  // a new began without its end: that touch is over
            finger = &fingers_.emplace_back();
            finger->touch = Touch::create(id, location, viewLocation);
            finger->primary = fingers_.size() == 1;
            if (!dropped) dispatchTouch(phase, {finger});
            return;
        case TouchPhase::Moved:
            if (dropped || !finger) return;
            finger->touch->moveTo(location, viewLocation);
            dispatchTouch(phase, {finger});
            return;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!finger) return;
            if (!dropped) {
                finger->touch->moveTo(location, viewLocation);
                dispatchTouch(phase, {finger});
            }
            forgetFinger(id);
            return;
    }
}

// Every live finger ends at once; each listener hears the fingers it holds in one call.
void EventDispatcher::cancelEveryFinger(bool dropped) {
    if (!dropped && !fingers_.empty()) {
        std::vector<Finger*> cancelled;
        for (Finger& finger : fingers_) {
            finger.touch->moveTo(finger.touch->getLocation(), finger.touch->getLocationInView());
            cancelled.push_back(&finger);
        }
        dispatchTouch(TouchPhase::Cancelled, cancelled);
    }
    dropAllClaims();
    fingers_.clear();
}

// A began is offered to every listener in scene-graph order: the primary to one-by-one
// listeners first, then to all-at-once listeners unless a swallowing one took it; any other
// finger to all-at-once listeners only. The rest of a touch goes to the listeners that took its
// began, in the order they took it, each all-at-once listener with the touches it holds.
void EventDispatcher::dispatchTouch(TouchPhase phase, const std::vector<Finger*>& fingers) {
    const bool began = phase == TouchPhase::Began;
    ListenerList order;
    if (began) {
        dropClaims(*fingers.front());
        order = orderedListeners();
    } else {
        for (const Finger* finger : fingers) {
            for (const auto& listener : finger->claimers) {
                if (std::ranges::find(order, listener) == order.end()) order.push_back(listener);
            }
        }
    }
    std::vector<RefPtr<Touch>> keepTouches;
    std::vector<Touch*> touches;
    Finger* primary = nullptr;
    for (Finger* finger : fingers) {
        keepTouches.push_back(finger->touch);
        touches.push_back(finger->touch.get());
        if (finger->primary) primary = finger;
    }
    EventTouch event(phase, touches);

    // One-by-one listeners first, with the primary touch.
    bool swallowed = false;
    for (const auto& entry : order) {
        if (!primary || event.isStopped()) break;
        if (entry->getType() != EventListener::Type::TouchOneByOne) continue;
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*entry);
        if (!isLive(listener)) {
            listener.dropAllClaims();
            continue;
        }
        const RefPtr<Node> keepNode(listener.node_);
        Touch* touch = primary->touch.get();
        if (began) {
            if (!listener.onTouchBegan) continue;
            const auto callback = listener.onTouchBegan;  // the callback may replace itself
            if (!callback(touch, &event)) continue;
            if (isLive(listener)) claim(listener, *primary);
            if (listener.isSwallowTouches()) {
                swallowed = true;
                break;
            }
            continue;
        }
        if (!listener.hasClaim(touch->getID())) continue;
        const auto callback = pick(phase, routesCancelToEnded(listener), listener.onTouchMoved,
                                   listener.onTouchEnded, listener.onTouchCancelled);
        if (callback) callback(touch, &event);
    }
    if (swallowed) return;  // a began carries one finger

    // Then all-at-once listeners, with the touches nobody swallowed.
    for (const auto& entry : order) {
        if (event.isStopped()) break;
        if (entry->getType() != EventListener::Type::TouchAllAtOnce) continue;
        auto& listener = static_cast<EventListenerTouchAllAtOnce&>(*entry);
        if (!isLive(listener)) {
            listener.dropAllClaims();
            continue;
        }
        const RefPtr<Node> keepNode(listener.node_);
        if (began) {
            claim(listener, *fingers.front());
            if (const auto callback = listener.onTouchesBegan) callback(touches, &event);
            continue;
        }
        std::vector<Touch*> held;
        for (Touch* touch : touches) {
            if (listener.hasClaim(touch->getID())) held.push_back(touch);
        }
        if (held.empty()) continue;
        const auto callback = pick(phase, routesCancelToEnded(listener), listener.onTouchesMoved,
                                   listener.onTouchesEnded, listener.onTouchesCancelled);
        if (callback) callback(held, &event);
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    const ListenerList order = orderedListeners();
    EventKeyboard event(code, pressed);
    for (const auto& entry : order) {
        if (event.isStopped()) break;
        if (entry->getType() != EventListener::Type::Keyboard || !isLive(*entry)) continue;
        auto& listener = static_cast<EventListenerKeyboard&>(*entry);
        const RefPtr<Node> keepNode(listener.node_);
        const auto callback = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (callback) callback(code, &event);
    }
}

// --- claims -----------------------------------------------------------------------------------

EventDispatcher::Finger* EventDispatcher::findFinger(int id) {
    const auto found = std::ranges::find(fingers_, id, fingerId);
    return found == fingers_.end() ? nullptr : &*found;
}

void EventDispatcher::forgetFinger(int id) {
    const auto found = std::ranges::find(fingers_, id, fingerId);
    if (found == fingers_.end()) return;
    dropClaims(*found);
    fingers_.erase(found);
}

void EventDispatcher::claim(EventListener& listener, Finger& finger) {
    listener.addClaim(finger.touch->getID());
    finger.claimers.emplace_back(&listener);
}

void EventDispatcher::dropClaims(Finger& finger) {
    ListenerList claimers;
    claimers.swap(finger.claimers);
    for (auto& listener : claimers) listener->dropClaim(finger.touch->getID());
}

void EventDispatcher::dropAllClaims() {
    for (Finger& finger : fingers_) dropClaims(finger);
}

bool EventDispatcher::routesCancelToEnded(const EventListener& listener) const {
    const auto* routing = dynamic_cast<const TouchCancelRouting*>(&listener);
    const auto& own = routing ? routing->getRouteCancelToEnded() : std::optional<bool>();
    return own.value_or(routeCancelToEndedByDefault_);
}

// --- order ------------------------------------------------------------------------------------

bool EventDispatcher::isLive(const EventListener& listener) {
    return listener.registered_ && listener.enabled_ && !listener.paused_ && listener.node_ &&
           listener.node_->isRunning();
}

Node* EventDispatcher::sceneRoot() const {
    if (testRoot_) return testRoot_.get();
    return Director::getInstance()->getRunningScene();
}

EventDispatcher::ListenerList EventDispatcher::orderedListeners() const {
    ListenerList out;
    Node* root = byNode_.empty() ? nullptr : sceneRoot();
    if (root) out.reserve(listenerCount_);
    if (root) collect(root, out);
    return out;
}

// The reverse of drawing: children at z >= 0 from the top down, the node itself, then the
// children behind it (z < 0), again from the top down.
void EventDispatcher::collect(Node* node, ListenerList& out) const {
    const std::vector<Node*>& children = node->getChildren();
    auto i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i) collect(children[i - 1], out);
    if (const auto found = byNode_.find(node); found != byNode_.end()) {
        out.insert(out.end(), found->second.begin(), found->second.end());
    }
    for (; i > 0; --i) collect(children[i - 1], out);
}

}  // namespace eng
