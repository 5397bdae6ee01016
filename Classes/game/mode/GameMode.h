// GameMode: what differs between a classic game, a daily challenge and an event level,
// in one object for each (ClassicMode, ChallengeMode, EventMode). GameFactory makes them
// and GameLayerData hands out the one of the game being played; no other part asks which
// mode runs, it asks the mode object what to do or what its games have.
//
// A mode object keeps no state of a game: what a game keeps stays in GameData, the
// registry and the mode's own stores. Between games (the hub's settings, the analytics of
// a screen that follows a game) the object stands for the mode last set, as the scene
// table sets it when a screen opens.
#pragma once

#include <optional>
#include <string>
#include <vector>

class BaseCellTypeMgr;
class GameBoardBase;
class GameLayerBase;
class GameLayerData;
class GameTopBase;
class TouchBoard;

class GameMode {
public:
    // The interstitial's pacing of a mode's games.
    struct AdPacing {
        int scoreLimit = 0;
        int timeLimit = 0;
        int lastShown = 0;
    };
    // The jewel one piece of a refill may carry, and the slot of that piece (-1: none).
    struct RefillJewel {
        int kind = -1;
        int slot = -1;
    };

    virtual ~GameMode() = default;

    // The GameData mode this object stands for.
    [[nodiscard]] virtual int kind() const = 0;
    // The mode's word in the analytics ("classic", "challenge", "activity").
    [[nodiscard]] std::string analyticsName() const;

    // --- what a game of the mode has ---
    // Star squares on the pieces, the star bar and its power box.
    [[nodiscard]] virtual bool hasStars() const { return false; }
    // Target jewels on the pieces and the event's own squares.
    [[nodiscard]] virtual bool hasTargets() const { return false; }
    // Board squares under locks and stones.
    [[nodiscard]] virtual bool hasLocks() const { return true; }
    [[nodiscard]] virtual bool offersMagnet() const { return false; }
    [[nodiscard]] virtual bool offersRevive() const { return false; }
    // The score is played against the stored best, with its reports.
    [[nodiscard]] virtual bool playsForBest() const { return false; }
    // The score is played against the day's goal; the board and the tray come from the day's level.
    [[nodiscard]] virtual bool playsForDayGoal() const { return false; }
    // The level keeps its own saved state, and leaving goes back to the event tab.
    [[nodiscard]] virtual bool savesLevelState() const { return false; }
    [[nodiscard]] virtual std::optional<AdPacing> interstitialPacing() const { return std::nullopt; }
    // An interstitial of a paced mode has just been shown.
    virtual void markInterstitialShown(int /*seconds*/) const {}
    // The score a power's use reports.
    [[nodiscard]] virtual int analyticsScore(int score) const { return score; }
    virtual void onPowerUsed() const {}

    // --- the save ---
    virtual void saveGame(GameLayerData& /*live*/) const {}
    [[nodiscard]] virtual bool hasSavedGame(GameLayerData& /*live*/) const { return false; }
    virtual void forgetSavedGame(GameLayerData& /*live*/) const {}
    // The parking slot's piece as the mode keeps it between runs: type (< 0 empty), colour, target.
    struct Parked {
        int type = -1;
        int colour = 0;
        int target = -1;
    };
    [[nodiscard]] virtual Parked loadParked() const { return {}; }
    virtual void storeParked(int /*type*/, int /*colour*/, int /*target*/) const {}

    // --- the piece supply ---
    // The tray's first pieces of a game (the tutorial's are the tray's own).
    virtual void createFirstCells(TouchBoard& tray) const;
    // The shape of the next piece from the mode's generator.
    [[nodiscard]] virtual int nextPieceKind() const = 0;
    // Drawn once a refill, before its pieces.
    [[nodiscard]] virtual RefillJewel drawRefillJewel() const { return {}; }
    // The target a refill's piece in `slot` is made with.
    [[nodiscard]] virtual int refillTarget(int slot, const RefillJewel& jewel) const;
    // A tray slot's piece as the mode keeps it for a resumed game (type < 0: emptied).
    virtual void rememberTrayPiece(int /*slot*/, int /*type*/, int /*colour*/, int /*target*/) const {}
    // The tray changed outside a move (a piece was parked).
    virtual void saveTrayState() const {}

    // --- the move ---
    // Right after the full lines of a move went: the mode's own share of the clear.
    virtual void onLinesCleared(GameBoardBase& /*board*/) const {}
    // After a guided move's points were posted: the gift trigger and the save.
    virtual void afterMoveScored(GameBoardBase& board, int lines) const;
    // The mode's goal is met: the game ends won at the end of this move.
    [[nodiscard]] virtual bool goalReached() const { return false; }
    // The gift box of a big clear: after three lines or more, while the rotate gift is
    // open and a video can pay for it.
    void tryShowPackage(int lines) const;
    // When the gift box of the mode last showed, and the mark when one goes.
    [[nodiscard]] virtual int lastGiftTime() const;
    virtual void markGiftTime(int seconds) const;

    // --- the play screen ---
    virtual void onGameStart() const {}
    // The game over notification found a level already won on the top bar (it takes its
    // own road from there).
    [[nodiscard]] virtual bool wonOnTopBar(GameTopBase* /*top*/) const { return false; }
    // The end of a lost (or, for the day, any) game.
    virtual void gameOver(GameLayerBase& screen) const = 0;
    // A new game of the same kind, from the restart button.
    virtual void restart() const = 0;
    // The ad scene a leave confirmation is marked with, or null when leaving needs none.
    [[nodiscard]] virtual const char* leaveConfirmAdScene() const;
    // Before a game with points is left for the hub.
    virtual void beforeLeaving() const {}

protected:
    // What every mode's lost game plays, and the analytics of a classic or daily restart.
    static constexpr const char* kOverSound = "audio/over.mp3";
    static constexpr const char* kReplayEvent = "game_replay";

    // A shape of the group, at random; a single square for an empty group.
    [[nodiscard]] static int drawKind(const std::vector<int>& group);
    // The classic draw of a generator: the groups it forces after a revive first, then any
    // it allows for the score.
    [[nodiscard]] static int drawAfterRevives(BaseCellTypeMgr& generator);
    // The gift trigger's own gates of a mode: before the video test, and once the count is known.
    [[nodiscard]] virtual bool giftAllowed() const { return true; }
    [[nodiscard]] virtual bool giftStillDue() const { return true; }
    virtual void onGiftShown() const {}
};
