// TableViewCell: one row (or page) of a table view. The table places it, hands it to the
// data source to fill, and takes it back for reuse when it scrolls out of sight.
#pragma once

#include "scene/Node.h"

namespace k2d {

class TableViewCell : public Node {
public:
    static constexpr int kInvalidIndex = -1;

    static TableViewCell* create();
    bool init();

    [[nodiscard]] std::string getDescription() const override { return "TableViewCell"; }

    [[nodiscard]] int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    // Forgets the row it showed; the table calls it when it frees the cell.
    void reset() { idx_ = kInvalidIndex; }

private:
    int idx_ = kInvalidIndex;
};

} // namespace k2d
