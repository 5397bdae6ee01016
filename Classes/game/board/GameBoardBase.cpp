/*
 * Keeps a 10 by 10 table of squares and takes a dropped piece from the fit test to the end-of-move
 * checks. addCell puts the piece's squares into mBoard at once and queues a PendingMove; 0.2 s
 * later clearBoard takes the oldest one, finds the full lines through it, has the derived board
 * clear them and leaves refill, points and the game-over test to finishMove. Fit tests look at
 * mBoard, not at sprites, so a change must reach the table before its animation ends. mLastCoords
 * is scratch shared by drop, preview and fit test.
 */
#include "game/board/GameBoardBase.h"

#include <algorithm>
#include <random>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "core/Scheduler.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/ui/AnimationFactory.h"
#include "game/board/CCShake.h"
#include "game/board/Cell.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "game/mode/GameMode.h"
#include "game/play/GameLayerBase.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "storage/Device.h"

using namespace k2d;

namespace {

constexpr const char* kBoardFrameFile = "textures/bg/board.png";
constexpr const char* kBoardBackFrame = "img/game/board_bg.png";
constexpr const char* kCellBackFrame = "img/cells/bg.png";
constexpr const char* kPlaceSound = "audio/blockplace.mp3";
constexpr const char* kExplodeKeep = "blockExplode";
constexpr float kBoardFrameDrop = 4.f;
constexpr float kBoardBackSide = 660.f;
constexpr float kSettleSeconds = 0.1f;
constexpr uint8_t kShadowOpacity = 100;
constexpr float kGuideFadeIn = 1.5f;
constexpr float kGuideFadeOut = 1.2f;
constexpr float kGreySpread = 1.5f;
constexpr float kReviveShrink = 0.1f;
constexpr float kReviveScale = 0.2f;
constexpr float kScoreEffectDelay = 0.15f;

// Swaps each place with one picked at random from the whole list, so that squares turn grey or
// vanish in no fixed order.
void shuffle(std::vector<Grid*>& squares)
{
    const int n = int(squares.size());
    // An empty list has to leave here: the distribution below would get the range 0 to -1, which
    // the standard library does not allow.
    if (n < 2)
        return;
    std::uniform_int_distribution<int> pick(0, n - 1);
    for (int j = 0; j < n; ++j)
        std::swap(squares[size_t(j)], squares[size_t(pick(Random::engine()))]);
}

} // namespace

GameBoardBase::~GameBoardBase() = default;

// The two rotate messages switch mRotateMode, which decides whether the fit tests try four turns
// of a piece or just one. The stop goes through a method of its own because losing the turns can
// end the game.
void GameBoardBase::initData()
{
    NotificationCenter& center = NotificationCenter::getInstance();
    center.addObserver(this, kMsgRotateCellStart, [this](Ref*) { mRotateMode = true; });
    center.addObserver(this, kMsgRotateCellStop, [this](Ref*) { onStopRotateCellNotified(); });
}

void GameBoardBase::initView()
{
    const Size size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    // Once the named frame is a child, a second call adds nothing, so the backs are not stacked
    // twice.
    if (!getChildByName("board_frame")) {
        if (Sprite* frame = Sprite::create(kBoardFrameFile)) {
            frame->setPosition(centre - Vec2(0, kBoardFrameDrop));
            addChild(frame, kFrameZ, "board_frame");
        }
        if (SpriteFrame* back = SpriteFrameCache::getInstance().getSpriteFrameByName(kBoardBackFrame)) {
            Sprite* sprite = Sprite::createWithSpriteFrame(back);
            // Width and height are scaled apart, so the picture fills a 660 by 660 square whatever
            // its own shape: one of 330 by 660 would get the factors 2 and 1.
            sprite->setScale(kBoardBackSide / sprite->getContentSize().width,
                             kBoardBackSide / sprite->getContentSize().height);
            sprite->setPosition(centre);
            addChild(sprite, kBackZ);
        }
        SpriteFrame* cell = SpriteFrameCache::getInstance().getSpriteFrameByName(kCellBackFrame);
        for (int row = 0; cell && row < kSize; ++row) {
            for (int col = 0; col < kSize; ++col) {
                Sprite* sprite = Sprite::createWithSpriteFrame(cell);
                sprite->setPosition(getPositionByRowCol(row, col));
                addChild(sprite, kBackZ);
            }
        }
    }
}

