// LayerColor: a rectangle of one colour, the size of the design window unless given
// another: dark masks behind pop-ups and tutorials, plain backgrounds. It draws one
// untextured quad through the batcher.
#pragma once

#include "core/Color.h"
#include "render/RenderCommand.h"
#include "render/VertexTypes.h"
#include "scene/Node.h"

namespace k2d {

class LayerColor : public Node {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init();
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    [[nodiscard]] std::string getDescription() const override { return "LayerColor"; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    void updateColor() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    V2F_C4B_T2F_Quad quad_{};
    QuadCommand command_;
};

} // namespace k2d
