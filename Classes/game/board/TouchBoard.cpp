#include "game/board/TouchBoard.h"

#include <random>

#include "actions/Actions.h"
#include "activity/ActivityGameData.h"
#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"
#include "game/board/ActivityCellTypeMgr.h"
#include "game/board/CellTransferStation.h"
#include "game/board/ChallengeCellTypeMgr.h"
#include "game/board/ClassicCellTypeMgr.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/play/GameFactory.h"
#include "game/play/GameLayerBase.h"
#include "input/Touch.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace {

constexpr float kSlotMargin = 0.13f;
constexpr float kStationRoom = 185.f;
constexpr float kStationX = 0.862f;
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
constexpr int kHintZ = 100;
constexpr int kLiftTag = 7101;
constexpr const char* kWrongSound = "audio/blockwrong.mp3";
constexpr const char* kHandFrame = "img/game/guide_hand.png";
constexpr const char* kRotateIconFrame = "img/game/rotate/rotate_item.png";
constexpr const char* kLongTouchKey = "long_touch";

struct TutorialPiece {
    int type;
    int colour;
};
constexpr std::array<TutorialPiece, 3> kTutorialPieces = {{{8, 2}, {7, 1}, {9, 5}}};

int drawInt(int low, int high)
{
    std::uniform_int_distribution<int> pick(low, high);
    return pick(Random::engine());
}

int drawColour()
{
    return drawInt(0, 2147483647) % 7 + 1;
}

ROTATE_DIRECTION_TYPE drawDirection()
{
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
    mLiftOffset = Vec2(0.f, kLiftShare * getContentSize().height);
}

void TouchBoard::initView()
{
    if (mBuilt)
        return;
    mBuilt = true;
    const Size size = getContentSize();
    const float e = kSlotMargin * size.width;
    const float f = (size.width - kStationRoom - 2 * e) / 2;
    for (int i = 0; i < kSlots; ++i)
        mSlots[i] = {e + f * float(i) + f / 2, Vec2(e + f * float(i), size.height / 2)};
    mStation = CellTransferStation::create();
    mStation->setPosition(Vec2(kStationX * size.width, 0.5f * size.height));
    addChild(mStation, kStationIdleZ);
    createFirstCells();
}

void TouchBoard::createFirstCells()
{
    if (!guided()) {
        createNextCellsByTutorial();
        return;
    }
    GameLayerData* registry = GameLayerData::getIntance();
    const int mode = GameData::getInstance()->getGameMode();
    if (mode == GameData::kModeClassic && registry->hasGameSaveStatus()) {
        bool restored = false;
        const classic_save::Record& record = registry->savedRecord();
        for (int i = 0; i < kSlots; ++i) {
            const classic_save::TraySlot& slot = record.tray[size_t(i)];
            // A type the shape table lacks is taken as an empty slot: no saved byte can
            // bring in a piece the board cannot place.
            if (!slot.holdsPiece() || slot.type >= shapes::kTypeCount)
                continue;
            Cell* piece = createCell(i, slot.type, std::clamp(int(slot.colour), 1, 7), Cell::kNoTarget,
                                     ROTATE_DIRECTION_0, false);
            std::vector<bool> stars(size_t(piece->getGirdCount()), false);
            if (slot.star != classic_save::kNoStar && slot.star < stars.size())
                stars[slot.star] = true;
            piece->updateGridsStarStatus(stars);
            restored = true;
        }
        finishRestoring(restored);
        return;
    }
    if (mode == GameData::kModeChallenge) {
        createChallengeCells();
        return;
    }
    if (mode == GameData::kModeEvent && ActivityGameData::getInstance()->hasCache()) {
        bool restored = false;
        for (int i = 0; i < kSlots; ++i) {
            const _Vec3Int cached = ActivityGameData::getInstance()->getTouchCache(i);
            if (cached.x >= 0 && cached.y >= 1 &&
                createCell(i, cached.x, cached.y, cached.z, ROTATE_DIRECTION_0, false))
                restored = true;
        }
        finishRestoring(restored);
        return;
    }
    newCells(false);
}

