// QVScrollItem: the base of the items of a grid scroll list (QVScrollView). It recognises
// a tap on itself without keeping the list from scrolling (its listener does not swallow):
// a touch that starts on the item and does not drag along the list ends in onItemClicked,
// and a touch that starts on a part of the item scrolled out of the list's view is
// refused. A concrete item builds its content in initItemView and reacts in onItemClicked.
#pragma once

#include "core/RefPtr.h"
#include "input/EventListener.h"
#include "scene/Node.h"
#include "widgets/ScrollView.h"

namespace k2d {
class Event;
class Touch;
} // namespace k2d

class QVScrollView;

class QVScrollItem : public k2d::Node {
public:
    // How far a finger may drift along the list and still tap.
    static constexpr float kTapSlop = 5.f;

    ~QVScrollItem() override;

    // Index, anchor in the middle, size and the touch listener; then initItemView.
    virtual void initData(const k2d::Size& size, int index);
    virtual int getItemIndex() const { return mItemIndex; }
    virtual void setItemIndex(int index) { mItemIndex = index; }
    virtual bool getTouchEnabled() const { return mTouchEnabled; }
    virtual void setTouchEnabled(bool enabled) { mTouchEnabled = enabled; }
    virtual bool getPauseTouch() const { return mPauseTouch; }
    // Refuses taps, and pauses the listeners of the item's direct children, while paused.
    virtual void setPauseTouch(bool pause);
    virtual void addTouchListener();
    virtual bool onTouchBegan(k2d::Touch* touch, k2d::Event* event);
    virtual void onTouchMoved(k2d::Touch* touch, k2d::Event* event);
    virtual void onTouchEnded(k2d::Touch* touch, k2d::Event* event);
    virtual void onTouchCancelled(k2d::Touch* touch, k2d::Event* event);
    virtual void initItemView() = 0;
    virtual void onItemClicked() = 0;

    // The list's visible rectangle (world space) and scroll direction.
    void setDataByView(QVScrollView* view);
    [[nodiscard]] const k2d::Rect& getViewRect() const { return mViewRect; }

protected:
    QVScrollItem() = default;

private:
    [[nodiscard]] bool inArea(k2d::Vec2 point) const;
    // The list may have moved since the item joined it.
    void refreshViewRect();

    int mItemIndex = -1;
    bool mTouchEnabled = true;
    bool mPauseTouch = false;
    k2d::Vec2 mTouchStart;
    bool mMoved = false;
    k2d::Rect mViewRect;
    k2d::ScrollView::Direction mDirection = k2d::ScrollView::Direction::Vertical;
    QVScrollView* mView = nullptr; // compared and followed only while the item is inside it
    k2d::RefPtr<k2d::EventListener> mListener;
};
