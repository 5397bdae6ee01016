/*
 * Runs the piece tray: it deals pieces into slots, follows a finger that lifts one, and on release
 * puts the piece on the board, parks it in the holder or flies it home. The content size must be
 * set before initData and initView, because the lift offset and slot layout come from it. A touch
 * goes through onTouchBegan, setSelectCell and onLongTouched, then followTouch on moves, and
 * placeCell picks the outcome. mSelectCell is the held piece, and mPieceBusy bars new touches from
 * the lift until the drop settles. Refresh notifications retest which pieces fit and drive the
 * parking hint and magnet highlight.
 */
#include "game/board/TouchBoard.h"

#include <random>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"
#include "game/board/CellTransferStation.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/TrayFit.h"
#include "game/board/TrayRotate.h"
#include "game/mode/ChallengeMode.h"
#include "game/mode/GameMode.h"
#include "game/play/GameFactory.h"
#include "game/play/GameLayerBase.h"
#include "input/Touch.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {

constexpr float kLiftShare = 0.6f;
constexpr float kFlyInSeconds = 0.3f;
constexpr float kFlyInRate = 0.3f;
constexpr float kRefillSeconds = 0.3f;
constexpr float kBusyAfterPlace = 0.11f;
constexpr float kRotateHold = 0.1f;
constexpr float kRotateSlop = 10.f;
constexpr float kRefreshDelay = 0.1f;
constexpr float kRestoredTestDelay = 1.f;
constexpr int kStationIdleZ = -1;
constexpr int kStationHeldZ = 100;
// Marks the lift action so that it can be stopped alone, leaving the piece's other actions
// running.
constexpr int kLiftTag = 7101;
constexpr const char* kWrongSound = "audio/blockwrong.mp3";
constexpr const char* kLongTouchKey = "long_touch";

struct TutorialPiece {
    int type;
    int colour;
};
// Indexed by tutorial step, so its length must match the 0 to 2 clamp in
// createNextCellsByTutorial.
constexpr std::array<TutorialPiece, 3> kTutorialPieces = {{{8, 2}, {7, 1}, {9, 5}}};

// Both bounds are included, so drawInt(0, 3) can return 3.
int drawInt(int low, int high)
{
    std::uniform_int_distribution<int> pick(low, high);
    return pick(Random::engine());
}

int drawColour()
{
    // The remainder is 0 to 6, so colours run from 1 to 7: a draw of 9 gives 9 % 7 + 1 = 3.
    return drawInt(0, 2147483647) % 7 + 1;
}

ROTATE_DIRECTION_TYPE drawDirection()
{
    // The cast relies on the four directions having the values 0 to 3.
    return static_cast<ROTATE_DIRECTION_TYPE>(drawInt(0, 3));
}

GameBoardBase* board()
{
    return GameLayerData::getIntance()->getCurGameBoard();
}

bool guided()
{
    return GameData::getInstance()->getIsToturialGuided();
}

// Where a parked piece rests, in the parking slot's coordinates.
Vec2 stationCentre()
{
    return {CellTransferStation::kSide / 2, CellTransferStation::kSide / 2};
}

GameMode& mode()
{
    return GameLayerData::getIntance()->mode();
}

} // namespace

TouchBoard* TouchBoard::create()
{
    return makeNode<TouchBoard>();
}

TouchBoard::~TouchBoard()
{
    // A tray that goes while a finger is down leaves no touch behind it.
    GameLayerData::GameTouching = false;
}

bool TouchBoard::init()
{
    if (!Node::init())
        return false;
    mTouchListenerOn = true;
    mSwallowTouches = true;
    return true;
}

void TouchBoard::initData()
{
    NotificationCenter& center = NotificationCenter::getInstance();
    center.addObserver(this, kMsgRefreshCell, [this](Ref*) { refreshCellsPlaceStatus(); });
    center.addObserver(this, kMsgRotateCellStart, [this](Ref*) { onStartRotateCellNotified(); });
    center.addObserver(this, kMsgRotateCellStop, [this](Ref*) { onStopRotateCellNotified(); });
    center.addObserver(this, kMsgTipTranfer, [this](Ref*) { playTipTranferAnim(); });
    center.addObserver(this, kMsgTipTranferStop, [this](Ref*) { stopTipTranferAnim(); });
    center.addObserver(this, kMsgRefreshCellMagnet, [this](Ref*) { refreshCellsPlaceStatusByMagnet(); });
    center.addObserver(this, kMsgToturialFinish, [this](Ref*) { onToturialFinishNotified(); });
    // A tray 300 high lifts a piece by 180, before liftedPosition adds half of the piece's own
    // height.
    mLiftOffset = Vec2(0.f, kLiftShare * getContentSize().height);
}

