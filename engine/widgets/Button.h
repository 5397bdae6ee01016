// Button: a widget with a normal, a pressed and a disabled picture (frames of a sheet or
// image files, plain or nine-slice) and an optional title in a system font.
//
// While pressed it shows the pressed picture; with the pressed zoom on, its look also
// grows by the zoom scale about its middle (a button without a pressed picture shows its
// normal one grown). Disabled, it shows the disabled picture, or the normal one.
#pragma once

#include <optional>

#include "widgets/Picture.h"
#include "widgets/Widget.h"

namespace k2d {

class Label;

class Button : public Widget {
public:
    static constexpr float kDefaultZoomScale = 0.1f;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init();
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    [[nodiscard]] std::string getDescription() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    void setScale9Enabled(bool enabled);
    [[nodiscard]] bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);

    void setPressedActionEnabled(bool enabled);
    [[nodiscard]] bool isPressedActionEnabled() const { return pressedZoom_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    [[nodiscard]] float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    [[nodiscard]] std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    // Null until a title is set.
    [[nodiscard]] Label* getTitleRenderer() const { return title_.get(); }

    [[nodiscard]] Picture* getRendererNormal() const { return pictures_[kNormal].get(); }
    [[nodiscard]] Picture* getRendererClicked() const { return pictures_[kPressed].get(); }
    [[nodiscard]] Picture* getRendererDisabled() const { return pictures_[kDisabled].get(); }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    [[nodiscard]] Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    enum State : size_t { kNormal, kPressed, kDisabled, kStateCount };

    void loadState(State state, const std::string& name, TextureResType type);
    // Shows one picture (the normal one when `state` has none) at the given zoom.
    void show(State state, float zoom);
    Label* ensureTitle();

    RefPtr<Picture> pictures_[kStateCount];
    std::string files_[kStateCount];
    TextureResType types_[kStateCount] = {};
    RefPtr<Label> title_;
    bool scale9_ = false;
    std::optional<Rect> insets_;
    bool pressedZoom_ = true;
    float zoomScale_ = kDefaultZoomScale;
};

} // namespace k2d
