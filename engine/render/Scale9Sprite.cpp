/*
 * Builds the quads of a stretchable picture on the CPU and hands them to the renderer as one
 * command. The setters store their value and call rebuild(), which recomputes all quads from the
 * frame, the cap insets, the flips and the content size, then calls updateColor(). draw() computes
 * no geometry, so a new field that affects the shape needs a rebuild() in its setter. The
 * factories and init() end in setSpriteFrame(), where the first quads are made. Until a frame is
 * set there are no quads and nothing is drawn.
 */
#include "render/Scale9Sprite.h"

#include <algorithm>

#include "core/Log.h"
#include "render/Renderer.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace k2d {

namespace {
constexpr const char* kTag = "Scale9Sprite";
}

Scale9Sprite* Scale9Sprite::create()
{
    return makeNode<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture ? makeNode<Scale9Sprite>(SpriteFrame::create(texture), capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    return frame ? makeNode<Scale9Sprite>(frame, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logWarn(kTag, "no sprite frame %s", name.c_str());
        return nullptr;
    }
    return makeNode<Scale9Sprite>(frame, capInsets);
}

bool Scale9Sprite::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame || !init()) {
        return false;
    }
    // Must follow the plain init(), which sets up the node whose content size this call writes.
    setSpriteFrame(frame, capInsets);
    return true;
}

// A null frame changes nothing. The insets are replaced together with the frame, so leaving them
// out goes back to the middle third even if others were set before.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!frame) {
        return;
    }
    frame_ = frame;
    capInsets_ = capInsets;
    if (!preferredSizeSet_) {
        // Calls the base version on purpose: the override would set preferredSizeSet_ and so stop
        // later frames from bringing their own size.
        Node::setContentSize(frame->getOriginalSize());
    }
    rebuild();
}

void Scale9Sprite::setSpriteFrame(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logWarn(kTag, "no sprite frame %s", name.c_str());
        return;
    }
    setSpriteFrame(frame, capInsets);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    capInsets_ = capInsets;
    rebuild();
}

void Scale9Sprite::setScale9Enabled(bool enabled)
{
    if (enabled != scale9Enabled_) {
        scale9Enabled_ = enabled;
        rebuild();
    }
}

Size Scale9Sprite::getOriginalSize() const
{
    return frame_ ? frame_->getOriginalSize() : Size::ZERO;
}

void Scale9Sprite::setFlippedX(bool flipped)
{
    if (flipped != flippedX_) {
        flippedX_ = flipped;
        rebuild();
    }
}

void Scale9Sprite::setFlippedY(bool flipped)
{
    if (flipped != flippedY_) {
        flippedY_ = flipped;
        rebuild();
    }
}

// From the first call on, the size belongs to the caller: nothing here resets preferredSizeSet_,
// so later frames are stretched to this size.
void Scale9Sprite::setContentSize(const Size& size)
{
    preferredSizeSet_ = true;
    Node::setContentSize(size);
    rebuild();
}

// Needs a frame, which rebuild() checks before calling. For a rotated frame at (10, 20) with a 30
// x 40 picture, the top left (0, 0) is read at pixel (50, 20) and the bottom left (0, 40) at (10,
// 20), before the division by the texture size.
Tex2F Scale9Sprite::texAt(float u, float v) const
{
    // (u, v): a point of the trimmed picture from its top left, in pixels.
    const Texture2D* texture = frame_->getTexture();
    const auto w = static_cast<float>(texture->getPixelsWide());
    const auto h = static_cast<float>(texture->getPixelsHigh());
    const Rect& r = frame_->getRect();
    if (frame_->isRotated()) {
        // Stored turned a quarter clockwise: the picture's left column is the region's top row.
        return {(r.origin.x + r.size.height - v) / w, (r.origin.y + u) / h};
    }
    return {(r.origin.x + u) / w, (r.origin.y + v) / h};
}

