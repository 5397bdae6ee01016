// NewGameOverLayer: the screen after a classic game has ended. It submits a new record
// to its leaderboard, counts the final score up, shows the best score or celebrates the
// new record, and offers to play again or go home.
//
// The end of a game opens it (scene type 9), after an interstitial when one may show; it
// reads the game's score, best score and new-record flag from GameData.
#pragma once

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicLayer.h"

class NewGameOverLayer : public BasicLayer {
public:
    static constexpr const char* kLayoutPlain = "ui/game/GameOverView_0.csb";
    static constexpr const char* kLayoutRecord = "ui/game/GameOverView_1.csb";
    static constexpr const char* kRecordSheet = "textures/game_over.plist";
    static constexpr const char* kPanelImage = "textures/bg/game_over_panel.png";
    // The room right of each button's icon, in layout units.
    static constexpr float kPlayCaptionWidth = 240.f;
    static constexpr float kHomeCaptionWidth = 172.f;
    // The count-up waits a moment, then runs for a second.
    static constexpr float kCountDelay = 0.25f;
    static constexpr float kCountSeconds = 1.f;

    static NewGameOverLayer* create();
    bool init();
    ~NewGameOverLayer() override;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    // A new record goes to the leaderboard of its size.
    void submitScore();

private:
    NewGameOverLayer();
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void onTitleShown();
    ResLease mArt;
};
