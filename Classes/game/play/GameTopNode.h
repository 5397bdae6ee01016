// GameTopNode: the top bar of classic games and daily challenges. It shows the score
// and, beside it, the best score (classic) or the day's target (challenge); counts the
// score up after every move and stores it in GameData before the board saves the game;
// announces a new best once per classic game and keeps the records current; marks a
// challenge won when the target is reached; and says what its back button does.
//
// The play-screen factory makes it; the board's "msg_game_addScore" drives it; the play
// screen reads its flags and progress when the game ends.
#pragma once

#include "game/play/GameTopBase.h"

namespace k2d {
class TextBMFont;
}

class GameTopNode : public GameTopBase {
public:
    static constexpr const char* kClassicLayout = "ui/game/GameTopClassic.csb";
    static constexpr const char* kChallengeLayout = "ui/game/GameTopChallenge.csb";
    // The classic labels are fitted to these widths once, when the bar is built.
    static constexpr float kBestWidth = 185.f;
    static constexpr float kScoreWidth = 240.f;
    // The count-up takes this long per point, and never more than a second.
    static constexpr float kCountSecondsPerPoint = 0.016f;
    static constexpr float kCountSecondsMax = 1.f;

    static GameTopNode* create();
    bool init();

    void initData() override;
    void initView() override;
    void onClickBackBtn() override;
    void onScoreUpdated(k2d::Ref* payload) override;
    void onToturialFinishNotified(k2d::Ref* payload);
    // The score as a percentage of the day's target, not clamped (0 without a target).
    virtual float getGameProgress();

    [[nodiscard]] int getCurScore() const { return mCurScore; }
    [[nodiscard]] int getReferenceScore() const { return mRefScore; }

private:
    GameTopNode() = default;
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);

    void setButtonsTouchable(bool on);

    int mCurScore = 0;
    int mRefScore = 0;
    k2d::TextBMFont* mBestLabel = nullptr; // in the bound layout
    k2d::TextBMFont* mScoreLabel = nullptr;
};
