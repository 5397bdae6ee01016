// ProgressTimer: shows a percentage of a sprite. A radial timer sweeps a pie clockwise
// (counter-clockwise when reversed) from twelve o'clock around its midpoint; a bar
// timer grows a rectangle from its midpoint along the axes whose bar change rate is 1
// (midpoint (0, 0) and rate (1, 0): left to right). It draws its own triangles of the
// sprite's texture with a custom command; the sprite itself is not drawn.
//
// Midpoint and geometry are in fractions of the sprite (0 to 1, y up).
#pragma once

#include "core/RefPtr.h"
#include "render/ProgramHolder.h"
#include "render/RenderCommand.h"
#include "render/ShaderProgram.h"
#include "render/Sprite.h"
#include "render/VertexTypes.h"
#include "scene/Node.h"

namespace k2d {

class ProgressTimer : public Node, public ProgramHolder {
public:
    enum class Type { Radial, Bar };
    static constexpr int kMaxVertices = 8;

    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    [[nodiscard]] std::string getDescription() const override { return "ProgressTimer"; }

    void setType(Type type);
    [[nodiscard]] Type getType() const { return type_; }
    // Clamped to 0 to 100; not a number counts as 100.
    void setPercentage(float percentage);
    [[nodiscard]] float getPercentage() const { return percentage_; }
    void setSprite(Sprite* sprite);
    [[nodiscard]] Sprite* getSprite() const { return sprite_.get(); }
    void setReverseDirection(bool reverse);
    [[nodiscard]] bool isReverseDirection() const { return reverse_; }
    void setMidpoint(const Vec2& midpoint);
    [[nodiscard]] const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    [[nodiscard]] const Vec2& getBarChangeRate() const { return barChangeRate_; }

    void setProgram(ShaderProgram* program) override { program_ = program; }
    [[nodiscard]] ShaderProgram* getProgram() const override { return program_.get(); }

    // The outline drawn, in fractions of the sprite: a fan (radial) or a strip (bar).
    [[nodiscard]] int getVertexCount() const { return vertexCount_; }
    [[nodiscard]] Vec2 getAlphaPoint(int index) const { return alpha_[index]; }
    [[nodiscard]] const V2F_C4B_T2F* getVertices() const { return vertices_; }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ProgressTimer() = default;
    void updateColor() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    void rebuild();
    void buildRadial();
    void buildBar();
    void emit(Vec2 alphaPoint);

    RefPtr<Sprite> sprite_;
    RefPtr<ShaderProgram> program_;
    Type type_ = Type::Radial;
    float percentage_ = 0.f;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    Vec2 alpha_[kMaxVertices];
    V2F_C4B_T2F vertices_[kMaxVertices]{};
    int vertexCount_ = 0;
    CustomCommand command_;
};

} // namespace k2d
