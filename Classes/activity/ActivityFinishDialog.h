// ActivityFinishDialog: the short celebration of a won event level: the level's goals
// with two bursts of sparkles; at the end of its animation it hands over, through an
// optional interstitial, to the result dialog (location 6).
#pragma once

#include <map>

#include "activity/ActivityTypes.h"
#include "framework/ui/BasicDialog.h"

class ActivityFinishDialog : public BasicDialog {
public:
    static constexpr const char* kName = "ActivityFinishDialog";
    static constexpr const char* kLayout = "ui/activity/ACT_GameFinish.csb";

    static ActivityFinishDialog* create();
    bool init();
    ActivityFinishDialog() = default;
    ~ActivityFinishDialog() override;

    void setData(std::map<int, _GameTopData> targets) { mTargets = std::move(targets); }
    void initView() override;

private:
    std::map<int, _GameTopData> mTargets;
    bool mBuilt = false;
};