// Rows run along y and columns along x: row 2, column 5 lies 5 pitches along x and 2 along y, plus
// kSquareCentre on both. headCellAt does the reverse, so the two must agree on the pitch and on
// which axis is which.
Vec2 GameBoardBase::getPositionByRowCol(int row, int col)
{
    using board_geometry::kSquareCentre;
    return Vec2(float(col) * kPitch + kSquareCentre, float(row) * kPitch + kSquareCentre);
}

// Null stands for an empty cell and for one off the board alike; a caller that must tell them
// apart has to test inside() itself, as isBoardEmptyFor does.
Grid* GameBoardBase::getGrid(int row, int col) const
{
    return rules::BoardBits::inside(row, col) ? mBoard[size_t(row)][size_t(col)] : nullptr;
}

// Changes the table alone. The square's node stays where it is in the scene, and a cell off the
// board is ignored.
void GameBoardBase::setGrid(int row, int col, Grid* grid)
{
    if (rules::BoardBits::inside(row, col))
        mBoard[size_t(row)][size_t(col)] = grid;
}

// The bits are a copy taken at this moment, so a caller may add cells to them, as the preview
// does, without touching the board.
rules::BoardBits GameBoardBase::occupancy() const
{
    rules::BoardBits bits;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col)
            bits.set(row, col, mBoard[size_t(row)][size_t(col)] != nullptr);
    }
    return bits;
}

// Adds the head's offset within the piece to the piece's own point, then divides by the pitch. A
// head at -0.4 pitch still counts as row or column 0, while one at -1.3 gives -1, which the fit
// test refuses.
Pos GameBoardBase::headCellAt(const Cell* piece, const Vec2& p) const
{
    const Vec2 head = piece->getHeadPosition() + p;
    return {int(head.y / kPitch), int(head.x / kPitch), nullptr};
}

PosList GameBoardBase::coverOf(Cell* piece, Pos head, int mode)
{
    return piece->getCoodsByHeadCood(head, mode);
}

bool GameBoardBase::tutorialRefuses(const Pos& head) const
{
    if (GameData::getInstance()->getIsToturialGuided())
        return false;
    // The head cell each tutorial step accepts.
    static constexpr std::array<std::array<int, 2>, 3> kTutorialHead = {{{4, 6}, {5, 4}, {5, 4}}};
    // The clamp keeps the index inside the three-entry table whatever step is stored. At step 0
    // the head must land on row 4, column 6; a drop anywhere else is refused.
    const int step = std::clamp(GameLayerData::getIntance()->getTutorialStep(), 0, 2);
    return head.row != kTutorialHead[size_t(step)][0] || head.col != kTutorialHead[size_t(step)][1];
}

// --- fit and search ---

bool GameBoardBase::isBoardEmptyFor(const PosList& cells) const
{
    // all_of is true for an empty list, so without this test a piece that covers no cells would
    // fit everywhere.
    if (cells.empty())
        return false;
    return std::all_of(cells.begin(), cells.end(), [this](const Pos& p) {
        return rules::BoardBits::inside(p.row, p.col) && !mBoard[size_t(p.row)][size_t(p.col)];
    });
}

// Leaves the tested cells in mLastCoords even when the answer is no, so anything needed from an
// earlier drop or preview must be copied out first.
bool GameBoardBase::testCanPlayCellAtRowCol(Cell* piece, int row, int col)
{
    mLastCoords = coverOf(piece, {row, col, nullptr}, 0);
    return isBoardEmptyFor(mLastCoords);
}

