// A listener that sees one finger at a time. onTouchBegan claims the touch by returning
// true; only a claimer then receives that finger's moves, end or cancel. A swallowing
// listener keeps a touch it claimed from every listener after it; a began handler may
// also stop the event's propagation without claiming. A second finger is a separate
// touch that goes through the same steps on its own.
#pragma once

#include <functional>
#include <vector>

#include "input/EventListener.h"

namespace k2d {

class Touch;
class Event;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return swallow_; }

    // Touch ids this listener has claimed and not yet seen end.
    [[nodiscard]] bool hasClaimedTouch(int touchId) const;
    void claimTouch(int touchId);
    void releaseTouch(int touchId);

    bool init() { return true; }
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool swallow_ = false;
    std::vector<int> claimed_;
};

} // namespace k2d
