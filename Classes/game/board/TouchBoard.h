// TouchBoard: the tray of three pieces under the board, with the parking slot at its
// right end. It creates the pieces offered, takes every touch on them, lifts a touched
// piece above the finger and lets the board preview and place it, flies refused pieces
// back or hands them to the parking slot, refills when all three slots are empty, and
// greys the pieces that fit nowhere. With the rotate power a tap turns a piece; during
// the tutorial it serves the tutorial's fixed pieces.
//
// Its parts: where the slots stand (TrayLayout), which pieces still fit (TrayFit), the
// hand that points at the parking slot (ParkingHint) and what the rotate mode does to the
// pieces (TrayRotate). The touches, the drop and the piece supply are its own.
//
// The play screen creates it; every other part reaches it through GameLayerData.
#pragma once

#include <map>
#include <vector>

#include "framework/ui/BasicNode.h"
#include "game/board/Cell.h"
#include "game/board/ParkingHint.h"
#include "game/board/TrayLayout.h"

class CellTransferStation;
class GameBoardBase;
struct TrayFit;

class TouchBoard : public BasicNode {
public:
    static constexpr int kSlots = tray_layout::kSlots;
    static constexpr float kSlotScale = 0.45f;
    static constexpr float kLiftSeconds = 0.1f;
    // Where a piece stands in the tray: at rest, and while a finger holds it.
    static constexpr int kPieceRestZ = 0;
    static constexpr int kPieceHeldZ = 2;

    static TouchBoard* create();
    bool init();
    ~TouchBoard() override;

    void initData() override;
    void initView() override;

    virtual bool getCanTouchCell() { return mCanTouch; }
    virtual void setCanTouchCell(bool on) { mCanTouch = on; }
    virtual void hideTutorialHand();
    virtual void deleTutorialHand();
    virtual void onBeganTutorialHand();
    virtual void onEndedTutorialHand();

    Cell* createCell(int slot, int type, int colour, int target, ROTATE_DIRECTION_TYPE dir, bool flyIn);
    void createNextCells();
    void createNextCellsByTutorial();
    static int getNextCellKind();
    // The supply's steps the mode objects put a game's first tray together with.
    // The daily challenge's saved tray, then as many new pieces as it needs.
    void createChallengeCells();
    // The end of putting a saved tray back: new pieces when none came back, else a
    // refresh; a moment later the game ends when no piece has room.
    void finishRestoring(bool restored);
    void newCells(bool refreshDue);
    [[nodiscard]] const std::vector<Cell*>& getNextCellsVec() const { return mCells; }
    [[nodiscard]] std::vector<Cell*> getAllCellsVec() const;
    [[nodiscard]] k2d::Vec2 getNextCellsIdx(int slot) const;
    void refreshCellsPlaceStatus();
    void refreshCellsPlaceStatusByMagnet();
    void onGameReviveNotified();
    void onStartRotateCellNotified();
    void onStopRotateCellNotified();
    void playTipTranferAnim();
    void stopTipTranferAnim();
    void resumeTipTranferAnim();
    void pauseTipTranferAnim();
    void refreshCellRotateStatus();
    void setSelectCell(const k2d::Vec2& point);
    void onLongTouched(float dt);
    void placeCell();
    void selMoveEnd_callBack(Cell* piece);
    void playRotateIconAnim();
    void stopRotateIconAnim();
    void showTutorialHand();
    void onToturialFinishNotified();

    bool onTouchBegan(k2d::Touch* touch, k2d::Event* event) override;
    void onTouchMoved(k2d::Touch* touch, k2d::Event* event) override;
    void onTouchEnded(k2d::Touch* touch, k2d::Event* event) override;
    void onTouchCancelled(k2d::Touch* touch, k2d::Event* event) override;

    [[nodiscard]] CellTransferStation* getTransferStation() const { return mStation; }
    [[nodiscard]] Cell* getSelectCell() const { return mSelectCell; }
    [[nodiscard]] const std::map<int, _Vec2Info>& slotGeometry() const { return mSlots; }
    [[nodiscard]] bool isBusy() const { return mPieceBusy || mRefilling || mSelectCell; }
    [[nodiscard]] k2d::Node* getHintHand() const { return mHint.hand(); }

public:
    TouchBoard() = default;

private:
    // The three ends of a drop: on the board, into the parking slot, or back home.
    void onPiecePlaced(GameBoardBase& gameBoard, Cell* piece, bool parked, int slot);
    void onPieceParked(GameBoardBase& gameBoard, Cell* piece, int slot);
    void onPieceRefused(GameBoardBase& gameBoard, Cell* piece, bool parked, int slot);
    // A piece leaves its tray slot: the slot is empty, and so is its entry in an event's
    // saved tray.
    void releaseSlot(int slot);
    // A dropped piece flies to where it rests, back at the tray's scale.
    void flyHome(Cell* piece, const k2d::Vec2& home);
    // Marks what fits (TrayFit) and the rotate mode's waiting on every piece.
    TrayFit markPlaceStatus(GameBoardBase& gameBoard);
    [[nodiscard]] bool holdsParked() const;
    // Where the held piece sits for a touch point: above the finger by the lift and half
    // the piece's height.
    [[nodiscard]] k2d::Vec2 liftedPosition(const k2d::Vec2& point) const;
    [[nodiscard]] k2d::Vec2 toStation(const k2d::Vec2& trayPoint) const;
    void followTouch();
    void releaseTouch();
    void scheduleRefresh();
    void createFirstCells();

    bool mCanTouch = true;
    CellTransferStation* mStation = nullptr;
    Cell* mSelectCell = nullptr;
    std::map<int, _Vec2Info> mSlots;
    std::vector<Cell*> mCells = std::vector<Cell*>(kSlots, nullptr);
    bool mRotateMode = false;
    k2d::Vec2 mTouchPoint;
    bool mTouchInStation = false;
    k2d::Vec2 mTouchStart;
    k2d::Vec2 mLiftOffset;
    bool mLifting = false;
    bool mDragging = false;
    bool mPieceBusy = false;
    bool mRefilling = false;
    ParkingHint mHint{*this};
    bool mBuilt = false;
};
