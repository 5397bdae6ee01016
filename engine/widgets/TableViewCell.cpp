/*
 * Creates cells as plain nodes that show no row yet.
 */
#include "widgets/TableViewCell.h"

namespace k2d {

TableViewCell* TableViewCell::create()
{
    return makeNode<TableViewCell>();
}

bool TableViewCell::init()
{
    return Node::init();
}

} // namespace k2d
