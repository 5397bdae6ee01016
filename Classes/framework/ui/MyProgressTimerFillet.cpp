/*
 * Draws what is left of a sprite's border as the percentage rises: the whole sprite at 0, nothing
 * at 100, with the cut moving clockwise from the top centre. updateProgress asks percentToStep for
 * a step and a moving coordinate; that measures a distance along the path from pathEnds and hands
 * it to the method for the right or the left half. The step then selects one list of points. The
 * border's thickness comes from mOrigin and mTop, stored as fractions of the content size, so the
 * sprite has to be set before them.
 */
#include "framework/ui/MyProgressTimerFillet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

using namespace k2d;

namespace {

constexpr Vec2 kDefaultOrigin{0.05f, 0.05f};
constexpr Vec2 kDefaultTop{0.95f, 0.95f};

// The points of one step's strip, on the stack: a rebuild allocates nothing.
struct Strip {
    Strip() = default;
    // The list must hold no more than kStripVertices points, because the copy does not check the
    // array's size.
    Strip(std::initializer_list<Vec2> list) : count(list.size())
    {
        std::copy(list.begin(), list.end(), points.begin());
    }
    std::array<Vec2, MyProgressTimerFillet::kStripVertices> points{};
    size_t count = 0;
};

} // namespace

MyProgressTimerFillet* MyProgressTimerFillet::create(Sprite* sprite)
{
    return makeNode<MyProgressTimerFillet>(sprite);
}

