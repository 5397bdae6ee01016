// MonthItem: one page of the challenge calendar, a month as a grid of 7 columns (Sunday
// first) by 6 weeks of day cells. Each day of the month's levels shows its number; a
// finished day wears a gold jewel, a day left unfinished a jewel filled up to its
// progress; days after today are dimmed and cannot be tapped. The page is a table cell:
// the calendar (MonthPageView) reuses it for another month by filling it again, and the
// marks it made wait in pools for the next fill.
#pragma once

#include <map>
#include <vector>

#include "challenge/ChallengeInfo.h"
#include "core/RefPtr.h"
#include "text/LabelBMFont.h"
#include "widgets/TableViewCell.h"

namespace k2d {
class LoadingBar;
class Sprite;
class Touch;
} // namespace k2d

class MonthItem : public k2d::TableViewCell {
public:
    static constexpr const char* kLayout = "ui/challenge/CLG_ItemMonth.csb";
    static constexpr const char* kDayFont = "atlas/calender_num.fnt";
    static constexpr const char* kSelectedFont = "atlas/calendar2_num.fnt";
    static constexpr const char* kGoldFrame = "img/challenge/finish_gold.png";
    static constexpr const char* kGoldBackFrame = "img/challenge/finish_gold2.png";
    static constexpr const char* kGoldMarkPrefix = "challenge_star_";
    static constexpr int kColumns = 7;
    static constexpr int kWeeks = 6;
    static constexpr uint8_t kLaterOpacity = 168;
    // z orders inside the month content.
    static constexpr int kZProgressBack = 0;
    static constexpr int kZProgressBar = 1;
    static constexpr int kZNumber = 2;
    static constexpr int kZLaterNumber = 3;
    static constexpr int kZSelectedNumber = 4;
    static constexpr int kZGold = 5;

    bool init();
    // Fills the page for a month (its tag becomes the month key); a page that already
    // shows that month is left as it is.
    void initItem(int today, int monthKey, std::map<int, ChallengeInfo*>& days);
    void setDayFinish(k2d::Node* cell);
    void setDayProgress(k2d::Node* cell, float percent);
    // -1: every number back in the day font; a day index: that day's number chosen.
    void updateLabelState(int index);
    // The tappable day cell under the touch, or null.
    [[nodiscard]] k2d::Node* getClickedDay(k2d::Touch* touch) const;
    [[nodiscard]] k2d::Node* getItemDay(int day) const;
    [[nodiscard]] int getFinishNum() const { return mFinishCount; }
    void setDayUnfinish(int& day);

    [[nodiscard]] k2d::Node* getMonthContent() const { return mMonthContent; }
    [[nodiscard]] const std::vector<k2d::Node*>& getDayCells() const { return mDayCells; }

private:
    [[nodiscard]] k2d::Node* cellAt(int index) const;
    void setNumberFont(k2d::LabelBMFont* label, const char* font);

    int mFinishCount = 0;
    int mProgressBackCount = 0;
    int mProgressBarCount = 0;
    k2d::Node* mMonthContent = nullptr; // in the page layout
    std::vector<k2d::Node*> mDayCells;  // the month content's children
    k2d::Size mCellSize;
    std::vector<k2d::RefPtr<k2d::LabelBMFont>> mDayNumbers; // day d at index d - 1
    // Pools of the marks, children of the month content, reused by later fills.
    std::vector<k2d::Sprite*> mGoldMarks;
    std::vector<k2d::LoadingBar*> mProgressBars;
    std::vector<k2d::Sprite*> mProgressBacks;
};