void TouchBoard::initView()
{
    // A second call would add another holder and deal over the pieces already in the slots.
    if (mBuilt)
        return;
    mBuilt = true;
    const Size size = getContentSize();
    mSlots = tray_layout::slots(size);
    // The holder must exist before the first deal, since newCells empties it and the touch code
    // uses it without a null test.
    mStation = CellTransferStation::create();
    mStation->setPosition(tray_layout::stationPosition(size));
    addChild(mStation, kStationIdleZ);
    mHint.setStation(mStation);
    createFirstCells();
}

void TouchBoard::createFirstCells()
{
    // Until the tutorial flag is set, one fixed piece is dealt; afterwards the game mode decides
    // how the tray is filled.
    if (!guided()) {
        createNextCellsByTutorial();
        return;
    }
    mode().createFirstCells(*this);
}

void TouchBoard::createChallengeCells()
{
    ChallengeMode::restoreTray(*this);
}

void TouchBoard::finishRestoring(bool restored)
{
    if (restored)
        scheduleRefresh();
    else
        newCells(true);
    // A game saved after its last move but killed before that move's game-over test
    // comes back with nothing to play: it takes the end it missed, as if the move had
    // just been made. A single piece that could still be parked points at the slot.
    runAction(sequence(delay(kRestoredTestDelay), callFunc([] {
                           if (GameBoardBase* b = board())
                               b->endGameIfNoMove();
                       })));
}

// Deals a full tray without animation or target jewels and empties the holder. Slots should be
// empty on entry, because createCell overwrites the stored pointer without removing the old node.
void TouchBoard::newCells(bool refreshDue)
{
    const GameMode& supply = mode();
    for (int i = 0; i < kSlots; ++i) {
        const int type = getNextCellKind();
        const int colour = drawColour();
        createCell(i, type, colour, Cell::kNoTarget, drawDirection(), false);
        supply.rememberTrayPiece(i, type, colour, 0);
    }
    if (refreshDue)
        scheduleRefresh();
    mStation->setTransferCellType(-1, -1, -1);
}

void TouchBoard::scheduleRefresh()
{
    // The message comes back to this tray through the observer set in initData, and runs
    // refreshCellsPlaceStatus after 0.1 s.
    scheduleOnce([](float) { NotificationCenter::getInstance().postNotification(kMsgRefreshCell); },
                 kRefreshDelay, "delay_refresh_cells");
}

// Builds a piece at slot scale and stores it in mCells. The slot must be from 0 to kSlots - 1. If
// the piece can't be created, the slot keeps its old pointer, so callers that replace a piece set
// the slot to null first.
Cell* TouchBoard::createCell(int slot, int type, int colour, int target, ROTATE_DIRECTION_TYPE dir,
                             bool flyIn)
{
    Cell* piece = Cell::create(type, colour, target, dir);
    if (!piece)
        return nullptr;
    const Vec2 centre = mSlots[slot].centre;
    piece->setScale(kSlotScale);
    // placeCell reads this tag back to learn which slot the piece came from.
    piece->setTag(slot);
    addChild(piece);
    mCells[size_t(slot)] = piece;
    if (flyIn) {
        // The flight starts one tray width to the left: with width 700 and a centre at x = 350, it
        // begins at x = -350.
        piece->setPosition(centre - Vec2(getContentSize().width, 0.f));
        piece->runAction(easeOut(moveTo(kFlyInSeconds, centre), kFlyInRate));
    } else {
        piece->setPosition(centre);
    }
    return piece;
}

