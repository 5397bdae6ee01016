/*
 * Keeps scale and viewport in step with the frame size, design size and policy. Both setters store
 * their input and run update, which derives the rest; the visible-area queries and point
 * conversions read its results. The fixed policies also rewrite one axis of the stored design
 * size.
 */
#include "scene/View.h"

#include <algorithm>

#include "core/Log.h"
#include "core/RefPtr.h"

namespace k2d {

namespace {
constexpr const char* kTag = "View";
}

View* View::create(const std::string& title, Size frameSize)
{
    return makeNode<View>(title, frameSize);
}

bool View::init(const std::string& title, Size frameSize)
{
    title_ = title;
    setFrameSize(frameSize.width, frameSize.height);
    return true;
}

void View::setFrameSize(float width, float height)
{
    frameSize_ = {width, height};
    update();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0.f || height <= 0.f) {
        logWarn(kTag, "design resolution %.1f x %.1f ignored", width, height);
        return;
    }
    designSize_ = {width, height};
    policy_ = policy;
    update();
}

void View::update()
{
    const Size frame = frameSize_;
    // With an empty frame the scale stays 1, so the conversions have no zero to divide by.
    if (frame.width <= 0.f || frame.height <= 0.f) {
        scaleX_ = scaleY_ = 1.f;
        viewport_ = {Vec2::ZERO, designSize_};
        return;
    }
    float sx = frame.width / designSize_.width;
    float sy = frame.height / designSize_.height;
    // For a 720 x 1280 design in a 1080 x 2400 frame, sx is 1.5 and sy 1.875: ShowAll takes 1.5,
    // NoBorder 1.875, and FixedWidth makes the design 1600 high.
    switch (policy_) {
    case ResolutionPolicy::ShowAll:
        sx = sy = std::min(sx, sy);
        break;
    case ResolutionPolicy::NoBorder:
        sx = sy = std::max(sx, sy);
        break;
    case ResolutionPolicy::FixedWidth:
        sy = sx;
        designSize_.height = frame.height / sx;
        break;
    case ResolutionPolicy::FixedHeight:
        sx = sy;
        designSize_.width = frame.width / sy;
        break;
    case ResolutionPolicy::ExactFit:
        break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    const float w = designSize_.width * sx;
    const float h = designSize_.height * sy;
    // Centres the design. In that frame ShowAll leaves bars of 240 pixels, while NoBorder gives x
    // = -135, the cropped overhang.
    viewport_ = {(frame.width - w) * 0.5f, (frame.height - h) * 0.5f, w, h};
}

Size View::getVisibleSize() const
{
    // Cropping shows 1080 / 1.875 = 576 of 720 points, so the visible origin is x = 72.
    if (policy_ == ResolutionPolicy::NoBorder) {
        return {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    }
    return designSize_;
}

Vec2 View::getVisibleOrigin() const
{
    const Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) * 0.5f, (designSize_.height - visible.height) * 0.5f};
}

Vec2 View::convertToGL(Vec2 framePoint) const
{
    // The viewport origin counts from the bottom, so y is flipped before it is subtracted. Touches
    // on a bar land outside the design.
    return {(framePoint.x - viewport_.origin.x) / scaleX_,
            (frameSize_.height - framePoint.y - viewport_.origin.y) / scaleY_};
}

Vec2 View::convertToFrame(Vec2 designPoint) const
{
    return {designPoint.x * scaleX_ + viewport_.origin.x,
            frameSize_.height - (designPoint.y * scaleY_ + viewport_.origin.y)};
}

} // namespace k2d