// Mode 0 is the cover that drop and preview use; modes 1 to 3 are tried as well when the piece may
// still be turned. The first fit ends the search.
bool GameBoardBase::isBoardEmptyForCell(Cell* piece, Pos head, bool anyTurn)
{
    const int modes = anyTurn ? 4 : 1;
    for (int mode = 0; mode < modes; ++mode) {
        if (isBoardEmptyFor(coverOf(piece, head, mode)))
            return true;
    }
    return false;
}

bool GameBoardBase::testCanPlay_erraticCell(Cell* piece, bool anyTurn)
{
    if (!piece)
        return false;
    for (int row = kSize - 1; row >= 0; --row) {
        for (int col = 0; col < kSize; ++col) {
            // An occupied head cell is passed over before any cover is built, which spares up to
            // four cover tests for each filled cell.
            if (!mBoard[size_t(row)][size_t(col)] && isBoardEmptyForCell(piece, {row, col, nullptr}, anyTurn))
                return true;
        }
    }
    return false;
}

bool GameBoardBase::testCanPlayCell(Cell* piece)
{
    return testCanPlay_erraticCell(piece, mRotateMode);
}

bool GameBoardBase::testHasLoactionToPlayCells(bool withParked)
{
    TouchBoard* tray = GameLayerData::getIntance()->getCurTouchBoard();
    if (!tray)
        return false;
    const std::vector<Cell*> pieces = withParked ? tray->getAllCellsVec() : tray->getNextCellsVec();
    // Counts filled slots only. If the list is empty, piece, empty, empty and the piece fits
    // nowhere, examined is 1 and slot 3 is free, so the answer is still true. With two pieces left
    // and no fit it is false.
    int examined = 0;
    for (Cell* piece : pieces) {
        if (!piece)
            continue;
        ++examined;
        if (testCanPlay_erraticCell(piece, mRotateMode))
            return true;
    }
    // The last piece can still be parked, which empties the tray and brings three more.
    if (examined == 1 && withParked && pieces.size() > 3 && !pieces[3]) {
        // This test is not a pure query: it also tells listeners that parking is the one move
        // left.
        NotificationCenter::getInstance().postNotification(kMsgTipTranfer);
        return true;
    }
    return false;
}

int GameBoardBase::testHasTwoDisabledCell()
{
    TouchBoard* tray = GameLayerData::getIntance()->getCurTouchBoard();
    if (!tray)
        return 0;
    int count = 0;
    for (Cell* piece : tray->getNextCellsVec()) {
        if (piece && !testCanPlay_erraticCell(piece, mRotateMode))
            ++count;
    }
    return count;
}

// Looks for exactly one fitting head cell and gives up at the second. The caller may use the
// result only when true comes back, since the first hit has been written to it by the time a
// second one turns the answer to false. It holds the row in x and the column in y, the order
// addGuideCell reads.
bool GameBoardBase::testGetSingleAvailablePosForCell(Cell* piece, Vec2& where)
{
    int found = 0;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (mBoard[size_t(row)][size_t(col)] || !testCanPlayCellAtRowCol(piece, row, col))
                continue;
            where = Vec2(float(row), float(col));
            if (++found > 1)
                return false;
        }
    }
    return found == 1;
}

bool GameBoardBase::canClearRow(int row) const
{
    return occupancy().rowFull(row);
}

bool GameBoardBase::canClearCol(int col) const
{
    return occupancy().colFull(col);
}

bool GameBoardBase::canClearGird(int row, int col) const
{
    return getGrid(row, col) != nullptr;
}

// Frees the cell in the table only; the node of the square is left to the caller.
void GameBoardBase::resetGirdsAndClearStones(int row, int col)
{
    setGrid(row, col, nullptr);
}

