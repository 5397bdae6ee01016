// HomeChallengeLayer: the hub's daily-challenge tab. It shows the month calendar
// (MonthPageView), lets the player choose a day and play it, fills the shown month's cup
// as its days are finished, and opens the settings and the cups page. After a won day
// the end dialog posts its gold, which the tab flies onto the day before choosing the
// next day still to play.
//
// It sits between the hub (HomeLayer), which makes it for tab 2, and the calendar, the
// model (DailyChallengeMgr), the end dialog (OverChallengeDialog), the cups page
// (CupDisplayLayer) and the scene manager.
#pragma once

#include <map>
#include <string>

#include "challenge/DailyChallengeMgr.h"
#include "framework/helper/ResLease.h"
#include "home/HomeLayerBase.h"

class MonthPageView;

namespace k2d {
class ProgressTimer;
class Text;
class Widget;
} // namespace k2d

class HomeChallengeLayer : public HomeLayerBase {
public:
    static constexpr const char* kLayout = "ui/home/HomeChallenge.csb";
    static constexpr const char* kSheet = "textures/challenge.plist";
    static constexpr const char* kCalendarImage = "textures/bg/challenge_canlender_bg.png";
    static constexpr const char* kCupSheet = "textures/cup/cup%d.plist";
    static constexpr const char* kCupFrame = "cup_%d_%d.png";
    static constexpr const char* kCupParticle = "particle/cup_lizi_1.plist";
    static constexpr const char* kLoadError = "Data loading error!";
    static constexpr const char* kToastFrame = "img/common/com_tips_bg.png";
    enum Tag : int {
        kTagPlay = 1000,
        kTagBefore = 1001,
        kTagNext = 1002,
        kTagSetting = 1003,
        kTagCups = 1004
    };
    static constexpr float kFlyTime = 0.5f;
    static constexpr float kFlyHold = 1.f;
    // Tall screens draw every cup whole; short ones draw the 2024 cups, which are the
    // largest, a little smaller.
    static constexpr float kShortScreen = 1.8f;
    static constexpr int kSmallCupYear = 2024;
    static constexpr float kSmallCupScale = 0.8f;

    HomeChallengeLayer() = default;
    ~HomeChallengeLayer() override = default;
    bool init();

    void initListener() override;
    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    void initPageView();
    void updateView(bool force);
    void onChangePage(int);
    void onItemClicked(k2d::Node* day);
    void onUpdateAchievementInfos(k2d::Ref*);
    void onFlyChallengeGold(k2d::Ref* node);
    void onFlyEndCallBack();
    void nextValidTaskKey();
    [[nodiscard]] bool isCanOpenTask(const std::string& key) const;
    void updateCupStatus(float percent);
    void updateBtnPlayState();
    void updateChallengeInfos(int direction);

    [[nodiscard]] const std::string& getSelectedKey() const { return mSelectedKey; }
    [[nodiscard]] MonthPageView* getPageView() const { return mPageView; }

private:
    void addDebugMenu();

    DailyChallengeMgr::MonthMap mMonths;
    std::string mSelectedKey;
    std::string mTodayKey;
    int mShownYear = 0;
    int mShownMonth = 0;
    int mLastPageIndex = -1;
    k2d::Node* mLastDay = nullptr;
    k2d::Node* mFlyingNode = nullptr;
    MonthPageView* mPageView = nullptr; // in the page frame
    k2d::Widget* mPlayButton = nullptr;
    k2d::Text* mCompleteTip = nullptr;
    k2d::Widget* mBefore = nullptr;
    k2d::Widget* mNext = nullptr;
    k2d::ProgressTimer* mCupFill = nullptr; // in the cup layer, made on first need
    // Its sheet and calendar, and the cup sheets of the years it has shown.
    ResLease mSheets{ResLease::sheet(kSheet), ResLease::image(kCalendarImage)};
};
