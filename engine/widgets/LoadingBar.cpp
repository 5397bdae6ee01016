/*
 * Shows part of a picture by clipping the widget's draw to a rectangle worked out from the
 * percentage and the direction. The picture itself is never resized by the percentage.
 */
#include "widgets/LoadingBar.h"

#include <algorithm>

namespace k2d {

// A bar made this way starts full, since percent_ begins at 100; the overload with a name starts
// at 0 by default.
LoadingBar* LoadingBar::create()
{
    return makeNode<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent)
{
    return makeNode<LoadingBar>(name, type, percent);
}

bool LoadingBar::init(const std::string& name, TextureResType type, float percent)
{
    if (!init())
        return false;
    loadTexture(name, type);
    setPercent(percent);
    return true;
}

void LoadingBar::setPercent(float percent)
{
    percent_ = std::clamp(percent, 0.f, 100.f);
}

Rect LoadingBar::getFillRect() const
{
    const Size& s = getContentSize();
    const float p = percent_ / 100.f;
    switch (direction_) {
    case Direction::LeftToRight:
        return {0.f, 0.f, s.width * p, s.height};
    case Direction::RightToLeft:
        // The filled part ends at the right edge: a bar 200 wide at 25 percent gives x = 150 and
        // width 50.
        return {s.width * (1.f - p), 0.f, s.width * p, s.height};
    case Direction::BottomToTop:
        return {0.f, 0.f, s.width, s.height * p};
    case Direction::TopToBottom:
        // With y up, the top part starts above the empty one: 40 high at 25 percent gives y = 30
        // and height 10.
        return {0.f, s.height * (1.f - p), s.width, s.height * p};
    }
    return {};
}

void LoadingBar::draw(Renderer& renderer, const Mat4& transform, uint32_t flags)
{
    if (percent_ <= 0.f)
        return;
    // A full bar hides nothing, so it is drawn without a clip.
    if (percent_ >= 100.f) {
        Widget::draw(renderer, transform, flags);
        return;
    }
    clip_.begin(renderer, transform, flags, getFillRect());
    Widget::draw(renderer, transform, flags);
    clip_.end(renderer, transform, flags);
}

Widget* LoadingBar::createCloneInstance() const
{
    return LoadingBar::create();
}

void LoadingBar::copySpecialProperties(const Widget* model)
{
    const auto* bar = dynamic_cast<const LoadingBar*>(model);
    if (!bar)
        return;
    direction_ = bar->direction_;
    copyPictureFrom(*bar);
    setPercent(bar->percent_);
}

} // namespace k2d
