// OverChallengeDialog: the end of every daily-challenge level, opened by the scene
// manager over a freshly built challenge tab. A won day plays its celebration and hands
// its gold to the tab, which flies it onto the day; then it asks for a rating and closes
// by itself. A lost day shows the day's gold filling up to the share of the target
// reached, the percentage counting along, and then offers to play again or to go back to
// the calendar (the back key does the latter).
//
// It sits between the scene manager (which sets its finish state and percent), the
// challenge tab (gold flight), the model (replay) and the rate policy.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicDialog.h"

namespace k2d {
class ProgressTimer;
class Sprite;
class Text;
} // namespace k2d

class OverChallengeDialog : public BasicDialog {
public:
    static constexpr const char* kName = "OverChallengeDialog";
    static constexpr const char* kLayout = "ui/challenge/CLG_OverView.csb";
    static constexpr const char* kWinLayout = "ui/challenge/CLG_Win.csb";
    static constexpr const char* kSheet = "textures/challenge_over.plist";
    static constexpr const char* kGoldFrame = "img/challenge_over/gold.png";
    static constexpr const char* kLightFrame = "img/challenge_over/finish_star_light.png";
    static constexpr const char* kWinSound = "audio/overNewRecord.mp3";
    static constexpr const char* kLoseSound = "audio/challenge_failed.mp3";
    static constexpr const char* kCountSound = "audio/scoreUpdate.mp3";
    static constexpr const char* kCountKey = "onUpdatePercent";
    enum Tag : int { kTagReplay = 10001, kTagCalendar = 10002 };
    // The frame of the win animation at which its gold leaves for the day.
    static constexpr int kFlyFrame = 145;
    static constexpr float kBackgroundFade = 0.5f;
    static constexpr float kRayTurnTime = 4.f;
    static constexpr float kFillDelay = 0.1f;
    static constexpr float kFillTime = 3.f;
    static constexpr float kFillEaseRate = 4.f; // quartic
    static constexpr float kCountInterval = 0.015f;
    static constexpr float kButtonsWait = 2.5f;
    static constexpr float kButtonsFade = 1.f;
    static constexpr float kAlphaThreshold = 0.9f;

    OverChallengeDialog() = default;
    ~OverChallengeDialog() override = default;
    bool init();

    void initListener() override {}
    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void onkeyBack() override;

    [[nodiscard]] virtual bool getFinishState() const { return mFinishState; }
    virtual void setFinishState(bool won) { mFinishState = won; }
    [[nodiscard]] virtual float getFinishPercent() const { return mFinishPercent; }
    virtual void setFinishPercent(float percent) { mFinishPercent = percent; }

    void onUpdatePercent(float dt);
    void onBtnReplayClicked();
    void onBtnChallengeClicked();

private:
    void showWin();
    void showLoss();

    bool mFinishState = false;
    float mFinishPercent = 0.f;
    k2d::ProgressTimer* mLoseFill = nullptr; // in "loseNode"
    k2d::Text* mPercentText = nullptr;
    unsigned mCountSound = 0;
    k2d::Sprite* mLight = nullptr; // in the clip over the gold
    bool mButtonsLive = false;
    ResLease mSheets{ResLease::sheet(kSheet)};
};
