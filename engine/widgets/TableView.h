// TableView: a scroll view of rows (or pages) that a data source supplies. Only the rows
// in sight exist as cells; a row that scrolls out is taken off the container and kept
// for reuse (dequeueCell), so a list of any length costs the cells of one screen.
//
// A vertical table fills from the top down (row 0 at the top) or from the bottom up; a
// horizontal one from the left. A tap that did not drag the table reaches the delegate
// as tableCellTouched; the cell under the finger is the touched cell until the finger
// drags. Every change of the offset reaches scrollViewDidScroll (here, then the
// delegate), which also brings rows into sight.
#pragma once

#include <vector>

#include "widgets/ScrollView.h"
#include "widgets/TableViewCell.h"
#include "widgets/TableViewDataSource.h"

namespace k2d {

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init();
    // Sets the view size and loads the rows.
    bool initWithViewSize(const Size& size);

    [[nodiscard]] std::string getDescription() const override { return "TableView"; }

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    [[nodiscard]] TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] TableViewDelegate* getDelegate() const { return delegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    [[nodiscard]] VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setDirection(Direction direction) override;

    // Asks the data source again for the count, the sizes and the rows in sight.
    void reloadData();
    // Refills row `idx` when it is in sight.
    void updateCellAtIndex(int idx);
    // The cell showing row `idx`, or null when the row is out of sight.
    [[nodiscard]] TableViewCell* cellAtIndex(int idx) const;
    // A free cell for the data source to fill, or null; the caller adopts it.
    TableViewCell* dequeueCell();

    [[nodiscard]] TableViewCell* getTouchedCell() const { return touchedCell_.get(); }
    [[nodiscard]] const std::vector<RefPtr<TableViewCell>>& getCellsUsed() const { return cellsUsed_; }
    [[nodiscard]] const std::vector<RefPtr<TableViewCell>>& getCellsFreed() const { return cellsFreed_; }

    // Where row `idx` sits in the container, and the row at a container point (-1 none).
    [[nodiscard]] Vec2 offsetFromIndex(int idx) const;
    [[nodiscard]] int indexFromOffset(Vec2 containerPoint) const;

    void scrollViewDidScroll(ScrollView* view) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void onSizeChanged() override;

private:
    [[nodiscard]] bool isVertical() const { return getDirection() != Direction::Horizontal; }
    // The distance of a container point from where row 0 starts, along the rows.
    [[nodiscard]] float alongRows(Vec2 containerPoint) const;
    void updateCellPositions();
    void updateContentSize();
    void moveCellOutOfSight(size_t usedIndex);
    void releaseTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
    std::vector<float> positions_; // positions_[i] = start of row i along the rows; one more at the end
    std::vector<RefPtr<TableViewCell>> cellsUsed_; // by row
    std::vector<RefPtr<TableViewCell>> cellsFreed_;
    RefPtr<TableViewCell> touchedCell_;
    bool laidOut_ = false;
    Direction laidOutDirection_ = Direction::None;
    bool filling_ = false;
};

} // namespace k2d