void TouchBoard::createChallengeCells()
{
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    if (challenge->hasCache()) {
        const ChallengeInfo& level = *challenge->getLevelCache();
        const int slots = std::min({kSlots, int(level.nextTypes.size()), int(level.nextFileNums.size())});
        for (int i = 0; i < slots; ++i) {
            const int type = level.nextTypes[size_t(i)];
            const int colour = level.nextFileNums[size_t(i)];
            if (type >= 0 && type < shapes::kTypeCount && colour >= 1)
                createCell(i, type, std::clamp(colour, 1, 7), Cell::kNoTarget, ROTATE_DIRECTION_0, false);
        }
    }
    GameData* data = GameData::getInstance();
    data->setReviveBeforeScore(data->getCurScoreNum());
    // Fills all three slots when none was restored.
    createNextCells();
    finishRestoring(true);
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

void TouchBoard::newCells(bool refreshDue)
{
    const bool event = GameData::getInstance()->getGameMode() == GameData::kModeEvent;
    for (int i = 0; i < kSlots; ++i) {
        const int type = getNextCellKind();
        const int colour = drawColour();
        createCell(i, type, colour, Cell::kNoTarget, drawDirection(), false);
        if (event)
            ActivityGameData::getInstance()->setTouchCache(i, type, colour, 0);
    }
    if (refreshDue)
        scheduleRefresh();
    mStation->setTransferCellType(-1, -1, -1);
}

void TouchBoard::scheduleRefresh()
{
    scheduleOnce([](float) { NotificationCenter::getInstance().postNotification(kMsgRefreshCell); },
                 kRefreshDelay, "delay_refresh_cells");
}

Cell* TouchBoard::createCell(int slot, int type, int colour, int target, ROTATE_DIRECTION_TYPE dir,
                             bool flyIn)
{
    Cell* piece = Cell::create(type, colour, target, dir);
    if (!piece)
        return nullptr;
    const Vec2 centre = mSlots[slot].centre;
    piece->setScale(kSlotScale);
    piece->setTag(slot);
    addChild(piece);
    mCells[size_t(slot)] = piece;
    if (flyIn) {
        piece->setPosition(centre - Vec2(getContentSize().width, 0.f));
        piece->runAction(easeOut(moveTo(kFlyInSeconds, centre), kFlyInRate));
    } else {
        piece->setPosition(centre);
    }
    return piece;
}

void TouchBoard::createNextCells()
{
    logInfo("TouchBoard", "createNextCells --------------");
    for (Cell* piece : mCells) {
        if (piece)
            return;
    }
    const int mode = GameData::getInstance()->getGameMode();
    const bool event = mode == GameData::kModeEvent;
    ActivityGameData* eventState = ActivityGameData::getInstance();
    // In an event level one new piece may carry a target jewel the level still needs.
    int c = -1;
    int b = -1;
    if (event && (c = eventState->getTouchTarget()) >= 1) {
        b = drawInt(0, 2147483647) % kSlots;
        eventState->addTouchTarget(c);
    }
    for (int i = 0; i < kSlots; ++i) {
        const int type = getNextCellKind();
        const int colour = drawColour();
        const int target =
            mode == GameData::kModeClassic ? Cell::kStarChance : (i == b ? c : Cell::kNoTarget);
        Cell* piece = createCell(i, type, colour, target, drawDirection(), true);
        if (piece)
            piece->setWaitRotate(mRotateMode);
        if (event)
            eventState->setTouchCache(i, type, colour, target);
    }
    GameBoardBase* gameBoard = board();
    if (gameBoard && !gameBoard->testHasLoactionToPlayCells(true)) {
        if (mCells[0])
            mCells[0]->removeFromParent();
        mCells[0] = nullptr;
        // The single square always carries the refill's target jewel; it takes the jewel's
        // kind for its colour when slot 0 was the one to carry it. An event level keeps it
        // in its state, so a resumed level shows the tray the player saw.
        Cell* single = createCell(0, 0, b == 0 ? c : -1, c, drawDirection(), true);
        if (event && single)
            eventState->setTouchCache(0, 0, single->getFileNum(), c);
    }
    mRefilling = true;
    scheduleOnce([this](float) { mRefilling = false; }, kRefillSeconds, "schedule_cells_moving");
    NotificationCenter::getInstance().postNotification(kMsgRefreshCell);
    if (GameBoardBase* b2 = board())
        b2->cleanGuideCell();
}

void TouchBoard::createNextCellsByTutorial()
{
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
    GameData* data = GameData::getInstance();
    IdGroup group;
    switch (data->getGameMode()) {
    case GameData::kModeChallenge:
        group = ChallengeCellTypeMgr::getInstance()->getForceRandomIds(data->getCurScoreNum(), 0, 2);
        if (group.empty())
            group = ChallengeCellTypeMgr::getInstance()->getCanRandomIds(data->getCurScoreNum());
        break;
    case GameData::kModeEvent:
        if (const int fixed = ActivityGameData::getInstance()->getTouchBlock(); fixed >= 0)
            return fixed;
        [[fallthrough]];
    case GameData::kModeClassic:
    default: {
        BaseCellTypeMgr* mgr = data->getGameMode() == GameData::kModeEvent
                                   ? static_cast<BaseCellTypeMgr*>(ActivityCellTypeMgr::getInstance())
                                   : ClassicCellTypeMgr::getInstance();
        const int before = data->getReviveBeforeScore();
        const int later = data->getReviveLaterAddScore();
        group = mgr->getForceRandomIds(before, later, 2 - data->getUseReviveTimes());
        if (group.empty())
            group = mgr->getCanRandomIds(before + later);
        break;
    }
    }
    // No group, or an empty one: a single square, which fits wherever a cell is free.
    if (group.empty())
        return 0;
    return group[size_t(drawInt(0, int(group.size()) - 1))];
}

std::vector<Cell*> TouchBoard::getAllCellsVec() const
{
    std::vector<Cell*> all = mCells;
    all.push_back(mStation ? mStation->getTransferCell() : nullptr);
    return all;
}

Vec2 TouchBoard::getNextCellsIdx(int slot) const
{
    const Cell* piece = slot >= 0 && slot < kSlots ? mCells[size_t(slot)] : nullptr;
    if (piece)
        return convertToWorldSpace(piece->getPosition());
    const auto found = mSlots.find(slot);
    return found == mSlots.end() ? Vec2() : convertToWorldSpace(found->second.centre);
}

// --- placement status ---

void TouchBoard::refreshCellsPlaceStatus()
{
    GameBoardBase* gameBoard = board();
    if (!gameBoard)
        return;
    int fitting = 0;
    int unfittingTray = 0;
    bool parkedUnfit = false;
    Cell* lastFitting = nullptr;
    const std::vector<Cell*> all = getAllCellsVec();
    for (size_t i = 0; i < all.size(); ++i) {
        Cell* piece = all[i];
        if (!piece)
            continue;
        const bool fits = gameBoard->testCanPlay_erraticCell(piece, false);
        piece->setIsPlaceaAvailable(fits);
        if (fits) {
            ++fitting;
            lastFitting = piece;
        } else if (i < size_t(kSlots)) {
            ++unfittingTray;
        } else {
            parkedUnfit = true;
        }
    }
    gameBoard->cleanGuideCell();
    Vec2 where;
    if (fitting == 1 && gameBoard->testGetSingleAvailablePosForCell(lastFitting, where))
        gameBoard->addGuideCell(lastFitting->cloneGuideCell(), where);
    refreshCellRotateStatus();
    if (fitting >= 1) {
        stopTipTranferAnim();
    } else if (unfittingTray == 1 && mStation->getTransferCellType() < 0 && !mHintHand) {
        playTipTranferAnim();
    }
    if (GameData::getInstance()->getGameMode() != GameData::kModeClassic)
        return;
    const int risky = gameBoard->testHasTwoDisabledCell() + (parkedUnfit ? 1 : 0);
    CCInfo info(fitting >= 1 && risky >= 2 ? 1 : 0);
    NotificationCenter::getInstance().postNotification(kMsgMagnetHighlight, &info);
}

void TouchBoard::refreshCellsPlaceStatusByMagnet()
{
    GameBoardBase* gameBoard = board();
    if (!gameBoard)
        return;
    int fitting = 0;
    int unfitting = 0;
    Cell* lastFitting = nullptr;
    for (Cell* piece : getAllCellsVec()) {
        if (!piece)
            continue;
        const bool fits = gameBoard->testCanPlay_erraticCell(piece, false);
        piece->setIsPlaceaAvailable(fits);
        if (fits) {
            ++fitting;
            lastFitting = piece;
        } else {
            ++unfitting;
        }
    }
    gameBoard->cleanGuideCell();
    Vec2 where;
    if (fitting == 1 && gameBoard->testGetSingleAvailablePosForCell(lastFitting, where))
        gameBoard->addGuideCell(lastFitting->cloneGuideCell(), where);
    refreshCellRotateStatus();
    if (GameData::getInstance()->getGameMode() != GameData::kModeClassic)
        return;
    NotificationCenter& center = NotificationCenter::getInstance();
    if (unfitting == 0)
        center.postNotification(kMsgTipTranferStop);
    CCInfo info(unfitting >= 2 && fitting >= 1 ? 1 : 0);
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
    for (Cell* piece : mCells) {
        if (piece && piece->getpreType() != piece->getOldType()) {
            piece->setpreType(piece->getOldType());
            NotificationCenter::getInstance().postNotification(kMsgRotateUseFinish);
            break;
        }
    }
    GameLayerData::getIntance()->saveGameInfo();
}

void TouchBoard::refreshCellRotateStatus()
{
    for (Cell* piece : getAllCellsVec()) {
        if (piece)
            piece->setWaitRotate(mRotateMode);
    }
}

void TouchBoard::playRotateIconAnim()
{
    stopRotateIconAnim();
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kRotateIconFrame);
    if (!frame)
        return;
    for (Cell* piece : getAllCellsVec()) {
        if (!piece)
            continue;
        Sprite* icon = Sprite::createWithSpriteFrame(frame);
        icon->runAction(repeatForever(rotateBy(1.5f, 360.f)));
        piece->addChild(icon, Cell::kRotateIconZ, "rotate_icon");
    }
}

