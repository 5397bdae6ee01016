// A touch event: which phase of one finger's life it reports.
#pragma once

#include "input/Event.h"

namespace k2d {

class Touch;

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    EventTouch(Phase phase, Touch* touch) : Event(Type::Touch), phase_(phase), touch_(touch) {}

    [[nodiscard]] Phase getPhase() const { return phase_; }
    [[nodiscard]] Touch* getTouch() const { return touch_; }

private:
    Phase phase_;
    Touch* touch_;
};

} // namespace k2d
