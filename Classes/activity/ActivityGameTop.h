// ActivityGameTop: the top bar of an event level. A level has a score goal or up to three
// targets; the bar keeps the level's progress per goal and shows it (a bar with a moving
// number for a score, the target row for targets), plays the level's start animation,
// decides the win and opens the level-complete and result dialogs, tells the board where
// each target's icon is, and decides what its back button does.
//
// It sits on GameTopBase (settings and back buttons, the success flag) and reads the
// level record and the saved progress from the event manager and the run state.
#pragma once

#include <map>

#include "activity/ActivityTypes.h"
#include "game/play/GameTopBase.h"

namespace k2d {
class LoadingBar;
}

class TopTargetNode;

enum GameTopType : int {
    kGameTopScore = 1,
    kGameTopTargets = 2,
};

class ActivityGameTop : public GameTopBase {
public:
    static constexpr const char* kScoreLayout = "ui/activity/ACT_GameTop1.csb";
    static constexpr const char* kTargetLayout = "ui/activity/ACT_GameTop2.csb";
    static constexpr const char* kStartLayout = "ui/activity/ACT_GameStart.csb";
    static constexpr float kStartDelay = 0.81f;

    static ActivityGameTop* create();
    bool init();
    ActivityGameTop() = default;
    ~ActivityGameTop() override;

    void initListener() override;
    void initData() override;
    void initView() override;
    void onClickBackBtn() override;
    void finishWonLevel() override;
    void onScoreUpdated(k2d::Ref* payload) override;

    virtual GameTopType getCurrType() { return mCurrType; }
    virtual void setCurrType(GameTopType type) { mCurrType = type; }
    virtual k2d::Vec2 getTargetPosition(int id);

    void showTargetAni();
    void showActivityFinish(float dt);
    void showActivityOver(k2d::Ref* payload);

    [[nodiscard]] const std::map<int, _GameTopData>& getTargets() const { return mTargets; }
    [[nodiscard]] TopTargetNode* getTargetBar() const { return mTargetBar; }

private:
    [[nodiscard]] bool isScore() const { return mCurrType == kGameTopScore; }
    [[nodiscard]] bool isFinish() const;
    void animateScore();

    GameTopType mCurrType = kGameTopTargets;
    std::map<int, _GameTopData> mTargets;
    k2d::LoadingBar* mBar = nullptr; // nodes of the bound layout
    k2d::Node* mCursor = nullptr;
    k2d::Node* mCursorNum = nullptr;
    TopTargetNode* mTargetBar = nullptr;
    bool mBuilt = false;
};