// Finds the longest run of empty cells within a single row. With squares in columns 3 and 7 the
// runs are 3, 3 and 2, so that row gives 3; the run starts again at each row and does not wrap.
int GameBoardBase::getMaxRow_continuousBlank() const
{
    int best = 0;
    for (int row = 0; row < kSize; ++row) {
        int run = 0;
        for (int col = 0; col < kSize; ++col) {
            run = getGrid(row, col) ? 0 : run + 1;
            best = std::max(best, run);
        }
    }
    return best;
}

int GameBoardBase::getMaxCol_continuousBlank() const
{
    int best = 0;
    for (int col = 0; col < kSize; ++col) {
        int run = 0;
        for (int row = 0; row < kSize; ++row) {
            run = getGrid(row, col) ? 0 : run + 1;
            best = std::max(best, run);
        }
    }
    return best;
}

// --- placement and clear ---

bool GameBoardBase::addCell(Cell* piece)
{
    if (!piece || !piece->getParent())
        return false;
    const bool turned = piece->getpreType() != piece->getOldType();
    // The piece hangs under another parent, so its point goes through world space before it can be
    // compared with the board's size.
    const Vec2 p = convertToNodeSpace(piece->getParent()->convertToWorldSpace(piece->getPosition()));
    const Size size = getContentSize();
    if (p.x < 0.f || p.y < 0.f || p.x > size.width || p.y > size.height)
        return false;
    const Pos head = headCellAt(piece, p);
    if (tutorialRefuses(head))
        return false;
    // Past this fit test nothing refuses the drop any more. All refusals come before the first
    // change, so a refused piece keeps its squares and its parent.
    mLastCoords = coverOf(piece, head, 0);
    if (!isBoardEmptyFor(mLastCoords))
        return false;
    PendingMove move;
    move.coords = mLastCoords;
    move.turned = turned;
    move.effectPos =
        getParent()
            ? getParent()->convertToNodeSpace(piece->getParent()->convertToWorldSpace(piece->getPosition()))
            : p;
    Audio::getInstance()->playEffect(kPlaceSound);
    // Holds the piece until the end of the method, as it is still read for points and colour after
    // its squares have gone.
    const RefPtr<Cell> keep(piece);
    const PosList& squares = piece->getGrids();
    for (size_t i = 0; i < squares.size() && i < move.coords.size(); ++i) {
        Grid* grid = squares[i].grid;
        if (!grid)
            continue;
        const Pos at = move.coords[i];
        // The square needs an owner between leaving the piece and joining the board; without this
        // reference, removal from its parent could free it.
        const RefPtr<Grid> hold(grid);
        // The square's place in the piece, carried over to board coordinates, so that it starts
        // its slide where the player let it go rather than jumping.
        const Vec2 onScreen = p + grid->getPosition();
        piece->forgetGrid(i);
        grid->removeFromParentAndCleanup(false);
        grid->setPosition(onScreen);
        grid->setRow(at.row);
        grid->setCol(at.col);
        addChild(grid, kSquareZ);
        // The table is filled now, while the square is still sliding, so a second drop or a
        // preview already finds the cell taken.
        setGrid(at.row, at.col, grid);
        move.coords[i].grid = grid;
        // Slide and scaling run one after the other, 0.1 s each, which together is as long as the
        // 0.2 s delay before the clear.
        grid->runAction(sequence(moveTo(kSettleSeconds, getPositionByRowCol(at.row, at.col)),
                                 scaleTo(kSettleSeconds, 1.f)));
        addCellWithActivity(at.row, at.col);
    }
    move.score = piece->getGirdCount() * rules::kPointsPerSquare;
    move.colour = piece->getFileNum();
    mMoveScore = move.score;
    mMoveColour = move.colour;
    mScoreEffectPos = move.effectPos;
    mPending.push_back(std::move(move));
    mClearPending = true;
    // The clear runs 0.2 s after the frame that follows the drop, never from inside it.
    const std::string key = "clear_board_" + std::to_string(++mClearSerial);
    // The reference keeps the board alive until the next frame, and a board that has left the
    // running scene by then schedules nothing. The serial gives each drop its own key, such as
    // clear_board_1 and clear_board_2, so two waiting clears do not share one.
    Director::getInstance()->getScheduler()->runOnGLThread([self = RefPtr<GameBoardBase>(this), key] {
        if (self->isRunning())
            self->scheduleOnce([board = self.get()](float dt) { board->clearBoard(dt); }, kClearDelay, key);
    });
    NotificationCenter::getInstance().postNotification(kMsgTipTranferStop);
    return true;
}