bool MyProgressTimerFillet::initWithSprite(Sprite* sprite)
{
    if (!Node::init())
        return false;
    setSprite(sprite);
    if (mSprite) {
        setOrigin(kDefaultOrigin);
        setTop(kDefaultTop);
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    mPercentage = 0.f;
    updateProgress();
    return true;
}

void MyProgressTimerFillet::setPercentage(float percentage)
{
    mPercentage = std::clamp(percentage, 0.f, 100.f);
    updateProgress();
}

void MyProgressTimerFillet::setSprite(Sprite* sprite)
{
    if (!replaceSprite(sprite))
        return;
    // The next updateProgress allocates and fills the strip again.
    freeVertices();
}

void MyProgressTimerFillet::setOrigin(Vec2 point)
{
    if (!mSprite)
        return;
    const Size size = getContentSize();
    const float x = point.x < 0.f ? 0.f : std::min(point.x, 0.5f);
    const float y = point.y < 0.f ? 0.f : std::min(point.y, 0.5f);
    // The larger inset serves both axes, so the border is equally thick on both: for a size of 200
    // by 100 and 0.05 each, 10 and 5 give 10, stored as 0.05 and 0.1.
    const float inset = std::max(x * size.width, y * size.height);
    mOrigin = {inset / size.width, inset / size.height};
    updateProgress();
}

void MyProgressTimerFillet::setTop(Vec2 point)
{
    if (!mSprite)
        return;
    const Size size = getContentSize();
    // Becomes a distance from the far side: 0.95 gives 0.05, and a value below 0.5 gives half the
    // size.
    const float x = point.x < 0.5f ? 0.5f : 1.f - std::min(point.x, 1.f);
    const float y = point.y < 0.5f ? 0.5f : 1.f - std::min(point.y, 1.f);
    const float inset = std::max(x * size.width, y * size.height);
    mTop = {1.f - inset / size.width, 1.f - inset / size.height};
    updateProgress();
}

Vec2 MyProgressTimerFillet::boundaryTexCoord(int index)
{
    constexpr std::array<Vec2, 4> kCorners{Vec2{0.f, 1.f}, Vec2{0.f, 0.f}, Vec2{1.f, 0.f}, Vec2{1.f, 1.f}};
    return index >= 0 && index < 4 ? kCorners[static_cast<size_t>(index)] : Vec2{0.f, 0.f};
}

MyProgressTimerFillet::Insets MyProgressTimerFillet::insets() const
{
    const Size size = getContentSize();
    return {mOrigin.x * size.width, mOrigin.y * size.height, (1.f - mTop.x) * size.width,
            (1.f - mTop.y) * size.height};
}

int MyProgressTimerFillet::percentToStep(float& fraction) const
{
    const float p = mPercentage;
    if (p == 0.f)
        return 1;
    if (p == 100.f)
        return 15;
    if (p < 0.f || p > 100.f)
        return 0;
    const PathEnds ends = pathEnds();
    // With a size of 200 by 100 and insets of 10, the path is about 582.8 long. At 50 % d is
    // 291.4, inside segment 7 (201.4 to 381.4), so x = 200 - 10 - 90 = 100: the middle of the
    // bottom edge, step 8.
    const float d = p * ends.back() / 100.f;
    return d <= ends[6] ? stepOnRightHalf(d, ends, fraction) : stepOnLeftHalf(d, ends, fraction);
}

MyProgressTimerFillet::PathEnds MyProgressTimerFillet::pathEnds() const
{
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const auto [m, n, g, t] = insets();
    const float arc = kPi / 4.f;
    // Clockwise from the middle of the top edge; each corner is two eighth-turn arcs.
    const PathEnds segments{
        w / 2 - g, t * arc, g * arc,   h - t - n, g * arc, n * arc,   w - g - m,
        n * arc,   m * arc, h - n - t, m * arc,   t * arc, w / 2 - m,
    };
    PathEnds ends{};
    float length = 0.f;
    for (int i = 0; i < kPathSegments; ++i) {
        length += segments[static_cast<size_t>(i)];
        ends[static_cast<size_t>(i)] = length;
    }
    return ends;
}

int MyProgressTimerFillet::stepOnRightHalf(float d, const PathEnds& ends, float& fraction) const
{
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const auto [m, n, g, t] = insets();
    const auto e = [&ends](int segment) { return ends[static_cast<size_t>(segment - 1)]; };
    if (d <= e(1)) {
        fraction = (w / 2 + d) / w;
        // A distance too small to move x off the middle counts as step 1, the full sprite.
        return fraction == 0.5f ? 1 : 2;
    }
    if (d <= e(2)) {
        // The tangent grows from 0 to 1 over the arc, so x runs from w - g to the corner at w, as
        // setTop keeps g and t equal in length. An inset of 0 makes its arcs empty, and d passes
        // on to a later segment before anything is divided by it.
        fraction = (w - g + t * std::tan((d - e(1)) / t)) / w;
        return 3;
    }
    if (d <= e(3)) {
        fraction = (h - t + g * std::tan((e(3) - d) / g)) / h;
        return 4;
    }
    if (d <= e(4)) {
        fraction = (h - t - (d - e(3))) / h;
        return 5;
    }
    if (d <= e(5)) {
        fraction = (n - g * std::tan((d - e(4)) / g)) / h;
        return 6;
    }
    if (d <= e(6)) {
        fraction = (w - g + n * std::tan((e(6) - d) / n)) / w;
        return 7;
    }
    fraction = (w - g - (d - e(6))) / w;
    return 8;
}

int MyProgressTimerFillet::stepOnLeftHalf(float d, const PathEnds& ends, float& fraction) const
{
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const auto [m, n, g, t] = insets();
    const auto e = [&ends](int segment) { return ends[static_cast<size_t>(segment - 1)]; };
    if (d < e(8)) {
        fraction = (m - n * std::tan((d - e(7)) / n)) / w;
        return 9;
    }
    if (d < e(9)) {
        fraction = (n - n * std::tan((e(9) - d) / m)) / h;
        return 10;
    }
    if (d < e(10)) {
        fraction = (n + (d - e(9))) / h;
        return 11;
    }
    if (d < e(11)) {
        fraction = (h - t + m * std::tan((d - e(10)) / m)) / h;
        return 12;
    }
    if (d < e(12)) {
        fraction = (m - t * std::tan((e(12) - d) / t)) / w;
        return 13;
    }
    if (d < e(13)) {
        fraction = (m + (d - e(12))) / w;
        return 14;
    }
    // Reached when d equals the path's length or rounding takes it past.
    return 15;
}

void MyProgressTimerFillet::updateProgress()
{
    if (!mSprite)
        return;
    float fraction = 0.f;
    const int step = percentToStep(fraction);
    // The list at index 0 is empty and its count - 1 would wrap round, so step 0 has to leave
    // here; the old strip stays.
    if (step == 0)
        return;
    if (step == 15) {
        // Points that all lie on one spot cover no area, so nothing shows while the vertices stay
        // allocated.
        for (int i = 0; i < mVertexCount; ++i)
            setStripPoint(i, {0.f, 0.f});
        updateColor();
        return;
    }

    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    const auto [m, n, g, t] = insets();
    const float x = fraction * w;
    const float y = fraction * h;
    // Names in capitals, with Tc, lie on the sprite's outer edge; those in small letters lie on
    // the inner edge of the border.
    const Vec2 Tc{w / 2, h}, TL{0, h}, BL{0, 0}, BR{w, 0}, TR{w, h};
    const Vec2 tc{w / 2, h - t}, tl{m, h - t}, bl{m, n}, br{w - g, n}, tr{w - g, h - t};
    // The ring from the top centre counter-clockwise up to the moving point, each outer
    // point paired with its inner one.
    const Strip strips[] = {
        {},
        {BL, BR, TL, TR},
        {Tc, tc, TL, tl, BL, bl, BR, br, TR, tr, {x, h}, {x, h - t}},
        {Tc, tc, TL, tl, BL, bl, BR, br, TR, tr, {x, h}},
        {Tc, tc, TL, tl, BL, bl, BR, br, {w, y}, tr},
        {Tc, tc, TL, tl, BL, bl, BR, br, {w, y}, {w - g, y}},
        {Tc, tc, TL, tl, BL, bl, BR, br, {w, y}},
        {Tc, tc, TL, tl, BL, bl, {x, 0}, br},
        {Tc, tc, TL, tl, BL, bl, {x, 0}, {x, n}},
        {Tc, tc, TL, tl, BL, bl, {x, 0}},
        {Tc, tc, TL, tl, {0, y}, bl},
        {Tc, tc, TL, tl, {0, y}, {m, y}},
        {Tc, tc, TL, tl, {0, y}},
        {Tc, tc, {x, h}, tl},
        {Tc, tc, {x, h}, {x, h - t}},
    };
    // Step 1 covers the whole rectangle, its middle included; from step 2 on the middle is left
    // out. Where a corner is being cut, the moving outer point pairs with the fixed inner corner,
    // as (x, h) does with tr in step 3.
    const Strip& strip = strips[step];
    if (!mVertexData)
        allocateVertices(kStripVertices);
    // Short lists are padded with their last point, which adds no area: step 14 has 4 points, so
    // each vertex from index 4 on repeats (x, h - t).
    for (int i = 0; i < mVertexCount; ++i)
        setStripPoint(i, strip.points[std::min(static_cast<size_t>(i), strip.count - 1)]);
    updateColor();
}
