/*
 * Turns touches on a list item into clicks. The touch start stores its point in the item's own
 * space and checks it against the item and the list's visible rectangle; moves may mark the touch
 * as a drag; the end clicks only if that mark is still clear. The rectangle and direction come
 * from the list and are read again when a touch starts while the item is inside it.
 */
#include "framework/ui/QVScrollItem.h"

#include <cmath>

#include "framework/ui/QVScrollView.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"

using namespace k2d;

QVScrollItem::~QVScrollItem() = default;

// Call once per item, since each call registers another touch listener. An override of
// initItemView can already read the index and the content size.
void QVScrollItem::initData(const Size& size, int index)
{
    mItemIndex = index;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(size);
    addTouchListener();
    initItemView();
}

void QVScrollItem::setDataByView(QVScrollView* view)
{
    if (!view)
        return;
    mView = view;
    const Size size = view->getContentSize();
    // A list without a size leaves the rectangle as it was; while that is still empty,
    // onTouchBegan skips the clipping test.
    if (size.width != 0.f && size.height != 0.f)
        mViewRect = {view->convertToWorldSpace(Vec2::ZERO), size};
    mDirection = view->getDirection();
}

void QVScrollItem::refreshViewRect()
{
    // Compares addresses only, so mView is followed only when it is found among the ancestors.
    // Outside the list the last rectangle and direction stay.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (node == mView) {
            setDataByView(mView);
            return;
        }
    }
}

void QVScrollItem::setPauseTouch(bool pause)
{
    mPauseTouch = pause;
    EventDispatcher* dispatcher = getEventDispatcher();
    // The item's own listener is not paused; it refuses touches through mPauseTouch.
    for (const RefPtr<Node>& child : getChildren()) {
        if (pause)
            dispatcher->pauseEventListenersForTarget(child.get());
        else
            dispatcher->resumeEventListenersForTarget(child.get());
    }
}

void QVScrollItem::addTouchListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    mListener = listener;
}

bool QVScrollItem::inArea(Vec2 point) const
{
    const Size size = getContentSize();
    return point.x >= 0.f && point.y >= 0.f && point.x <= size.width && point.y <= size.height;
}

bool QVScrollItem::onTouchBegan(Touch* touch, Event*)
{
    if (!isVisible() || !mTouchEnabled || mPauseTouch)
        return false;
    mTouchStart = convertTouchToNodeSpace(touch);
    mMoved = false;
    refreshViewRect();
    const bool unclipped = mViewRect.size.width == 0.f || mViewRect.size.height == 0.f ||
                           mViewRect.containsPoint(touch->getLocation());
    return inArea(mTouchStart) && unclipped;
}

void QVScrollItem::onTouchMoved(Touch* touch, Event*)
{
    // Once a touch counts as a drag it stays one, so a finger that returns to its start does not
    // click.
    if (mMoved)
        return;
    const Vec2 point = convertTouchToNodeSpace(touch);
    if (!inArea(point)) {
        mMoved = true;
        return;
    }
    // Drift of exactly 5 still taps. In a vertical list a finger that moves 30 sideways and 3 up,
    // staying on the item, also taps, as only alongY counts.
    const bool alongX = std::abs(point.x - mTouchStart.x) > kTapSlop;
    const bool alongY = std::abs(point.y - mTouchStart.y) > kTapSlop;
    switch (mDirection) {
    case ScrollView::Direction::Vertical:
        mMoved = alongY;
        break;
    case ScrollView::Direction::Horizontal:
        mMoved = alongX;
        break;
    case ScrollView::Direction::Both:
        mMoved = alongX || alongY;
        break;
    case ScrollView::Direction::None:
        break;
    }
}

void QVScrollItem::onTouchEnded(Touch* touch, Event*)
{
    if (!mMoved && inArea(convertTouchToNodeSpace(touch)))
        onItemClicked();
}

void QVScrollItem::onTouchCancelled(Touch*, Event*) {}
