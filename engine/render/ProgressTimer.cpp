/*
 * Turns a percentage of a sprite into a small triangle fan or strip. The setters store their value
 * and call rebuild, which works out the outline in fractions of the sprite; emit maps each point
 * through the sprite's quad, and updateColor tints the result. draw only queues the command, whose
 * callback reads the vertices when it runs. Vertices are copies, so a sprite changed afterwards
 * shows only after another rebuild.
 */
#include "render/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "render/Renderer.h"

namespace k2d {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kEpsilon = 1e-6f;
constexpr std::array<Vec2, 4> kCorners = {Vec2(1.f, 1.f), Vec2(1.f, 0.f), Vec2(0.f, 0.f), Vec2(0.f, 1.f)};

// The angle of `p` seen from `m`, from twelve o'clock in the sweep's direction.
float sweepAngle(Vec2 m, Vec2 p, float side)
{
    const float a = std::atan2(side * (p.x - m.x), p.y - m.y);
    // atan2 gives -pi to pi; the left half is shifted up so that angles grow from 0 through a
    // whole turn and can be sorted and compared with the sweep.
    return a < 0.f ? a + kTwoPi : a;
}

// Where the ray from `m` along `d` leaves the unit square.
Vec2 exitPoint(Vec2 m, Vec2 d)
{
    // The nearest edge ahead wins. Near-zero components are skipped to avoid dividing by them:
    // from (0.5, 0.5) along (1, 0) only x counts, t is 0.5 and the exit is (1, 0.5).
    float t = std::numeric_limits<float>::max();
    if (d.x > kEpsilon) {
        t = std::min(t, (1.f - m.x) / d.x);
    } else if (d.x < -kEpsilon) {
        t = std::min(t, -m.x / d.x);
    }
    if (d.y > kEpsilon) {
        t = std::min(t, (1.f - m.y) / d.y);
    } else if (d.y < -kEpsilon) {
        t = std::min(t, -m.y / d.y);
    }
    return m + d * t;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    return makeNode<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    command_.func = [this](Renderer& renderer, const Mat4& transform, uint32_t) {
        renderer.drawVertices(type_ == Type::Radial ? Primitive::TriangleFan : Primitive::TriangleStrip,
                              vertices_, static_cast<size_t>(vertexCount_), sprite_->getTexture(),
                              program_.get(), sprite_->getBlendFunc(), transform);
    };
    setSprite(sprite);
    return true;
}

void ProgressTimer::setType(Type type)
{
    if (type != type_) {
        type_ = type;
        // The callback picks fan or strip from the type, so the vertices must be laid out anew to
        // match.
        rebuild();
    }
}

void ProgressTimer::setPercentage(float percentage)
{
    // std::clamp would let a NaN through, so it is caught first.
    const float clamped = std::isnan(percentage) ? 100.f : std::clamp(percentage, 0.f, 100.f);
    if (clamped != percentage_) {
        percentage_ = clamped;
        rebuild();
    }
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
    // Runs even for the same sprite, which makes this the way to pick up its changed quad.
    rebuild();
}

void ProgressTimer::setReverseDirection(bool reverse)
{
    if (reverse != reverse_) {
        reverse_ = reverse;
        rebuild();
    }
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    midpoint_ = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
    rebuild();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate)
{
    barChangeRate_ = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
    rebuild();
}

void ProgressTimer::emit(Vec2 a)
{
    // Through the sprite's quad, so trimmed, rotated and flipped frames map right.
    const V2F_C4B_T2F_Quad& q = sprite_->getQuad();
    // Appends without a bounds check; rebuild's reset of the count keeps it inside kMaxVertices.
    V2F_C4B_T2F& v = vertices_[vertexCount_];
    v.vertices =
        q.bl.vertices + (q.br.vertices - q.bl.vertices) * a.x + (q.tl.vertices - q.bl.vertices) * a.y;
    v.texCoords = {q.bl.texCoords.u + (q.br.texCoords.u - q.bl.texCoords.u) * a.x +
                       (q.tl.texCoords.u - q.bl.texCoords.u) * a.y,
                   q.bl.texCoords.v + (q.br.texCoords.v - q.bl.texCoords.v) * a.x +
                       (q.tl.texCoords.v - q.bl.texCoords.v) * a.y};
    alpha_[vertexCount_++] = a;
}

void ProgressTimer::rebuild()
{
    // With no sprite, no texture or zero percent the count stays 0, which makes draw skip, so the
    // callback's use of the sprite relies on it.
    vertexCount_ = 0;
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0.f) {
        return;
    }
    type_ == Type::Radial ? buildRadial() : buildBar();
    updateColor();
}

