/*
 * Shows a list of rows with cells for the visible ones only. reloadData retires the cells in use,
 * sums the row sizes into positions_ and sizes the inner container. From then on
 * scrollViewDidScroll, run on every offset change, moves cells that left the view to cellsFreed_
 * and asks the data source for rows that came into it; the source can take a freed cell back
 * through dequeueCell. Touches are matched to rows through the same positions_ and reach the
 * delegate as highlight, unhighlight and touched calls.
 */
#include "widgets/TableView.h"

#include <algorithm>

#include "input/Touch.h"

namespace k2d {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize)
{
    TableView* table = makeNode<TableView>();
    if (!table)
        return nullptr;
    // The source has to be set first, since initWithViewSize loads the rows from it at once.
    table->setDataSource(dataSource);
    table->initWithViewSize(viewSize);
    return table;
}

bool TableView::init()
{
    return ScrollView::init();
}

bool TableView::initWithViewSize(const Size& size)
{
    // On a fresh table laidOut_ is still false, so this size change does not reload and the call
    // below does it once.
    setContentSize(size);
    reloadData();
    return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    if (order == fillOrder_)
        return;
    fillOrder_ = order;
    if (laidOut_)
        reloadData();
}

void TableView::setDirection(Direction direction)
{
    ScrollView::setDirection(direction);
    // A changed direction also returns the table to its start, because updateContentSize compares
    // it with laidOutDirection_.
    if (laidOut_)
        reloadData();
}

void TableView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    if (laidOut_)
        reloadData();
}

void TableView::reloadData()
{
    RefPtr<TableView> keep(this);
    releaseTouchedCell();
    // The old cells go before positions_ changes: sizing the container can already move it, and
    // that fills the visible rows from the new positions.
    while (!cellsUsed_.empty())
        moveCellOutOfSight(cellsUsed_.size() - 1);
    updateCellPositions();
    updateContentSize();
    // moveContainer stays silent when the offset did not change, so the fill is requested here;
    // rows that already have a cell are skipped.
    scrollViewDidScroll(this);
}

void TableView::updateCellPositions()
{
    const int count = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
    // Entry i is where row i starts and the extra last entry is the total length: sizes 40, 60 and
    // 50 give 0, 40, 100, 150. Without a source or rows a single 0 remains, so back() stays valid.
    positions_.assign(static_cast<size_t>(count) + 1, 0.f);
    for (int i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        positions_[static_cast<size_t>(i) + 1] =
            positions_[static_cast<size_t>(i)] + (isVertical() ? size.height : size.width);
    }
}

void TableView::updateContentSize()
{
    const float length = positions_.back();
    const Size& view = getViewSize();
    setInnerContainerSize(isVertical() ? Size(view.width, length) : Size(length, view.height));
    // A new layout starts at the beginning of the list: the top of a vertical one.
    if (!laidOut_ || laidOutDirection_ != getDirection()) {
        laidOut_ = true;
        laidOutDirection_ = getDirection();
        moveContainer(isVertical() ? Vec2(0.f, minContainerOffset().y) : Vec2::ZERO);
    }
}

float TableView::alongRows(Vec2 point) const
{
    if (!isVertical())
        return point.x;
    // y grows upwards while top-down rows count from the top edge, so y is mirrored: in a
    // container 150 high, y = 110 lies 40 along the rows.
    if (fillOrder_ == VerticalFillOrder::TopDown)
        return getInnerContainerSize().height - point.y;
    return point.y;
}

Vec2 TableView::offsetFromIndex(int idx) const
{
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= positions_.size())
        return Vec2::ZERO;
    const auto i = static_cast<size_t>(idx);
    if (!isVertical())
        return {positions_[i], 0.f};
    // Cells are placed by their bottom-left corner, so the row's end is subtracted: for sizes 40,
    // 60 and 50 in a container 150 high, row 1 sits at 150 - 100 = 50.
    if (fillOrder_ == VerticalFillOrder::TopDown)
        return {0.f, getInnerContainerSize().height - positions_[i + 1]};
    return {0.f, positions_[i]};
}

int TableView::indexFromOffset(Vec2 containerPoint) const
{
    const float along = alongRows(containerPoint);
    if (positions_.size() < 2 || along < 0.f || along >= positions_.back())
        return -1;
    // Finds the first start beyond the point; the row before it holds the point. With starts 0,
    // 40, 100 a distance of 40 gives row 1, not row 0, and a row of zero length is never returned.
    const auto it = std::upper_bound(positions_.begin(), positions_.end(), along);
    return static_cast<int>(it - positions_.begin()) - 1;
}

TableViewCell* TableView::cellAtIndex(int idx) const
{
    const auto it = std::find_if(cellsUsed_.begin(), cellsUsed_.end(),
                                 [&](const RefPtr<TableViewCell>& c) { return c->getIdx() == idx; });
    return it == cellsUsed_.end() ? nullptr : it->get();
}

