// GridBasketChild: one of the four jewels in a basket (kind 54). It lies in one board cell
// of its basket's 2 x 2 block, knows its index in the basket and its basket's cell, draws
// the jewel with the basket's front lip over it, and on collection hops out of the basket
// and flies to the top bar's basket icon.
#pragma once

#include "game/board/Grid.h"

class GridBasketChild : public Grid {
public:
    static GridBasketChild* create(int kind);
    GridBasketChild() = default;

    virtual int getCollectIdex() const { return mCollectIdex; }
    virtual void setCollectIdex(int v) { mCollectIdex = v; }
    virtual int getBelongRow() const { return mBelongRow; }
    virtual void setBelongRow(int v) { mBelongRow = v; }
    virtual int getBelongCol() const { return mBelongCol; }
    virtual void setBelongCol(int v) { mBelongCol = v; }
    virtual bool getCollectStatue() const { return mCollectStatue; }
    virtual void setCollectStatue(bool v) { mCollectStatue = v; }
    virtual Grid* getBelongParent() const { return mBelongParent; }
    virtual void setBelongParent(Grid* v) { mBelongParent = v; }

    // A preview or its end over a jewel is its basket's.
    void changeTempoFileNum(int colour) override;
    void cleanTempoFileNum() override;
    void playJewelCollectEffect(float delay, int index) override;
    void initView() override;

    void setHightlight(bool lit);
    void setCollectedState();
    [[nodiscard]] bool hasImages() const { return mJewelImage != nullptr; }

private:
    int mCollectIdex = -1;
    int mBelongRow = -1;
    int mBelongCol = -1;
    bool mCollectStatue = false;
    Grid* mBelongParent = nullptr; // the basket, this jewel's parent node
    k2d::Sprite* mJewelImage = nullptr;
    k2d::Sprite* mPlate = nullptr;
};
