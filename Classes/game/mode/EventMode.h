// EventMode: a level of the timed event. The level keeps its own state as it goes
// (ActivityGameData: the tray, the parked piece, the board's targets), pieces come from the
// event generator or the level's fixed ones, a refill may carry a target jewel the level
// still needs, the gift box keeps the event's own interval, and a lost level shows its
// result after a wait (a won one takes its road from the top bar).
#pragma once

#include "game/mode/GameMode.h"

class EventMode : public GameMode {
public:
    [[nodiscard]] int kind() const override;

    [[nodiscard]] bool hasTargets() const override { return true; }
    [[nodiscard]] bool savesLevelState() const override { return true; }
    [[nodiscard]] int analyticsScore(int /*score*/) const override { return 0; }

    [[nodiscard]] bool hasSavedGame(GameLayerData& live) const override;
    [[nodiscard]] Parked loadParked() const override;
    void storeParked(int type, int colour, int target) const override;

    void createFirstCells(TouchBoard& tray) const override;
    [[nodiscard]] int nextPieceKind() const override;
    [[nodiscard]] RefillJewel drawRefillJewel() const override;
    void rememberTrayPiece(int slot, int type, int colour, int target) const override;
    void saveTrayState() const override;

    void onLinesCleared(GameBoardBase& board) const override;
    void afterMoveScored(GameBoardBase& board, int lines) const override;
    // The event's gift box: the one trigger, with the event's own gates (its gift interval,
    // the level still in play) and the analytics of a box shown.
    void tryShowPackage2(int lines) const { tryShowPackage(lines); }
    [[nodiscard]] int lastGiftTime() const override;
    void markGiftTime(int seconds) const override;

    void onGameStart() const override;
    [[nodiscard]] bool wonOnTopBar(GameTopBase* top) const override;
    void gameOver(GameLayerBase& screen) const override;
    void restart() const override;
    [[nodiscard]] const char* leaveConfirmAdScene() const override;

    // The end of a lost event level: recorded, then its result after a wait.
    static void failLevel(GameLayerBase& screen);

protected:
    [[nodiscard]] bool giftAllowed() const override;
    [[nodiscard]] bool giftStillDue() const override;
    void onGiftShown() const override;
};
