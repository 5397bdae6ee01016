// SpriteFrame: one named picture inside a texture: the rectangle it takes in the
// texture (in pixels, from the top left), whether the packer stored it turned a quarter
// turn, and, for a trimmed picture, the offset of its centre from the centre of the
// original and the original size. Sprites show frames; the frame cache keeps them by
// name.
#pragma once

#include "core/Geometry.h"
#include "core/Ref.h"
#include "core/RefPtr.h"
#include "render/Texture2D.h"

namespace k2d {

class SpriteFrame : public Ref {
public:
    // The whole texture when `rect` is empty.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect = {});
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);

    [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
    // In the texture, as stored: a rotated frame's rectangle has width and height of the
    // picture as shown (the stored region is height × width).
    [[nodiscard]] const Rect& getRect() const { return rect_; }
    [[nodiscard]] bool isRotated() const { return rotated_; }
    [[nodiscard]] const Vec2& getOffset() const { return offset_; }
    [[nodiscard]] const Size& getOriginalSize() const { return originalSize_; }

protected:
    SpriteFrame() = default;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace k2d
