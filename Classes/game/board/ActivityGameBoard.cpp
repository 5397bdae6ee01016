/*
 * Builds the event level's squares from the saved run state, clears lines on them and writes the
 * result back. A cleared line passes through clearLine to handleGridBlast, which decides square by
 * square between collecting, unlocking and blasting. Baskets are only noted in mHitSet during the
 * clear; handleBasketRemove settles them afterwards, so it has to follow the move's lines.
 * updateEventsCache then saves what is left in the grid, mUnder and mBaskets.
 */
#include "game/board/ActivityGameBoard.h"

#include <algorithm>

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "activity/ActivityNotify.h"
#include "activity/EventLevelCodec.h"
#include "core/NotificationCenter.h"
#include "core/RefPtr.h"
#include "game/board/Grid.h"
#include "game/board/GridBasket.h"
#include "game/board/GridBasketChild.h"

using namespace k2d;

namespace {

constexpr int kMaxBasketCollected = 3;
constexpr float kBasketCollectDelay = 0.1f;
constexpr float kBlastScale = 0.2f;
// A basket covers two by two squares; its picture stands one pitch in from the corner of
// its lower-left square, half a unit further right along the row, as the picture is drawn.
constexpr float kBasketCentreX = GameBoardBase::kPitch + 0.5f;
constexpr float kBasketCentreY = GameBoardBase::kPitch;

ActivityGameData* run()
{
    return ActivityGameData::getInstance();
}

// Baskets are left out on purpose: they need four free cells and take their own branch in
// initView.
bool isKnownSquare(int kind)
{
    return (kind >= Grid::kFirstColour && kind <= Grid::kLastColour) || ActivityGameData::isNeedEx(kind) ||
           kind == Grid::kSquirrel;
}

} // namespace

ActivityGameBoard* ActivityGameBoard::create()
{
    return makeNode<ActivityGameBoard>();
}

bool ActivityGameBoard::init()
{
    if (!Node::init())
        return false;
    mCanShowScoreEffect = true;
    return true;
}

ActivityGameBoard::~ActivityGameBoard() = default;

void ActivityGameBoard::initData()
{
    GameBoardBase::initData();
    for (auto& row : mUnder)
        row.fill(nullptr);
    NotificationCenter::getInstance().addObserver(
        this, kMsgEventStartAnimFinish, [this](Ref* payload) { onShowTargetFinishNotified(payload); });
}

void ActivityGameBoard::placeSquare(int row, int col, Grid* square, int zAbove)
{
    // The drawing order follows from the cell, so the cell is set first.
    square->setRow(row);
    square->setCol(col);
    addChild(square, square->selfZorder() + zAbove);
}

