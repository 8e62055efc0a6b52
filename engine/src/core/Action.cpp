/*
 * The defaults an action falls back on: it cannot be copied or reversed (an error is logged and
 * null returned), does nothing when stepped and is done at once.
 */
#include "eng/Action.h"

#include "eng/Log.h"

namespace eng {

Action::~Action() = default;

Action* Action::clone() const {
    logTagged("eng", LogPriority::Error, "clone: this action cannot be copied");
    return nullptr;
}

Action* Action::reverse() const {
    logTagged("eng", LogPriority::Error, "reverse: this action cannot be reversed");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

// originalTarget_ is kept, so the node is still known after the stop.
void Action::stop() { target_ = nullptr; }

void Action::step(double) {}

void Action::update(double) {}

bool Action::isDone() const { return true; }

}  // namespace eng
