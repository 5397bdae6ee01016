// GameBoardBase: the 10 x 10 board of every mode: which square lies where, the fit test,
// the placement of a dropped piece, the clear of full rows and columns with its points,
// the no-move test, the drag shadow with its line tint, the single-fit guide, and the
// board's grey game-over look and revive clear-out. The rules themselves are the plain
// functions of BoardRules; the kinds of board fill in how a line is cleared.
//
// The tray drives it for the preview and the drop, the play screen for the end-of-game
// looks; it reports through notifications, all synchronous on the game thread.
#pragma once

#include <array>
#include <vector>

#include "framework/ui/BasicNode.h"
#include "game/board/BoardGeometry.h"
#include "game/board/BoardRules.h"
#include "game/board/Pos.h"

class Cell;
class Grid;

class GameBoardBase : public BasicNode {
public:
    static constexpr int kSize = rules::kBoardSize;
    static constexpr float kPitch = board_geometry::kPitch;
    static constexpr int kSquareZ = 10;
    static constexpr int kFrameZ = 0;
    // The board's back and its cells' backs, under everything else of the board.
    static constexpr int kBackZ = -1;
    static constexpr int kShadowZ = -1;
    // The revive removes at most this many squares.
    static constexpr int kReviveClearMax = 45;
    static constexpr float kClearDelay = 0.2f;

    ~GameBoardBase() override;

    void initData() override;
    void initView() override;

    // --- the board's own hooks, in order ---
    virtual bool addCell(Cell* piece);
    virtual bool getCanShowScoreEffect() { return mCanShowScoreEffect; }
    virtual void setCanShowScoreEffect(bool on) { mCanShowScoreEffect = on; }
    // The clear of a placed move, 0.2 s after its drop: the full lines through it (a
    // plain rule on the board's bits), their clear, then the end of the move.
    virtual void clearBoard(float dt);
    virtual void updateEventsCache() {}
    virtual void handleBasketRemove() {}
    virtual void clearRow(PosList& group) = 0;
    virtual void clearCol(PosList& group) = 0;
    virtual bool clearBoardWithToturial(int /*lines*/) { return false; }
    virtual void addCellWithActivity(int /*row*/, int /*col*/) {}

    [[nodiscard]] static k2d::Vec2 getPositionByRowCol(int row, int col);

    // --- fit and search ---
    bool testCanPlayCellAtRowCol(Cell* piece, int row, int col);
    bool isBoardEmptyFor(const PosList& cells) const;
    bool isBoardEmptyForCell(Cell* piece, Pos head, bool anyTurn);
    bool testCanPlayCell(Cell* piece);
    bool testCanPlayCell(Cell* piece, int, int) { return testCanPlayCell(piece); }
    bool testCanPlay_erraticCell(Cell* piece, bool anyTurn);
    bool testHasLoactionToPlayCells(bool withParked);
    int testHasTwoDisabledCell();
    bool testGetSingleAvailablePosForCell(Cell* piece, k2d::Vec2& where);
    bool canClearRow(int row) const;
    bool canClearCol(int col) const;
    bool canClearGird(int row, int col) const;
    void resetGirdsAndClearStones(int row, int col);
    int getMaxRow_continuousBlank() const;
    int getMaxCol_continuousBlank() const;

    // --- preview and guide ---
    void tempoPlaceCell(Cell* dragged);
    void cleanTempoShadowCell(bool restoreTint);
    void checkShadowCellFills();
    void addGuideCell(Cell* guide, k2d::Vec2 where);
    void cleanGuideCell();

    // --- looks of the whole board ---
    void onGameOverNotified();
    void onGameReviveNotified();
    void onStopRotateCellNotified();
    // Ends the game when no piece is left a move, unless a pending clear is still to
    // decide it: a move's own test is the clear's.
    void endGameIfNoMove();

    void collectGridStar(Grid* grid);
    // The praise and points of a clear, 0.15 s after it.
    void showScoreEffectLater(int bonus, int lines);
    void shake(int lines);
    void shakeAnim(int lines);

    // --- the model ---
    [[nodiscard]] Grid* getGrid(int row, int col) const;
    void setGrid(int row, int col, Grid* grid);
    [[nodiscard]] rules::BoardBits occupancy() const;
    [[nodiscard]] bool isClearPending() const { return mClearPending; }
    [[nodiscard]] Cell* getShadowCell() const { return mShadowCell; }
    [[nodiscard]] Cell* getGuideCell() const { return mGuideCell; }
    [[nodiscard]] bool isPreviewTintOn() const { return mPreviewTint; }
    [[nodiscard]] int getMoveScore() const { return mMoveScore; }

public:
    GameBoardBase() = default;

    // The head cell a piece at board point p would drop on (truncated toward zero).
    [[nodiscard]] Pos headCellAt(const Cell* piece, const k2d::Vec2& p) const;
    // The rules' view of a piece's cells (the board never reads piece squares for them).
    PosList coverOf(Cell* piece, Pos head, int mode);
    void collectSquares(std::vector<Grid*>& out) const;
    // Whether the tutorial forbids a drop with its head on this cell.
    [[nodiscard]] bool tutorialRefuses(const Pos& head) const;

    bool mCanShowScoreEffect = true;
    std::array<std::array<Grid*, kSize>, kSize> mBoard{};
    PosList mLastCoords;
    // One placed move waiting for its clear. A second drop may come before the first
    // clear runs; each keeps its own cells and points, apart from mLastCoords, which the
    // previews of the next drag rewrite meanwhile.
    struct PendingMove {
        PosList coords;
        int score = 0;
        int colour = -1;
        bool turned = false;
        k2d::Vec2 effectPos;
    };
    std::vector<PendingMove> mPending;
    // The steps of clearBoard.
    PendingMove takePendingMove();
    [[nodiscard]] static rules::Coords coordsOnBoard(const PosList& cells);
    // The squares of the full lines go, with their ripple and the score effect's place.
    void applyClear(const rules::Lines& full, const PosList& moveCells);
    // The line bonus with its sound, score effect and shake; the move's points with it.
    int scoreClear(int moveScore, int lines);
    // The mode's share of the clear, the tutorial, the revive accounting, the refill, the
    // points, the gift trigger and the save, the time played and the game-over test.
    void finishMove(const PendingMove& move, int lines);
    void countForRevive(int moveScore);
    void addPlayTime();
    Cell* mGuideCell = nullptr;
    bool mRotateMode = false;
    bool mPlacedTurnedPiece = false;
    bool mClearPending = false;
    int mMoveScore = 0;
    int mMoveColour = -1;
    k2d::Vec2 mScoreEffectPos;
    bool mPreviewTint = false;
    Cell* mShadowCell = nullptr;
    int mClearCollectIndex = 0;
    int mClearSerial = 0;
};
