/*
 * Shows one Picture as the widget's renderer, remembers the nine-slice settings even while no
 * picture is loaded, and refits the picture when the widget's size changes.
 */
#include "widgets/PictureWidget.h"

namespace k2d {

bool PictureWidget::init()
{
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

void PictureWidget::loadTexture(const std::string& name, TextureResType type)
{
    if (name.empty())
        return;
    Picture* picture = Picture::create(name, type);
    if (!picture)
        return;
    if (picture_)
        removeRenderer(picture_.get());
    picture_ = picture;
    file_ = name;
    type_ = type;
    // The stored settings are applied here because a new picture starts without them.
    picture_->setNineSlice(scale9_, insets_);
    addRenderer(picture_.get());
    updateContentSizeFromRenderer();
    // A new picture needs fitting even when the widget's size stays the same.
    onSizeChanged();
}

void PictureWidget::setScale9Enabled(bool enabled)
{
    scale9_ = enabled;
    if (picture_)
        picture_->setNineSlice(enabled, insets_);
    ignoreContentAdaptWithSize(!enabled);
}

void PictureWidget::setCapInsets(const Rect& insets)
{
    insets_ = insets;
    if (picture_)
        picture_->setNineSlice(scale9_, insets_);
}

Size PictureWidget::getVirtualRendererSize() const
{
    return picture_ ? picture_->getNaturalSize() : Size::ZERO;
}

void PictureWidget::onSizeChanged()
{
    if (picture_)
        picture_->fitTo(getContentSize());
}

void PictureWidget::copyPictureFrom(const PictureWidget& model)
{
    // The settings go first, as loadTexture applies them; a model that never loaded a picture has
    // an empty name, which loads nothing.
    scale9_ = model.scale9_;
    insets_ = model.insets_;
    loadTexture(model.file_, model.type_);
}

} // namespace k2d
