/*
 * Fills a node's quad command with the state the renderer batches by; the quads are kept as a
 * pointer, not copied.
 */
#include "render/RenderCommand.h"

#include "render/Texture2D.h"

namespace k2d {

void QuadCommand::init(Texture2D* texture, ShaderProgram* program, BlendFunc blend,
                       const V2F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& transform)
{
    const PagePlace* place = texture ? &texture->getPagePlace() : nullptr;
    onPage_ = place && place->placed();
    // Off a page the previous mapping is left in place, so onPage has to be checked before it is
    // read.
    if (onPage_)
        pageMapping_ = place->mapping;
    textureName_ = texture ? texture->getName() : 0;
    program_ = program;
    blend_ = blend;
    quads_ = quads;
    quadCount_ = quadCount;
    transform_ = transform;
}

} // namespace k2d
