// Layout: the panel widget of the layouts ("Panel" in a `.csb`), a box that holds other
// widgets. It may fill itself with a colour and a picture (nine-slice when cap insets are
// set) and clip its children to its box with the stencil. Scroll and page views are
// panels too: they clip to their view.
#pragma once

#include <optional>
#include <string>

#include "render/RenderCommand.h"
#include "widgets/Picture.h"
#include "widgets/RectClip.h"
#include "widgets/Widget.h"

namespace k2d {

class Picture;

class Layout : public Widget {
public:
    enum class BackGroundColorType { None, Solid };

    static Layout* create();
    bool init();

    [[nodiscard]] std::string getDescription() const override { return "Layout"; }

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    [[nodiscard]] BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    [[nodiscard]] const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    [[nodiscard]] uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    // The picture stretched over the whole panel; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(const Rect& insets);
    [[nodiscard]] const std::string& getBackGroundImageFile() const { return backgroundFile_; }

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    [[nodiscard]] bool isClippingEnabled() const override { return clipping_; }

    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    void onSizeChanged() override;
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    BackGroundColorType colorType_ = BackGroundColorType::None;
    Color3B backgroundColor_ = Color3B::WHITE;
    uint8_t backgroundOpacity_ = 255;
    std::string backgroundFile_;
    TextureResType backgroundType_ = TextureResType::Local;
    bool backgroundScale9_ = false;
    std::optional<Rect> backgroundInsets_;
    RefPtr<Picture> backgroundImage_;
    bool clipping_ = false;

    CustomCommand colorCommand_;
    RectClip clip_;
};

} // namespace k2d
