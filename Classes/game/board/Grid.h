// Grid: one 64 x 64 square, of a piece in the tray or lying on the board (placing a
// piece moves its squares onto the board). It knows its kind, its ice layers, its star,
// its cell and the colour it previews while a piece is dragged, draws itself from the
// game sheet's frames and plays its own effects: the blast of a clear, the grey looks
// of a piece that fits nowhere and of the game's end, the ice break.
//
// The boards, pieces and tray decide when; the square only does. It sits between them
// and the engine's sprites, actions and the jewel-burst pool (GridParticleCache).
#pragma once

#include "game/board/BoardGeometry.h"
#include "scene/Node.h"

namespace k2d {
class Sprite;
} // namespace k2d

class Grid : public k2d::Node {
public:
    // Kinds of square (FileNum, and GridType of event squares).
    static constexpr int kFirstColour = 1;
    static constexpr int kLastColour = 7;
    static constexpr int kSquirrel = 51;
    static constexpr int kSquirrelTarget = 52;
    static constexpr int kBasket = 53;
    static constexpr int kBasketJewel = 54;
    static constexpr int kGuide = 999;
    static constexpr int kBubbleTarget = 1001;
    static constexpr int kUnderBubble = 1;
    static constexpr float kSize = board_geometry::kSquare;

    static Grid* create(int colour, bool star, int cover);
    static Grid* createGuide();
    static Grid* createActivity(int underType, int kind, int cover);
    bool init(int fileNum, int gridType, int underType, int cover, bool star, int tempo);

    virtual void changeTempoFileNum(int colour);
    virtual void cleanTempoFileNum();
    virtual void playJewelBlastEffect();
    virtual void setDisableStatus(float delay);
    virtual void setEnableStatus();
    virtual void setIsPlaceaAvailable(bool placeable);
    virtual bool removeOneLock(int index);
    virtual void createFirstAnimation();
    virtual void playJewelCollectEffect(float delay, int index);
    virtual int getUnderType() const { return mUnderType; }
    virtual void setUnderType(int v) { mUnderType = v; }
    virtual int getGridType() const { return mGridType; }
    virtual void setGridType(int v) { mGridType = v; }
    virtual int getCoverType() const { return mCoverType; }
    virtual void setCoverType(int v) { mCoverType = v; }
    virtual int getFileNum() const { return mFileNum; }
    virtual void setFileNum(int v) { mFileNum = v; }
    virtual int getTempoFileNum() const { return mTempoFileNum; }
    virtual void setTempoFileNum(int v) { mTempoFileNum = v; }
    virtual bool getIsStarGrid() const { return mIsStarGrid; }
    virtual void setIsStarGrid(bool v) { mIsStarGrid = v; }
    virtual int getRow() const { return mRow; }
    virtual void setRow(int v) { mRow = v; }
    virtual int getCol() const { return mCol; }
    virtual void setCol(int v) { mCol = v; }
    virtual int getTargetRow() const { return mTargetRow; }
    virtual void setTargetRow(int v) { mTargetRow = v; }
    virtual void initView();

    void onExit() override;

    // Lower rows draw in front of higher ones, and the right square in front of the left.
    [[nodiscard]] int selfZorder() const;
    // Where a cleared star starts its flight: (-99, -99) without a star image.
    [[nodiscard]] k2d::Vec2 getStarSpriteWorldPt() const;
    void changeStarGridStatus(bool star);
    void resetStarState(bool star);
    void resetStarFrame(int colour, bool create);
    void createStarNode();
    void changeActivityGrid(int kind);
    void updateLockState();
    void createBackNode();
    void createStoneContentNode();
    void createStoneStarNode();
    void playIceDisapperAnim();
    void playDropDownEffects();
    void showDropDownEffects() {}

    // The number under which the square counts as an event target.
    [[nodiscard]] int targetId() const;
    [[nodiscard]] k2d::Sprite* jewelImage() const { return mJewel; }

public:
    Grid() = default;

private:
    // Shows a frame on the jewel image at the jewel's drawn size.
    void showJewelFrame(bool placeable);
    void fadeOverlay(k2d::Sprite*& overlay);
    // A clear visits the squirrel: it hops, then its target flies off.
    void playSquirrelVisit(float delay, int index);
    void launchSquirrel(int index);

    int mUnderType = 0;
    int mGridType = 0;
    int mCoverType = 0;
    int mFileNum = -1;
    int mTempoFileNum = -1;
    bool mIsStarGrid = false;
    int mRow = -1;
    int mCol = -1;
    int mTargetRow = 0;

    // Child images, made on demand; the square's own children, so plain pointers.
    k2d::Sprite* mJewel = nullptr;
    k2d::Sprite* mBack = nullptr;
    k2d::Sprite* mBubble = nullptr;
    k2d::Sprite* mStar = nullptr;
    k2d::Sprite* mStone = nullptr;
    k2d::Sprite* mStoneStar = nullptr;
    k2d::Node* mSquirrel = nullptr;
};
