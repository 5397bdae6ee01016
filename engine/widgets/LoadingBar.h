// LoadingBar: a picture that shows only its filled part, `percent` of its box in one of
// four directions: 0 from the left, 1 from the right, 2 from the bottom up, 3 from the
// top down. The picture keeps its place; the empty part is clipped away, so a bar with a
// gradient or a rounded end fills the way it was drawn.
#pragma once

#include <optional>

#include "widgets/Picture.h"
#include "widgets/RectClip.h"
#include "widgets/Widget.h"

namespace k2d {

class LoadingBar : public Widget {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::Local,
                              float percent = 0.f);
    bool init();
    bool init(const std::string& name, TextureResType type, float percent);

    [[nodiscard]] std::string getDescription() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    [[nodiscard]] const std::string& getRenderFile() const { return file_; }
    // Held between 0 and 100.
    void setPercent(float percent);
    [[nodiscard]] float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    [[nodiscard]] Direction getDirection() const { return direction_; }
    void setScale9Enabled(bool enabled);
    void setCapInsets(const Rect& insets);

    // The part of the box that shows, in the bar's own space.
    [[nodiscard]] Rect getFillRect() const;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    [[nodiscard]] Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    RefPtr<Picture> picture_;
    std::string file_;
    TextureResType type_ = TextureResType::Local;
    float percent_ = 100.f;
    Direction direction_ = Direction::LeftToRight;
    bool scale9_ = false;
    std::optional<Rect> insets_;
    RectClip clip_;
};

} // namespace k2d