// Handles one queued move per call, oldest first, matching the one callback that each drop
// schedules. The board is held for the whole call because finishMove posts messages whose
// listeners run before it returns.
void GameBoardBase::clearBoard(float /*dt*/)
{
    if (mPending.empty())
        return;
    const RefPtr<GameBoardBase> keep(this);
    const PendingMove move = takePendingMove();
    // All full lines are found before any is cleared. Were the rows cleared first and the columns
    // looked up afterwards, a column crossing a cleared row would no longer be full.
    const rules::Lines full = rules::fullLinesThrough(occupancy(), coordsOnBoard(move.coords));
    applyClear(full, move.coords);
    finishMove(move, full.count());
}

// The caller must have checked that the queue is not empty. Points, colour and effect place are
// set again from the move because a later drop may have overwritten the members since.
GameBoardBase::PendingMove GameBoardBase::takePendingMove()
{
    PendingMove move = std::move(mPending.front());
    mPending.erase(mPending.begin());
    mMoveScore = move.score;
    mMoveColour = move.colour;
    mScoreEffectPos = move.effectPos;
    mClearCollectIndex = 0;
    mClearPending = true;
    return move;
}

// Cells off the board are left out, so the coordinates that remain are 0 to 9 and fit int8_t.
rules::Coords GameBoardBase::coordsOnBoard(const PosList& cells)
{
    rules::Coords coords;
    for (const Pos& p : cells) {
        if (rules::BoardBits::inside(p.row, p.col))
            coords.push_back({int8_t(p.row), int8_t(p.col)});
    }
    return coords;
}

void GameBoardBase::applyClear(const rules::Lines& full, const PosList& moveCells)
{
    // Each line is blasted outward from the move's squares on it; the score effect stands
    // on the last row cleared and the last column cleared.
    const Vec2 boardOrigin = getPosition() - Vec2(getContentSize().width / 2, getContentSize().height / 2);
    // Picks the move's own squares on one line. A square where a full row and a full column cross
    // lands in both groups, so clearCol can be handed a square that clearRow has already dealt
    // with.
    const auto moveSquaresOn = [&moveCells](bool byRow, int line) {
        PosList group;
        for (const Pos& p : moveCells) {
            if (rules::BoardBits::inside(p.row, p.col) && (byRow ? p.row : p.col) == line)
                group.push_back(p);
        }
        std::sort(group.begin(), group.end(), byRow ? comparer_row : comparer_col);
        return group;
    };
    for (const int row : full.rows) {
        PosList group = moveSquaresOn(true, row);
        clearRow(group);
        // A row sets only y and a column only x. With rows 2 and 5 cleared and no column, the
        // effect stands at the height of row 5 and keeps the x of the drop.
        mScoreEffectPos.y = boardOrigin.y + float(row) * kPitch + board_geometry::kSquareCentre;
    }
    for (const int col : full.cols) {
        PosList group = moveSquaresOn(false, col);
        clearCol(group);
        mScoreEffectPos.x = boardOrigin.x + float(col) * kPitch + board_geometry::kSquareCentre;
    }
}

