/*
 * Keeps the touch ids a listener has claimed, each stored once, for the dispatcher to route a
 * finger's later phases.
 */
#include "input/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "core/RefPtr.h"

namespace k2d {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    return makeNode<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimedTouch(int touchId) const
{
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::claimTouch(int touchId)
{
    if (!hasClaimedTouch(touchId)) {
        claimed_.push_back(touchId);
    }
}

// Releasing an unclaimed id does nothing, so deliverTouch can sweep all touch listeners.
void EventListenerTouchOneByOne::releaseTouch(int touchId)
{
    std::erase(claimed_, touchId);
}

} // namespace k2d
