// ActivityGuideDialog: the event's rules in four animated pages, paged with a next and a
// previous button; the event tab opens it.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

class ActivityGuideDialog : public BasicDialog {
public:
    static constexpr const char* kName = "ActivityGuideDialog";
    static constexpr const char* kLayout = "ui/activity/ACT_Guide.csb";
    static constexpr const char* kSheet = "textures/activity_tutorial.plist";
    static constexpr int kPages = 4;

    static ActivityGuideDialog* create();
    bool init();
    ActivityGuideDialog() = default;
    ~ActivityGuideDialog() override = default;

    void initData() override { mPage = 1; }
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void refresh();

    [[nodiscard]] int getPage() const { return mPage; }

private:
    int mPage = 1;
    ResLease mSheets{ResLease::sheet(kSheet)};
};