// Without a line the points of the placement come back unchanged, with no sound or shake. It has
// to follow applyClear, since the score effect copies the place worked out there.
int GameBoardBase::scoreClear(int moveScore, int lines)
{
    if (lines < 1)
        return moveScore;
    const int bonus = rules::lineBonus(lines);
    Audio::getInstance()->playKeepEffect(kExplodeKeep);
    showScoreEffectLater(bonus, lines);
    shake(lines);
    shakeAnim(lines);
    return moveScore + bonus;
}

void GameBoardBase::finishMove(const PendingMove& move, int lines)
{
    GameData* data = GameData::getInstance();
    NotificationCenter& center = NotificationCenter::getInstance();
    // Read before the tutorial hook runs, so the whole move is treated by the state it began in. A
    // move made while this is false posts no points and skips afterMoveScored.
    const bool guided = data->getIsToturialGuided();
    GameLayerData* registry = GameLayerData::getIntance();
    const GameMode& mode = registry->mode();
    mode.onLinesCleared(*this);
    center.postNotification(kMsgRefreshCell);
    // A tutorial step takes the move over here; the flag stays raised until the next
    // clear ends, so no game-over test runs between the steps.
    if (clearBoardWithToturial(lines))
        return;
    countForRevive(move.score);
    if (TouchBoard* tray = registry->getCurTouchBoard())
        tray->createNextCells();
    if (move.turned)
        center.postNotification(kMsgRotateUseFinish);
    // Asked after the clear and the refill, so that freed cells and new pieces both count. The
    // answer is kept until the end, which lets the points go out before the game-over message.
    const bool canMove = testHasLoactionToPlayCells(true);
    mMoveScore = scoreClear(move.score, lines);
    if (guided) {
        CCInfo info(mMoveScore);
        center.postNotification(kMsgAddScore, &info);
        mode.afterMoveScored(*this, lines);
    }
    addPlayTime();
    // A later drop still waiting for its clear decides the end of the game itself.
    mClearPending = !mPending.empty();
    if (mClearPending)
        return;
    if (!canMove || mode.goalReached())
        center.postNotification(kMsgGameOver);
}

void GameBoardBase::countForRevive(int moveScore)
{
    // Before the first revive the points go to the score the revive starts again from;
    // after it, to what was earned since.
    GameData* data = GameData::getInstance();
    // The first branch stores a total, the second a running sum: with 120 points and a 4-point
    // move the first stores 124, while the second adds 4 to what is there.
    if (data->getUseReviveTimes() < 1)
        data->setReviveBeforeScore(data->getCurScoreNum() + moveScore);
    else
        data->setReviveLaterAddScore(data->getReviveLaterAddScore() + moveScore);
}

// Adds the time since the last mark and moves the mark to now, so no stretch is counted twice.
// With a mark of 1000 and a clock at 1012, 12 is added and the next count starts from 1012.
void GameBoardBase::addPlayTime()
{
    GameLayerData* registry = GameLayerData::getIntance();
    GameData* data = GameData::getInstance();
    const int64_t now = Clock::now();
    const int64_t mark = registry->getHistoryTime();
    registry->setHistoryTime(now);
    data->setCurGameUsedTime(data->getCurGameUsedTime() + int(now - mark));
}

// --- preview and guide ---