void TouchBoard::stopRotateIconAnim()
{
    for (Cell* piece : getAllCellsVec()) {
        while (piece && piece->getChildByName("rotate_icon"))
            piece->removeChildByName("rotate_icon");
    }
}

// --- parking hint ---

void TouchBoard::playTipTranferAnim()
{
    stopTipTranferAnim();
    Cell* first = nullptr;
    for (Cell* piece : mCells) {
        if (piece) {
            first = piece;
            break;
        }
    }
    if (!first)
        return;
    if (mHintStart == Vec2())
        mHintStart = first->getPosition();
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kHandFrame);
    if (!frame)
        return;
    Sprite* hand = Sprite::createWithSpriteFrame(frame);
    hand->setAnchorPoint(Vec2(0.5f, 1.f));
    hand->setPosition(mHintStart);
    addChild(hand, kHintZ);
    mHintHand = hand;
    resumeTipTranferAnim();
    mStation->playTipTranferAnim();
}

void TouchBoard::resumeTipTranferAnim()
{
    if (!mStation || !mHintHand)
        return;
    mHintHand->stopAllActions();
    mHintHand->setScale(1.f);
    mHintHand->setPosition(mHintStart);
    mHintHand->setVisible(true);
    mHintHand->runAction(repeatForever(
        sequence(scaleTo(0.3f, 0.8f), easeSineOut(moveTo(1.f, mStation->getPosition())), scaleTo(0.1f, 0.9f),
                 delay(1.25f), spawn(easeSineOut(moveTo(0.3f, mHintStart)), scaleTo(0.3f, 1.f)))));
    mStation->resumeTipTranferAnim();
}