void ProgressTimer::buildRadial()
{
    const float side = reverse_ ? -1.f : 1.f;
    const float sweep = kTwoPi * percentage_ / 100.f;
    const Vec2 m = midpoint_;
    // The fan starts at the midpoint, then the point straight above it. At 25 percent around the
    // centre the corner (1, 1) at 45 degrees follows, then the exit point (1, 0.5). A full sweep
    // emits all four corners, 7 vertices in all.
    emit(m);
    emit({m.x, 1.f});
    std::array<std::pair<float, Vec2>, 4> corners;
    for (size_t i = 0; i < kCorners.size(); ++i) {
        corners[i] = {sweepAngle(m, kCorners[i], side), kCorners[i]};
    }
    // The order depends on the midpoint and direction, and the fan needs its outline points in
    // sweep order.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [angle, corner] : corners) {
        // A corner at angle 0 coincides with the starting point already emitted.
        if (angle > kEpsilon && angle < sweep) {
            emit(corner);
        }
    }
    // A full turn closes exactly on the starting point, free of the rounding in sin and cos.
    emit(percentage_ >= 100.f ? Vec2(m.x, 1.f) : exitPoint(m, {side * std::sin(sweep), std::cos(sweep)}));
}

void ProgressTimer::buildBar()
{
    const float alpha = percentage_ / 100.f;
    const Vec2 m = reverse_ ? Vec2(1.f - midpoint_.x, 1.f - midpoint_.y) : midpoint_;
    // An axis with rate 0 keeps its full extent, one with rate 1 shrinks to the percentage.
    // Midpoint (0, 0), rate (1, 0) at 25 percent gives fx 0.25 and fy 1, so low is (0, 0) and high
    // (0.25, 1); reversed, the midpoint becomes (1, 1) and x runs from 0.75 to 1.
    const float fx = 1.f - barChangeRate_.x * (1.f - alpha);
    const float fy = 1.f - barChangeRate_.y * (1.f - alpha);
    const Vec2 low(m.x * (1.f - fx), m.y * (1.f - fy));
    const Vec2 high(m.x + (1.f - m.x) * fx, m.y + (1.f - m.y) * fy);
    emit(low);
    emit({high.x, low.y});
    emit({low.x, high.y});
    emit(high);
}

void ProgressTimer::updateColor()
{
    if (!sprite_) {
        return;
    }
    const Color3B own = getDisplayedColor();
    const Color3B art = sprite_->getColor();
    // Timer and sprite colours multiply as fractions of 255: 128 with 128 gives 64.
    const Color3B mixed{static_cast<uint8_t>(own.r * art.r / 255), static_cast<uint8_t>(own.g * art.g / 255),
                        static_cast<uint8_t>(own.b * art.b / 255)};
    const auto opacity = static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255);
    const Color4B color = premultipliedColor(mixed, opacity);
    for (int i = 0; i < vertexCount_; ++i) {
        vertices_[i].colors = color;
    }
}

void ProgressTimer::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (vertexCount_ < 3 || getDisplayedOpacity() == 0) {
        return;
    }
    command_.init(transform, flags);
    renderer.addCommand(&command_);
}

} // namespace k2d
