// CellTransferStation: the parking slot at the right end of the tray, which keeps one
// piece aside. A dragged piece dropped over it, and not placed on the board, is parked;
// the parked piece can later be dragged onto the board like a tray piece, and it counts
// in the no-move test, so parking can save a game. A light shows where a dragged piece
// would land, and an arrow bobs above the empty slot when parking is the only move left.
//
// The tray creates it and handles every touch on the parked piece. Classic games keep
// the parked piece in the settings store.
#pragma once

#include "framework/ui/BasicNode.h"

class Cell;

namespace k2d {
class Sprite;
}

namespace parking {
inline constexpr int kEmptyStored = -101;
struct Parked {
    int type = -1; // < 0: empty
    int colour = 0;
};
// The classic stored form: type x 100 + colour. A one-square piece (type 0) is stored as
// its colour, 1 to 7, and read back as such.
[[nodiscard]] int encode(int type, int colour);
[[nodiscard]] Parked decode(int stored);
} // namespace parking

class CellTransferStation : public BasicNode {
public:
    static constexpr float kSide = 210.f;
    static constexpr float kDropRadius = 90.f;
    // A piece restored into the holder lies at this scale; one parked by a drop is brought
    // to the tray's scale (TouchBoard::kSlotScale).
    static constexpr float kParkedScale = 0.4f;
    static constexpr const char* kKeyType = "transfer_cell_type";
    static constexpr const char* kKeyStar = "transfer_cell_star";

    static CellTransferStation* create();
    bool init();

    void initData() override;
    void initView() override;

    virtual Cell* getTransferCell() { return mTransferCell; }
    virtual void setTransferCell(Cell* piece) { mTransferCell = piece; }
    virtual int getTransferCellType() { return mType; }
    virtual int getTransferColor() { return mColour; }
    virtual void setTransferColor(int colour) { mColour = colour; }
    virtual int getTransferTarget() { return mTarget; }
    virtual void setTransferTarget(int target) { mTarget = target; }

    bool tryPlaceCell(Cell* piece);
    bool containTransferArea(Cell* piece);
    [[nodiscard]] bool isContain(const k2d::Vec2& point) const;
    void setTransferCellType(int type, int colour, int target);
    void setTransferCellStar(Cell* piece);
    int getTransferCellStar();
    void updateTransferAreaState(Cell* piece);
    void playTipTranferAnim();
    void resumeTipTranferAnim();
    void pauseTipTranferAnim();
    void stopTipTranferAnim();

    [[nodiscard]] k2d::Node* getArrow() const { return mArrow; }
    [[nodiscard]] k2d::Sprite* getDropLight() const { return mLight; }

public:
    CellTransferStation() = default;

private:
    Cell* mTransferCell = nullptr;
    int mType = -1;
    int mColour = 0;
    int mTarget = -1;
    k2d::Sprite* mLight = nullptr;
    k2d::Node* mArrow = nullptr;
    bool mBuilt = false;
};