void GameBoardBase::tempoPlaceCell(Cell* dragged)
{
    if (!dragged || !dragged->getParent())
        return;
    const Vec2 p = convertToNodeSpace(dragged->getParent()->convertToWorldSpace(dragged->getPosition()));
    const Size size = getContentSize();
    if (p.x < 0.f || p.y < 0.f || p.x > size.width || p.y > size.height) {
        cleanTempoShadowCell(true);
        return;
    }
    const Pos head = headCellAt(dragged, p);
    mLastCoords = coverOf(dragged, head, 0);
    if (!isBoardEmptyFor(mLastCoords)) {
        cleanTempoShadowCell(true);
        return;
    }
    // Subtracting the head's offset puts the head square, not the piece's origin, on the centre of
    // its cell.
    const Vec2 at = getPositionByRowCol(head.row, head.col) - dragged->getHeadPosition();
    if (!mShadowCell) {
        Cell* shadow = dragged->copySelf();
        if (!shadow)
            return;
        shadow->setScale(1.f);
        shadow->setOpacity(kShadowOpacity);
        shadow->setPosition(at);
        addChild(shadow, kShadowZ);
        mShadowCell = shadow;
        checkShadowCellFills();
        return;
    }
    // A drag reports many points within the same cell; while the head cell stays the same, shadow
    // and tint are already right and nothing is redone.
    const Pos shown = mShadowCell->getHeadPosOnGameBoard();
    if (shown.row == head.row && shown.col == head.col)
        return;
    mShadowCell->setPosition(at);
    // The old tint goes first, as the lines that would fill at the new place may be different
    // ones.
    if (mPreviewTint) {
        for (const auto& row : mBoard) {
            for (Grid* grid : row) {
                if (grid)
                    grid->cleanTempoFileNum();
            }
        }
    }
    checkShadowCellFills();
}

void GameBoardBase::cleanTempoShadowCell(bool restoreTint)
{
    if (!mShadowCell)
        return;
    if (restoreTint && mPreviewTint) {
        for (const auto& row : mBoard) {
            for (Grid* grid : row) {
                if (grid)
                    grid->cleanTempoFileNum();
            }
        }
    }
    // The parent may free the shadow on removal, so the pointer is cleared with it and the next
    // preview makes a new copy.
    mPreviewTint = false;
    mShadowCell->removeFromParent();
    mShadowCell = nullptr;
}

void GameBoardBase::checkShadowCellFills()
{
    mPreviewTint = false;
    if (!mShadowCell)
        return;
    // The shadow's cells are added to the copied bits only. If a row holds 7 squares and the
    // shadow covers the other 3, the row counts as full and its 7 real squares take the piece's
    // colour; the 3 cells are still empty in mBoard and are skipped.
    rules::BoardBits bits = occupancy();
    mLastCoords = coverOf(mShadowCell, mShadowCell->getHeadPosOnGameBoard(), 0);
    for (const Pos& p : mLastCoords) {
        if (rules::BoardBits::inside(p.row, p.col))
            bits.set(p.row, p.col, true);
    }
    const int colour = mShadowCell->getFileNum();
    for (int row = 0; row < kSize; ++row) {
        if (!bits.rowFull(row))
            continue;
        mPreviewTint = true;
        for (int col = 0; col < kSize; ++col) {
            if (Grid* grid = getGrid(row, col))
                grid->changeTempoFileNum(colour);
        }
    }
    for (int col = 0; col < kSize; ++col) {
        if (!bits.colFull(col))
            continue;
        mPreviewTint = true;
        for (int row = 0; row < kSize; ++row) {
            if (Grid* grid = getGrid(row, col))
                grid->changeTempoFileNum(colour);
        }
    }
}

// Does nothing while another guide is up, so cleanGuideCell has to run before a new one can be
// shown. The guide starts invisible because its endless 2.7 s pulse opens with the fade-in.
void GameBoardBase::addGuideCell(Cell* guide, Vec2 where)
{
    if (mGuideCell || !guide)
        return;
    const int row = int(where.x);
    const int col = int(where.y);
    guide->setPosition(getPositionByRowCol(row, col) - guide->getHeadPosition());
    guide->setOpacity(0);
    addChild(guide, kSquareZ);
    guide->runAction(repeatForever(sequence(fadeIn(kGuideFadeIn), fadeOut(kGuideFadeOut))));
    mGuideCell = guide;
}

void GameBoardBase::cleanGuideCell()
{
    if (!mGuideCell)
        return;
    mGuideCell->removeFromParent();
    mGuideCell = nullptr;
}

// --- looks of the whole board ---

void GameBoardBase::collectSquares(std::vector<Grid*>& out) const
{
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (Grid* grid = getGrid(row, col))
                out.push_back(grid);
        }
    }
}