// Refills the tray only when all slots are empty, so it can be called after any piece leaves. If
// the board then reports no room for the new pieces, slot 0 is replaced by the single square.
void TouchBoard::createNextCells()
{
    logInfo("TouchBoard", "createNextCells --------------");
    for (Cell* piece : mCells) {
        if (piece)
            return;
    }
    const GameMode& supply = mode();
    // In an event level one new piece may carry a target jewel the level still needs.
    const GameMode::RefillJewel jewel = supply.drawRefillJewel();
    for (int i = 0; i < kSlots; ++i) {
        const int type = getNextCellKind();
        const int colour = drawColour();
        const int target = supply.refillTarget(i, jewel);
        Cell* piece = createCell(i, type, colour, target, drawDirection(), true);
        if (piece)
            piece->setWaitRotate(mRotateMode);
        supply.rememberTrayPiece(i, type, colour, target);
    }
    GameBoardBase* gameBoard = board();
    if (gameBoard && !gameBoard->testHasLoactionToPlayCells(true)) {
        if (mCells[0])
            mCells[0]->removeFromParent();
        // Cleared before createCell, which may return null and would otherwise leave a pointer to
        // the removed piece.
        mCells[0] = nullptr;
        // The single square always carries the refill's target jewel; it takes the jewel's
        // kind for its colour when slot 0 was the one to carry it. An event level keeps it
        // in its state, so a resumed level shows the tray the player saw.
        Cell* single = createCell(0, 0, jewel.slot == 0 ? jewel.kind : -1, jewel.kind, drawDirection(), true);
        if (single)
            supply.rememberTrayPiece(0, 0, single->getFileNum(), jewel.kind);
    }
    // Touches are refused while the pieces fly in; kRefillSeconds equals kFlyInSeconds, so a
    // longer flight needs both changed.
    mRefilling = true;
    scheduleOnce([this](float) { mRefilling = false; }, kRefillSeconds, "schedule_cells_moving");
    NotificationCenter::getInstance().postNotification(kMsgRefreshCell);
    if (GameBoardBase* b2 = board())
        b2->cleanGuideCell();
}

void TouchBoard::createNextCellsByTutorial()
{
    // Keeps the table index valid: a step of 5 uses the entry for step 2.
    const int step = std::clamp(GameLayerData::getIntance()->getTutorialStep(), 0, 2);
    if (mCells[1])
        mCells[1]->removeFromParent();
    mCells[1] = nullptr;
    const TutorialPiece& piece = kTutorialPieces[size_t(step)];
    createCell(1, piece.type, piece.colour, Cell::kNoTarget, ROTATE_DIRECTION_0, false);
    if (step >= 1)
        showTutorialHand();
}

int TouchBoard::getNextCellKind()
{
    return mode().nextPieceKind();
}

// Returns the tray slots in order and then the parked piece, with nulls kept. The position
// matters: markPlaceStatus passes kSlots to the scan beside this list, whose last entry is the
// parked piece.
std::vector<Cell*> TouchBoard::getAllCellsVec() const
{
    std::vector<Cell*> all = mCells;
    all.push_back(mStation ? mStation->getTransferCell() : nullptr);
    return all;
}

// Gives a world point: the piece's current position, even in mid-flight, or the slot's rest centre
// when it is empty. An unknown slot gives (0, 0), and find avoids adding an entry for it to
// mSlots.
Vec2 TouchBoard::getNextCellsIdx(int slot) const
{
    const Cell* piece = slot >= 0 && slot < kSlots ? mCells[size_t(slot)] : nullptr;
    if (piece)
        return convertToWorldSpace(piece->getPosition());
    const auto found = mSlots.find(slot);
    return found == mSlots.end() ? Vec2() : convertToWorldSpace(found->second.centre);
}

// --- placement status ---

TrayFit TouchBoard::markPlaceStatus(GameBoardBase& gameBoard)
{
    const TrayFit fit = TrayFit::scan(gameBoard, getAllCellsVec(), size_t(kSlots));
    refreshCellRotateStatus();
    return fit;
}

