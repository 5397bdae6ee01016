// ActivityOverDialog: the result of an event level, won or lost, with its goals, leading
// to the next level, a replay or the event tab. After a badge level, a reward level or
// the last level it leads to the tab, which plays the level's completion there. The back
// key cannot close it.
#pragma once

#include <map>

#include "activity/ActivityTypes.h"
#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

class ActivityOverDialog : public BasicDialog {
public:
    static constexpr const char* kName = "ActivityOverDialog";
    static constexpr const char* kWinLayout = "ui/activity/ACT_GameWin.csb";
    static constexpr const char* kFailLayout = "ui/activity/ACT_GameFail.csb";
    static constexpr const char* kWinPanel = "textures/bg/game_win_panel.png";
    static constexpr const char* kFailPanel = "textures/bg/game_lose_panel.png";

    static ActivityOverDialog* create();
    bool init();
    ActivityOverDialog() = default;
    ~ActivityOverDialog() override = default;

    void setData(bool won, std::map<int, _GameTopData> targets);
    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void initWithWin();
    void initWithFail();

    [[nodiscard]] int getLevel() const { return mLevel; }
    [[nodiscard]] bool isWon() const { return mWon; }

private:
    [[nodiscard]] bool isSpecial() const;

    bool mWon = false;
    int mLevel = 0;
    std::map<int, _GameTopData> mTargets;
    ResLease mPanel; // the win or the fail panel
    bool mBuilt = false;
};
