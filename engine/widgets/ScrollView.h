// ScrollView: a clipping panel whose inner container the finger drags, with inertia after
// a fling and a bounce back when the container was pulled past its edge.
//
// The content offset is the inner container's position in the view: (0, 0) puts the
// container's bottom-left corner on the view's; a vertical list taller than the view
// shows its top at the smallest offset. Widgets inside the container hand their touches
// here as well (interceptTouchEvent), so a drag that starts on a button scrolls the list
// and cancels the button's press. A move check, when set, is asked before every move and
// may refuse it. Table views (TableView.h) and page views build on this class.
//
// Children added to the view go into the inner container (and are removed from there);
// look them up through getInnerContainer().
#pragma once

#include <functional>

#include "widgets/Layout.h"

namespace k2d {

class ScrollView : public Layout {
public:
    enum class Direction { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };
    enum class EventType { Scrolling, BounceEnded, AutoScrollEnded };

    // The distance a finger travels before a press becomes a drag.
    static constexpr float kDragThreshold = 7.f;
    // Length of an animated offset change and of the bounce back to the edge.
    static constexpr float kScrollAnimation = 0.15f;
    static constexpr float kBounceBackDuration = 0.3f;
    // Per 1/60 s, the share of the fling speed that survives.
    static constexpr float kDeceleration = 0.95f;
    static constexpr float kStopSpeed = 5.f; // units a second

    using MoveCheck = std::function<bool(ScrollView* view, float verticalMove)>;
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    bool init();

    [[nodiscard]] std::string getDescription() const override { return "ScrollView"; }
    [[nodiscard]] bool isScrollContainer() const override { return true; }

    virtual void setDirection(Direction direction) { direction_ = direction; }
    [[nodiscard]] Direction getDirection() const { return direction_; }

    [[nodiscard]] Layout* getInnerContainer() const { return container_.get(); }
    // The container is never smaller than the view.
    void setInnerContainerSize(const Size& size);
    [[nodiscard]] const Size& getInnerContainerSize() const;
    // The view is the widget's own size.
    void setViewSize(const Size& size) { setContentSize(size); }
    [[nodiscard]] const Size& getViewSize() const { return getContentSize(); }

    [[nodiscard]] Vec2 getContentOffset() const;
    void setContentOffset(Vec2 offset, bool animated = false);
    // Moves over `seconds`, eased out; 0 jumps.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    [[nodiscard]] Vec2 minContainerOffset() const;
    [[nodiscard]] Vec2 maxContainerOffset() const;
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    [[nodiscard]] bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    [[nodiscard]] bool isInertiaScrollEnabled() const { return inertia_; }
    // The game shows no scroll bars; the switch is kept for the layouts that name it.
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    [[nodiscard]] bool isScrollBarEnabled() const { return scrollBar_; }

    void setMoveCheck(MoveCheck check) { moveCheck_ = std::move(check); }
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    // The finger has dragged the current touch (it is no longer a tap).
    [[nodiscard]] bool isTouchMoved() const { return touchMoved_; }
    // Still moving by itself (a fling or an animated offset).
    [[nodiscard]] bool isScrolling() const { return decelerating_ || animating_; }

    // Called after every change of the offset.
    virtual void scrollViewDidScroll(ScrollView* view);

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void onEnter() override;
    void update(float dt) override;

protected:
    void setTouchMoved(bool moved) { touchMoved_ = moved; }
    void onSizeChanged() override;
    [[nodiscard]] Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    [[nodiscard]] const std::vector<RefPtr<Node>>& getCloneChildren() const override
    {
        return container_->getChildren();
    }
    // Where the offset would rest: inside the edges.
    [[nodiscard]] Vec2 clampOffset(Vec2 offset) const;
    // Applies an offset at once and reports it.
    void moveContainer(Vec2 offset);
    // The finger lifted after a drag (moved) or a tap; by default a fling glides on and
    // a container pulled past an edge bounces back.
    virtual void onDragEnded(bool moved, Vec2 velocity);
    void startBounceBack();

private:
    void beginDrag(Touch* touch);
    void dragTo(Touch* touch);
    void endDrag();
    [[nodiscard]] Vec2 restrict(Vec2 delta) const;

    RefPtr<Layout> container_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = true;
    bool inertia_ = true;
    bool scrollBar_ = true;
    MoveCheck moveCheck_;
    EventCallback eventCallback_;

    bool dragging_ = false;
    bool touchMoved_ = false;
    Vec2 touchStart_;
    Vec2 lastTouch_;
    Vec2 lastDelta_;
    float sinceLastMove_ = 0.f;

    bool decelerating_ = false;
    Vec2 velocity_;

    bool animating_ = false;
    bool animationIsBounce_ = false;
    Vec2 animationFrom_;
    Vec2 animationTo_;
    float animationTime_ = 0.f;
    float animationDuration_ = 0.f;
};

} // namespace k2d
