/*
 * Creates keyboard listeners through makeNode; both handlers start out empty.
 */
#include "input/EventListenerKeyboard.h"

#include "core/RefPtr.h"

namespace k2d {

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return makeNode<EventListenerKeyboard>();
}

} // namespace k2d