void ActivityGameBoard::initView()
{
    GameBoardBase::initView();
    // Built once: a later entry into the scene finds the squares in place.
    if (mBuilt)
        return;
    mBuilt = true;
    ActivityGameData* state = run();
    const bool resumed = state->hasCache();
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            const int kind = state->getBoardBlock(row, col, ActivityGameData::kSquareLayer);
            // This layer has two meanings: the cover of an ordinary square, or the number of
            // jewels already collected from a basket. Negative values count as none.
            const int count = std::max(0, state->getBoardBlock(row, col, ActivityGameData::kCoverLayer));
            const int under = state->getBoardBlock(row, col, ActivityGameData::kUnderLayer);
            // A square of an unknown kind, or a basket that would reach outside the board
            // or onto squares already laid, is not built.
            if (isKnownSquare(kind) && !getGrid(row, col)) {
                if (Grid* square = Grid::createActivity(0, kind, count)) {
                    square->setTag(kind == Grid::kSquirrel ? kSquirrelTag : 0);
                    square->setPosition(getPositionByRowCol(row, col));
                    placeSquare(row, col, square, 0);
                    setGrid(row, col, square);
                }
            } else if (kind == Grid::kBasket && count <= kMaxBasketCollected && row + 1 < kSize &&
                       col + 1 < kSize && !getGrid(row, col) && !getGrid(row, col + 1) &&
                       !getGrid(row + 1, col) && !getGrid(row + 1, col + 1)) {
                if (GridBasket* basket = GridBasket::create(0, Grid::kBasket, count)) {
                    // A basket at row 2, column 3 stands at x = 4 pitches + 0.5 and y = 3 pitches,
                    // the point where its four cells meet.
                    basket->setPosition(
                        {kPitch * float(col) + kBasketCentreX, kPitch * float(row) + kBasketCentreY});
                    // placeSquare gives the basket its row and column, the pair that
                    // handleBasketBlast later compares with the cell its children report, so it
                    // comes before setAllChildBelong.
                    placeSquare(row, col, basket, 0);
                    basket->setAllChildBelong();
                    mBaskets.push_back(basket);
                    const std::pair<int, int> cells[4] = {
                        {row, col}, {row, col + 1}, {row + 1, col}, {row + 1, col + 1}};
                    // The cells run lower left, lower right, upper left, upper right, while
                    // children 0 and 1 belong to the upper row and 2 and 3 to the lower. Each cell
                    // then points to a child jewel, not to the basket itself.
                    const int jewelOf[4] = {2, 3, 0, 1};
                    for (int i = 0; i < 4; ++i)
                        setGrid(cells[i].first, cells[i].second, basket->getBasketChildByIdex(jewelOf[i]));
                }
            }
            if (under == Grid::kUnderBubble)
                if (Grid* bubble = Grid::createActivity(Grid::kUnderBubble, 0, 0)) {
                    bubble->setTag(kBubbleTag);
                    bubble->setPosition(getPositionByRowCol(row, col));
                    placeSquare(row, col, bubble, kBubbleZ);
                    mUnder[size_t(row)][size_t(col)] = bubble;
                    // A resumed run starts its bubbles at once. In a fresh one they wait for the
                    // start animation's message, or for addCellWithActivity on their cell.
                    if (resumed)
                        bubble->createFirstAnimation();
                }
        }
}

// Gives null outside the board as well as for a cell without a bubble, so callers need a single
// check.
Grid* ActivityGameBoard::getUnderGrid(int row, int col) const
{
    if (row < 0 || row >= kSize || col < 0 || col >= kSize)
        return nullptr;
    return mUnder[size_t(row)][size_t(col)];
}

void ActivityGameBoard::onShowTargetFinishNotified(Ref*)
{
    for (const auto& row : mUnder)
        for (Grid* bubble : row)
            if (bubble)
                bubble->createFirstAnimation();
}

void ActivityGameBoard::addCellWithActivity(int row, int col)
{
    if (Grid* bubble = getUnderGrid(row, col))
        bubble->createFirstAnimation();
}

// Runs over the whole line, not just the piece. With a span of 3 to 5, cells 3, 4 and 5 go at
// once, cells 2, 1 and 0 wait 0.03, 0.06 and 0.09 s, and cell 6 waits 0.03 s. The middle run has
// step 0, so its index adds no wait.
void ActivityGameBoard::clearLine(bool isRow, int line, int first, int last, float shrinkTime)
{
    auto at = [&](int i) { return isRow ? GridPos{line, i} : GridPos{i, line}; };
    for (int i = first - 1, k = 1; i >= 0; --i, ++k)
        handleGridBlast(at(i), kRipple, shrinkTime, k);
    for (int i = first, k = first + 1; i <= last; ++i, ++k)
        handleGridBlast(at(i), 0.f, shrinkTime, k);
    for (int i = last + 1, k = 1; i < kSize; ++i, ++k)
        handleGridBlast(at(i), kRipple, shrinkTime, k);
}

