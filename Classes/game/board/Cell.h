// Cell: one piece, a node holding one to nine squares (Grid) laid out by its shape type
// and orientation from the shape table. It draws its colour, its star square (classic)
// or target square (event) when it is built, turns clockwise keeping each square's
// index, tells which board cells it would cover, and shows the looks of a piece that
// fits nowhere, that is held, or that waits for the rotate power.
//
// The tray makes pieces, the parking slot and the save remake them, and the boards ask
// them for their cells and take their squares when they are placed.
#pragma once

#include <vector>

#include "game/board/Pos.h"
#include "scene/Node.h"

namespace k2d {
class Action;
class Sprite;
} // namespace k2d

enum CELL_TYPE : int {
    CELL_TYPE_NORMAL = 0,
    CELL_TYPE_GUIDE = 1,
};

enum ROTATE_DIRECTION_TYPE : int {
    ROTATE_DIRECTION_0 = 0,
    ROTATE_DIRECTION_1 = 1,
    ROTATE_DIRECTION_2 = 2,
    ROTATE_DIRECTION_3 = 3,
};

class Cell : public k2d::Node {
public:
    static constexpr int kTurnActionTag = 1001;
    // The spinning rotate mark over the piece's squares.
    static constexpr int kRotateIconZ = 100;
    // Target value of a classic tray piece that may draw a star; -1 draws nothing.
    static constexpr int kStarChance = 0;
    static constexpr int kNoTarget = -1;

    static Cell* create(int type, int fileNum, int targetFileNum, ROTATE_DIRECTION_TYPE direction);
    static Cell* createByGuideType(int type);
    bool init(int type);
    bool init(int type, int fileNum, int targetFileNum, ROTATE_DIRECTION_TYPE direction, CELL_TYPE kind);

    Cell* cloneGuideCell();
    void initData(int type);
    void reRandCellDir(int type);
    Cell* copySelf();

    // --- geometry ---
    PosList getCoodsByHeadCood(Pos head, int mode);
    Pos getHeadPosOnGameBoard() const;
    bool isInTouch(const k2d::Vec2& point) const;
    void calculateRotatePositions(int n);

    // --- squares ---
    bool hasGridsCotainStar() const;
    bool hasGridsCotainTarget() const;
    std::vector<bool> getGridsStarStatus() const;
    void updateGridsStarStatus(const std::vector<bool>& stars);
    std::vector<int> getGridsTargetStatus() const;
    void updateGridsTargetStatus(const std::vector<int>& targets);
    void setIsPlaceaAvailable(bool placeable);
    void setIsInTouchStatus(bool held);
    void resetCell();
    [[nodiscard]] const PosList& getGrids() const { return mGrids; }
    // The board takes square i when the piece is placed.
    void forgetGrid(size_t i) { mGrids[i].grid = nullptr; }
    [[nodiscard]] float getPixelHeight() const { return mPixelHeight; }

    // --- rotation ---
    void rotate();
    void playRotateCellAnim();
    void stopRotateCellAnim();
    void setWaitRotate(bool wait);
    void playRotateIconAnim();
    void stopRotateIconAnim();

    // --- accessors, in the class's own order ---
    virtual int getType() const { return mType; }
    virtual void setType(int v) { mType = v; }
    virtual int getpreType() const { return mPreType; }
    virtual void setpreType(int v) { mPreType = v; }
    virtual k2d::Vec2 getHeadPosition() const { return mHeadPosition; }
    virtual void setHeadPosition(const k2d::Vec2& v) { mHeadPosition = v; }
    virtual int getGirdCount() const { return mGirdCount; }
    virtual void setGirdCount(int v) { mGirdCount = v; }
    virtual int getRotateNums() const { return mRotateNums; }
    virtual void setRotateNums(int v) { mRotateNums = v; }
    virtual int getColGirdsNum() const { return mColGirdsNum; }
    virtual void setColGirdsNum(int v) { mColGirdsNum = v; }
    virtual int getRowGirdsNum() const { return mRowGirdsNum; }
    virtual void setRowGirdsNum(int v) { mRowGirdsNum = v; }
    virtual int getFileNum() const { return mFileNum; }
    virtual void setFileNum(int v) { mFileNum = v; }
    virtual bool getIsPlaceaAvailable() const { return mIsPlaceaAvailable; }
    virtual CELL_TYPE getCellType() const { return mCellType; }
    virtual void setCellType(CELL_TYPE v) { mCellType = v; }
    virtual ROTATE_DIRECTION_TYPE getRotateDirection() const { return mRotateDirection; }
    virtual void setRotateDirection(ROTATE_DIRECTION_TYPE v) { mRotateDirection = v; }
    virtual bool getWaitRotate() const { return mWaitRotate; }
    virtual bool getWaitRotateAnim() const { return mWaitRotateAnim; }
    virtual void setWaitRotateAnim(bool v) { mWaitRotateAnim = v; }
    virtual bool getIsRandomStar() const { return mIsRandomStar; }
    virtual void setIsRandomStar(bool v) { mIsRandomStar = v; }
    virtual int getRandTargetIdex() const { return mRandTargetIdex; }
    virtual void setRandTargetIdex(int v) { mRandTargetIdex = v; }
    virtual int getTargetFileNum() const { return mTargetFileNum; }
    virtual void setTargetFileNum(int v) { mTargetFileNum = v; }
    int getOldType() const { return mType; }

public:
    Cell() = default;

private:
    void build();
    Grid* makeSquare(size_t index, int targetIndex);

    int mType = 0;
    int mPreType = 0;
    k2d::Vec2 mHeadPosition;
    int mGirdCount = 0;
    int mRotateNums = 0;
    float mPixelHeight = 0.f;
    int mColGirdsNum = 0;
    int mRowGirdsNum = 0;
    int mFileNum = -1;
    bool mIsPlaceaAvailable = true;
    CELL_TYPE mCellType = CELL_TYPE_NORMAL;
    ROTATE_DIRECTION_TYPE mRotateDirection = ROTATE_DIRECTION_0;
    bool mWaitRotate = false;
    bool mWaitRotateAnim = false;
    bool mIsRandomStar = false;
    int mRandTargetIdex = -1;
    int mTargetFileNum = -1;
    PosList mGrids;
    k2d::Sprite* mRotateIcon = nullptr;
    k2d::RefPtr<k2d::Action> mTurnAction;
    k2d::RefPtr<k2d::Action> mIconSpin;
};
