// SpriteStripTimer: what the two custom progress timers share. Each shows part of a sprite
// as one triangle strip whose points are given in the sprite's content rectangle, from
// (0, 0) at the bottom left to the content size at the top right, and become vertices
// through their fractions of it: the position and texture coordinate are blends of the
// sprite's quad (the fractions swapped for a frame stored rotated), the colour the quad's.
// It draws with a custom render command of its own; the sprite itself is never drawn.
//
// MyProgressTimer (an edge band turning a corner) and MyProgressTimerFillet (a ring
// around a rounded rectangle) build their strips on it.
#pragma once

#include <memory>

#include "core/RefPtr.h"
#include "render/RenderCommand.h"
#include "render/Sprite.h"
#include "render/VertexTypes.h"
#include "scene/Node.h"

class SpriteStripTimer : public k2d::Node {
public:
    // π as both timers take it, a step below the float nearest to it.
    static constexpr float kPi = 3.1415925f;

    ~SpriteStripTimer() override;

    [[nodiscard]] k2d::Sprite* getSprite() const { return mSprite.get(); }
    [[nodiscard]] float getPercentage() const { return mPercentage; }
    [[nodiscard]] int getVertexCount() const { return mVertexCount; }
    [[nodiscard]] const k2d::V2F_C4B_T2F* getVertices() const { return mVertexData.get(); }
    // The vertex `index` as a point of the content rectangle.
    [[nodiscard]] k2d::Vec2 getStripPoint(int index) const;

    // Colour and opacity are the sprite's.
    void setColor(const k2d::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    [[nodiscard]] const k2d::Color3B& getColor() const
    {
        return mSprite ? mSprite->getColor() : Node::getColor();
    }
    [[nodiscard]] uint8_t getOpacity() const { return mSprite ? mSprite->getOpacity() : Node::getOpacity(); }

    [[nodiscard]] k2d::Tex2F textureCoordFromAlphaPoint(k2d::Vec2 alpha) const;
    [[nodiscard]] k2d::Vec2 vertexFromAlphaPoint(k2d::Vec2 alpha) const;

    void draw(k2d::Renderer& renderer, const k2d::Mat4& transform, uint32_t flags) override;
    void onDraw(k2d::Renderer& renderer, const k2d::Mat4& transform, uint32_t flags);

protected:
    SpriteStripTimer();
    void updateColor() override;

    // Takes the sprite and its content size; false when it is the one already held.
    bool replaceSprite(k2d::Sprite* sprite);
    void allocateVertices(int count);
    void freeVertices();
    // Vertex `index` at a point of the content rectangle.
    void setStripPoint(int index, k2d::Vec2 point);

    k2d::RefPtr<k2d::Sprite> mSprite;
    float mPercentage = 0.f;
    int mVertexCount = 0;
    std::unique_ptr<k2d::V2F_C4B_T2F[]> mVertexData;

private:
    k2d::CustomCommand mCommand;
};
