// ClassicMode: the endless game. It saves its board and tray in "SaveGame.data" after
// every move and its parked piece in the settings, draws pieces from the classic
// generator with a chance of a star, collects stars for the power box, offers the magnet
// and a revive for a video, and ends through the revive offer to the game-over screen.
#pragma once

#include "game/mode/GameMode.h"

class ClassicMode : public GameMode {
public:
    [[nodiscard]] int kind() const override;

    [[nodiscard]] bool hasStars() const override { return true; }
    [[nodiscard]] bool hasLocks() const override { return false; }
    [[nodiscard]] bool offersMagnet() const override { return true; }
    [[nodiscard]] bool offersRevive() const override { return true; }
    [[nodiscard]] bool playsForBest() const override { return true; }
    [[nodiscard]] std::optional<AdPacing> interstitialPacing() const override;
    void markInterstitialShown(int seconds) const override;
    void onPowerUsed() const override;

    void saveGame(GameLayerData& live) const override;
    [[nodiscard]] bool hasSavedGame(GameLayerData& live) const override;
    void forgetSavedGame(GameLayerData& live) const override;
    [[nodiscard]] Parked loadParked() const override;
    void storeParked(int type, int colour, int target) const override;

    void createFirstCells(TouchBoard& tray) const override;
    [[nodiscard]] int nextPieceKind() const override;
    [[nodiscard]] int refillTarget(int slot, const RefillJewel& jewel) const override;

    void onLinesCleared(GameBoardBase& board) const override;

    void gameOver(GameLayerBase& screen) const override;
    void restart() const override;

    // The road after a lost game: the revive offer 3.5 s on (while revives are left and a
    // video is ready), else the way out; the parts leave and the game-over screen (or an
    // interstitial before it) follows 0.6 s later.
    static void tryShowRevive(GameLayerBase& screen);
    static void gotoGameOver(GameLayerBase& screen, bool interstitialAllowed);
    static void showGameOver(GameLayerBase& screen);
};
