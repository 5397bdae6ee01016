// QVScrollView: a scrolling list that lays its items out as a grid inside the engine's
// scroll view: a vertical list of rows with a fixed number of columns, or a horizontal
// list of columns with a fixed number of rows, with optional background pictures behind
// each row or column. Columns (or rows) share the view's width (or height) evenly; rows of
// a vertical list count from the top, columns of a horizontal one from the left.
//
// Items and backgrounds are children of the view; its two lists only point at them and
// change only through the view's own operations.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/ScrollView.h"

namespace k2d {
class Sprite;
}

class QVScrollItem;

class QVScrollView : public k2d::ScrollView {
public:
    using Direction = k2d::ScrollView::Direction;

    static QVScrollView* create();
    static QVScrollView* create(const k2d::Size& viewSize, const k2d::Size& itemSize);
    bool init();
    ~QVScrollView() override;

    // Plain accessors of the fields, virtual so that a list may answer for its own.
    virtual int getItemNum() const { return mItemNum; }
    virtual void setItemNum(int count) { mItemNum = count; }
    virtual int getRowNum() const { return mRowNum; }
    virtual void setRowNum(int count) { mRowNum = count; }
    virtual int getColNum() const { return mColNum; }
    virtual void setColNum(int count) { mColNum = count; }
    virtual float getIntervalY() const { return mIntervalY; }
    virtual void setIntervalY(float gap) { mIntervalY = gap; }
    virtual float getIntervalX() const { return mIntervalX; }
    virtual void setIntervalX(float gap) { mIntervalX = gap; }
    virtual const k2d::Size& getItemSize() const { return mItemSize; }
    virtual void setItemSize(const k2d::Size& size) { mItemSize = size; }
    virtual const std::string& getItemBgFile() const { return mItemBgFile; }
    virtual void setItemBgFile(const std::string& frame) { mItemBgFile = frame; }

    // The direction with the items per line (columns of a vertical list, rows of a
    // horizontal one), the gap between lines and the count the layout is sized for.
    void initData(Direction direction, int count, float interval, int itemNum);
    void initDataH(int rowNum, float intervalX, int itemNum);
    void initDataV(int colNum, float intervalY, int itemNum);

    // The next grid cell; the count the inner size was made for does not change.
    void addItem(QVScrollItem* item);
    // The centre of grid cell `index` in the inner container.
    [[nodiscard]] k2d::Vec2 getItemPos(int index) const;
    // Out of the list (and off the view with `remove`); nothing is laid out again.
    void lessItem(int index, bool remove);
    // The visible items take the grid cells in order; the inner size and the backgrounds
    // follow their count.
    void refresh();
    void setInnerSize(int count);
    // Swaps two items whenever cmp(earlier, later) says so, then lays them out again.
    void sort(const std::function<bool(k2d::Ref*, k2d::Ref*)>& cmp);
    [[nodiscard]] std::vector<QVScrollItem*> getItems() const { return mItems; }
    void removeAllItems();
    void removeAllItemBgs();
    // One background of the frame per line of itemNum items, behind the items.
    void addItemBgWithSpriteFrameName(const std::string& frame);
    [[nodiscard]] int getVisibleItemSize() const;
    // Hidden, every item refuses taps.
    void setVisible(bool visible) override;

protected:
    QVScrollView() = default;

private:
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);
    [[nodiscard]] int lines(int count) const;
    [[nodiscard]] float innerHeight() const { return getInnerContainerSize().height; }

    int mItemNum = 0;
    int mRowNum = 1;
    int mColNum = 1;
    float mIntervalY = 0.f;
    float mIntervalX = 0.f;
    k2d::Size mItemSize;
    std::string mItemBgFile;
    std::vector<QVScrollItem*> mItems;  // children of the view
    std::vector<k2d::Sprite*> mItemBgs; // children of the view
};
