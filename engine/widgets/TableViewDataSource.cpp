/*
 * Gives every row one common size, zero by default, unless a source overrides it.
 */
#include "widgets/TableViewDataSource.h"

namespace k2d {

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, int /*idx*/)
{
    return cellSizeForTable(table);
}

Size TableViewDataSource::cellSizeForTable(TableView* /*table*/)
{
    return Size::ZERO;
}

} // namespace k2d
