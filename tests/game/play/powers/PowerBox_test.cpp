// The weighted draw of the next power box, as a walk over the table's weights.
#include <gtest/gtest.h>

#include <array>

#include "game/play/PowerBoxMgr.h"

TEST(PowerBox, TheDrawTakesTheFirstRowWhoseWeightCoversWhatIsLeft)
{
    constexpr std::array<PowerBoxInfo, 3> table{
        {{.id = 1, .weight = 50}, {.id = 2, .weight = 30}, {.id = 3, .weight = 20}}};
    // The running totals are 50, 80 and 100, so the cases sit on both sides of each edge: 51
    // leaves 1 once the first row's 50 is taken off and lands on id 2, while 101 outruns the
    // total.
    const struct {
        int r;
        int id;
    } cases[] = {{1, 1}, {50, 1}, {51, 2}, {80, 2}, {81, 3}, {100, 3}, {101, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        const PowerBoxInfo* box = power_box::pick(table, c.r);
        // No row has id 0, so 0 stands here for a null result.
        EXPECT_EQ(box ? box->id : 0, c.id);
    }
}

TEST(PowerBox, TheBuiltInBoxNeedsTenStarsForOneRotatePower)
{
    PowerBoxMgr* boxes = PowerBoxMgr::getInstance();
    ASSERT_EQ(boxes->table().size(), 1u);
    // 0 and 42 are not in the one-row table.
    for (int id : {1, 0, 42}) {
        const PowerBoxInfo box = boxes->getPowerBoxInfo(id);
        EXPECT_EQ(box.id, 1) << "an unknown id draws, and the one row is drawn";
        EXPECT_EQ(box.starsNeeded, 10);
        EXPECT_EQ(box.powerKind, PowerBoxInfo::kRotatePower);
        EXPECT_EQ(box.powerCount, 1);
    }
}
