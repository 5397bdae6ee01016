#include "widgets/ImageView.h"

namespace k2d {

ImageView* ImageView::create()
{
    return makeNode<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureResType type)
{
    return makeNode<ImageView>(name, type);
}

bool ImageView::init()
{
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool ImageView::init(const std::string& name, TextureResType type)
{
    if (!init())
        return false;
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type)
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
    picture_->setNineSlice(scale9_, insets_);
    addRenderer(picture_.get());
    updateContentSizeFromRenderer();
    onSizeChanged();
}

void ImageView::setScale9Enabled(bool enabled)
{
    scale9_ = enabled;
    if (picture_)
        picture_->setNineSlice(enabled, insets_);
    ignoreContentAdaptWithSize(!enabled);
}

void ImageView::setCapInsets(const Rect& insets)
{
    insets_ = insets;
    if (picture_)
        picture_->setNineSlice(scale9_, insets_);
}

Size ImageView::getVirtualRendererSize() const
{
    return picture_ ? picture_->getNaturalSize() : Size::ZERO;
}

void ImageView::onSizeChanged()
{
    if (picture_)
        picture_->fitTo(getContentSize());
}

Widget* ImageView::createCloneInstance() const
{
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model)
{
    const auto* image = dynamic_cast<const ImageView*>(model);
    if (!image)
        return;
    scale9_ = image->scale9_;
    insets_ = image->insets_;
    loadTexture(image->file_, image->type_);
}

} // namespace k2d
