/*
 * Keeps a text and its style, measures them at once and paints them into a texture only on demand.
 * The setters lead to relayout(), which refreshes the metrics and content size and marks the
 * texture stale. draw() asks getTexture(), which repaints if the texture is stale or the screen
 * scale has changed, and then submits the single quad. Metrics stay in design units, so a change
 * of scale repaints without a new layout.
 */
#include "text/Label.h"

#include <algorithm>
#include <utility>

#include "render/Image.h"
#include "render/Renderer.h"
#include "render/ShaderProgram.h"
#include "scene/Director.h"
#include "scene/View.h"

namespace k2d {

Label* Label::create()
{
    return makeNode<Label>();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign)
{
    TextStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    style.dimensions = dimensions;
    style.hAlign = hAlign;
    style.vAlign = vAlign;
    return createWithStyle(text, style);
}

Label* Label::createWithStyle(const std::string& text, const TextStyle& style)
{
    return makeNode<Label>(text, style);
}

bool Label::init()
{
    return init(std::string(), TextStyle());
}

// Fields are assigned directly instead of through the setters, which return early on equal values:
// an empty text in the default style would never be laid out. It also means one layout instead of
// two.
bool Label::init(const std::string& text, const TextStyle& style)
{
    if (!TextNode::init())
        return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    text_ = text;
    style_ = style;
    relayout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

// The style setters all end here, so an unchanged value costs a comparison and neither a layout
// nor a repaint.
void Label::setStyle(const TextStyle& style)
{
    if (style == style_)
        return;
    style_ = style;
    relayout();
}

void Label::setSystemFontName(const std::string& fontName)
{
    restyle(&TextStyle::fontName, fontName);
}
void Label::setSystemFontSize(float fontSize)
{
    restyle(&TextStyle::fontSize, fontSize);
}
void Label::setTextColor(const Color4B& color)
{
    restyle(&TextStyle::textColor, color);
}
void Label::enableOutline(const Color4B& color, float width)
{
    restyle(&TextStyle::outline, TextOutline{color, width});
}
void Label::enableShadow(const Color4B& color, const Vec2& offset, float blur)
{
    restyle(&TextStyle::shadow, TextShadow{color, offset, blur});
}
// Both effects are reset in one copy of the style, so the text is measured once rather than once
// per effect.
void Label::disableEffects()
{
    TextStyle changed = style_;
    changed.outline = TextOutline();
    changed.shadow = TextShadow();
    setStyle(changed);
}
void Label::setAlignment(TextHAlign hAlign, TextVAlign vAlign)
{
    TextStyle changed = style_;
    changed.hAlign = hAlign;
    changed.vAlign = vAlign;
    setStyle(changed);
}
void Label::setHorizontalAlignment(TextHAlign hAlign)
{
    restyle(&TextStyle::hAlign, hAlign);
}
void Label::setVerticalAlignment(TextVAlign vAlign)
{
    restyle(&TextStyle::vAlign, vAlign);
}
void Label::setDimensions(float width, float height)
{
    restyle(&TextStyle::dimensions, Size{width, height});
}
void Label::setLineHeight(float lineHeight)
{
    restyle(&TextStyle::lineHeight, lineHeight);
}
void Label::setAdditionalKerning(float kerning)
{
    restyle(&TextStyle::additionalKerning, kerning);
}
void Label::setOverflow(TextOverflow overflow)
{
    restyle(&TextStyle::overflow, overflow);
}

// Must follow any change to text_ or style_. Several changes before the next draw each measure the
// text, but share one repaint.
void Label::relayout()
{
    metrics_ = TextRaster::measure(text_, style_);
    setContentSize(metrics_.size);
    textureDirty_ = true;
}

namespace {

// Pixels a design unit on the screen, so that text is painted at the size it shows.
float screenPixelScale()
{
    const View* view = Director::getInstance()->getView();
    // The larger axis wins, so under uneven scaling the text is not painted too coarsely for
    // either direction. Without a view, one pixel a unit is used.
    return view ? std::max(view->getScaleX(), view->getScaleY()) : 1.f;
}

} // namespace

// The scale is read on each call, so a resized view is noticed at the next draw. paintedScale_
// starts at 0, which no real scale matches.
Texture2D* Label::getTexture()
{
    const float scale = screenPixelScale();
    if (textureDirty_ || scale != paintedScale_)
        repaint(scale);
    return texture_.get();
}

// Replaces the texture and fits the quad to it. The old texture is dropped first, so an empty
// result leaves the label with nothing to draw.
void Label::repaint(float pixelScale)
{
    // Cleared before painting, so a text that paints to nothing is not rendered again on each
    // draw.
    textureDirty_ = false;
    paintedScale_ = pixelScale;
    texture_ = nullptr;
    TextImage painted = TextRaster::render(text_, style_, pixelScale);
    if (painted.empty())
        return;
    // Converted back to units with the scale the image reports, not the one requested: 200 pixels
    // at scale 2 cover 100 units.
    const float width = static_cast<float>(painted.width) / painted.pixelScale;
    const float height = static_cast<float>(painted.height) / painted.pixelScale;
    texture_ = Texture2D::create(Image(painted.width, painted.height, std::move(painted.pixels), true));

    // The image's box sits on the content rectangle; shadow and overhang reach beyond it.
    const Vec2 origin = -painted.boxOrigin / painted.pixelScale;
    quad_.bl.vertices = origin;
    quad_.br.vertices = origin + Vec2(width, 0.f);
    quad_.tl.vertices = origin + Vec2(0.f, height);
    quad_.tr.vertices = origin + Vec2(width, height);
    // The image's first row is its top.
    quad_.bl.texCoords = {0.f, 1.f};
    quad_.br.texCoords = {1.f, 1.f};
    quad_.tl.texCoords = {0.f, 0.f};
    quad_.tr.texCoords = {1.f, 0.f};
    // quad_ starts zeroed, so its tint is filled in together with its corners.
    updateColor();
}

void Label::updateColor()
{
    setQuadColor(quad_, quadColor());
}

void Label::draw(Renderer& renderer, const Mat4& transform, uint32_t /*flags*/)
{
    Texture2D* texture = getTexture();
    if (!texture)
        return;
    command_.init(texture, program_.get(), blend_, &quad_, 1, transform);
    renderer.addCommand(&command_);
}

} // namespace k2d
