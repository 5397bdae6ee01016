// MonthPageView: the challenge calendar itself, a horizontal table of month pages that
// always comes to rest on a whole page. A tap on a day that can be played chooses it: its
// number turns gold, a glowing frame pulses behind it and the tab hears of it; every
// change of the offset is reported so that the tab can follow the month on screen.
//
// It sits between the challenge tab (HomeChallengeLayer), which creates it and sets the
// two callbacks, and its pages (MonthItem) with their data source (ChallengeSource).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "challenge/ChallengeSource.h"
#include "core/RefPtr.h"
#include "framework/helper/ResLease.h"
#include "layout/Timeline.h"
#include "widgets/TableView.h"

class MonthItem;

class MonthPageView : public k2d::TableView {
public:
    static constexpr const char* kSheet = "textures/challenge.plist";
    static constexpr const char* kLightLayout = "ui/challenge/CLG_Datelight.csb";
    static constexpr const char* kSelectSound = "audio/select_date.mp3";
    static constexpr const char* kEventSelect = "challengehome_challenge_select";
    static constexpr int kZLight = -1;

    MonthPageView() = default;
    ~MonthPageView() override;
    bool init();

    void initDataSource(const k2d::Size& size, DailyChallengeMgr::MonthMap& months);
    void onTouchEnded(k2d::Touch* touch, k2d::Event* event) override;
    void scrollViewDidScroll(k2d::ScrollView* view) override;

    void setSelectDay(k2d::Node* day);
    void selectTaskKey(const std::string& key);

    [[nodiscard]] int getMaxPage() const { return mPageCount; }
    [[nodiscard]] int getCurPageIndex() const { return mCurPageIndex; }
    void gotoBeforePage();
    void gotoNextPage();
    void gotoMonthPage(int monthKey);
    void setCurPageIndex(int index, bool animated);
    [[nodiscard]] MonthItem* getCurMonthItem() const;
    void updatePageIndex(int index);
    void updateCurPageIndex() { updatePageIndex(mCurPageIndex); }
    void forceCurItemUnfinished(const std::string& key);

    void setPageChangeCallback(std::function<void(int)> callback) { mPageChanged = std::move(callback); }
    void setDayCallback(std::function<void(k2d::Node*)> callback) { mDayChosen = std::move(callback); }

private:
    void scrollToPage(bool animated);
    [[nodiscard]] int monthKeyOf(int index) const;

    std::function<void(int)> mPageChanged;
    std::function<void(k2d::Node*)> mDayChosen;
    int mCurPageIndex = 0;
    int mPageCount = 0;
    std::unique_ptr<ChallengeSource> mSource;
    k2d::RefPtr<k2d::Node> mLight;
    k2d::RefPtr<k2d::Timeline> mLightTimeline;
    ResLease mSheets{ResLease::sheet(kSheet)};
};
