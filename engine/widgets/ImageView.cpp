/*
 * Builds a widget that shows one picture and leaves the loading and copying of that picture to
 * PictureWidget.
 */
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

bool ImageView::init(const std::string& name, TextureResType type)
{
    if (!init())
        return false;
    loadTexture(name, type);
    return true;
}

Widget* ImageView::createCloneInstance() const
{
    return ImageView::create();
}

void ImageView::copySpecialProperties(const Widget* model)
{
    // A null model or one of another type copies nothing.
    if (const auto* image = dynamic_cast<const ImageView*>(model))
        copyPictureFrom(*image);
}

} // namespace k2d
