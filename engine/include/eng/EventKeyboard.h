#pragma once
// Key codes and the key event.
#include "eng/Event.h"

namespace eng {

// KEY_BACK is 6, the code the Android back key arrives with. The desktop maps its own keys
// (escape, backspace) to KEY_BACK; the others pass through under their own codes.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_MENU = 7,
    KEY_ESCAPE = 20,
    KEY_BACKSPACE = 21,
    KEY_TAB = 22,
    KEY_ENTER = 23,
    KEY_SPACE = 24,
    KEY_LEFT_ARROW = 30,
    KEY_RIGHT_ARROW = 31,
    KEY_UP_ARROW = 32,
    KEY_DOWN_ARROW = 33,
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), code_(code), pressed_(pressed) {}

    KeyCode getKeyCode() const { return code_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

}  // namespace eng