// Retests all pieces and updates the hints. One fitting piece is enough to stop the parking hint;
// it starts only when exactly one tray piece is stuck, the holder is empty and no hint hand is up.
void TouchBoard::refreshCellsPlaceStatus()
{
    GameBoardBase* gameBoard = board();
    if (!gameBoard)
        return;
    const TrayFit fit = markPlaceStatus(*gameBoard);
    if (fit.fitting >= 1) {
        stopTipTranferAnim();
    } else if (fit.unfittingTray == 1 && mStation->getTransferCellType() < 0 && !mHint.hand()) {
        playTipTranferAnim();
    }
    if (!mode().offersMagnet())
        return;
    // The highlight needs one piece that fits and a risk of at least two: a board count of 1 plus
    // an unfitting parked piece gives 2 and lights it.
    const int risky = gameBoard->testHasTwoDisabledCell() + (fit.parkedUnfit ? 1 : 0);
    // The info object lives on the stack, so observers may use its address only during the post.
    CCInfo info(fit.fitting >= 1 && risky >= 2 ? 1 : 0);
    NotificationCenter::getInstance().postNotification(kMsgMagnetHighlight, &info);
}

void TouchBoard::refreshCellsPlaceStatusByMagnet()
{
    GameBoardBase* gameBoard = board();
    if (!gameBoard)
        return;
    const TrayFit fit = markPlaceStatus(*gameBoard);
    if (!mode().offersMagnet())
        return;
    NotificationCenter& center = NotificationCenter::getInstance();
    // This message returns to stopTipTranferAnim through the observer in initData.
    if (fit.unfitting() == 0)
        center.postNotification(kMsgTipTranferStop);
    CCInfo info(fit.unfitting() >= 2 && fit.fitting >= 1 ? 1 : 0);
    center.postNotification(kMsgMagnetHighlight, &info);
}

void TouchBoard::onGameReviveNotified()
{
    refreshCellsPlaceStatus();
}

// --- rotate mode ---

void TouchBoard::onStartRotateCellNotified()
{
    if (mRotateMode)
        return;
    mRotateMode = true;
    refreshCellRotateStatus();
}

void TouchBoard::onStopRotateCellNotified()
{
    if (mRotateMode) {
        mRotateMode = false;
        refreshCellRotateStatus();
    }
    // Reporting and saving run on every stop message, even when rotate mode was already off.
    tray_rotate::reportTurned(mCells);
    GameLayerData::getIntance()->saveGameInfo();
}

void TouchBoard::refreshCellRotateStatus()
{
    tray_rotate::markWaiting(getAllCellsVec(), mRotateMode);
}

void TouchBoard::playRotateIconAnim()
{
    tray_rotate::playIcons(getAllCellsVec());
}

void TouchBoard::stopRotateIconAnim()
{
    tray_rotate::stopIcons(getAllCellsVec());
}

// --- parking hint ---

void TouchBoard::playTipTranferAnim()
{
    mHint.play(mCells);
}

void TouchBoard::resumeTipTranferAnim()
{
    mHint.resume();
}

void TouchBoard::pauseTipTranferAnim()
{
    mHint.pause();
}

void TouchBoard::stopTipTranferAnim()
{
    mHint.stop();
}

// --- touches ---

bool TouchBoard::holdsParked() const
{
    return mSelectCell && mStation && mSelectCell == mStation->getTransferCell();
}

// Goes through world space, because the holder and the tray each have their own origin. A parked
// piece's position is in holder coordinates.
Vec2 TouchBoard::toStation(const Vec2& trayPoint) const
{
    return mStation->convertToNodeSpace(convertToWorldSpace(trayPoint));
}

// Keeps the piece visible above the finger. With a tray height of 300 and a piece height of 120,
// it sits 180 + 60 = 240 above the touch. mSelectCell must be set first for the height to count.
Vec2 TouchBoard::liftedPosition(const Vec2& point) const
{
    return point + mLiftOffset + Vec2(0.f, mSelectCell ? mSelectCell->getPixelHeight() / 2 : 0.f);
}

