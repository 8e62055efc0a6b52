#pragma once
// Touch listeners: one touch at a time (claim and swallow), and all touches at once.
#include <functional>
#include <optional>
#include <vector>

#include "eng/EventListener.h"

namespace eng {

class Event;
class Touch;

// Which callback a platform cancel reaches when the listener has no cancelled callback.
// Unset: the dispatcher's default (off: the cancel reaches nothing).
class TouchCancelRouting {
public:
    void setRouteCancelToEnded(bool on) { route_ = on; }
    void clearRouteCancelToEnded() { route_.reset(); }
    const std::optional<bool>& getRouteCancelToEnded() const { return route_; }

private:
    std::optional<bool> route_;
};

class EventListenerTouchOneByOne : public EventListener, public TouchCancelRouting {
public:
    static EventListenerTouchOneByOne* create();

    // True takes the touch: its moves and its end follow. Unset counts as false.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that takes a touch hides it from every listener after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool swallow_ = false;
};

class EventListenerTouchAllAtOnce : public EventListener, public TouchCancelRouting {
public:
    static EventListenerTouchAllAtOnce* create();

    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;
    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;

private:
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
};

}  // namespace eng
