// ActivityEnterDialog: the announcement of the running event, opened on the home hub at
// most once a day: the event's title and picture and the time left, with a button to the
// event tab. It reads everything from the event manager.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

class ActivityEnterDialog : public BasicDialog {
public:
    static constexpr const char* kName = "ActivityEnterDialog";
    static constexpr const char* kLayout = "ui/activity/ACT_Enter.csb";
    static constexpr int kTagGo = 1000;
    static constexpr int kTagClose = 1001;

    static ActivityEnterDialog* create();
    bool init();
    ActivityEnterDialog();
    ~ActivityEnterDialog() override = default;

    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

private:
    int mActivityId = 0;
    ResLease mArt; // the event's title sheet and picture, those that are there
};