bool TouchBoard::onTouchBegan(Touch* touch, Event* /*event*/)
{
    // One piece is handled at a time: a held piece, a drop still settling or a refill in flight
    // each refuse the new touch.
    if (GameLayerData::getIntance()->getIsGameOver() || mRefilling || mSelectCell || mPieceBusy || !mCanTouch)
        return false;
    const Vec2 point = convertTouchToNodeSpace(touch);
    const Size size = getContentSize();
    if (point.x < 0.f || point.y < 0.f || point.x > size.width || point.y > size.height)
        return false;
    mTouchPoint = point;
    mTouchStart = touch->getLocation();
    mTouchInStation = false;
    // Runs after mTouchPoint is stored, because a hit in the holder replaces that point with
    // holder coordinates.
    setSelectCell(point);
    GameLayerData::GameTouching = true;
    // In rotate mode a short tap turns the piece, so the lift waits 0.1 s; otherwise it starts at
    // once.
    if (mRotateMode)
        scheduleOnce([this](float dt) { onLongTouched(dt); }, kRotateHold, kLongTouchKey);
    else
        onLongTouched(0.f);
    // The touch is claimed even when no piece was picked, so releaseTouch still runs and lowers
    // the holder.
    return true;
}

void TouchBoard::setSelectCell(const Vec2& point)
{
    for (int i = 0; i < kSlots; ++i) {
        // Picks the first column whose right edge lies beyond the touch: with edges at 240, 480
        // and 720, x = 300 selects slot 1. This needs the edges to rise with the slot number.
        if (mSlots[i].right <= point.x)
            continue;
        Cell* piece = mCells[size_t(i)];
        // An empty slot, or a piece that is turning or hidden, ends the search here, and the
        // holder is not tried.
        if (!piece || piece->getWaitRotateAnim() || !piece->isVisible())
            return;
        mSelectCell = piece;
        piece->setLocalZOrder(kPieceHeldZ);
        if (mRotateMode) {
            piece->setWaitRotate(true);
            piece->stopRotateIconAnim();
        }
        break;
    }
    const Vec2 inStation = toStation(point);
    if (!mStation->isContain(inStation))
        return;
    // A hit in the holder takes precedence over the tray piece, and an empty holder leaves nothing
    // selected.
    mSelectCell = mStation->getTransferCell();
    mStation->setLocalZOrder(kStationHeldZ);
    if (mSelectCell && mRotateMode) {
        mSelectCell->setWaitRotate(true);
        mSelectCell->stopRotateIconAnim();
    }
    mTouchPoint = inStation;
    mTouchInStation = true;
}

// Lifts the selected piece to its place above the finger. It is called from touch-down, from the
// hold timer or from the first real move in rotate mode.
void TouchBoard::onLongTouched(float /*dt*/)
{
    Cell* piece = mSelectCell;
    if (!piece)
        return;
    // A piece with no place on the board can still be dragged to an empty holder, but with the
    // holder occupied it stays down.
    if (!piece->getIsPlaceaAvailable() && mStation->getTransferCellType() >= 0)
        return;
    // Only the parked piece's touch is taken into the holder's coordinates: a tray piece
    // dragged over the holder keeps tray coordinates, or its lift would land elsewhere, and
    // a parked piece dragged out of the holder's square keeps the holder's.
    if (holdsParked() && !mTouchInStation) {
        mTouchPoint = toStation(mTouchPoint);
        mTouchInStation = true;
    }
    const Vec2 target = liftedPosition(mTouchPoint);
    piece->stopActionByTag(kLiftTag);
    Action* lift = sequence(spawn(moveTo(kLiftSeconds, target), scaleTo(kLiftSeconds, 1.f)),
                            callFunc([this] { mLifting = false; }));
    lift->setTag(kLiftTag);
    piece->runAction(lift);
    piece->setIsInTouchStatus(true);
    mPieceBusy = true;
    // Until the lift's callback clears this flag, followTouch leaves the position alone, so the
    // two don't pull the piece apart.
    mLifting = true;
    mDragging = true;
    if (!guided())
        onBeganTutorialHand();
    if (GameBoardBase* gameBoard = board())
        gameBoard->cleanGuideCell();
    mHint.pause();
}

void TouchBoard::followTouch()
{
    Cell* piece = mSelectCell;
    // The lift runs its 0.1 s to the end; the piece follows the finger from the next move.
    if (mLifting)
        return;
    piece->setPosition(liftedPosition(mTouchPoint));
    if (GameBoardBase* gameBoard = board())
        gameBoard->tempoPlaceCell(piece);
    // Holder feedback is shown only once the tutorial is done, matching placeCell, which refuses
    // parking before that.
    if (guided())
        mStation->updateTransferAreaState(piece);
}

