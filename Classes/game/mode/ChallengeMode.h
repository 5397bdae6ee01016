// ChallengeMode: the daily challenge. Its board, tray and parked piece are the day's level
// in progress (DailyChallengeMgr's cache); pieces come from the challenge generator, the
// score plays against the day's goal, and the game ends when the goal is reached or no
// piece fits, either way with the day's result.
#pragma once

#include "game/mode/GameMode.h"

class ChallengeMode : public GameMode {
public:
    [[nodiscard]] int kind() const override;

    [[nodiscard]] bool playsForDayGoal() const override { return true; }
    [[nodiscard]] std::optional<AdPacing> interstitialPacing() const override;
    void markInterstitialShown(int seconds) const override;

    void saveGame(GameLayerData& live) const override;
    [[nodiscard]] Parked loadParked() const override;
    void storeParked(int type, int colour, int target) const override;

    void createFirstCells(TouchBoard& tray) const override;
    [[nodiscard]] int nextPieceKind() const override;

    [[nodiscard]] bool goalReached() const override;

    void gameOver(GameLayerBase& screen) const override;
    void restart() const override;
    void beforeLeaving() const override;

    // The day's saved tray, then as many new pieces as it needs (TouchBoard::createChallengeCells).
    static void restoreTray(TouchBoard& tray);
    // The day is recorded won or lost; 4 s later the challenge tab opens with the result.
    static void finishDay(GameLayerBase& screen);
};
