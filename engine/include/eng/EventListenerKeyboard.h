#pragma once
// Key listener: pressed and released, with the key code.
#include <functional>

#include "eng/EventKeyboard.h"
#include "eng/EventListener.h"

namespace eng {

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