void TouchBoard::onTouchMoved(Touch* touch, Event* /*event*/)
{
    Cell* piece = mSelectCell;
    if (!piece)
        return;
    if (!piece->getIsPlaceaAvailable() && mStation->getTransferCellType() >= 0)
        return;
    if (mRotateMode && !mPieceBusy) {
        const Vec2 d = touch->getLocation() - mTouchStart;
        // Compares squared distances: a move of (6, 7) gives 85, below 100, and is still a tap,
        // while (8, 8) gives 128 and lifts the piece.
        if (d.x * d.x + d.y * d.y < kRotateSlop * kRotateSlop)
            return;
    }
    mTouchPoint = convertTouchToNodeSpace(touch);
    mTouchInStation = false;
    if (holdsParked()) {
        mTouchPoint = toStation(mTouchPoint);
        mTouchInStation = true;
    }
    if (!mPieceBusy) {
        // The move lifts the piece early, so the pending timer is dropped to keep it from lifting
        // a second time.
        unschedule(kLongTouchKey);
        onLongTouched(0.f);
        return;
    }
    followTouch();
}

void TouchBoard::onTouchEnded(Touch* /*touch*/, Event* /*event*/)
{
    releaseTouch();
}

void TouchBoard::onTouchCancelled(Touch* /*touch*/, Event* /*event*/)
{
    releaseTouch();
}

void TouchBoard::releaseTouch()
{
    GameLayerData::GameTouching = false;
    // A hold timer left running could lift a piece after the finger has gone.
    unschedule(kLongTouchKey);
    // A touch that ends without a drop lowers what its touch-down raised, as a drop does:
    // a piece left at the held z order covers a piece flying back past it, a holder left
    // above the tray covers the next piece dragged over it.
    Cell* piece = mSelectCell;
    if (!piece) {
        mStation->setLocalZOrder(kStationIdleZ);
        return;
    }
    // In rotate mode a piece that was never lifted was tapped, and it turns in place below instead
    // of being dropped.
    if (!mRotateMode || mDragging) {
        placeCell();
        return;
    }
    piece->setWaitRotate(true);
    piece->playRotateCellAnim();
    piece->setLocalZOrder(kPieceRestZ);
    mSelectCell = nullptr;
    mStation->setLocalZOrder(kStationIdleZ);
    Audio::getInstance()->playClickEffect();
}

// --- the drop ---

void TouchBoard::placeCell()
{
    mDragging = false;
    GameBoardBase* gameBoard = board();
    // Held here: a placed piece leaves the tray before its drop is finished.
    const RefPtr<Cell> piece(mSelectCell);
    if (!gameBoard || !piece)
        return;
    // Read before the drop, since the outcome methods clear mSelectCell, which holdsParked depends
    // on.
    const bool parked = holdsParked();
    const int slot = piece->getTag();
    // The board gets the first chance, then the holder, and otherwise the piece goes home. A
    // parked piece can't be parked again, so it returns to the holder.
    if (gameBoard->addCell(piece.get()))
        onPiecePlaced(*gameBoard, piece.get(), parked, slot);
    else if (guided() && !parked && mStation->tryPlaceCell(piece.get()))
        onPieceParked(*gameBoard, piece.get(), slot);
    else
        onPieceRefused(*gameBoard, piece.get(), parked, slot);
    gameBoard->cleanGuideCell();
    mStation->setLocalZOrder(kStationIdleZ);
    if (mStation->getDropLight())
        mStation->getDropLight()->setVisible(false);
}

void TouchBoard::onPiecePlaced(GameBoardBase& gameBoard, Cell* piece, bool parked, int slot)
{
    if (!guided()) {
        onEndedTutorialHand();
        hideTutorialHand();
    }
    SendEventMgr::getInstance()->send_Challenge_placeCell();
    gameBoard.cleanTempoShadowCell(false);
    if (parked) {
        // The emptied slot is stored at once, so the board that now holds the piece
        // is saved with it; a kill before the clear would otherwise lose the piece.
        mStation->setTransferCellType(-1, -1, -1);
        GameLayerData::getIntance()->saveGameInfo();
    } else {
        piece->removeFromParent();
        releaseSlot(slot);
    }
    mSelectCell = nullptr;
    // New touches stay refused for 0.11 s after a placement.
    delayTodo(kBusyAfterPlace, [this] { mPieceBusy = false; });
}

