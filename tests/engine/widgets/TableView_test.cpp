/*
 * Checks which rows a TableView builds, reuses and reports as its offset changes. Rows is both its
 * data source and its delegate: it answers for sizes and cells, and logs what it is asked and told
 * for the tests to compare. The fixture fills from the top down, so row 0 has the highest y, the
 * list opens at offset -1840, and offset 0 shows the last rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../EngineTest.h"
#include "input/EventDispatcher.h"
#include "widgets/TableView.h"

namespace k2d {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Twenty rows of 100, the first one 140 higher, as a list with a top margin.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size tableCellSizeForIndex(TableView*, int idx) override { return {300.f, idx == 0 ? 240.f : 100.f}; }
    int numberOfCellsInTableView(TableView*) override { return 20; }
    // Asks for a used cell first and makes one only when there is none. `filled` gets an entry per
    // request, `created` one per new cell.
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override
    {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            created.insert(cell);
        }
        filled.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }

    // Plain pointers for counting distinct cells; they keep no cell alive.
    std::set<TableViewCell*> created;
    std::vector<int> filled;
    std::vector<int> touched;
    int scrolls = 0;
};

class TableViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        table = TableView::create(&rows, {300, 300});
        table->setDirection(ScrollView::Direction::Vertical);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->setDelegate(&rows);
        table->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        // Comes after direction, fill order and delegate, so that the first layout uses them.
        table->reloadData();
        scene->addChild(table);
    }

    std::vector<int> used() const
    {
        std::vector<int> rowsInSight;
        for (const auto& cell : table->getCellsUsed())
            rowsInSight.push_back(cell->getIdx());
        return rowsInSight;
    }

    EventDispatcher& input() { return *director()->getEventDispatcher(); }

    // Declared before `table`, so it is destroyed after the fixture lets go of the table that
    // points to it.
    Rows rows;
    RefPtr<TableView> table;
};

TEST_F(TableViewTest, OpensAtTheTopWithOnlyTheRowsInSight)
{
    // 240 + 19 x 100 = 2140 high; the view shows its top 300.
    EXPECT_EQ(table->getInnerContainerSize(), Size(300, 2140));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 300 - 2140));
    // Row 0 takes the top 240 of the view and row 1 the last 60, so a row partly in sight counts.
    EXPECT_EQ(used(), (std::vector<int>{0, 1}));
    // A cell's position is its bottom edge, measured from the bottom of the container.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 2140 - 240));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Vec2(0, 2140 - 340));
    EXPECT_EQ(table->cellAtIndex(5), nullptr);
}

TEST_F(TableViewTest, ScrollingReusesTheCellsThatLeftSight)
{
    // Down the whole list, 50 units a step.
    for (float y = 300 - 2140; y <= 0.f; y += 50.f)
        table->setContentOffset({0, y});
    // From -1840 in steps of 50 the loop ends at -40, so the last move to 0 is made here. A step
    // is smaller than a row, so no row is jumped over.
    table->setContentOffset({0, 0});
    EXPECT_EQ(used(), (std::vector<int>{17, 18, 19}));
    EXPECT_LE(rows.created.size(), 5u); // a screen's worth, not twenty
    EXPECT_EQ(std::set<int>(rows.filled.begin(), rows.filled.end()).size(), 20u);
    for (const auto& cell : table->getCellsFreed())
        EXPECT_EQ(cell->getParent(), nullptr);
    // The bottom-up order puts row 0 at the bottom instead.
    table->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    // No reload is asked for: the change of order must lay the rows out again by itself.
    table->setContentOffset({0, 0});
    EXPECT_EQ(used().front(), 0);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 0));
}

TEST_F(TableViewTest, AnimatedOffsetReportsEveryStepAndReloadKeepsTheTop)
{
    rows.scrolls = 0;
    table->setContentOffset({0, -1000}, true);
    EXPECT_EQ(rows.scrolls, 0);
    step(kFrame, 12);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -1000));
    EXPECT_GE(rows.scrolls, 5);
    // Row 9 spans 1240..1340 from the top; the view shows 840..1140 from the top.
    EXPECT_EQ(used(), (std::vector<int>{7, 8, 9}));
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -1000));
    EXPECT_EQ(used(), (std::vector<int>{7, 8, 9}));
}

TEST_F(TableViewTest, TapTouchesTheCellAndDragDropsIt)
{
    step(kFrame);
    // Row 1 is on screen from y 0 to 60 (the top 240 are row 0).
    input().dispatchTouchBegan(0, {150, 30});
    // The cell is held from the touch's start, but the delegate hears of it at the lift.
    EXPECT_EQ(table->getTouchedCell(), table->cellAtIndex(1));
    input().dispatchTouchEnded(0, {150, 30});
    EXPECT_EQ(rows.touched, std::vector<int>{1});
    EXPECT_EQ(table->getTouchedCell(), nullptr);

    input().dispatchTouchBegan(0, {150, 150});
    EXPECT_EQ(table->getTouchedCell(), table->cellAtIndex(0));
    step(kFrame);
    // A move of 30 makes the touch a drag, which drops the cell, so the lift reports nothing.
    input().dispatchTouchMoved(0, {150, 180});
    EXPECT_EQ(table->getTouchedCell(), nullptr);
    input().dispatchTouchEnded(0, {150, 180});
    EXPECT_EQ(rows.touched, std::vector<int>{1});
}

} // namespace
} // namespace k2d
