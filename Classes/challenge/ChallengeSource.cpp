/*
 * Turns the month map into the pages of a table. The constructor fixes today and the list of month
 * keys once, and the table's later calls for a count or a cell read that list, so a page index is
 * a position in it. The days themselves stay in the borrowed map and are looked up again each time
 * a cell is filled.
 */
#include "challenge/ChallengeSource.h"

#include <algorithm>

#include "challenge/ChallengeDates.h"
#include "challenge/MonthItem.h"
#include "widgets/TableView.h"

using namespace k2d;

ChallengeSource::ChallengeSource(DailyChallengeMgr::MonthMap& months) : mMonths(months)
{
    const std::vector<int> date = DailyChallengeMgr::getInstance()->getCurDate();
    mToday = challenge::dayNumber(date[0], date[1], date[2]);
    const int currentMonth = challenge::monthKey(date[0], date[1]);
    for (const auto& [key, days] : mMonths)
        if (key <= currentMonth)
            mMonthKeys.push_back(key);
}

Size ChallengeSource::cellSizeForTable(TableView*)
{
    return Size(kPageWidth, kPageHeight);
}

int ChallengeSource::numberOfCellsInTableView(TableView*)
{
    return int(mMonthKeys.size());
}

TableViewCell* ChallengeSource::tableCellAtIndex(TableView* table, int idx)
{
    // The cast gives null both when the table has no cell to reuse and when it hands back a plain
    // one, as the fallback below makes; either way a new page is built.
    auto* item = dynamic_cast<MonthItem*>(table->dequeueCell());
    if (!item) {
        item = makeNode<MonthItem>();
        if (!item)
            return TableViewCell::create();
        item->setName("MonthItem");
    }
    if (idx >= 0 && idx < int(mMonthKeys.size())) {
        const int key = mMonthKeys[size_t(idx)];
        if (const auto month = mMonths.find(key); month != mMonths.end())
            item->initItem(mToday, key, month->second);
    }
    return item;
}

void ChallengeSource::tableCellTouched(TableView*, TableViewCell*) {}

int ChallengeSource::pageOf(int monthKey) const
{
    const auto found = std::find(mMonthKeys.begin(), mMonthKeys.end(), monthKey);
    return found == mMonthKeys.end() ? -1 : int(found - mMonthKeys.begin());
}