void TouchBoard::onPieceParked(GameBoardBase& gameBoard, Cell* piece, int slot)
{
    gameBoard.cleanTempoShadowCell(false);
    stopTipTranferAnim();
    mHint.forgetStart();
    // The target is in holder coordinates, so the piece must already be the holder's child here.
    flyHome(piece, stationCentre());
    releaseSlot(slot);
    mSelectCell = nullptr;
    mPieceBusy = false;
    // Parking the last tray piece empties the tray, so the refill follows releaseSlot; otherwise
    // this call returns early. Saving comes afterwards, to include any new pieces.
    createNextCells();
    mode().saveTrayState();
    GameLayerData::getIntance()->saveGameInfo();
    Audio::getInstance()->playEffect(kWrongSound);
}

void TouchBoard::onPieceRefused(GameBoardBase& gameBoard, Cell* piece, bool parked, int slot)
{
    if (!guided())
        onEndedTutorialHand();
    gameBoard.cleanTempoShadowCell(true);
    // The clamp keeps the lookup on a real slot. mPieceBusy stays set until the flight's callback,
    // so no other piece can be taken before this one is home.
    flyHome(piece, parked ? stationCentre() : mSlots[std::clamp(slot, 0, kSlots - 1)].centre);
    mSelectCell = nullptr;
    Audio::getInstance()->playEffect(kWrongSound);
}

void TouchBoard::releaseSlot(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return;
    mCells[size_t(slot)] = nullptr;
    // A type of -1 records the slot as empty, so the stored tray matches mCells.
    mode().rememberTrayPiece(slot, -1, 0, 0);
}

// Reverses the lift, back to slot scale and the resting z order. The home point must be in the
// coordinates of the piece's parent: tray or holder.
void TouchBoard::flyHome(Cell* piece, const Vec2& home)
{
    piece->runAction(sequence(spawn(moveTo(kLiftSeconds, home), scaleTo(kLiftSeconds, kSlotScale)),
                              callFunc([this, piece] { selMoveEnd_callBack(piece); })));
    piece->setLocalZOrder(kPieceRestZ);
    piece->setIsInTouchStatus(false);
}

void TouchBoard::selMoveEnd_callBack(Cell* piece)
{
    mPieceBusy = false;
    if (!GameLayerData::GameTouching && !guided() && mCells[1])
        showTutorialHand();
    if (mRotateMode && piece) {
        piece->setWaitRotate(true);
        piece->playRotateIconAnim();
    }
    // Pairs with the pause made in onLongTouched when the piece was lifted.
    resumeTipTranferAnim();
}

// --- tutorial hooks ---

void TouchBoard::showTutorialHand()
{
    if (GameLayerData::GameTouching || !mCells[1])
        return;
    if (GameLayerBase* screen = GameLayerData::getIntance()->getCurGameLayer())
        screen->showGuideView();
}

void TouchBoard::hideTutorialHand()
{
    if (GameLayerBase* screen = GameLayerData::getIntance()->getCurGameLayer())
        screen->hideGuideView();
}

void TouchBoard::deleTutorialHand()
{
    if (GameLayerBase* screen = GameLayerData::getIntance()->getCurGameLayer())
        screen->deleGuideView();
}

void TouchBoard::onBeganTutorialHand()
{
    // Raised for the length of a tutorial drag. Both the placed and refused outcomes lower it
    // again; parking needn't, as it is possible only after the tutorial.
    setLocalZOrder(GameFactory::kTrayDraggingZ);
}

void TouchBoard::onEndedTutorialHand()
{
    setLocalZOrder(GameFactory::kTrayZ);
}

void TouchBoard::onToturialFinishNotified()
{
    deleTutorialHand();
    PlatformHelper::getInstance()->doEventByName("game_course_finish");
}
