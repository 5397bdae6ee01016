/*
 * Builds dots, lines, circles and polygons out of coloured triangles in one vertex list, which is
 * drawn with a single command. Every shape ends in addTriangle(), which also records runs of
 * vertices that share a colour. Those runs keep the colour as it was given, so the vertices can be
 * shaded again when the node's tint or opacity differs. The triangles stay from frame to frame
 * until they are cleared.
 */
#include "render/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/Renderer.h"

namespace k2d {

namespace {
constexpr int kDotSegments = 24;
constexpr int kCapSegments = 12;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
} // namespace

DrawNode* DrawNode::create(float lineWidth)
{
    return makeNode<DrawNode>(lineWidth);
}

bool DrawNode::init(float lineWidth)
{
    if (!Node::init()) {
        return false;
    }
    lineWidth_ = lineWidth;
    // Looks up the vertex data when the command runs, so a list that has grown and moved since is
    // still found.
    command_.func = [this](Renderer& renderer, const Mat4& transform, uint32_t) {
        renderer.drawVertices(Primitive::Triangles, vertices_.data(), vertices_.size(), nullptr, nullptr,
                              blend_, transform);
    };
    return true;
}

// Multiplies the colour by its alpha as well as by the tint. With a white tint and full opacity,
// (1, 0.5, 0, 0.5) becomes the bytes 128, 64, 0, 128.
Color4B DrawNode::shade(const Color4F& color) const
{
    const Color3B& tint = getDisplayedColor();
    const float a = color.a * static_cast<float>(getDisplayedOpacity()) / 255.f;
    const auto channel = [a](float c, uint8_t t) {
        return static_cast<uint8_t>(
            std::lround(std::clamp(c * a * static_cast<float>(t) / 255.f, 0.f, 1.f) * 255.f));
    };
    return {channel(color.r, tint.r), channel(color.g, tint.g), channel(color.b, tint.b),
            static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f))};
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    // Extends the last run if the colour matches and the run ends where the list ends; otherwise a
    // new run begins. Two red rectangles and a blue one give the runs 0 to 11 and 12 to 17.
    if (shapes_.empty() || !(shapes_.back().color == color) ||
        shapes_.back().first + shapes_.back().count != vertices_.size()) {
        shapes_.push_back({color, vertices_.size(), 0});
    }
    const Color4B shaded = shade(color);
    for (const Vec2& p : {a, b, c}) {
        vertices_.push_back({p, shaded, {}});
    }
    shapes_.back().count += 3;
}

void DrawNode::updateColor()
{
    for (const Shape& shape : shapes_) {
        // Starts from the stored colour and not the shaded one, so repeated changes do not pile
        // up, and a node faded to zero can come back.
        const Color4B shaded = shade(shape.color);
        for (size_t i = shape.first; i < shape.first + shape.count; ++i) {
            vertices_[i].colors = shaded;
        }
    }
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color)
{
    drawSolidCircle(centre, radius, 0.f, kDotSegments, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    const Vec2 along = to - from;
    const float length = along.length();
    // Two equal points have no direction and would divide by zero; the round caps alone then draw
    // a dot.
    if (length > 0.f) {
        // The vector across the line, as long as the radius: for a line along (10, 0) with radius
        // 2 it is (0, 2), which makes the body 4 wide.
        const Vec2 side = Vec2(-along.y, along.x) * (radius / length);
        addTriangle(from + side, from - side, to + side, color);
        addTriangle(to + side, from - side, to - side, color);
    }
    drawSolidCircle(from, radius, 0.f, kCapSegments, color);
    drawSolidCircle(to, radius, 0.f, kCapSegments, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color)
{
    // lineWidth_ is the full width, while a segment takes half of it as its radius.
    drawSegment(from, to, lineWidth_ * 0.5f, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color)
{
    addTriangle(a, b, c, color);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor)
{
    // Fewer than three points draw nothing, not even a border.
    if (!points || count < 3) {
        return;
    }
    if (fill.a > 0.f) {
        // A fan around the first point, which fills convex outlines correctly. Five points give
        // the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (int i = 1; i + 1 < count; ++i) {
            addTriangle(points[0], points[i], points[i + 1], fill);
        }
    }
    if (borderWidth > 0.f && borderColor.a > 0.f) {
        for (int i = 0; i < count; ++i) {
            // The modulo joins the last point to the first. The border is centred on the edge, so
            // half its width lies outside the polygon.
            drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, borderColor);
        }
    }
}

void DrawNode::drawSolidPoly(const Vec2* points, int count, const Color4F& color)
{
    drawPolygon(points, count, color, 0.f, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    // Listed going round the rectangle, as the fan needs; any two opposite corners will do.
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    // A fill with zero alpha is skipped, which leaves the outline.
    drawPolygon(corners, 4, {0.f, 0.f, 0.f, 0.f}, lineWidth_, color);
}

void DrawNode::drawSolidCircle(const Vec2& centre, float radius, float angle, int segments,
                               const Color4F& color)
{
    // Fewer than three segments enclose no area, and zero would divide by zero below.
    segments = std::max(segments, 3);
    Vec2 previous = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
    for (int i = 1; i <= segments; ++i) {
        // Worked out from i and not by adding up steps, so rounding does not build up and the last
        // point meets the first.
        const float a = angle + kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        addTriangle(centre, previous, next, color);
        previous = next;
    }
}

void DrawNode::drawCircle(const Vec2& centre, float radius, float angle, int segments, bool lineToCentre,
                          const Color4F& color)
{
    segments = std::max(segments, 3);
    const float half = lineWidth_ * 0.5f;
    Vec2 previous = centre + Vec2(std::cos(angle), std::sin(angle)) * radius;
    for (int i = 1; i <= segments; ++i) {
        const float a = angle + kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 next = centre + Vec2(std::cos(a), std::sin(a)) * radius;
        drawSegment(previous, next, half, color);
        previous = next;
    }
    // The spoke runs to the point at the starting angle, which makes the circle's rotation
    // visible.
    if (lineToCentre) {
        drawSegment(centre, centre + Vec2(std::cos(angle), std::sin(angle)) * radius, half, color);
    }
}

void DrawNode::clear()
{
    // Both lists go together, because the runs hold indices into the vertices.
    vertices_.clear();
    shapes_.clear();
}

void DrawNode::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (vertices_.empty()) {
        return;
    }
    command_.init(transform, flags);
    renderer.addCommand(&command_);
}

} // namespace k2d
