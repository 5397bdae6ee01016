// MyProgressTimerFillet: shows a percentage as a ring around a rounded rectangle being
// used up: at 0 % the whole sprite shows; as the percentage rises the ring (the band
// between the sprite's edge and an inner rectangle) disappears clockwise from the middle
// of the top edge, until nothing is left at 100 %. The inner rectangle is given by its
// corners as fractions of the sprite (origin, bottom left; top, top right); each stores one
// inset for both axes, so the bottom-left and top-right corners are quarter circles.
#pragma once

#include <array>

#include "framework/ui/SpriteStripTimer.h"

class MyProgressTimerFillet : public SpriteStripTimer {
public:
    static constexpr int kStripVertices = 12;

    static MyProgressTimerFillet* create(k2d::Sprite* sprite);
    bool initWithSprite(k2d::Sprite* sprite);

    // Clamped to 0 to 100; rebuilds even when unchanged.
    void setPercentage(float percentage);
    // The sprite must not be null; a new one drops the strip until the next rebuild.
    void setSprite(k2d::Sprite* sprite);
    void setOrigin(k2d::Vec2 point);
    void setTop(k2d::Vec2 point);
    [[nodiscard]] k2d::Vec2 getOrigin() const { return mOrigin; }
    [[nodiscard]] k2d::Vec2 getTop() const { return mTop; }
    void updateProgress();

    // The step of the path (1 to 15; 0 outside 0 to 100) and the moving point's
    // coordinate as a fraction of the width (a moving x) or the height (a moving y).
    int percentToStep(float& fraction) const;
    // The corner fractions (0, 1), (0, 0), (1, 0), (1, 1) for 0 to 3, else (0, 0).
    [[nodiscard]] static k2d::Vec2 boundaryTexCoord(int index);

protected:
    MyProgressTimerFillet() = default;

private:
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);
    bool init(k2d::Sprite* sprite) { return initWithSprite(sprite); }

    struct Insets {
        float left, bottom, right, top;
    };
    [[nodiscard]] Insets insets() const;

    // The distances along the path at which its 13 pieces end, the last being its length.
    static constexpr int kPathSegments = 13;
    using PathEnds = std::array<float, kPathSegments>;
    [[nodiscard]] PathEnds pathEnds() const;
    // The step and fraction at distance `d` along the path: on its right half (from the
    // top edge's middle round to the end of the bottom edge), or on the rest.
    int stepOnRightHalf(float d, const PathEnds& ends, float& fraction) const;
    int stepOnLeftHalf(float d, const PathEnds& ends, float& fraction) const;

    k2d::Vec2 mOrigin;
    k2d::Vec2 mTop;
};
