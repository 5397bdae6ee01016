// A key going down or up.
#pragma once

#include "input/Event.h"
#include "input/KeyCode.h"

namespace k2d {

// Carries one key change to the handlers; dispatchKey passes the same object to each listener in
// turn, changing only its current target.
class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::Keyboard), code_(code), pressed_(pressed) {}

    [[nodiscard]] KeyCode getKeyCode() const { return code_; }
    [[nodiscard]] bool isPressed() const { return pressed_; }

private:
    KeyCode code_;
    bool pressed_;
};

} // namespace k2d