void TouchBoard::pauseTipTranferAnim()
{
    if (mHintHand) {
        mHintHand->stopAllActions();
        mHintHand->setVisible(false);
    }
    if (mStation)
        mStation->pauseTipTranferAnim();
}

void TouchBoard::stopTipTranferAnim()
{
    if (mHintHand) {
        mHintHand->removeFromParent();
        mHintHand = nullptr;
    }
    if (mStation)
        mStation->stopTipTranferAnim();
}

// --- touches ---

bool TouchBoard::holdsParked() const
{
    return mSelectCell && mStation && mSelectCell == mStation->getTransferCell();
}

Vec2 TouchBoard::toStation(const Vec2& trayPoint) const
{
    return mStation->convertToNodeSpace(convertToWorldSpace(trayPoint));
}

Vec2 TouchBoard::liftedPosition(const Vec2& point) const
{
    return point + mLiftOffset + Vec2(0.f, mSelectCell ? mSelectCell->getPixelHeight() / 2 : 0.f);
}

bool TouchBoard::onTouchBegan(Touch* touch, Event* /*event*/)
{
    if (GameLayerData::getIntance()->getIsGameOver() || mRefilling || mSelectCell || mPieceBusy || !mCanTouch)
        return false;
    const Vec2 point = convertTouchToNodeSpace(touch);
    const Size size = getContentSize();
    if (point.x < 0.f || point.y < 0.f || point.x > size.width || point.y > size.height)
        return false;
    mTouchPoint = point;
    mTouchStart = touch->getLocation();
    mTouchInStation = false;
    setSelectCell(point);
    GameLayerData::GameTouching = true;
    if (mRotateMode)
        scheduleOnce([this](float dt) { onLongTouched(dt); }, kRotateHold, kLongTouchKey);
    else
        onLongTouched(0.f);
    return true;
}

