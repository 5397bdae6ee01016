/*
 * Implements rectangle union and the matrix maths: building projections and node transforms, then
 * multiplying, applying and inverting them. Storage is column-major, so the element at a row and
 * column sits at m[column * 4 + row] and the translation at m[12] to m[14]. Points are treated as
 * columns, so in a * b the right-hand matrix acts on the point first. The builders start from the
 * identity and overwrite just the entries they need.
 */
#include "core/Geometry.h"

#include <algorithm>
#include <iterator>
#include <numbers>

namespace k2d {

// Takes the outermost edges of both. An empty rectangle still counts as a point at its origin: {0,
// 0, 0, 0} joined with {10, 10, 5, 5} gives {0, 0, 15, 15}. Sizes are expected not to be negative.
Rect Rect::unionWithRect(const Rect& r) const
{
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

// Maps left..right and bottom..top onto -1..1: with left 0 and right 800, x = 800 gives 800 * 2 /
// 800 - 1 = 1. The bounds of each pair must differ, or the divisor is zero. The minus in m[10]
// follows GL, where the viewer looks along -z, so z = -nearZ lands on -1.
Mat4 Mat4::ortho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    Mat4 r;
    r.m[0] = 2.f / (right - left);
    r.m[5] = 2.f / (top - bottom);
    r.m[10] = -2.f / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::affine(Vec2 t, float rotationDeg, float sx, float sy, float skewXDeg, float skewYDeg)
{
    constexpr float kDeg = std::numbers::pi_v<float> / 180.f;
    // Clockwise rotation: a positive angle turns +x towards -y.
    const float rx = -(rotationDeg + skewXDeg) * kDeg;
    // Each axis gets its own angle: ry turns the x axis (first column), rx the y axis (second
    // column). Without skew they are equal and the result is a plain rotation with scale. At 90
    // degrees the first column is about (0, -1) times sx, so +x points down.
    const float ry = -(rotationDeg - skewYDeg) * kDeg;
    Mat4 r;
    r.m[0] = std::cos(ry) * sx;
    r.m[1] = std::sin(ry) * sx;
    r.m[4] = -std::sin(rx) * sy;
    r.m[5] = std::cos(rx) * sy;
    r.m[12] = t.x;
    r.m[13] = t.y;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const
{
    // Column by column, the four rows side by side (the compiler keeps them in one vector
    // register); every element still sums its four products from zero, left to right.
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        const float* b = &o.m[col * 4];
        for (int row = 0; row < 4; ++row) {
            r.m[col * 4 + row] =
                0.f + m[row] * b[0] + m[4 + row] * b[1] + m[8 + row] * b[2] + m[12 + row] * b[3];
        }
    }
    return r;
}

Vec2 Mat4::transformPoint(Vec2 p) const
{
    // Takes z as 0 and w as 1 and does not divide by a resulting w, so it fits affine and
    // orthographic matrices, not perspective ones.
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

Vec3 Mat4::transformPoint(Vec3 p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 Mat4::inverse() const
{
    // General 4 x 4 inverse by cofactors; 2D transforms are well conditioned.
    const float* a = m;
    // Collects the transposed cofactors undivided; the determinant below is built from four of
    // them, and the division comes last.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The first row of the cofactor result times the first column of the matrix gives the
    // determinant.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A singular matrix, such as a transform scaled to 0 on one axis, yields the identity instead
    // of dividing by zero, so a caller cannot tell this case from the result's value alone. The
    // test is exact: a tiny determinant still divides and gives very large entries.
    if (det == 0.f) {
        return r;
    }
    for (int i = 0; i < 16; ++i) {
        r.m[i] = inv[i] / det;
    }
    return r;
}

bool Mat4::operator==(const Mat4& o) const
{
    // Compares exactly, with no tolerance: matrices that differ by rounding are unequal, and one
    // holding a NaN is not even equal to itself.
    return std::equal(std::begin(m), std::end(m), std::begin(o.m));
}

} // namespace k2d
