/*
 * Wraps a Scale9Sprite in a node that can be fitted to any box, with the sprite made from a cached
 * frame or from a file. A successful init() leaves sprite_ set, which is why the other methods use
 * it without a test.
 */
#include "widgets/Picture.h"

#include "core/Log.h"
#include "render/Scale9Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"

namespace k2d {

Picture* Picture::create(const std::string& name, Widget::TextureResType type)
{
    return makeNode<Picture>(name, type);
}

bool Picture::init(const std::string& name, Widget::TextureResType type)
{
    if (!Node::init())
        return false;
    source_ = name;
    sourceType_ = type;
    if (type == Widget::TextureResType::Plist) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        if (!frame) {
            logWarn("widgets", "no sprite frame \"%s\"", name.c_str());
            return false;
        }
        sprite_ = Scale9Sprite::createWithSpriteFrame(frame);
    } else {
        sprite_ = Scale9Sprite::create(name);
    }
    if (!sprite_)
        return false;
    sprite_->setScale9Enabled(false);
    // Taken before any fitting, so it stays the picture's own size however the box is stretched
    // later.
    naturalSize_ = sprite_->getOriginalSize();
    sprite_->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Lets opacity and colour set on this node reach the sprite, which is its child.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    addChild(sprite_.get());
    fitTo(naturalSize_);
    return true;
}

void Picture::setNineSlice(bool enabled, const std::optional<Rect>& insets)
{
    sprite_->setCapInsets(insets.value_or(Rect()));
    sprite_->setScale9Enabled(enabled);
}

void Picture::fitTo(const Size& size)
{
    // The middle anchor makes a later scale, such as a button's zoom, grow evenly to all sides. A
    // box of 200 by 80 puts the node at (100, 40), so it covers the box from its origin.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    setPosition(size.width * 0.5f, size.height * 0.5f);
    sprite_->setPreferredSize(size);
}

void Picture::setProgram(ShaderProgram* program)
{
    sprite_->setProgram(program);
}

ShaderProgram* Picture::getProgram() const
{
    return sprite_->getProgram();
}

} // namespace k2d