void GameBoardBase::onGameOverNotified()
{
    // A day whose goal is reached ends won: its board keeps its colours.
    if (GameLayerData::getIntance()->mode().goalReached())
        return;
    std::vector<Grid*> squares;
    collectSquares(squares);
    shuffle(squares);
    const float n = float(squares.size());
    // Spreads the greying evenly over 1.5 s: four squares start at 0, 0.375, 0.75 and 1.125 s. On
    // an empty board the loop does not run, so the zero in n is never divided by.
    for (size_t i = 0; i < squares.size(); ++i)
        squares[i]->setDisableStatus(float(i) * kGreySpread / n);
}

void GameBoardBase::onGameReviveNotified()
{
    std::vector<Grid*> squares;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            if (Grid* grid = getGrid(row, col)) {
                grid->setEnableStatus();
                // Row and column are written afresh from the table, because after the shuffle they
                // are all that tells which cell to empty.
                grid->setRow(row);
                grid->setCol(col);
                squares.push_back(grid);
            }
        }
    }
    shuffle(squares);
    // Of 60 squares 45 go and 15 stay; with 45 or fewer the board is emptied.
    const size_t n = std::min(squares.size(), size_t(kReviveClearMax));
    for (size_t i = 0; i < n; ++i) {
        Grid* grid = squares[i];
        // The cell is freed before the 0.1 s shrink ends, so a fit test made straight after the
        // revive already counts it as empty.
        setGrid(grid->getRow(), grid->getCol(), nullptr);
        grid->changeStarGridStatus(false);
        grid->playJewelBlastEffect();
        grid->runAction(sequence(scaleTo(kReviveShrink, kReviveScale), removeSelf()));
    }
    Audio::getInstance()->playKeepEffect(kExplodeKeep);
}

// The flag has to drop before the test, which then tries each piece only as it is turned now. A
// piece that fitted only after a turn no longer counts.
void GameBoardBase::onStopRotateCellNotified()
{
    mRotateMode = false;
    endGameIfNoMove();
}

void GameBoardBase::endGameIfNoMove()
{
    if (mClearPending)
        return;
    if (!testHasLoactionToPlayCells(true))
        NotificationCenter::getInstance().postNotification(kMsgGameOver);
}

void GameBoardBase::collectGridStar(Grid* grid)
{
    if (!grid || !grid->getIsStarGrid())
        return;
    const Vec2 at = grid->getStarSpriteWorldPt();
    // The info lives on the stack and is gone after the post, so a listener must copy what it
    // wants to keep.
    CCInfo info(Vec3{at.x, at.y, 0.f});
    NotificationCenter::getInstance().postNotification(kMsgStarCollectAdd, &info);
}

void GameBoardBase::showScoreEffectLater(int bonus, int lines)
{
    // Colour, place and the points switch are copied now, since another move can change the
    // members during the 0.15 s wait.
    const int colour = mMoveColour;
    const bool showPoints = mCanShowScoreEffect;
    const Vec2 at = mScoreEffectPos;
    scheduleOnce(
        [bonus, lines, colour, showPoints, at](float) {
            AnimationFactory::getInstance()->showScoreEffect(bonus, lines, colour, showPoints, at);
        },
        kScoreEffectDelay, "_delay_ShowScoreEffect_");
}

void GameBoardBase::shake(int lines)
{
    if (lines > 1 && GameData::getInstance()->getShakeState())
        Device::vibrate(rules::vibrationSeconds(lines));
}

void GameBoardBase::shakeAnim(int lines)
{
    if (lines < 2)
        return;
    // Three lines pass 0.4 and 8 to CCShake, and each further line adds 0.1 and 1.
    if (GameLayerBase* screen = GameLayerData::getIntance()->getCurGameLayer())
        screen->runAction(CCShake::create(float(lines) * 0.1f + 0.1f, float(lines + 5)));
}