void Scale9Sprite::rebuild()
{
    // Cleared before the frame check, so that a node without a frame reports and draws no quads.
    quadCount_ = 0;
    if (!frame_) {
        return;
    }
    const Size picture = frame_->getRect().size;
    const Size original = frame_->getOriginalSize();
    const Size& out = getContentSize();

    // Insets of the original picture, then moved into its trimmed rectangle.
    const Rect centre = capInsets_.size == Size::ZERO ? Rect(original.width / 3.f, original.height / 3.f,
                                                             original.width / 3.f, original.height / 3.f)
                                                      : capInsets_;
    // The margins are what was trimmed off the left and top. The offset runs from the centre of
    // the original to the centre of the picture with y upwards, hence the minus for the top.
    // Example: original 100 x 100, picture 80 x 90, offset (5, -5) gives marginLeft 10 + 5 = 15
    // and marginTop 5 + 5 = 10.
    const float marginLeft = (original.width - picture.width) * 0.5f + frame_->getOffset().x;
    const float marginTop = (original.height - picture.height) * 0.5f - frame_->getOffset().y;
    // With those margins and a centre of (30, 30, 40, 40), left is 15, top 20, right 80 - 55 = 25
    // and bottom 90 - 60 = 30. Clamping copes with insets that lie in the trimmed part or outside
    // the picture. The far caps get at most what the near ones leave, so the slice borders never
    // run backwards.
    const float left = std::clamp(centre.getMinX() - marginLeft, 0.f, picture.width);
    const float top = std::clamp(centre.getMinY() - marginTop, 0.f, picture.height);
    const float right =
        std::clamp(picture.width - (centre.getMaxX() - marginLeft), 0.f, picture.width - left);
    const float bottom =
        std::clamp(picture.height - (centre.getMaxY() - marginTop), 0.f, picture.height - top);

    float us[4] = {0.f, left, picture.width - right, picture.width};
    float vs[4] = {0.f, top, picture.height - bottom, picture.height}; // from the top
    // Caps keep their size unless the node is smaller than both together.
    const float capsX = left + right > out.width && left + right > 0.f ? out.width / (left + right) : 1.f;
    const float capsY = top + bottom > out.height && top + bottom > 0.f ? out.height / (top + bottom) : 1.f;
    // Node positions of the same four borders as us. In a node 200 wide the example gives 0, 15,
    // 175, 200. In one 20 wide the caps total 40 and are halved, giving 0, 7.5, 7.5, 20, so the
    // centre column vanishes.
    float xs[4] = {0.f, left * capsX, out.width - right * capsX, out.width};
    float ys[4] = {out.height, out.height - top * capsY, bottom * capsY, 0.f}; // matching vs
    int cells = 3;
    if (!scale9Enabled_) {
        // One quad: the trimmed picture keeps its place in the original box, both
        // stretched alike, so what was cut away stays empty.
        const float sx = original.width > 0.f ? out.width / original.width : 1.f;
        const float sy = original.height > 0.f ? out.height / original.height : 1.f;
        // The single cell reads borders 0 and 1, so border 1 takes over the far edge. In the
        // example at width 200, sx is 2 and the quad runs from x = 30 to x = 190.
        us[1] = us[3];
        vs[1] = vs[3];
        xs[0] = marginLeft * sx;
        xs[1] = (marginLeft + picture.width) * sx;
        ys[0] = out.height - marginTop * sy;
        ys[1] = out.height - (marginTop + picture.height) * sy;
        cells = 1;
    }
    for (int row = 0; row < cells; ++row) {
        for (int col = 0; col < cells; ++col) {
            // ys falls from the top edge down, so its test is the reverse of the one for xs.
            // Skipped slices leave no gap in quads_, so an index does not tell which slice a quad
            // holds.
            if (xs[col + 1] <= xs[col] || ys[row] <= ys[row + 1]) {
                continue; // an empty slice
            }
            V2F_C4B_T2F_Quad& q = quads_[quadCount_++];
            q.tl.vertices = {xs[col], ys[row]};
            q.tr.vertices = {xs[col + 1], ys[row]};
            q.bl.vertices = {xs[col], ys[row + 1]};
            q.br.vertices = {xs[col + 1], ys[row + 1]};
            q.tl.texCoords = texAt(us[col], vs[row]);
            q.tr.texCoords = texAt(us[col + 1], vs[row]);
            q.bl.texCoords = texAt(us[col], vs[row + 1]);
            q.br.texCoords = texAt(us[col + 1], vs[row + 1]);
        }
    }
    // Moves the corners and leaves their texture coordinates, which mirrors caps and trimmed
    // margins together: in a node 200 wide, x = 15 becomes 185.
    if (flippedX_ || flippedY_) {
        for (int i = 0; i < quadCount_; ++i) {
            for (V2F_C4B_T2F* v : {&quads_[i].bl, &quads_[i].br, &quads_[i].tl, &quads_[i].tr}) {
                if (flippedX_) {
                    v->vertices.x = out.width - v->vertices.x;
                }
                if (flippedY_) {
                    v->vertices.y = out.height - v->vertices.y;
                }
            }
        }
    }
    // Has to come after quadCount_ is final, as slots that were not in use before have not been
    // given the current colour.
    updateColor();
}

void Scale9Sprite::updateColor()
{
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    for (int i = 0; i < quadCount_; ++i)
        setQuadColor(quads_[i], color);
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t /*flags*/)
{
    if (!frame_ || quadCount_ == 0 || getDisplayedOpacity() == 0) {
        return;
    }
    command_.init(frame_->getTexture(), program_.get(), blend_, quads_, static_cast<size_t>(quadCount_),
                  transform);
    renderer.addCommand(&command_);
}

} // namespace k2d
