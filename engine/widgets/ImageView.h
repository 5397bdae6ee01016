// ImageView: a widget that shows one picture ("ImageView" in a `.csb`). By default it
// takes the picture's size; with nine-slice on it keeps its own size and stretches the
// picture's centre. Touch is off unless the layout or the game turns it on.
#pragma once

#include <optional>

#include "widgets/Picture.h"
#include "widgets/Widget.h"

namespace k2d {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);
    bool init();
    bool init(const std::string& name, TextureResType type);

    [[nodiscard]] std::string getDescription() const override { return "ImageView"; }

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
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    RefPtr<Picture> picture_;
    std::string file_;
    TextureResType type_ = TextureResType::Local;
    bool scale9_ = false;
    std::optional<Rect> insets_;
};

} // namespace k2d
