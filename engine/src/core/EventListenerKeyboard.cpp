/*
 * Hands out keyboard listeners already autoreleased; registering one adds the dispatcher's own
 * reference.
 */
#include "eng/EventListenerKeyboard.h"

namespace eng {

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace eng
