#pragma once
// Delivers touches and keys to listeners in scene-graph order (the reverse of drawing).
//
// Input is queued as it arrives between frames and delivered, in arrival order, when the frame
// loop calls deliverQueuedInput(). Delivery needs the game's switch on and no transition
// running; anything that comes while it is off is dropped. One-by-one listeners follow one
// touch at a time, the primary: the first finger down while no finger is down; they ignore the
// others until every finger is up. All-at-once listeners get every finger that no swallowing
// one-by-one listener took.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "eng/EventKeyboard.h"
#include "eng/Ref.h"
#include "eng/Touch.h"
#include "eng/Types.h"

namespace eng {

class Event;
class EventListener;
class Node;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The game's global switch (touches and keys alike).
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // Raised while a transition runs.
    void setTransitionLock(bool locked);
    bool isTransitionLocked() const { return locked_; }
    bool isDispatchEffective() const { return enabled_ && !locked_; }

    // The listener is retained until removed. Adding one that is already added, or with no
    // node, is logged and ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive);
    void pauseEventListenersForTarget(Node* node, bool recursive);
    void resumeEventListenersForTarget(Node* node, bool recursive);

    // Input from the platform or the harness, in GL coordinates (design units, y up). The
    // view location defaults to the GL one flipped against the window height.
    void queueTouch(TouchPhase phase, int id, Vec2 glLocation);
    void queueTouch(TouchPhase phase, int id, Vec2 glLocation, Vec2 viewLocation);
    void queueKey(KeyCode code, bool pressed);
    // A platform cancel of every live touch (the app leaving the screen, a system gesture).
    // All-at-once listeners get the fingers they hold in one cancelled call.
    void cancelAllTouches();
    // Frame step 2.
    void deliverQueuedInput();

    // Whether a cancel reaches the ended callback of listeners that have no cancelled one and
    // set nothing themselves. Off by default.
    void setRouteCancelToEndedByDefault(bool on) { routeCancelToEndedByDefault_ = on; }
    bool isRouteCancelToEndedByDefault() const { return routeCancelToEndedByDefault_; }

    // Tests: take the scene graph from this node instead of the director's running scene
    // (null goes back to the running scene). The node is retained while set.
    void setRootForTesting(Node* root);

private:
    struct QueuedInput {
        enum class Kind { Touch, Key, CancelAll };
        Kind kind = Kind::Touch;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 location, viewLocation;
        KeyCode key = KeyCode::KEY_NONE;
        bool pressed = false;
        bool arrivedWhileOff = false;
    };
    using ListenerList = std::vector<RefPtr<EventListener>>;
    // A finger that is down, its touch, and the listeners that took its began (in the order
    // they took it).
    struct Finger {
        RefPtr<Touch> touch;
        ListenerList claimers;
        bool primary = false;
    };

    void deliver(const QueuedInput& input);
    void deliverTouch(TouchPhase phase, int id, Vec2 location, Vec2 viewLocation, bool dropped);
    void cancelEveryFinger(bool dropped);
    void dispatchTouch(TouchPhase phase, const std::vector<Finger*>& fingers);
    void dispatchKey(KeyCode code, bool pressed);
    Finger* findFinger(int id);
    void forgetFinger(int id);
    static void claim(EventListener& listener, Finger& finger);
    static void dropClaims(Finger& finger);
    void dropAllClaims();
    bool routesCancelToEnded(const EventListener& listener) const;
    Node* sceneRoot() const;
    // Registered listeners of running nodes in scene-graph order (a retaining snapshot).
    ListenerList orderedListeners() const;
    void collect(Node* node, ListenerList& out) const;
    static bool isLive(const EventListener& listener);
    void setPaused(Node* node, bool recursive, bool paused);
    static void detach(EventListener& listener);

    bool enabled_ = true;
    bool locked_ = false;
    bool routeCancelToEndedByDefault_ = false;
    bool delivering_ = false;
    RefPtr<Node> testRoot_;

    std::unordered_map<const Node*, ListenerList> byNode_;
    std::vector<QueuedInput> queue_;

    // The fingers that are down, in the order they went down (the primary, if any, first).
    std::vector<Finger> fingers_;
    std::size_t listenerCount_ = 0;
};

}  // namespace eng
