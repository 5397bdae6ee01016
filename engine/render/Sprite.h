// Sprite: a node that shows a picture: a sprite frame of a sheet, a whole image file or
// a rectangle of a texture. It draws one quad through the batcher, so sprites of one
// sheet in a row cost one draw call together.
//
// The content size is the picture's original (untrimmed) size; setting another content
// size stretches the picture to it. Colour and opacity tint the quad (premultiplied),
// flips mirror it, and the blend function and shader program can be replaced (the grey
// program for a disabled look).
#pragma once

#include <string>

#include "core/Color.h"
#include "core/RefPtr.h"
#include "render/ProgramHolder.h"
#include "render/RenderCommand.h"
#include "render/ShaderProgram.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "render/VertexTypes.h"
#include "scene/Node.h"

namespace k2d {

class Sprite : public Node, public ProgramHolder {
public:
    // An empty sprite that draws nothing until it is given a frame or texture.
    static Sprite* create();
    // An image file through the texture cache; null (logged by the cache) when missing.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect = {}, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null, with one log line, when the frame cache lacks the name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init();
    bool init(const std::string& file, const Rect& rect = {});
    bool init(Texture2D* texture, const Rect& rect, bool rotated);
    bool init(SpriteFrame* frame);

    [[nodiscard]] std::string getDescription() const override { return "Sprite"; }

    void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current frame when the cache lacks the name (logged).
    void setSpriteFrame(const std::string& name);
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const
    {
        return frame && frame == frame_.get();
    }

    // The whole texture when `rect` is empty. The content size follows the rectangle.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    [[nodiscard]] const Rect& getTextureRect() const { return rect_; }
    [[nodiscard]] bool isTextureRectRotated() const { return rotated_; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    void setProgram(ShaderProgram* program) override { program_ = program; }
    [[nodiscard]] ShaderProgram* getProgram() const override { return program_.get(); }

    // In the sprite's content space: corners, colours and texture coordinates.
    [[nodiscard]] const V2F_C4B_T2F_Quad& getQuad() const { return quad_; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    void updateColor() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    void applyRect(const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmedSize);
    void updateVertices();
    void updateTexCoords();

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;
    RefPtr<ShaderProgram> program_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;        // of the trimmed picture's centre from the original's, y up
    Size untrimmedSize_; // the picture's size before trimming
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    V2F_C4B_T2F_Quad quad_{};
    QuadCommand command_;
};

} // namespace k2d