// Only the ends of the list are read, as the piece's span in this row, so the squares must come in
// ascending column order; clearCol needs the same by row.
void ActivityGameBoard::clearRow(PosList& squares)
{
    if (squares.empty())
        return;
    clearLine(true, squares.front().row, squares.front().col, squares.back().col, kRowShrink);
}

void ActivityGameBoard::clearCol(PosList& squares)
{
    if (squares.empty())
        return;
    clearLine(false, squares.front().col, squares.front().row, squares.back().row, kColShrink);
}

// Settles one cell of a cleared line. `index` times `step` is the delay before its effect starts;
// the grid and the target counts change immediately, without waiting for the animation.
void ActivityGameBoard::handleGridBlast(GridPos pos, float step, float shrinkTime, int index)
{
    Grid* square = getGrid(pos.row, pos.col);
    if (!square)
        return;
    if (square->getGridType() == Grid::kBasketJewel) {
        // The jewel is only recorded here, because several cells of one basket may be crossed in
        // the same move and the basket gives up one jewel for all of them.
        checkBasketClearRecord(square);
        return;
    }
    const float wait = float(index) * step;
    const int fileNum = square->getFileNum();
    const bool special =
        fileNum == Grid::kSquirrel || fileNum == Grid::kBasket || fileNum == Grid::kBasketJewel;
    const bool target = run()->isTarget(square->targetId());
    if (special) {
        if (target && square->getUnderType() != Grid::kUnderBubble)
            playCollectTargetAni(square, wait);
        return;
    }
    // A cover takes the hit instead of the square: one lock goes, the square keeps its cell, and
    // the bubble below it is not touched.
    if (square->getCoverType() >= 1) {
        square->removeOneLock(square->getCol());
        return;
    }
    // The cell is emptied before any effect starts. A column crossing the same cell after the row
    // then finds nothing there, and the square is not counted twice.
    setGrid(pos.row, pos.col, nullptr);
    // A target the level does not list on its board is blasted like any square.
    if (!target || !playCollectTargetAni(square, wait))
        blastJewelEffect(square, shrinkTime, wait);
    // The bubble follows one step behind its square: with step 0.03 and index 2 the square goes at
    // 0.06 s and the bubble at 0.09 s.
    handleUnderBlast(pos.row, pos.col, shrinkTime, float(index + 1) * step);
}

// Looks for the square's id among the level's targets of the main category. Kinds and categories
// are parallel lists, read up to the shorter one. False leaves the square untouched, and the
// caller must then remove it another way.
bool ActivityGameBoard::playCollectTargetAni(Grid* square, float wait)
{
    // The record of the level in play: a win earlier in the same clear has already moved
    // the event's current level on.
    const ActivityConfigInfo* level = run()->getLevelInfo();
    if (!level)
        return false;
    const int id = square->targetId();
    for (size_t i = 0; i < level->targetKinds.size() && i < level->targetCategories.size(); ++i) {
        if (level->targetKinds[i] != id || level->targetCategories[i] != event_codec::kCategoryMain)
            continue;
        run()->addTargetCache(id, 1);
        // The running index gives each flight of the clear its own number, so squares and bubbles
        // share one sequence.
        square->playJewelCollectEffect(wait, mClearCollectIndex++);
        return true;
    }
    return false;
}

// Ends with the node removing itself, so whoever calls this must also drop the board's pointer to
// it. A row square with a wait of 0.06 s shrinks for 0.15 s and is gone after 0.21 s.
void ActivityGameBoard::blastJewelEffect(Grid* square, float shrinkTime, float wait)
{
    square->stopAllActions();
    square->runAction(sequence(delay(wait), callFunc([square] { square->playJewelBlastEffect(); }),
                               scaleTo(shrinkTime, kBlastScale), removeSelf()));
}

