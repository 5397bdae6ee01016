// GameBoard: the board of classic and daily-challenge games. On top of the board model it
// lays out the first board of a game (the saved classic game, the tutorial step, or an
// empty board swept in from a corner), clears full lines with a ripple that spreads out
// from the placed piece, runs the three-step tutorial, and carries out the magnet power:
// every square drops down its column and the rows that fill are cleared, again and again.
#pragma once

#include <vector>

#include "framework/helper/ResLease.h"
#include "game/board/GameBoardBase.h"

class GameBoard : public GameBoardBase {
public:
    static constexpr int kTutorialSteps = 3;
    // Seconds between two steps of the ripple.
    static constexpr float kRippleStep = 0.03f;

    static GameBoard* create();
    bool init();

    void initData() override;
    void initView() override;
    void clearRow(PosList& group) override;
    void clearCol(PosList& group) override;
    bool clearBoardWithToturial(int lines) override;

    void clearGrid(int row, int col, int lockIndex, int step);
    void clearRow(int row);
    void createBoardInTutorial();
    void createNextTutorialStep(float dt);
    void onStoneBgUpdate(float dt);
    void onStartUseMagnet(k2d::Ref* payload);
    void toStartUseMagnet();
    void clearMagnetRow(float dt);

    [[nodiscard]] const std::vector<Grid*>& guideSquares() const { return mGuideGrids; }

public:
    GameBoard() = default;

private:
    void putSquare(int row, int col, Grid* grid);
    void restoreSavedBoard();
    // The daily challenge's level in progress.
    void restoreChallengeBoard();

    std::vector<Grid*> mGuideGrids;
    int mSweepCounter = 0;
    bool mBoardBuilt = false;
    ResLease mMagnetSheet; // from the first magnet on
};
