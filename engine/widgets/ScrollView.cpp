/*
 * Turns finger movement into positions of an inner container and keeps it moving after the finger
 * lifts. Touches arrive at the view itself or, through interceptTouchEvent, from a widget inside;
 * both routes run beginDrag, dragTo and endDrag. After that update drives one of two motions: an
 * animation towards a fixed offset, or a fling that slows down and ends in startBounceBack. Offset
 * changes go through moveContainer, which reports them by the virtual scrollViewDidScroll, so a
 * subclass can react to every kind of movement in one place.
 */
#include "widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "actions/Easing.h"
#include "input/Touch.h"

namespace k2d {

namespace {

// The frame length that kDeceleration is stated for, and the shortest time a finger move is taken
// to last.
constexpr float kFrame = 1.f / 60.f;
// A finger that rested this long before lifting flings nothing.
constexpr float kRestBeforeLift = 0.1f;
// While pulled past an edge the container follows the finger at this share.
constexpr float kPullFactor = 0.5f;
// Past an edge a fling dies this much faster.
constexpr float kOverEdgeDrag = 0.6f;

} // namespace

ScrollView* ScrollView::create()
{
    return makeNode<ScrollView>();
}

bool ScrollView::init()
{
    if (!Layout::init())
        return false;
    container_ = Layout::create();
    // The qualified call hangs the container on the view itself, past the override that sends
    // children into the container.
    Node::addChild(container_.get(), 0, Node::kInvalidTag);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    if (container_ && child != container_.get())
        container_->addChild(child, localZOrder, tag);
    else
        Layout::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (container_ && child != container_.get())
        container_->addChild(child, localZOrder, name);
    else
        Layout::addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (container_ && child && child->getParent() == container_.get())
        container_->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    container_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // update drives the animations and also the timer from which dragTo works out the finger's
    // speed.
    scheduleUpdate();
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    const Size old = container_->getContentSize();
    const Vec2 offset = getContentOffset();
    container_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // Keep what the top of the view shows, as a list read from the top expects.
    const float grow = container_->getContentSize().height - old.height;
    // The new size is set first because clampOffset reads it. With a view 100 high and an unscaled
    // container growing from 300 to 500, an offset of -200 becomes -400 and the container's top
    // edge stays at the view's top.
    moveContainer(clampOffset({offset.x, offset.y - grow}));
}

const Size& ScrollView::getInnerContainerSize() const
{
    return container_->getContentSize();
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    // Setting the same size again raises the container to the new view size where needed and
    // brings the offset back inside the edges. The null check covers a size set before init has
    // made the container.
    if (container_)
        setInnerContainerSize(container_->getContentSize());
}

Vec2 ScrollView::getContentOffset() const
{
    return container_->getPosition();
}

Vec2 ScrollView::minContainerOffset() const
{
    const Size& view = getContentSize();
    const Size& inner = container_->getContentSize();
    // An unscaled container 300 high in a view 100 high gives -200; one that fits gives 0. The cap
    // at 0 also keeps this bound from exceeding the upper one, which std::clamp requires.
    return {std::min(0.f, view.width - inner.width * container_->getScaleX()),
            std::min(0.f, view.height - inner.height * container_->getScaleY())};
}

Vec2 ScrollView::maxContainerOffset() const
{
    return Vec2::ZERO;
}

Vec2 ScrollView::clampOffset(Vec2 offset) const
{
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

void ScrollView::moveContainer(Vec2 offset)
{
    // An unchanged offset is not reported; code that needs the report anyway has to call
    // scrollViewDidScroll itself.
    if (offset == container_->getPosition())
        return;
    container_->setPosition(offset);
    // A listener may drop the last outside reference to the view, so this one holds it until the
    // report returns.
    RefPtr<ScrollView> keep(this);
    scrollViewDidScroll(this);
}

void ScrollView::scrollViewDidScroll(ScrollView* /*view*/)
{
    if (eventCallback_) {
        // The copy lets the listener replace or clear itself while it runs without destroying the
        // function being executed.
        const EventCallback callback = eventCallback_;
        callback(this, EventType::Scrolling);
    }
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    setContentOffsetInDuration(offset, animated ? kScrollAnimation : 0.f);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds)
{
    // The target is not clamped: an offset past an edge is reached as given.
    decelerating_ = false;
    if (seconds <= 0.f) {
        animating_ = false;
        moveContainer(offset);
        return;
    }
    animating_ = true;
    animationIsBounce_ = false;
    animationFrom_ = getContentOffset();
    animationTo_ = offset;
    animationTime_ = 0.f;
    animationDuration_ = seconds;
}

void ScrollView::jumpToTop()
{
    setContentOffset({getContentOffset().x, minContainerOffset().y});
}

void ScrollView::jumpToBottom()
{
    setContentOffset({getContentOffset().x, maxContainerOffset().y});
}

void ScrollView::jumpToLeft()
{
    setContentOffset({maxContainerOffset().x, getContentOffset().y});
}

void ScrollView::jumpToRight()
{
    setContentOffset({minContainerOffset().x, getContentOffset().y});
}

Vec2 ScrollView::restrict(Vec2 delta) const
{
    switch (direction_) {
    case Direction::None:
        return Vec2::ZERO;
    case Direction::Vertical:
        return {0.f, delta.y};
    case Direction::Horizontal:
        return {delta.x, 0.f};
    case Direction::Both:
        break;
    }
    return delta;
}

void ScrollView::beginDrag(Touch* touch)
{
    dragging_ = true;
    touchMoved_ = false;
    // A touch catches a moving container where it is; the stopped animation sends no end event.
    decelerating_ = false;
    animating_ = false;
    velocity_ = Vec2::ZERO;
    lastDelta_ = Vec2::ZERO;
    sinceLastMove_ = 0.f;
    touchStart_ = touch->getLocation();
    lastTouch_ = touchStart_;
}

void ScrollView::dragTo(Touch* touch)
{
    if (!dragging_)
        return;
    const Vec2 point = touch->getLocation();
    const Vec2 delta = restrict(point - lastTouch_);
    // The move check receives the raw vertical travel, before restrict drops an axis the view does
    // not scroll.
    const float verticalMove = point.y - lastTouch_.y;
    // Advanced even when the move is refused or below the threshold, so that travel is dropped and
    // does not come back later as a jump.
    lastTouch_ = point;
    if (moveCheck_) {
        const MoveCheck check = moveCheck_;
        if (!check(this, verticalMove))
            return;
    }
    if (!touchMoved_) {
        // Only travel along the scrolling axes counts: in a vertical view, 20 sideways and 5 up is
        // still a tap.
        if (restrict(point - touchStart_).length() < kDragThreshold)
            return;
        touchMoved_ = true;
    }
    Vec2 target = getContentOffset() + delta;
    // With bounce on, a target past an edge is recomputed from half the movement: at an upper
    // limit of 0, a finger delta of 10 moves the container from 0 to 5. With bounce off it stops
    // at the edge.
    const Vec2 inside = clampOffset(target);
    if (!bounce_)
        target = inside;
    else if (!(target == inside))
        target = getContentOffset() + delta * kPullFactor;
    lastDelta_ = target - getContentOffset();
    // Units a second since the last applied move. The floor of one frame prevents a division by
    // zero when two moves arrive between updates; 6 units then count as 360 a second.
    velocity_ = lastDelta_ / std::max(sinceLastMove_, kFrame);
    sinceLastMove_ = 0.f;
    moveContainer(target);
}

void ScrollView::endDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    const bool flung = touchMoved_ && sinceLastMove_ < kRestBeforeLift;
    onDragEnded(touchMoved_, flung ? velocity_ : Vec2::ZERO);
}

void ScrollView::onDragEnded(bool /*moved*/, Vec2 velocity)
{
    if (inertia_ && velocity.length() > kStopSpeed) {
        velocity_ = velocity;
        decelerating_ = true;
        return;
    }
    startBounceBack();
}

void ScrollView::startBounceBack()
{
    decelerating_ = false;
    const Vec2 inside = clampOffset(getContentOffset());
    // A container already inside the edges stays put, and no BounceEnded event follows.
    if (inside == getContentOffset())
        return;
    animating_ = true;
    animationIsBounce_ = true;
    animationFrom_ = getContentOffset();
    animationTo_ = inside;
    animationTime_ = 0.f;
    animationDuration_ = kBounceBackDuration;
}

void ScrollView::update(float dt)
{
    Layout::update(dt);
    sinceLastMove_ += dt;
    RefPtr<ScrollView> keep(this);
    if (animating_) {
        animationTime_ += dt;
        // Both places that start an animation give it a positive duration, so the division is
        // defined.
        const float t = std::min(1.f, animationTime_ / animationDuration_);
        const Vec2 at = Vec2::lerp(animationFrom_, animationTo_, applyEasing(Easing::SineOut, t, 0.f));
        // Cleared before the last move so that a listener can start a new animation from that
        // report; the flag is then set again and the old animation's end event is skipped.
        if (t >= 1.f)
            animating_ = false;
        moveContainer(t >= 1.f ? animationTo_ : at);
        if (!animating_ && eventCallback_)
            eventCallback_(this, animationIsBounce_ ? EventType::BounceEnded : EventType::AutoScrollEnded);
        return;
    }
    if (!decelerating_)
        return;
    Vec2 next = getContentOffset() + velocity_ * dt;
    const Vec2 inside = clampOffset(next);
    const bool over = !(next == inside);
    if (over && !bounce_) {
        moveContainer(inside);
        decelerating_ = false;
        return;
    }
    // The exponent makes the slowdown independent of the frame rate: a frame of 1/30 s counts as
    // two and leaves 0.95 * 0.95 = 0.9025 of the speed. Past an edge the base drops to 0.95 * 0.6
    // = 0.57.
    velocity_ *= std::pow(over ? kDeceleration * kOverEdgeDrag : kDeceleration, dt / kFrame);
    moveContainer(next);
    // Past an edge the fling gives up below 100 units a second instead of 5, so the way back
    // starts sooner. Inside the edges startBounceBack merely ends the fling.
    if (velocity_.length() < kStopSpeed || (over && velocity_.length() < kStopSpeed * 20.f))
        startBounceBack();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    if (!Widget::onTouchBegan(touch, event))
        return false;
    beginDrag(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    dragTo(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Widget::onTouchEnded(touch, event);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    switch (type) {
    case TouchEventType::Began:
        beginDrag(touch);
        break;
    case TouchEventType::Moved:
        dragTo(touch);
        // Below the drag threshold the sender keeps its press, so a slight wobble still counts as
        // a tap on it.
        if (touchMoved_ && sender != this)
            sender->cancelTouch();
        break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
        endDrag();
        break;
    }
}

Widget* ScrollView::createCloneInstance() const
{
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(const Widget* model)
{
    Layout::copySpecialProperties(model);
    const auto* scroll = dynamic_cast<const ScrollView*>(model);
    if (!scroll)
        return;
    direction_ = scroll->direction_;
    bounce_ = scroll->bounce_;
    inertia_ = scroll->inertia_;
    scrollBar_ = scroll->scrollBar_;
    // The size comes before the offset because setting it moves and clamps the container. The
    // listener and the move check are not copied here.
    setInnerContainerSize(scroll->getInnerContainerSize());
    moveContainer(scroll->getContentOffset());
}

} // namespace k2d
