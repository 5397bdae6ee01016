// One finger on the screen, from the moment it lands until it lifts. Locations are in
// design coordinates (y up), the "InView" ones in the frame's pixels (y down) as the
// back end reported them.
#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"

namespace k2d {

class Touch : public Ref {
public:
    static Touch* create(int id, Vec2 viewPoint, Vec2 location);

    [[nodiscard]] int getID() const { return id_; }
    [[nodiscard]] Vec2 getLocation() const { return location_; }
    [[nodiscard]] Vec2 getPreviousLocation() const { return previous_; }
    [[nodiscard]] Vec2 getStartLocation() const { return start_; }
    [[nodiscard]] Vec2 getDelta() const { return location_ - previous_; }
    [[nodiscard]] Vec2 getLocationInView() const { return viewLocation_; }

    // The dispatcher moves the touch; the previous location is where it was before.
    void moveTo(Vec2 viewPoint, Vec2 location);

    bool init(int id, Vec2 viewPoint, Vec2 location);

private:
    int id_ = 0;
    Vec2 viewLocation_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

} // namespace k2d
