// LoadingBar: a picture that shows only its filled part, `percent` of its box in one of
// four directions: 0 from the left, 1 from the right, 2 from the bottom up, 3 from the
// top down. The picture keeps its place; the empty part is clipped away, so a bar with a
// gradient or a rounded end fills the way it was drawn.
#pragma once

#include "widgets/PictureWidget.h"
#include "widgets/RectClip.h"

namespace k2d {

class LoadingBar : public PictureWidget {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, TextureResType type = TextureResType::Local,
                              float percent = 0.f);
    using PictureWidget::init;
    bool init(const std::string& name, TextureResType type, float percent);

    [[nodiscard]] std::string getDescription() const override { return "LoadingBar"; }

    // Held between 0 and 100.
    void setPercent(float percent);
    [[nodiscard]] float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    [[nodiscard]] Direction getDirection() const { return direction_; }

    // The part of the box that shows, in the bar's own space.
    [[nodiscard]] Rect getFillRect() const;

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    float percent_ = 100.f;
    Direction direction_ = Direction::LeftToRight;
    RectClip clip_;
};

} // namespace k2d
