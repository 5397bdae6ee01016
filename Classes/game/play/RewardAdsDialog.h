// RewardAdsDialog: the refill offer of the rotate power, opened by the rotate button when
// the player wants more. A rewarded video gives one rotate power; the shop sells more.
// While it waits, a little board shows what a rotation does: a piece that fits nowhere
// turns a quarter and drops into the gap, and the rows it fills clear.
//
// The rotate button opens it by name; the video's answer comes from the ads facade.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

class RewardAdsDialog : public BasicDialog {
public:
    static constexpr const char* kName = "RewardAdsDialog";
    static constexpr const char* kLayout = "ui/dialog/WatchAdmobDialog.csb";
    static constexpr const char* kGuideSheet = "anim/rotate_guide.plist";
    static constexpr const char* kGuideLayout = "anim/rotate_guide.csb";
    // After a failed try the play button waits this long.
    static constexpr float kRetrySeconds = 3.f;

    static RewardAdsDialog* create();
    bool init();
    ~RewardAdsDialog() override;

    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void showAdmob();

private:
    RewardAdsDialog() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void setPlayEnabled(bool enabled);

    k2d::Node* mPlayButton = nullptr; // in the bound layout
    ResLease mSheets{ResLease::sheet(kGuideSheet)};
};
