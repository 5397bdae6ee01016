// Plain value types of 2D space: points, sizes, rectangles and the 4 x 4 transform
// that the renderer multiplies. Y points up, as on the screen of the game.
#pragma once

#include <cmath>

namespace k2d {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Has no check for zero: with the usual IEEE floats the result is then infinite or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison; two routes to the same point may differ by rounding and compare unequal.
    constexpr bool operator==(const Vec2&) const = default;

    // hypot avoids the overflow that squaring very large components could cause.
    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] float distance(Vec2 o) const { return (*this - o).length(); }
    [[nodiscard]] constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    // t is not clamped, so values outside 0..1 run past the ends: from (0, 0) to (10, 0), t = 1.5
    // gives (15, 0).
    [[nodiscard]] static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0.f, 0.f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
// Same value as ZERO, so the two compare equal.
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    constexpr bool operator==(const Vec3&) const = default;
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.f, 0.f};

// Kept as a corner and a size. The origin is the lower left corner only while width and height are
// not negative; nothing here normalises them, and the min and max getters and the tests built on
// them rely on it.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    // All four edges are included, so a point on the border shared by two neighbours is in both:
    // (10, 5) lies in {0, 0, 10, 10} and in {10, 0, 10, 10}. A zero-sized rectangle contains its
    // own origin.
    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Negates the four ways of lying apart. The comparisons are strict, so rectangles that merely
    // touch count as intersecting: {0, 0, 10, 10} and {10, 0, 5, 5} do.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    [[nodiscard]] Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect&) const = default;
};

// Column-major 4 x 4 matrix, as GL reads it. Only the operations that 2D needs.
struct Mat4 {
    // Starts as the identity, which identity(), ortho() and affine() depend on for the entries
    // they do not write.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    // Translation, then rotation (clockwise degrees, as the engine's nodes use), then scale and skew.
    static Mat4 affine(Vec2 translate, float rotationDeg, float scaleX, float scaleY, float skewXDeg = 0.f,
                       float skewYDeg = 0.f);

    // Order matters: (a * b) applied to a point equals a applied to the result of b, so a parent's
    // transform goes on the left of its child's.
    Mat4 operator*(const Mat4& o) const;
    [[nodiscard]] Vec2 transformPoint(Vec2 p) const;
    [[nodiscard]] Vec3 transformPoint(Vec3 p) const;
    [[nodiscard]] Mat4 inverse() const;
    bool operator==(const Mat4& o) const;
};

} // namespace k2d
