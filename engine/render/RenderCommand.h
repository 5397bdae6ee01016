// The commands a node hands to the renderer while the scene is visited. Nodes own
// their commands (one member each, reused every frame), so queuing one allocates
// nothing; the renderer keeps only pointers until the frame has been drawn.
//
// A QuadCommand carries quads in the node's own space, their texture, program and
// blend; quad commands of the same three are drawn as one batch where nothing drawn
// between them covers them (see Renderer). A CustomCommand runs its function at its
// place in the frame, for nodes that draw their own geometry (Renderer::drawVertices)
// or change GL state such as the stencil.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/Color.h"
#include "core/Geometry.h"
#include "render/TexturePages.h"
#include "render/VertexTypes.h"

namespace k2d {

class Renderer;
class ShaderProgram;
class Texture2D;

class RenderCommand {
public:
    enum class Type { Quad, Custom };
    [[nodiscard]] Type getType() const { return type_; }
    [[nodiscard]] const Mat4& getTransform() const { return transform_; }

protected:
    explicit RenderCommand(Type type) : type_(type) {}
    ~RenderCommand() = default;

    Type type_;
    Mat4 transform_;
};

class QuadCommand : public RenderCommand {
public:
    QuadCommand() : RenderCommand(Type::Quad) {}

    // `quads` must stay valid until the frame is drawn; a null texture draws colour only.
    void init(Texture2D* texture, ShaderProgram* program, BlendFunc blend, const V2F_C4B_T2F_Quad* quads,
              size_t quadCount, const Mat4& transform);

    // The texture's page when it has one (TexturePages.h), else the texture itself.
    [[nodiscard]] uint32_t getTextureName() const { return textureName_; }
    // Whether the quads' texture coordinates are mapped onto a page, and how.
    [[nodiscard]] bool onPage() const { return onPage_; }
    [[nodiscard]] const PageMapping& getPageMapping() const { return pageMapping_; }
    [[nodiscard]] ShaderProgram* getProgram() const { return program_; }
    [[nodiscard]] BlendFunc getBlendFunc() const { return blend_; }
    [[nodiscard]] const V2F_C4B_T2F_Quad* getQuads() const { return quads_; }
    [[nodiscard]] size_t getQuadCount() const { return quadCount_; }

private:
    uint32_t textureName_ = 0;
    bool onPage_ = false;
    PageMapping pageMapping_;
    ShaderProgram* program_ = nullptr;
    BlendFunc blend_{};
    const V2F_C4B_T2F_Quad* quads_ = nullptr;
    size_t quadCount_ = 0;
};

class CustomCommand : public RenderCommand {
public:
    using DrawFunc = std::function<void(Renderer& renderer, const Mat4& transform, uint32_t flags)>;

    CustomCommand() : RenderCommand(Type::Custom) {}

    void init(const Mat4& transform, uint32_t flags)
    {
        transform_ = transform;
        flags_ = flags;
    }
    [[nodiscard]] uint32_t getFlags() const { return flags_; }

    // Set once (capturing `this` only), so that queuing the command never allocates.
    DrawFunc func;

private:
    uint32_t flags_ = 0;
};

} // namespace k2d
