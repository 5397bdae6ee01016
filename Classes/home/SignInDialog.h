// SignInDialog: the daily sign-in pop-up. It draws the four reward slots from the
// sign-in model's states, claims the free slot at a tap and a video slot after a watched
// rewarded video, counts down the free claim's cool-down and the time to the daily reset
// every frame (resetting the slots at midnight while it stays open), and flies the reward
// into the rotate-power counter at its top.
//
// It sits between the home hub and home tab (which open it by name), SignInManager, the
// ads facade and the reward flight of BasicLayer.
#pragma once

#include <cstdint>
#include <string>

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

class SignInDialog : public BasicDialog {
public:
    static constexpr const char* kName = "SignInDialog";
    static constexpr const char* kLayout = "ui/home/SignInDialog.csb";
    static constexpr const char* kSheet = "textures/signin.plist";
    static constexpr const char* kVideoPollKey = "update_reward_admob_state";
    static constexpr float kVideoPollSeconds = 2.f;
    // A caption, with the video icon and its gap beside it, is scaled down to this width;
    // the layout's slot buttons hold that width with a margin to spare.
    static constexpr float kCaptionWidth = 185.f;
    static constexpr float kCaptionGap = 10.f;

    SignInDialog() = default;
    ~SignInDialog() override;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void update(float dt) override;

    void updateView();
    void toSignIn(int slot);

    // The reset label's time: "%02dh %02dm", or "%02dm" under an hour; the minutes are
    // rounded up by one without a carry, the hours counted within the day.
    [[nodiscard]] static std::string resetClockText(int64_t secondsLeft);
    // The free claim's cool-down: "%02dh%02dm", or "%02dm%02ds" under an hour.
    [[nodiscard]] static std::string freeClockText(int64_t secondsLeft);

    [[nodiscard]] bool isVideoReady() const { return mVideoReady; }

private:
    void pollVideo();
    void claimWithVideo(int slot);
    void updateVideoSlot(int slot, int32_t state);

    k2d::Node* mResetLabel = nullptr; // in the bound layout
    int64_t mResetTime = 0;
    int64_t mLastResetValue = 0;
    k2d::Node* mFreeLabel = nullptr;
    int64_t mFreeTime = 0;
    int64_t mLastFreeValue = 0;
    bool mVideoReady = false;
    ResLease mSheets{ResLease::sheet(kSheet)};
};
