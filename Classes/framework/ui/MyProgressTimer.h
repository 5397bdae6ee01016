// MyProgressTimer: shows a percentage as a band of a sprite that grows along one edge,
// turns round one rounded corner and then sweeps across the rest. `TL` runs up the right
// edge, round the top-right corner and sweeps to the left; `LT` runs left along the
// bottom edge, round the bottom-left corner and sweeps upwards. A cropping height keeps a
// strip of the sprite out (at the bottom for TL, at the top for LT). The strip's edges are
// straight: a rounded corner shows where the sprite's art has one.
//
// A new timer draws nothing until its strip is first built, by a change of percentage or
// cropping or by updateProgress.
#pragma once

#include "framework/ui/SpriteStripTimer.h"

class MyProgressTimer : public SpriteStripTimer {
public:
    enum ProgressType : int32_t { TL = 1, LT = 2 };
    static constexpr int kStripVertices = 5;

    static MyProgressTimer* create(k2d::Sprite* sprite, ProgressType type, float radius, float croppingH);
    bool initWithSprite(k2d::Sprite* sprite, ProgressType type, float radius, float croppingH);

    // Clamped to 0 to 100 (not a number counts as 100); the same value changes nothing.
    void setPercentage(float percentage);
    void setCroppingH(float croppingH);
    [[nodiscard]] float getCroppingH() const { return mCroppingH; }
    // The sprite must not be null.
    void setSprite(k2d::Sprite* sprite);
    void updateProgress();

    // The step of the path (1 to 6; 0 outside 0 to 100) and the moving point's coordinate
    // as a fraction of the height (a moving y) or the width (a moving x).
    int percentToStepWithTL(float& fraction) const;
    int percentToStepWithLT(float& fraction) const;
    void updateProgressWithTL();
    void updateProgressWithLT();

protected:
    MyProgressTimer() = default;

private:
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);
    bool init(k2d::Sprite* sprite, ProgressType type, float radius, float croppingH)
    {
        return initWithSprite(sprite, type, radius, croppingH);
    }
    void writeStrip(const k2d::Vec2 (&points)[kStripVertices]);

    ProgressType mType = static_cast<ProgressType>(0);
    float mRadius = 0.f;
    float mCroppingH = 0.f;
};
