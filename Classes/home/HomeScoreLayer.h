// HomeScoreLayer: the hub's classic tab: the four classic records (all-time best, today,
// this week, this month), a button that starts a classic game and one that opens the game
// service's leaderboard matching the player's best score.
//
// It sits between the hub (HomeLayer) and GameData's records, the game service
// (GameCenterPlatform) and the scene manager.
#pragma once

#include "framework/helper/ResLease.h"
#include "home/HomeLayerBase.h"

class HomeScoreLayer : public HomeLayerBase {
public:
    static constexpr const char* kLayout = "ui/home/HomeScore.csb";
    static constexpr const char* kSheet = "textures/home_score.plist";
    static constexpr const char* kLeaderboardKey = "_delay_show_leaderboard_";
    static constexpr float kLeaderboardDelay = 0.5f;
    // Captions leave room for their row's number and their button's icon.
    static constexpr float kRowCaptionWidth = 300.f;
    static constexpr float kButtonCaptionWidth = 190.f;

    HomeScoreLayer() = default;
    ~HomeScoreLayer() override;
    bool init() { return HomeLayerBase::init(); }

    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void showRankBoard();

private:
    ResLease mSheets{ResLease::sheet(kSheet)};
};
