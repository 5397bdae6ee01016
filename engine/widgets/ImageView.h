// ImageView: a widget that shows one picture ("ImageView" in a `.csb`). By default it
// takes the picture's size; with nine-slice on it keeps its own size and stretches the
// picture's centre. Touch is off unless the layout or the game turns it on.
#pragma once

#include "widgets/PictureWidget.h"

namespace k2d {

class ImageView : public PictureWidget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);
    using PictureWidget::init;
    bool init(const std::string& name, TextureResType type);

    [[nodiscard]] std::string getDescription() const override { return "ImageView"; }

protected:
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
};

} // namespace k2d