TableViewCell* TableView::dequeueCell()
{
    if (cellsFreed_.empty())
        return nullptr;
    // The cell freed longest ago goes first, and this reference keeps it alive across the erase.
    RefPtr<TableViewCell> cell = cellsFreed_.front();
    cellsFreed_.erase(cellsFreed_.begin());
    // The caller adopts it as it would a new cell: hand it over through the pool.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void TableView::moveCellOutOfSight(size_t usedIndex)
{
    RefPtr<TableViewCell> cell = cellsUsed_[usedIndex];
    cellsUsed_.erase(cellsUsed_.begin() + static_cast<std::ptrdiff_t>(usedIndex));
    // The delegate hears of it before the cell is reset and taken out of the container.
    if (delegate_)
        delegate_->tableCellWillRecycle(this, cell.get());
    cellsFreed_.push_back(cell);
    cell->reset();
    if (cell->getParent() == getInnerContainer())
        getInnerContainer()->removeChild(cell.get(), true);
}

void TableView::updateCellAtIndex(int idx)
{
    if (!dataSource_ || idx < 0 || static_cast<size_t>(idx) + 1 >= positions_.size())
        return;
    const auto used = std::find_if(cellsUsed_.begin(), cellsUsed_.end(),
                                   [&](const RefPtr<TableViewCell>& c) { return c->getIdx() == idx; });
    // The row's old cell is freed first, so the data source may dequeue and refill that same cell.
    if (used != cellsUsed_.end())
        moveCellOutOfSight(static_cast<size_t>(used - cellsUsed_.begin()));
    RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, idx);
    // The row stays empty and is asked for again at the next scroll report that finds it visible.
    if (!cell)
        return;
    // A data source may hand back a cell it took from the free list without dequeueing.
    std::erase_if(cellsFreed_, [&](const RefPtr<TableViewCell>& c) { return c == cell; });
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    cell->setPosition(offsetFromIndex(idx));
    if (cell->getParent() != getInnerContainer()) {
        cell->removeFromParentAndCleanup(false);
        getInnerContainer()->addChild(cell.get());
    }
    // Inserting before the first higher index keeps cellsUsed_ sorted by row.
    const auto at = std::find_if(cellsUsed_.begin(), cellsUsed_.end(),
                                 [&](const RefPtr<TableViewCell>& c) { return c->getIdx() > idx; });
    cellsUsed_.insert(at, cell);
}

void TableView::scrollViewDidScroll(ScrollView* view)
{
    RefPtr<TableView> keep(this);
    // A data source that scrolls the table while filling it gets one pass, not a recursion.
    if (!filling_ && positions_.size() >= 2) {
        filling_ = true;
        const Vec2 offset = getContentOffset();
        const Size& viewSize = getViewSize();
        const Vec2 low = -offset;
        const Vec2 high = low + Vec2(viewSize.width, viewSize.height);
        float a = alongRows(low);
        float b = alongRows(high);
        // For top-down rows the view's lower edge is the farther one, so the two distances swap.
        if (a > b)
            std::swap(a, b);
        // With row starts 0, 40, 100, 150 and a view covering 40 to 100, first and last are both
        // 1: a row that merely touches an edge gets no cell. The clamps below handle a view pulled
        // wholly past the rows, where the searches give -1 or the row count.
        const auto first = std::upper_bound(positions_.begin(), positions_.end(), a) - positions_.begin() - 1;
        const auto last = std::lower_bound(positions_.begin(), positions_.end(), b) - positions_.begin() - 1;
        const int count = static_cast<int>(positions_.size()) - 1;
        const int start = std::clamp(static_cast<int>(first), 0, count - 1);
        const int end = std::clamp(static_cast<int>(last), 0, count - 1);
        // Recycling precedes filling so that the freed cells can serve the new rows. It runs
        // backwards because each call erases entry i.
        for (size_t i = cellsUsed_.size(); i-- > 0;) {
            const int idx = cellsUsed_[i]->getIdx();
            if (idx < start || idx > end)
                moveCellOutOfSight(i);
        }
        for (int idx = start; idx <= end; ++idx) {
            if (!cellAtIndex(idx))
                updateCellAtIndex(idx);
        }
        filling_ = false;
    }
    ScrollView::scrollViewDidScroll(view);
    if (delegate_)
        delegate_->scrollViewDidScroll(this);
}

void TableView::releaseTouchedCell()
{
    if (touchedCell_ && delegate_)
        delegate_->tableCellUnhighlight(this, touchedCell_.get());
    // Once this is null a second call does nothing, so callers need not check whether a cell is
    // held.
    touchedCell_ = nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    if (!ScrollView::onTouchBegan(touch, event))
        return false;
    // A point outside the rows gives -1, which matches no cell in use, so touchedCell_ becomes
    // null.
    const int idx = indexFromOffset(getInnerContainer()->convertToNodeSpace(touch->getLocation()));
    touchedCell_ = cellAtIndex(idx);
    if (touchedCell_ && delegate_)
        delegate_->tableCellHighlight(this, touchedCell_.get());
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    ScrollView::onTouchMoved(touch, event);
    if (isTouchMoved())
        releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    RefPtr<TableView> keep(this);
    // This reference keeps the cell alive after releaseTouchedCell and through a delegate that
    // reloads the table.
    RefPtr<TableViewCell> cell = touchedCell_;
    if (cell && !isTouchMoved()) {
        // The highlight ends before the tap is reported.
        releaseTouchedCell();
        const Vec2 p = cell->convertToNodeSpace(touch->getLocation());
        const Size& s = cell->getContentSize();
        const int idx = indexFromOffset(getInnerContainer()->convertToNodeSpace(touch->getLocation()));
        // Either test is enough, since a cell's own size need not match the length of its row.
        const bool onCell = idx == cell->getIdx() || Rect(0.f, 0.f, s.width, s.height).containsPoint(p);
        if (onCell && delegate_)
            delegate_->tableCellTouched(this, cell.get());
    }
    // Covers a touch that was dragged; after a tap the cell has already been let go.
    releaseTouchedCell();
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    releaseTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace k2d