void ActivityGameBoard::handleUnderBlast(int row, int col, float shrinkTime, float wait)
{
    Grid* bubble = getUnderGrid(row, col);
    if (!bubble)
        return;
    if (run()->isTarget(Grid::kBubbleTarget)) {
        run()->addTargetCache(Grid::kBubbleTarget, 1);
        bubble->playJewelCollectEffect(wait, mClearCollectIndex++);
    }
    blastJewelEffect(bubble, shrinkTime, wait);
    // The node removes itself when its blast ends, so the pointer must not outlive this call; the
    // empty slot also makes the next save record no bubble here.
    mUnder[size_t(row)][size_t(col)] = nullptr;
}

void ActivityGameBoard::checkBasketClearRecord(Grid* jewel)
{
    // The key is the cell of the owning basket, not of the jewel, so hits on different jewels of
    // one basket fall together in the set.
    if (auto* child = dynamic_cast<GridBasketChild*>(jewel))
        mHitSet.insert({child->getBelongRow(), child->getBelongCol()});
}

// One jewel for every basket the move's clear crossed, however many of its lines did.
void ActivityGameBoard::handleBasketBlast()
{
    if (mBaskets.empty() || mHitSet.empty()) {
        // Hits are dropped even when there is nothing to serve, so that they can't carry over into
        // a later move.
        mHitSet.clear();
        return;
    }
    int served = 0;
    // Baskets are served in order of row, then column, and `served` numbers their flights. A
    // basket already fully collected adds nothing to the target count.
    for (const auto& [row, col] : mHitSet)
        for (GridBasket* basket : mBaskets)
            if (basket->getRow() == row && basket->getCol() == col && !basket->isAllCollect()) {
                run()->addTargetCache(Grid::kBasketJewel, 1);
                basket->playJewelCollectEffect(kBasketCollectDelay, served++);
                break;
            }
    mHitSet.clear();
}

void ActivityGameBoard::handleBasketRemove()
{
    // The hits are paid out first, so that a basket completed by this move can be released in the
    // same call.
    handleBasketBlast();
    std::vector<GridBasket*> left;
    for (GridBasket* basket : mBaskets) {
        if (!basket->isAllCollect()) {
            left.push_back(basket);
            continue;
        }
        const int row = basket->getRow(), col = basket->getCol();
        // All four cells are freed together; they point to the basket's children, and the basket
        // leaves mBaskets below.
        for (const auto& [r, c] : {std::pair{row, col}, {row, col + 1}, {row + 1, col}, {row + 1, col + 1}})
            setGrid(r, c, nullptr);
    }
    mBaskets = std::move(left);
}

// Rewrites the saved board from the live one. Basket jewels are skipped in the cell loop, and each
// basket is stored once at its lower-left cell with its collected count, which is the form
// initView reads. The save comes last so that it includes the move's score.
void ActivityGameBoard::updateEventsCache()
{
    ActivityGameData* state = run();
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col) {
            const int bubble = getUnderGrid(row, col) ? 1 : 0;
            Grid* square = getGrid(row, col);
            if (square && square->getGridType() == Grid::kBasketJewel)
                continue;
            if (square)
                state->setBoardBlock(row, col, square->getGridType(), square->getCoverType(), bubble);
            else
                state->setBoardBlock(row, col, 0, 0, bubble);
        }
    for (GridBasket* basket : mBaskets)
        state->setBoardBlock(basket->getRow(), basket->getCol(), Grid::kBasket, basket->getCollectNum(), 0);
    if (state->isScore())
        state->addTargetCache(0, getMoveScore());
    state->gameSave();
}

// Counts cells by type, so a basket contributes through its child jewels. Kinds 11, 12 and 13 are
// present even at zero; other types appear only when found.
std::map<int, int> ActivityGameBoard::getBoardContainTarget() const
{
    std::map<int, int> counts{{11, 0}, {12, 0}, {13, 0}};
    for (int row = 0; row < kSize; ++row)
        for (int col = 0; col < kSize; ++col)
            if (const Grid* square = getGrid(row, col))
                ++counts[square->getGridType()];
    return counts;
}
