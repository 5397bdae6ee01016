// GameCollectNode: the gift box of the play screen. After a big clear it slides in over
// the top left of the board, opens and counts down 20 s; a tap and a rewarded video (a
// video closed early pays too) send its rotate powers flying one by one into the rotate
// button, each landing adding one. It slides away when the time runs out or once its
// first icon has landed, and its going stores the time of the last gift box.
//
// Every power a video earned is paid: icons still to land, or still to leave, when the
// screen goes are stored at once.
//
// The play screen places it (tag 1001) with the number of powers it holds.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicNode.h"

class GameCollectNode : public BasicNode {
public:
    static constexpr const char* kLayout = "ui/game/GameCollectNode.csb";
    static constexpr const char* kLightLayout = "ui/game/GameCollectLight.csb";
    static constexpr const char* kSheet = "textures/game_collect.plist";
    static constexpr const char* kBoxFrame = "img/game_collect/collect_box.png";
    static constexpr const char* kLightFrame = "img/game_collect/collect_lighting.png";
    static constexpr const char* kIconFrame = "img/game_collect/collect_icon.png";
    static constexpr const char* kTrailParticle = "particle/star_follow.plist";
    static constexpr const char* kButtonName = "collect_btn";
    static constexpr float kOfferSeconds = 20.f;
    static constexpr float kTick = 0.1f;
    static constexpr float kRestX = 130.f;
    static constexpr float kGoneX = -187.f;
    static constexpr float kSlideSeconds = 1.f;
    static constexpr float kFlightSeconds = 1.f;
    // After a launch with c icons still to go, the next leaves c times this later.
    static constexpr float kLaunchGap = 0.1f;
    static constexpr int kOpenLightFrame = 30;

    static GameCollectNode* create(int rewardCount);
    bool init(int rewardCount);
    ~GameCollectNode() override;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void onExit() override;

    void toShow();
    void toHide();
    void updateTimerCircle(float dt);
    void playShowRewardAni();
    void playOpenRewardAni();
    void playGetRewardAni();
    void onRewardFlyAni(float dt);

    [[nodiscard]] int getRewardCount() const { return mRewardCount; }
    [[nodiscard]] float getTimeLeft() const { return mTimeLeft; }
    [[nodiscard]] bool isCollectActive() const { return mCollectActive; }
    [[nodiscard]] int getIconsInFlight() const { return mIconsInFlight; }
    [[nodiscard]] bool isHiding() const { return mHiding; }

private:
    GameCollectNode() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void stopCountdown();
    void onIconLanded();
    [[nodiscard]] k2d::Vec2 boxInThisSpace() const;

    k2d::Node* mBoxNode = nullptr; // in the bound layout
    int mRewardCount = 0;          // powers still to leave
    float mTimeLeft = kOfferSeconds;
    bool mCollectActive = false;
    bool mRewardEarned = false; // a video answered: every power is owed
    int mIconsInFlight = 0;
    bool mHiding = false;
    ResLease mSheets{ResLease::sheet(kSheet)};
};
