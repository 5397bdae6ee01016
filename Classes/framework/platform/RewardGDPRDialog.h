// RewardGDPRDialog: the offer of rotate powers to a player in a consent region who has
// not given full consent: 5, 10 or 15 powers for offer 1, 2 or 3, one offer a day on
// three different days (GDPRSdk paces them). Its consent button opens the consent form;
// full consent pays the powers to the rotate button. Its close button lets the play
// screen go on and start its ads.
//
// The play screen opens it by name with the offer as its parameter; the consent answer
// comes from GDPRSdk on the game thread.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

class RewardGDPRDialog : public BasicDialog {
public:
    static constexpr const char* kName = "RewardGDPRDialog";
    static constexpr const char* kLayout = "ui/dialog/CMPRewardsDialog.csb";
    static constexpr const char* kPicture = "textures/bg/gdpr_reward_icon.png";
    // A wider title is scaled down to this width.
    static constexpr float kTitleWidth = 310.f;

    static RewardGDPRDialog* create();
    bool init();
    ~RewardGDPRDialog() override;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    [[nodiscard]] bool isBusy() const { return mBusy; }

private:
    RewardGDPRDialog() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    // "cmp_no_reward_<what>_<level>", for offers 1 to 3 only.
    void sendOfferEvent(const char* const* byLevel) const;

    bool mBusy = false;
    ResLease mPictures{ResLease::image(kPicture)};
};
