#pragma once
// A touch event: its phase and the touches it carries.
#include <vector>

#include "eng/Event.h"
#include "eng/Touch.h"

namespace eng {

class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}

    TouchPhase getEventCode() const { return phase_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    TouchPhase phase_;
    std::vector<Touch*> touches_;
};

}  // namespace eng
