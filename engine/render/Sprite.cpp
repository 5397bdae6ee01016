/*
 * Draws one textured quad, kept ready in quad_ so that draw() just fills a command. A picture
 * comes from a file, a texture or a sprite frame. Each way sets texture_ first and then calls
 * applyRect(), which stores the rectangle, resizes the node and recomputes texture coordinates and
 * corners. The two halves are separate: resizing touches the corners alone, while a flip needs
 * both. Colour is a third part, refreshed by updateColor() without touching the geometry.
 */
#include "render/Sprite.h"

#include <utility>

#include "core/Log.h"
#include "render/Renderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace k2d {

namespace {
constexpr const char* kTag = "Sprite";
}

Sprite* Sprite::create()
{
    return makeNode<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return makeNode<Sprite>(file, Rect());
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return makeNode<Sprite>(file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return makeNode<Sprite>(texture, rect, rotated);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return frame ? makeNode<Sprite>(frame) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logWarn(kTag, "no sprite frame %s", name.c_str());
        return nullptr;
    }
    return makeNode<Sprite>(frame);
}

bool Sprite::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Later picture changes rewrite positions and texture coordinates but not colours, so the quad
    // gets its first colour here.
    updateColor();
    return true;
}

// The texture is loaded before any node setup, so a missing file fails early.
bool Sprite::init(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture && init(texture, rect, false);
}

bool Sprite::init(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!texture || !init()) {
        return false;
    }
    texture_ = texture;
    // A rectangle of zero size stands for the whole texture, which is how create(file) asks for
    // it.
    const Rect whole = rect.size == Size::ZERO ? Rect(Vec2::ZERO, texture->getContentSize()) : rect;
    applyRect(whole, rotated, Vec2::ZERO, whole.size);
    return true;
}

bool Sprite::init(SpriteFrame* frame)
{
    if (!frame || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// Null keeps the current picture. A new frame also resets the content size to its original size,
// so a size set earlier has to be set again.
void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return;
    }
    frame_ = frame;
    // Has to precede applyRect(), which divides by this texture's pixel size.
    texture_ = frame->getTexture();
    applyRect(frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logWarn(kTag, "no sprite frame %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Null removes the picture, and draw() then skips the node, but the rectangle and content size
// stay as they were.
void Sprite::setTexture(Texture2D* texture)
{
    frame_ = nullptr;
    texture_ = texture;
    if (texture) {
        const Rect whole(Vec2::ZERO, texture->getContentSize());
        applyRect(whole, false, Vec2::ZERO, whole.size);
    }
}

void Sprite::setTexture(const std::string& file)
{
    if (Texture2D* texture = TextureCache::getInstance().addImage(file)) {
        setTexture(texture);
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

// Keeps the texture and clears the trim offset, so a rectangle smaller than untrimmedSize sits in
// the middle of the node.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    applyRect(rect, rotated, Vec2::ZERO, untrimmedSize);
}

void Sprite::applyRect(const Rect& rect, bool rotated, const Vec2& offset, const Size& untrimmedSize)
{
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    untrimmedSize_ = untrimmedSize == Size::ZERO ? rect.size : untrimmedSize;
    // The base version is enough, since the corners are computed below once all fields are set.
    Node::setContentSize(untrimmedSize_);
    updateTexCoords();
    updateVertices();
}

void Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    updateVertices();
}

void Sprite::setFlippedX(bool flipped)
{
    if (flipped != flippedX_) {
        flippedX_ = flipped;
        updateTexCoords();
        updateVertices();
    }
}

void Sprite::setFlippedY(bool flipped)
{
    if (flipped != flippedY_) {
        flippedY_ = flipped;
        updateTexCoords();
        updateVertices();
    }
}

// Scales the trimmed picture's place in its untrimmed box to the content size, with y upwards.
// Example: box 100 x 100, picture 60 x 40, offset (10, -5), content 200 x 100. Then sx is 2 and sy
// is 1, x runs from (20 + 10) * 2 = 60 to 180 and y from 30 - 5 = 25 to 65. Flipped in x, it runs
// from 20 to 140, the mirror image.
void Sprite::updateVertices()
{
    const Size& content = getContentSize();
    // An untrimmed side of zero gives scale 0 and a collapsed quad instead of a division by zero.
    const float sx = untrimmedSize_.width > 0.f ? content.width / untrimmedSize_.width : 0.f;
    const float sy = untrimmedSize_.height > 0.f ? content.height / untrimmedSize_.height : 0.f;
    // A flip mirrors the trimmed picture inside its untrimmed box too.
    const float ox = flippedX_ ? -offset_.x : offset_.x;
    const float oy = flippedY_ ? -offset_.y : offset_.y;
    const float x1 = ((untrimmedSize_.width - rect_.size.width) * 0.5f + ox) * sx;
    const float y1 = ((untrimmedSize_.height - rect_.size.height) * 0.5f + oy) * sy;
    const float x2 = x1 + rect_.size.width * sx;
    const float y2 = y1 + rect_.size.height * sy;
    quad_.bl.vertices = {x1, y1};
    quad_.br.vertices = {x2, y1};
    quad_.tl.vertices = {x1, y2};
    quad_.tr.vertices = {x2, y2};
}

void Sprite::updateTexCoords()
{
    if (!texture_) {
        return;
    }
    const auto w = static_cast<float>(texture_->getPixelsWide());
    const auto h = static_cast<float>(texture_->getPixelsHigh());
    // A rotated frame is stored turned a quarter clockwise: its region is h × w.
    const float regionW = rotated_ ? rect_.size.height : rect_.size.width;
    const float regionH = rotated_ ? rect_.size.width : rect_.size.height;
    const float left = rect_.origin.x / w;
    const float right = (rect_.origin.x + regionW) / w;
    const float top = rect_.origin.y / h;
    const float bottom = (rect_.origin.y + regionH) / h;
    // The picture's left edge is the region's top row and its bottom edge the region's left
    // column. For a 30 x 40 picture at (10, 20) in a 100 x 100 texture the region is 40 x 30, so
    // bottom left reads (0.1, 0.2) and top left (0.5, 0.2).
    if (rotated_) {
        quad_.bl.texCoords = {left, top};
        quad_.br.texCoords = {left, bottom};
        quad_.tl.texCoords = {right, top};
        quad_.tr.texCoords = {right, bottom};
    } else {
        quad_.bl.texCoords = {left, bottom};
        quad_.br.texCoords = {right, bottom};
        quad_.tl.texCoords = {left, top};
        quad_.tr.texCoords = {right, top};
    }
    // Swapping whole corners mirrors the picture as seen, whether or not it is stored rotated.
    // With both flips set, the two swaps together turn it by 180 degrees.
    if (flippedX_) {
        std::swap(quad_.bl.texCoords, quad_.br.texCoords);
        std::swap(quad_.tl.texCoords, quad_.tr.texCoords);
    }
    if (flippedY_) {
        std::swap(quad_.bl.texCoords, quad_.tl.texCoords);
        std::swap(quad_.br.texCoords, quad_.tr.texCoords);
    }
}

void Sprite::updateColor()
{
    setQuadColor(quad_, premultipliedColor(getDisplayedColor(), getDisplayedOpacity()));
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t /*flags*/)
{
    if (!texture_ || getDisplayedOpacity() == 0 || rect_.size == Size::ZERO) {
        return;
    }
    // The command is given the address of quad_ and the renderer that of command_, so both are
    // members and not locals of this call.
    command_.init(texture_.get(), program_.get(), blend_, &quad_, 1, transform);
    renderer.addCommand(&command_);
}

} // namespace k2d