void TouchBoard::setSelectCell(const Vec2& point)
{
    for (int i = 0; i < kSlots; ++i) {
        if (mSlots[i].right <= point.x)
            continue;
        Cell* piece = mCells[size_t(i)];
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
    mSelectCell = mStation->getTransferCell();
    mStation->setLocalZOrder(kStationHeldZ);
    if (mSelectCell && mRotateMode) {
        mSelectCell->setWaitRotate(true);
        mSelectCell->stopRotateIconAnim();
    }
    mTouchPoint = inStation;
    mTouchInStation = true;
}

void TouchBoard::onLongTouched(float /*dt*/)
{
    Cell* piece = mSelectCell;
    if (!piece)
        return;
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
    mLifting = true;
    mDragging = true;
    if (!guided())
        onBeganTutorialHand();
    if (GameBoardBase* gameBoard = board())
        gameBoard->cleanGuideCell();
    if (mHintHand) {
        mHintHand->stopAllActions();
        mHintHand->setVisible(false);
    }
    mStation->pauseTipTranferAnim();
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
    unschedule(kLongTouchKey);
    // A touch that ends without a drop lowers what its touch-down raised, as a drop does:
    // a piece left at the held z order covers a piece flying back past it, a holder left
    // above the tray covers the next piece dragged over it.
    Cell* piece = mSelectCell;
    if (!piece) {
        mStation->setLocalZOrder(kStationIdleZ);
        return;
    }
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

void TouchBoard::placeCell()
{
    mDragging = false;
    GameBoardBase* gameBoard = board();
    const RefPtr<Cell> piece(mSelectCell);
    if (!gameBoard || !piece)
        return;
    const bool parked = holdsParked();
    const int slot = piece->getTag();
    const bool placed = gameBoard->addCell(piece.get());
    if (placed) {
        if (!guided()) {
            onEndedTutorialHand();
            hideTutorialHand();
        }
        SendEventMgr::getInstance()->send_Challenge_placeCell();
        gameBoard->cleanTempoShadowCell(false);
        if (parked) {
            // The emptied slot is stored at once, so the board that now holds the piece
            // is saved with it; a kill before the clear would otherwise lose the piece.
            mStation->setTransferCellType(-1, -1, -1);
            GameLayerData::getIntance()->saveGameInfo();
        } else {
            piece->removeFromParent();
            if (slot >= 0 && slot < kSlots) {
                mCells[size_t(slot)] = nullptr;
                if (GameData::getInstance()->getGameMode() == GameData::kModeEvent)
                    ActivityGameData::getInstance()->setTouchCache(slot, -1, 0, 0);
            }
        }
        mSelectCell = nullptr;
        delayTodo(kBusyAfterPlace, [this] { mPieceBusy = false; });
    } else if (guided() && !parked && mStation->tryPlaceCell(piece.get())) {
        gameBoard->cleanTempoShadowCell(false);
        stopTipTranferAnim();
        mHintStart = Vec2();
        const Vec2 centre(CellTransferStation::kSide / 2, CellTransferStation::kSide / 2);
        piece->runAction(sequence(spawn(moveTo(kLiftSeconds, centre), scaleTo(kLiftSeconds, kSlotScale)),
                                  callFunc([this, p = piece.get()] { selMoveEnd_callBack(p); })));
        piece->setLocalZOrder(kPieceRestZ);
        piece->setIsInTouchStatus(false);
        const bool event = GameData::getInstance()->getGameMode() == GameData::kModeEvent;
        if (slot >= 0 && slot < kSlots) {
            mCells[size_t(slot)] = nullptr;
            if (event)
                ActivityGameData::getInstance()->setTouchCache(slot, -1, 0, 0);
        }
        mSelectCell = nullptr;
        mPieceBusy = false;
        createNextCells();
        if (event)
            ActivityGameData::getInstance()->gameSave();
        GameLayerData::getIntance()->saveGameInfo();
        Audio::getInstance()->playEffect(kWrongSound);
    } else {
        if (!guided())
            onEndedTutorialHand();
        gameBoard->cleanTempoShadowCell(true);
        const Vec2 home = parked ? Vec2(CellTransferStation::kSide / 2, CellTransferStation::kSide / 2)
                                 : mSlots[std::clamp(slot, 0, kSlots - 1)].centre;
        piece->runAction(sequence(spawn(moveTo(kLiftSeconds, home), scaleTo(kLiftSeconds, kSlotScale)),
                                  callFunc([this, p = piece.get()] { selMoveEnd_callBack(p); })));
        piece->setLocalZOrder(kPieceRestZ);
        piece->setIsInTouchStatus(false);
        mSelectCell = nullptr;
        Audio::getInstance()->playEffect(kWrongSound);
    }
    gameBoard->cleanGuideCell();
    mStation->setLocalZOrder(kStationIdleZ);
    if (mStation->getDropLight())
        mStation->getDropLight()->setVisible(false);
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
