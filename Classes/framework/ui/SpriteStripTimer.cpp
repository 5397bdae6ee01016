/*
 * Draws part of a sprite as a triangle strip. A strip is allocated, its points are set in content
 * coordinates, and each is turned into a fraction that gives both its position and its texture
 * coordinate on the sprite's quad. draw only queues a command; the renderer reaches the vertices
 * through its callback, so the node and its strip must last until then.
 */
#include "framework/ui/SpriteStripTimer.h"

#include <utility>

#include "render/Renderer.h"

using namespace k2d;

SpriteStripTimer::SpriteStripTimer()
{
    mCommand.func = [this](Renderer& renderer, const Mat4& transform, uint32_t flags) {
        onDraw(renderer, transform, flags);
    };
}

SpriteStripTimer::~SpriteStripTimer() = default;

// Returns false when nothing changed. The strip is not touched here, so vertices computed from the
// old sprite's quad stay until the caller frees or refills them.
bool SpriteStripTimer::replaceSprite(Sprite* sprite)
{
    if (sprite == mSprite.get())
        return false;
    mSprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
    return true;
}

void SpriteStripTimer::allocateVertices(int count)
{
    // The new vertices are zeroed, colour included, so updateColor has to run after this.
    mVertexData = std::make_unique<V2F_C4B_T2F[]>(static_cast<size_t>(count));
    mVertexCount = count;
}

void SpriteStripTimer::freeVertices()
{
    mVertexData.reset();
    mVertexCount = 0;
}

// The inverse of setStripPoint: on a quad from x = 10 to 110 with a content width of 100, a vertex
// at 60 gives 50. The sprite and the index are not checked; a quad with no extent on an axis gives
// 0 there.
Vec2 SpriteStripTimer::getStripPoint(int index) const
{
    const Size size = getContentSize();
    const V2F_C4B_T2F_Quad& quad = mSprite->getQuad();
    const Vec2 span = quad.tr.vertices - quad.bl.vertices;
    const Vec2 offset = mVertexData[static_cast<size_t>(index)].vertices - quad.bl.vertices;
    return {span.x != 0.f ? offset.x / span.x * size.width : 0.f,
            span.y != 0.f ? offset.y / span.y * size.height : 0.f};
}

Tex2F SpriteStripTimer::textureCoordFromAlphaPoint(Vec2 alpha) const
{
    if (!mSprite)
        return {};
    // A rotated frame lies turned by a quarter in its texture, so the picture's x runs along v:
    // (0.25, 0.75) is looked up as (0.75, 0.25).
    if (mSprite->isTextureRectRotated())
        std::swap(alpha.x, alpha.y);
    const V2F_C4B_T2F_Quad& quad = mSprite->getQuad();
    const Tex2F min = quad.bl.texCoords;
    const Tex2F max = quad.tr.texCoords;
    // Also holds when a coordinate falls from bl to tr: from v = 1 to 0, a fraction of 0.25 gives
    // 0.75.
    return {min.u + (max.u - min.u) * alpha.x, min.v + (max.v - min.v) * alpha.y};
}

Vec2 SpriteStripTimer::vertexFromAlphaPoint(Vec2 alpha) const
{
    if (!mSprite)
        return {};
    const V2F_C4B_T2F_Quad& quad = mSprite->getQuad();
    const Vec2 min = quad.bl.vertices;
    const Vec2 max = quad.tr.vertices;
    return {min.x + (max.x - min.x) * alpha.x, min.y + (max.y - min.y) * alpha.y};
}

void SpriteStripTimer::setStripPoint(int index, Vec2 point)
{
    const Size size = getContentSize();
    // In a 120 by 80 sprite the point (30, 20) becomes (0.25, 0.25). A zero side gives 0 instead
    // of a division by zero.
    const Vec2 alpha{size.width != 0.f ? point.x / size.width : 0.f,
                     size.height != 0.f ? point.y / size.height : 0.f};
    V2F_C4B_T2F& vertex = mVertexData[static_cast<size_t>(index)];
    vertex.vertices = vertexFromAlphaPoint(alpha);
    vertex.texCoords = textureCoordFromAlphaPoint(alpha);
}

void SpriteStripTimer::setColor(const Color3B& color)
{
    // The sprite comes first, because updateColor copies the colour from its quad.
    if (mSprite)
        mSprite->setColor(color);
    updateColor();
}

void SpriteStripTimer::setOpacity(uint8_t opacity)
{
    if (mSprite)
        mSprite->setOpacity(opacity);
    updateColor();
}

void SpriteStripTimer::updateColor()
{
    if (!mSprite || mVertexCount < 1)
        return;
    // One corner's colour serves the whole strip, so differing corner colours are not carried
    // over.
    const Color4B color = mSprite->getQuad().bl.colors;
    for (int i = 0; i < mVertexCount; ++i)
        mVertexData[static_cast<size_t>(i)].colors = color;
}

void SpriteStripTimer::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (!mVertexData || !mSprite)
        return;
    mCommand.init(transform, flags);
    renderer.addCommand(&mCommand);
}

void SpriteStripTimer::onDraw(Renderer& renderer, const Mat4& transform, uint32_t)
{
    renderer.drawVertices(Primitive::TriangleStrip, mVertexData.get(), static_cast<size_t>(mVertexCount),
                          mSprite->getTexture(), nullptr, mSprite->getBlendFunc(), transform);
}
