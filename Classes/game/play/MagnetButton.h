// MagnetButton: the magnet power of classic games, earned by watching a rewarded video.
// After the video the board pulls every square down its column and clears the rows that
// fill; the button then cools down for a remote number of seconds, shown as a ring that
// runs down. It stays hidden until a video has been ready since the screen was built,
// and once per installation it points at itself with a hint when the tray reports a
// risky position.
//
// The powers bar makes it in classic games once enough games were played. The time of
// the last use lives in GameData for the run of the process, so a new play screen within
// the cool-down shows the ring with the time left.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicNode.h"

namespace k2d {
class ProgressTimer;
class Ref;
} // namespace k2d

class MagnetButton : public BasicNode {
public:
    static constexpr const char* kLayout = "ui/game/GamePropMagnet.csb";
    static constexpr const char* kTipLayout = "ui/game/GamePropMagnet2.csb";
    static constexpr const char* kTipTexture = "textures/bg/game_magnet_tip.png";
    static constexpr const char* kTipTextPath = "bubble/lan";
    static constexpr const char* kCoolDownKey = "Magnet_CDTime";
    static constexpr const char* kPollKey = "update_reward_admob_state";
    static constexpr float kPollSeconds = 2.f;
    static constexpr float kWidth = 69.f;
    static constexpr float kHeight = 68.f;

    static MagnetButton* create();
    bool init();
    ~MagnetButton() override;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    void msgShowUseMagnetTips(k2d::Ref* payload);
    void msgHideUseMagnetTips(k2d::Ref* payload);
    void msgAdmobVideoLoaded(k2d::Ref* payload);

    void toUseMagnet();
    // The ring for `left` seconds of the cool-down; none left ends it at once.
    void toRefreshCD(int left);
    void setMagnetTipsVisible(bool visible);

    [[nodiscard]] bool isCooling() const { return mCooling; }
    [[nodiscard]] bool isVideoReady() const { return mVideoReady; }
    [[nodiscard]] k2d::ProgressTimer* getRing() const { return mRing; }
    [[nodiscard]] k2d::Node* getTip() const { return mTip; }

private:
    MagnetButton() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void endCoolDown();
    void pollVideo();

    k2d::ProgressTimer* mRing = nullptr; // in place of the layout's bar
    k2d::Node* mTip = nullptr;           // a child once first shown
    k2d::Node* mVideoIcon = nullptr;     // in the bound layout
    k2d::Node* mButton = nullptr;
    int mCoolDownSeconds = 0;
    bool mCooling = false;
    bool mShownEventSent = false;
    bool mVideoReady = false;
    // The hint bubble's picture has been loaded once for this button.
    ResLease mTipTexture; // from the first tip on
};
