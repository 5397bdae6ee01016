// GameTopBase: the top bar of the play screen in every mode. It keeps the two flags the
// end of a game reads (the daily challenge or event level was won; this classic game
// passed the best score) and answers the bar's settings and back buttons, which stay
// silent during the tutorial, after the game is over and once the level is won.
//
// It sits between BasicNode and the bars of each mode (GameTopNode; the event bar).
#pragma once

#include "framework/ui/BasicNode.h"

namespace k2d {
class Ref;
}

class GameTopBase : public BasicNode {
public:
    ~GameTopBase() override = 0;

    virtual bool getIsSuccess() { return mIsSuccess; }
    virtual void setIsSuccess(bool success) { mIsSuccess = success; }
    virtual bool getIsNewRecord() { return mIsNewRecord; }
    virtual void setIsNewRecord(bool record) { mIsNewRecord = record; }
    // The bar's own back button.
    virtual void onClickBackBtn() = 0;
    // "msg_game_addScore": the points of one move (a CCInfo value).
    virtual void onScoreUpdated(k2d::Ref* payload) = 0;
    // The level was won by the run's own count while the bar's count never got there (a
    // goal the bar cannot show as met, a resumed level whose record changed): the bar takes
    // its finish road all the same, so the screen is never left without a way on.
    virtual void finishWonLevel() {}

    void onBtnClicked(k2d::Node* sender) override;

protected:
    GameTopBase() = default;

    bool mIsSuccess = false;
    bool mIsNewRecord = false;
};
