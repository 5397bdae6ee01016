// GameLayerData: the registry of the game being played and the keeper of the classic
// game in progress. It holds non-owning pointers to the play screen's five parts so they
// can reach each other, the game-over flag, the tutorial step and the play-time mark;
// it writes "SaveGame.data" (ClassicSave) after every move, reads it once at start-up
// and deletes it when the game ends. A daily challenge stores its board and tray in its
// own level in progress instead.
//
// It sits between the play screen's parts, GameData and the writable directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "game/board/ClassicSave.h"

class GameLayerBase;
class GameMode;
class TouchBoard;
class GameBoardBase;
class GameTopBase;
class PowersBarView;

class GameLayerData : public k2d::Ref {
public:
    static constexpr const char* kSaveFile = "SaveGame.data";

    static GameLayerData* getIntance();
    // A finger is down on a tray piece.
    static bool GameTouching;

    virtual void init(GameLayerBase* layer, TouchBoard* tray, GameBoardBase* board, GameTopBase* top,
                      PowersBarView* powers);
    // Forgets the parts a screen registered; a screen that is not the registered one
    // (an old screen going after the new one was built) changes nothing.
    virtual void clear();
    void clearIfOwner(const GameLayerBase* layer);
    // The powers bar pointer is forgotten only by the bar that registered it.
    void forgetPowerBar(const PowersBarView* powers);
    virtual bool isInitLayersFinish();
    virtual void loadGameInfo();
    virtual void saveGameInfo();
    virtual void cleanGameInfo();
    virtual bool hasGameSaveStatus();
    virtual void loadClassicInfo();
    virtual void saveClassicInfo();
    virtual void saveChallengeInfo();
    virtual void saveActivityInfo() {}
    // What cleanGameInfo drops of a classic game: the save, its score and its revive and
    // power counts.
    void forgetClassicSave();
    // The mode object of the game being played (between games, of the mode last set):
    // what differs between the modes is asked of it.
    [[nodiscard]] GameMode& mode();
    virtual bool getIsGameOver() { return mIsGameOver; }
    virtual void setIsGameOver(bool over) { mIsGameOver = over; }
    virtual int getSavedGameScore() { return mSavedGameScore; }
    virtual void setSavedGameScore(int score) { mSavedGameScore = score; }
    virtual int64_t getHistoryTime() { return mHistoryTime; }
    virtual void setHistoryTime(int64_t seconds) { mHistoryTime = seconds; }
    virtual int getTutorialStep() { return mTutorialStep; }
    virtual void setTutorialStep(int step) { mTutorialStep = step; }
    virtual GameLayerBase* getCurGameLayer() { return mGameLayer; }
    virtual TouchBoard* getCurTouchBoard() { return mTouchBoard; }
    virtual GameBoardBase* getCurGameBoard() { return mGameBoard; }
    virtual GameTopBase* getCurTopBoard() { return mTopBoard; }
    virtual PowersBarView* getCurPowerBar() { return mPowerBar; }

    // The event top bar's icon of a target; (0, 0) without one.
    k2d::Vec2 findTopTargetPosW(int id);

    // The saved record as last loaded or written (tests and the restoring parts).
    [[nodiscard]] const classic_save::Record& savedRecord() const { return mRecord; }
    // The writable directory followed by the file name, as the directory is now.
    [[nodiscard]] static std::string savePath();

private:
    GameLayerData();

    bool mIsGameOver = false;
    int mSavedGameScore = 0;
    classic_save::Record mRecord;
    int64_t mHistoryTime = 0;
    int mTutorialStep = 0;
    GameLayerBase* mGameLayer = nullptr;
    TouchBoard* mTouchBoard = nullptr;
    GameBoardBase* mGameBoard = nullptr;
    GameTopBase* mTopBoard = nullptr;
    PowersBarView* mPowerBar = nullptr;
};
