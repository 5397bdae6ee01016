// Scale9Sprite: a nine-slice picture. The corners keep their size, the edges stretch
// along one axis and the centre along both, so panels, buttons, masks and toast
// backgrounds take any size. The cap insets are the centre rectangle of the picture,
// in its points from the top left; an empty rectangle puts the centre at the middle
// third. With nine-slicing off it stretches like a plain sprite.
//
// Nine quads of one texture go through the batcher as one command. A trimmed sheet
// frame is sliced within its trimmed rectangle, which then spans the whole node.
#pragma once

#include <string>

#include "core/RefPtr.h"
#include "render/ProgramHolder.h"
#include "render/RenderCommand.h"
#include "render/ShaderProgram.h"
#include "render/SpriteFrame.h"
#include "render/VertexTypes.h"
#include "scene/Node.h"

namespace k2d {

class Scale9Sprite : public Node, public ProgramHolder {
public:
    static Scale9Sprite* create();
    // An image file through the texture cache; null when it cannot be loaded.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = {});
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    // Null, with one log line, when the frame cache lacks the name.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});

    bool init();
    bool init(SpriteFrame* frame, const Rect& capInsets);

    [[nodiscard]] std::string getDescription() const override { return "Scale9Sprite"; }

    // The node takes the new picture's original size unless a preferred size was set.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    // Keeps the current picture when the cache lacks the name (logged).
    void setSpriteFrame(const std::string& name, const Rect& capInsets = {});
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setCapInsets(const Rect& capInsets);
    [[nodiscard]] const Rect& getCapInsets() const { return capInsets_; }
    void setScale9Enabled(bool enabled);
    [[nodiscard]] bool isScale9Enabled() const { return scale9Enabled_; }

    // The drawn size; the same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    [[nodiscard]] Size getPreferredSize() const { return getContentSize(); }
    [[nodiscard]] Size getOriginalSize() const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return flippedX_; }
    [[nodiscard]] bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    void setProgram(ShaderProgram* program) override { program_ = program; }
    [[nodiscard]] ShaderProgram* getProgram() const override { return program_.get(); }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

    static constexpr int kMaxQuads = 9;
    [[nodiscard]] int getQuadCount() const { return quadCount_; }
    [[nodiscard]] const V2F_C4B_T2F_Quad* getQuads() const { return quads_; }

protected:
    Scale9Sprite() = default;
    void updateColor() override;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    void rebuild();
    [[nodiscard]] Tex2F texAt(float u, float v) const;

    RefPtr<SpriteFrame> frame_;
    RefPtr<ShaderProgram> program_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
    bool preferredSizeSet_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    V2F_C4B_T2F_Quad quads_[kMaxQuads]{};
    int quadCount_ = 0;
    QuadCommand command_;
};

} // namespace k2d
