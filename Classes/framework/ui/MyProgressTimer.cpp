/*
 * Turns a percentage into a distance along a path, the distance into a step and one moving
 * coordinate, and these into the five points of a strip. The setters for percentage and cropping
 * store their value and call updateProgress, which picks the TL or LT methods by type. Vertices
 * are allocated when the first strip is written, and a replaced sprite frees them so that the next
 * strip allocates again.
 */
#include "framework/ui/MyProgressTimer.h"

#include <algorithm>
#include <cmath>

using namespace k2d;

MyProgressTimer* MyProgressTimer::create(Sprite* sprite, ProgressType type, float radius, float croppingH)
{
    return makeNode<MyProgressTimer>(sprite, type, radius, croppingH);
}

bool MyProgressTimer::initWithSprite(Sprite* sprite, ProgressType type, float radius, float croppingH)
{
    if (!Node::init())
        return false;
    mType = type;
    mRadius = radius;
    mCroppingH = croppingH;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPercentage(0.f);
    setSprite(sprite);
    setOpacity(255);
    return true;
}

void MyProgressTimer::setPercentage(float percentage)
{
    if (percentage == mPercentage)
        return;
    // std::clamp would let a NaN through, because its comparisons are all false, hence the
    // separate test.
    mPercentage = std::isnan(percentage) ? 100.f : std::clamp(percentage, 0.f, 100.f);
    if (mSprite)
        updateProgress();
}

void MyProgressTimer::setCroppingH(float croppingH)
{
    if (croppingH == mCroppingH)
        return;
    mCroppingH = croppingH;
    if (mSprite)
        updateProgress();
}

void MyProgressTimer::setSprite(Sprite* sprite)
{
    // Without vertices no strip has been built yet, so a first sprite is stored and nothing more
    // happens.
    if (!replaceSprite(sprite) || !mVertexData)
        return;
    freeVertices();
    if (mSprite)
        updateProgress();
}

void MyProgressTimer::updateProgress()
{
    if (!mSprite)
        return;
    if (mType == TL)
        updateProgressWithTL();
    else if (mType == LT)
        updateProgressWithLT();
    updateColor();
}

void MyProgressTimer::writeStrip(const Vec2 (&points)[kStripVertices])
{
    if (!mVertexData)
        allocateVertices(kStripVertices);
    for (int i = 0; i < kStripVertices; ++i)
        setStripPoint(i, points[i]);
}

int MyProgressTimer::percentToStepWithTL(float& fraction) const
{
    const Size size = getContentSize();
    const float w = size.width, h = size.height, r = mRadius, c = mCroppingH;
    const float q = r * kPi / 4.f;
    const float edge = h - c - r;
    const float length = edge + 2.f * q + (w - r);
    const float p = mPercentage;
    if (p == 0.f)
        return 1;
    if (p == 100.f)
        return 6;
    if (p < 0.f || p > 100.f)
        return 0;
    // With w = h = 100, r = 20 and c = 0, edge is 80, q about 15.7 and length 191.4. At 45 % d is
    // 86.1, past edge but within the first arc, so step 3 gives y = 80 + 20 * tan(0.307), about
    // 86.3.
    const float d = p * length / 100.f;
    if (d <= edge) {
        fraction = (c + d) / h;
        return 2;
    }
    if (d <= edge + q) {
        // The tangent projects the arc's angle onto the straight side: it grows from 0 to 1 over
        // an eighth of a turn, so y runs from h - r to h. With r = 0 both arcs are empty, and d
        // skips these branches before anything is divided by r.
        fraction = (h - r + r * std::tan((d - edge) / r)) / h;
        return 3;
    }
    if (d <= edge + 2.f * q) {
        // The angle is measured back from the arc's end, so x starts at w, the corner that step 3
        // reached, and ends at w - r.
        fraction = (w - r + r * std::tan((edge + 2.f * q - d) / r)) / w;
        return 4;
    }
    if (d <= length) {
        fraction = (w - r - (d - (edge + 2.f * q))) / w;
        return 5;
    }
    // Rounding can leave d just above length; that counts as full.
    return 6;
}

int MyProgressTimer::percentToStepWithLT(float& fraction) const
{
    const Size size = getContentSize();
    const float w = size.width, h = size.height, r = mRadius, c = mCroppingH;
    const float q = r * kPi / 4.f;
    const float edge = w - r;
    const float length = edge + 2.f * q + (h - r - c);
    const float p = mPercentage;
    if (p == 0.f)
        return 1;
    if (p == 100.f)
        return 6;
    if (p < 0.f || p > 100.f)
        return 0;
    const float d = p * length / 100.f;
    if (d <= edge) {
        fraction = (w - d) / w;
        return 2;
    }
    if (d <= edge + q) {
        fraction = (r - r * std::tan((d - edge) / r)) / w;
        return 3;
    }
    if (d <= edge + 2.f * q) {
        fraction = (r - r * std::tan((edge + 2.f * q - d) / r)) / h;
        return 4;
    }
    if (d <= length) {
        // With w = 200, h = 100, r = 20 and c = 10, 80 % gives d = 225.1; the corner ends at
        // 211.4, so y is 20 + 13.7 = 33.7.
        fraction = (r + (d - (edge + 2.f * q))) / h;
        return 5;
    }
    return 6;
}

void MyProgressTimer::updateProgressWithTL()
{
    const Size size = getContentSize();
    const float w = size.width, h = size.height, r = mRadius, c = mCroppingH;
    float fraction = 0.f;
    const int step = percentToStepWithTL(fraction);
    // One of these two is meaningful at a time: y in steps 2 and 3, x in steps 4 and 5. The LT
    // path has them the other way round.
    const float y = fraction * h;
    const float x = fraction * w;
    switch (step) {
    case 1:
        writeStrip({{0, c}, {0, c}, {0, c}, {0, c}, {0, c}});
        break;
    case 2:
        writeStrip({{w, c}, {w, y}, {w - r, c}, {w - r, y}, {w - r, y}});
        break;
    case 3:
        writeStrip({{w, c}, {w, y}, {w - r, c}, {w - r, h - r}, {w - r, h - r}});
        break;
    case 4:
        writeStrip({{w, c}, {w - r, c}, {w, h}, {w - r, h - r}, {x, h}});
        break;
    case 5:
        writeStrip({{w, c}, {w, h}, {x, c}, {x, h}, {x, h}});
        break;
    case 6:
        writeStrip({{0, c}, {w, c}, {0, h}, {w, h}, {w, h}});
        break;
    // Step 0 leaves the previous strip as it was.
    default:
        break;
    }
}

void MyProgressTimer::updateProgressWithLT()
{
    const Size size = getContentSize();
    const float w = size.width, h = size.height, r = mRadius, c = mCroppingH;
    float fraction = 0.f;
    const int step = percentToStepWithLT(fraction);
    const float y = fraction * h;
    const float x = fraction * w;
    switch (step) {
    case 1:
        writeStrip({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        break;
    case 2:
        writeStrip({{w, r}, {w, 0}, {x, r}, {x, 0}, {x, 0}});
        break;
    case 3:
        writeStrip({{w, r}, {w, 0}, {r, r}, {x, 0}, {x, 0}});
        break;
    case 4:
        writeStrip({{w, r}, {w, 0}, {r, r}, {0, 0}, {0, y}});
        break;
    case 5:
        writeStrip({{w, y}, {w, 0}, {0, y}, {0, 0}, {0, 0}});
        break;
    case 6:
        writeStrip({{0, 0}, {w, 0}, {0, h - c}, {w, h - c}, {w, h - c}});
        break;
    default:
        break;
    }
}
