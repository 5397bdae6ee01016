// ActivityGameBoard: the board of an event level. On top of the shared board (fit,
// placement, preview, full lines, scoring, game over) it lays the level's layered squares
// from the event's run state (special squares, ice, bubbles under the board, 2 x 2
// baskets), collects the event's targets as lines clear and sends them flying to the top
// bar, and writes the board back into the run state and saves it after every scored move.
//
// It sits between GameBoardBase, the squares (Grid, GridBasket) and the event's run state
// (ActivityGameData), which counts what it collects.
#pragma once

#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/board/GameBoardBase.h"

class GridBasket;

struct GridPos {
    int row = 0;
    int col = 0;
};

class ActivityGameBoard : public GameBoardBase {
public:
    static constexpr int kBubbleTag = 500;
    static constexpr int kSquirrelTag = 100;
    static constexpr int kBubbleZ = 100;
    static constexpr float kRowShrink = 0.15f;
    static constexpr float kColShrink = 0.1f;
    static constexpr float kRipple = 0.03f;

    static ActivityGameBoard* create();
    bool init();
    ActivityGameBoard() = default;
    ~ActivityGameBoard() override;

    void initData() override;
    void initView() override;
    void updateEventsCache() override;
    void handleBasketRemove() override;
    void clearRow(PosList& squares) override;
    void clearCol(PosList& squares) override;
    void addCellWithActivity(int row, int col) override;

    void onShowTargetFinishNotified(k2d::Ref* payload);
    void handleGridBlast(GridPos pos, float step, float shrinkTime, int index);
    void handleBasketBlast();
    // True when the square counted as a collected target and flew off.
    bool playCollectTargetAni(Grid* square, float delay);
    void blastJewelEffect(Grid* square, float shrinkTime, float delay);
    void handleUnderBlast(int row, int col, float shrinkTime, float delay);
    std::map<int, int> getBoardContainTarget() const;
    void checkBasketClearRecord(Grid* jewel);

    [[nodiscard]] Grid* getUnderGrid(int row, int col) const;
    [[nodiscard]] const std::vector<GridBasket*>& getBaskets() const { return mBaskets; }

private:
    // Adds a level square at its cell, drawn by its cell (Grid::selfZorder) plus `zAbove`.
    void placeSquare(int row, int col, Grid* square, int zAbove);
    // One cleared line in three runs outward from the placed piece's span.
    void clearLine(bool row, int line, int first, int last, float shrinkTime);

    std::array<std::array<Grid*, kSize>, kSize> mUnder{}; // the bubbles, children of the board
    std::vector<GridBasket*> mBaskets;                    // in the order they were placed
    std::set<std::pair<int, int>> mHitSet;                // baskets the current clear crossed
    bool mBuilt = false;
};
