// A listener for key presses and releases. Keys reach the listeners of nodes that are
// in the running scene whether or not they are visible.
#pragma once

#include <functional>

#include "input/EventListener.h"
#include "input/KeyCode.h"

namespace k2d {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

} // namespace k2d
