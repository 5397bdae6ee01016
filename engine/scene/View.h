// View: the fit of the design resolution into the frame (the window or phone surface).
// It holds the frame size in pixels, the design size in points and the policy, and from
// them the scale, the viewport in the frame and the part of the design that is visible.
// Touch points arrive in frame pixels with y down and leave in design points with y up.
#pragma once

#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace k2d {

enum class ResolutionPolicy {
    ShowAll,     // the whole design is visible, bars where the aspects differ
    ExactFit,    // the design is stretched to the frame
    NoBorder,    // the frame is filled, the design is cropped
    FixedWidth,  // the design width is kept, its height follows the frame
    FixedHeight, // the design height is kept, its width follows the frame
};

class View : public Ref {
public:
    static constexpr Size kDefaultDesignSize{720.f, 1280.f};
    static constexpr Size kDefaultFrameSize{432.f, 768.f};

    // The title names the desktop window; a phone has none.
    static View* create(const std::string& title, Size frameSize = kDefaultFrameSize);
    bool init(const std::string& title, Size frameSize);

    [[nodiscard]] const std::string& getTitle() const { return title_; }

    void setFrameSize(float width, float height);
    [[nodiscard]] Size getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] Size getDesignResolutionSize() const { return designSize_; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Pixels per design point along each axis.
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }

    // The part of the design space that shows on the frame.
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    [[nodiscard]] Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }

    // Where the design lands in the frame, in pixels from the bottom-left (for glViewport).
    [[nodiscard]] Rect getViewport() const { return viewport_; }

    // Frame pixel (y down) to design point (y up), and back.
    [[nodiscard]] Vec2 convertToGL(Vec2 framePoint) const;
    [[nodiscard]] Vec2 convertToFrame(Vec2 designPoint) const;

private:
    void update();

    std::string title_;
    Size frameSize_ = kDefaultFrameSize;
    Size designSize_ = kDefaultDesignSize;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Rect viewport_;
};

} // namespace k2d
