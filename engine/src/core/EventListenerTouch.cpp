/*
 * Creates both kinds of touch listener, autoreleased; the dispatcher offers a primary began to
 * one-by-one listeners before all-at-once ones.
 */
#include "eng/EventListenerTouch.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

}  // namespace eng
