// ChallengeSource: the calendar's data source and delegate. It lists the months of the
// catalogue up to the current one, one page each in ascending order, and fills a page
// (MonthItem) with its month's days as the table asks for it.
#pragma once

#include <vector>

#include "challenge/DailyChallengeMgr.h"
#include "widgets/TableViewDataSource.h"

class ChallengeSource : public k2d::TableViewDataSource, public k2d::TableViewDelegate {
public:
    static constexpr float kPageWidth = 600.f;
    static constexpr float kPageHeight = 640.f;

    // The month map is the challenge tab's copy of the catalogue; it outlives the source.
    explicit ChallengeSource(DailyChallengeMgr::MonthMap& months);

    k2d::Size cellSizeForTable(k2d::TableView* table) override;
    int numberOfCellsInTableView(k2d::TableView* table) override;
    k2d::TableViewCell* tableCellAtIndex(k2d::TableView* table, int idx) override;
    void tableCellTouched(k2d::TableView* table, k2d::TableViewCell* cell) override;

    [[nodiscard]] const std::vector<int>& getMonthKeys() const { return mMonthKeys; }
    // The page of a month key, -1 when the calendar has no such page.
    [[nodiscard]] int pageOf(int monthKey) const;
    [[nodiscard]] int getToday() const { return mToday; }
    [[nodiscard]] DailyChallengeMgr::MonthMap& getMonths() const { return mMonths; }

private:
    std::vector<int> mMonthKeys;
    int mToday = 0; // day number of today
    DailyChallengeMgr::MonthMap& mMonths;
};
