// Widget: the base of the UI widgets (buttons, texts, images, panels, bars, scroll views).
//
// It sits on the scene node and the touch dispatcher: a widget with touch enabled claims
// touches that land inside its box (and inside every clipping ancestor), tracks whether
// the finger is still on it (highlighted), and reports began, moved, ended and cancelled
// to one touch callback and a lift on it as a click. A scroll view above it sees the same
// touches (interceptTouchEvent) and cancels the press once the finger drags the list.
//
// A widget draws its look through renderer nodes of its own (images, labels) that are not
// among its children, so the game's children, paths and clones see only what the layout
// holds. Their opacity and colour follow the widget's.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/RefPtr.h"
#include "render/ProgramHolder.h"
#include "scene/Node.h"

namespace k2d {

class Event;
class EventListener;
class EventListenerTouchOneByOne;
class Touch;

class Widget : public Node, public ProgramHolder {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    // Where a picture comes from: an image file or a frame of a loaded sheet.
    enum class TextureResType { Local, Plist };

    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init();
    Widget();
    ~Widget() override;

    [[nodiscard]] std::string getDescription() const override { return "Widget"; }

    // --- touch ---
    virtual void setTouchEnabled(bool enabled);
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touch and shows its disabled look.
    virtual void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Bright is the normal look; not bright is the disabled look without disabling.
    void setBright(bool bright);
    [[nodiscard]] bool isBright() const { return bright_; }
    void setHighlighted(bool highlighted);
    [[nodiscard]] bool isHighlighted() const { return highlighted_; }
    void setSwallowTouches(bool swallow);
    [[nodiscard]] bool isSwallowTouches() const { return swallowTouches_; }
    // Whether the touches it claims also reach the scroll view above it (on by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    // The point (in world space) lies on the widget's box.
    [[nodiscard]] virtual bool hitTest(const Vec2& worldPoint) const;
    // No clipping ancestor cuts the point away.
    [[nodiscard]] bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    [[nodiscard]] virtual bool isClippingEnabled() const { return false; }
    // Scroll views take part in the touches of the widgets inside them.
    [[nodiscard]] virtual bool isScrollContainer() const { return false; }

    // Ends the current press as cancelled: a scroll view took over the finger.
    void cancelTouch();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A scroll view's view of the touches its descendants claimed.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // --- size ---
    // When ignored (the default for pictures and texts), the widget takes the size of what it
    // shows; otherwise it keeps the size it was given and stretches its look to it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    [[nodiscard]] bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;

    // --- copies ---
    // A copy of the widget with its look, its state and a copy of every child that can be
    // copied (widgets, and nodes built from a layout). Callbacks are not copied.
    [[nodiscard]] Widget* clone() const;

    // Draws the whole look with another program (the grey one for a disabled look).
    void setProgram(ShaderProgram* program) override;
    [[nodiscard]] ShaderProgram* getProgram() const override { return program_.get(); }

    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    // The look follows the state; subclasses swap their pictures here.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The size the look wants when the widget adapts to it.
    [[nodiscard]] virtual Size getVirtualRendererSize() const { return getContentSize(); }
    // The widget's size changed: lay the look out again.
    virtual void onSizeChanged() {}
    // Re-reads the look's size when the widget adapts to it.
    void updateContentSizeFromRenderer();

    [[nodiscard]] virtual Widget* createCloneInstance() const;
    // The children a clone copies (a scroll view's are those of its inner container).
    [[nodiscard]] virtual const std::vector<RefPtr<Node>>& getCloneChildren() const { return getChildren(); }
    virtual void copySpecialProperties(const Widget* model);

    // The renderer nodes that draw the look, in drawing order.
    void addRenderer(Node* renderer);
    void removeRenderer(Node* renderer);

    void pushTouchEvent(TouchEventType type);
    [[nodiscard]] Widget* getScrollParent() const;
    // The touch being tracked, for subclasses that follow the finger.
    [[nodiscard]] Vec2 getTouchBeganPosition() const { return touchBeganPosition_; }

private:
    // Whether this widget and its clone children nest deeper than `levels`, walked without recursion.
    [[nodiscard]] bool nestsDeeperThan(int levels) const;
    void updateLook();
    void copyProperties(const Widget* model);

    // Held through the base: the touch listener's own release(id) hides Ref::release.
    RefPtr<EventListener> touchListener_;
    EventListenerTouchOneByOne* touchListenerTyped_ = nullptr;
    std::vector<RefPtr<Node>> renderers_;
    RefPtr<ShaderProgram> program_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
    Vec2 touchBeganPosition_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool ignoreSize_ = false;
};

} // namespace k2d
