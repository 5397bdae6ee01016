/*
 * Both create overloads pass their arguments through makeNode to init, which refuses a null
 * texture and otherwise keeps a reference to it.
 */
#include "render/SpriteFrame.h"

namespace k2d {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    const Rect whole =
        rect.size == Size::ZERO && texture ? Rect(Vec2::ZERO, texture->getContentSize()) : rect;
    return makeNode<SpriteFrame>(texture, whole, false, Vec2::ZERO, whole.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    return makeNode<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize)
{
    if (!texture) {
        return false;
    }
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // A zero original size stands for an untrimmed picture: a 40 x 30 rectangle given no size gets
    // an original size of 40 x 30.
    originalSize_ = originalSize == Size::ZERO ? rect.size : originalSize;
    return true;
}

} // namespace k2d
