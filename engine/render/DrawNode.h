// DrawNode: shapes in flat colour — dots, segments, polygons, rectangles, circles —
// kept as triangles and drawn with one custom command. Clipping nodes use one as the
// stencil of rectangles and discs; debug aids draw with it too.
//
// Colours are straight alpha; the node premultiplies them, and its displayed colour and
// opacity tint every shape.
#pragma once

#include <vector>

#include "core/Color.h"
#include "render/RenderCommand.h"
#include "render/VertexTypes.h"
#include "scene/Node.h"

namespace k2d {

class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2.f;

    static DrawNode* create(float lineWidth = kDefaultLineWidth);
    bool init(float lineWidth = kDefaultLineWidth);

    [[nodiscard]] std::string getDescription() const override { return "DrawNode"; }

    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // A thick line with round ends; `radius` is half its width.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    // A convex polygon, filled, with an optional border of the given width.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* points, int count, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The outline, in the line width.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidCircle(const Vec2& centre, float radius, float angle, int segments, const Color4F& color);
    void drawCircle(const Vec2& centre, float radius, float angle, int segments, bool lineToCentre,
                    const Color4F& color);
    void clear();

    void setLineWidth(float width) { lineWidth_ = width; }
    [[nodiscard]] float getLineWidth() const { return lineWidth_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    [[nodiscard]] size_t getVertexCount() const { return vertices_.size(); }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    DrawNode() = default;
    void updateColor() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    Color4B shade(const Color4F& color) const;

    struct Shape {
        Color4F color;
        size_t first;
        size_t count;
    };
    std::vector<V2F_C4B_T2F> vertices_;
    std::vector<Shape> shapes_; // colour runs, so a new tint recolours every vertex
    float lineWidth_ = kDefaultLineWidth;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    CustomCommand command_;
};

} // namespace k2d
