// PictureWidget: the part that ImageView and LoadingBar share, a widget drawn by one
// picture. It loads the picture, keeps its file and source for clones, and passes the
// nine-slice setting on. By default the widget takes the picture's size; with nine-slice
// on it keeps its own size and stretches the picture's centre.
#pragma once

#include <optional>

#include "widgets/Picture.h"
#include "widgets/Widget.h"

namespace k2d {

class PictureWidget : public Widget {
public:
    bool init();

    // Keeps the current picture when the new one is missing (logged).
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    [[nodiscard]] const std::string& getRenderFile() const { return file_; }

    void setScale9Enabled(bool enabled);
    [[nodiscard]] bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);
    [[nodiscard]] Picture* getVirtualRenderer() const { return picture_.get(); }

protected:
    [[nodiscard]] Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    // Takes the model's nine-slice setting and picture.
    void copyPictureFrom(const PictureWidget& model);

private:
    RefPtr<Picture> picture_;
    std::string file_;
    TextureResType type_ = TextureResType::Local;
    bool scale9_ = false;
    std::optional<Rect> insets_;
};

} // namespace k2d
