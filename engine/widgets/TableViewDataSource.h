// The two interfaces through which a table view asks the screen for its rows and tells it
// about touches and scrolling. A screen usually implements both; the table holds plain
// pointers and never owns them.
#pragma once

#include "core/Geometry.h"

namespace k2d {

class ScrollView;
class TableView;
class TableViewCell;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    // The size of row `idx`; by default every row has the size of cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, int idx);
    virtual Size cellSizeForTable(TableView* table);
    // A filled cell for row `idx`: a reused one (TableView::dequeueCell) or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;

    // A tap: the finger went down and up on the cell without dragging the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The cell leaves sight and waits for reuse.
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // After every change of the table's offset.
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
};

} // namespace k2d
