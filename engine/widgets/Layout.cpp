/*
 * Draws a panel as an optional colour fill and an optional picture, and clips it on request. The
 * fill is a custom command that reads the panel's fields when the renderer runs it, while the
 * picture is a renderer of the widget, refitted whenever the box changes. Clipping wraps the whole
 * visit, so it covers the panel's own background as well as its children.
 */
#include "widgets/Layout.h"

#include "render/Renderer.h"
#include "widgets/Picture.h"

namespace k2d {

Layout* Layout::create()
{
    return makeNode<Layout>();
}

bool Layout::init()
{
    if (!Widget::init())
        return false;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Set up once: colour, opacity and size are read at each run, so their setters need not touch
    // the command. It captures this, which holds because the command is a member of the panel.
    colorCommand_.func = [this](Renderer& r, const Mat4& transform, uint32_t) {
        // Both opacities multiply: 128 and 128 give 128 * 128 / 255 = 64. With a white shade, a
        // channel of 200 then becomes 200 * 64 / 255 = 50.
        const uint8_t alpha = static_cast<uint8_t>(backgroundOpacity_ * getDisplayedOpacity() / 255);
        const Color3B c = backgroundColor_;
        const Color3B shade = getDisplayedColor();
        // Premultiplied, as every program of the renderer blends.
        auto channel = [&](uint8_t v, uint8_t s) { return static_cast<uint8_t>(v * s / 255 * alpha / 255); };
        const Size& size = getContentSize();
        RectClip::fill(r, transform, Rect(0.f, 0.f, size.width, size.height),
                       Color4B(channel(c.r, shade.r), channel(c.g, shade.g), channel(c.b, shade.b), alpha));
    };
    return true;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type)
{
    if (backgroundImage_)
        removeRenderer(backgroundImage_.get());
    backgroundImage_ = nullptr;
    // The name and type are kept even when the picture cannot be made, so a clone tries the same
    // load.
    backgroundFile_ = name;
    backgroundType_ = type;
    if (name.empty())
        return;
    backgroundImage_ = Picture::create(name, type);
    if (!backgroundImage_)
        return;
    addRenderer(backgroundImage_.get());
    setBackGroundImageScale9Enabled(backgroundScale9_);
    onSizeChanged();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    backgroundScale9_ = enabled;
    if (backgroundImage_)
        backgroundImage_->setNineSlice(enabled, backgroundInsets_);
    onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets)
{
    backgroundInsets_ = insets;
    setBackGroundImageScale9Enabled(backgroundScale9_);
}

void Layout::onSizeChanged()
{
    if (backgroundImage_)
        backgroundImage_->fitTo(getContentSize());
}

void Layout::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (colorType_ == BackGroundColorType::Solid) {
        // Queued before Widget::draw() adds its own commands, which puts the fill first.
        colorCommand_.init(transform, flags);
        renderer.addCommand(&colorCommand_);
    }
    Widget::draw(renderer, transform, flags);
}

void Layout::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible())
        return;
    if (!clipping_) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Widget::visit() takes the parent's transform, but the clip box lies in the panel's own
    // space, so its transform is worked out here. The begin and end calls must stay paired around
    // the visit.
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    const Size& size = getContentSize();
    clip_.begin(renderer, transform, parentFlags, Rect(0.f, 0.f, size.width, size.height));
    Widget::visit(renderer, parentTransform, parentFlags);
    clip_.end(renderer, transform, parentFlags);
}

Widget* Layout::createCloneInstance() const
{
    return Layout::create();
}

void Layout::copySpecialProperties(const Widget* model)
{
    const auto* panel = dynamic_cast<const Layout*>(model);
    if (!panel)
        return;
    colorType_ = panel->colorType_;
    backgroundColor_ = panel->backgroundColor_;
    backgroundOpacity_ = panel->backgroundOpacity_;
    clipping_ = panel->clipping_;
    backgroundScale9_ = panel->backgroundScale9_;
    backgroundInsets_ = panel->backgroundInsets_;
    // Comes last because it applies the nine-slice flag and insets copied above. An empty name
    // leaves the clone without a picture.
    setBackGroundImage(panel->backgroundFile_, panel->backgroundType_);
}

} // namespace k2d
