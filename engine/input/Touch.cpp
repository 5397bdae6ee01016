/*
 * Creates a finger's touch and moves it along; a new touch has a zero delta.
 */
#include "input/Touch.h"

#include "core/RefPtr.h"

namespace k2d {

Touch* Touch::create(int id, Vec2 viewPoint, Vec2 location)
{
    return makeNode<Touch>(id, viewPoint, location);
}

bool Touch::init(int id, Vec2 viewPoint, Vec2 location)
{
    id_ = id;
    viewLocation_ = viewPoint;
    location_ = previous_ = start_ = location;
    return true;
}

void Touch::moveTo(Vec2 viewPoint, Vec2 location)
{
    // Must run before location_ changes, or getDelta would give zero.
    previous_ = location_;
    viewLocation_ = viewPoint;
    location_ = location;
}

} // namespace k2d
