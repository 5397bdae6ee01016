/*
 * Builds a piece as a node with one child per square and rebuilds it when its shape turns or is
 * reset. Creation sets the colour, target and direction, then runs initData, reRandCellDir and
 * build, which reads the shape table and asks makeSquare for each child. mGrids pairs each
 * square's offset from the head with its node, and its index is the square's identity for stars
 * and targets. rotate and resetCell throw the children away and build again, so pointers to
 * squares do not outlive those calls.
 */
#include "game/board/Cell.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "actions/Actions.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/Grid.h"
#include "game/board/GridBasket.h"
#include "game/board/ShapeTable.h"
#include "game/board/TouchBoard.h"
#include "game/mode/GameMode.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace {

constexpr float kHeldSquareScale = 0.9f;
constexpr float kTouchRadius = 160.f;
constexpr float kTurnSeconds = 0.25f;
constexpr float kIconSpinSeconds = 2.f;
constexpr float kIconScale = 2.f;
// A square of a classic piece carries the star when the C library's draw in [0, 1)
// lands in this band: about 9 % per square, the earlier squares first.
constexpr double kStarBandLow = 0.5;
constexpr double kStarBandHigh = 0.59;
constexpr int kLastTargetKind = 13;
constexpr const char* kRotateIconFrame = "img/game/rotate/rotate_item.png";

int drawMt()
{
    // The draw is never negative, so the remainders taken from it in build are valid indexes.
    std::uniform_int_distribution<int> pick(0, 2147483647);
    return pick(Random::engine());
}

bool drawStar()
{
    const double x = static_cast<double>(std::rand()) / 2147483648.0;
    return x >= kStarBandLow && x < kStarBandHigh;
}

bool isActivityKind(int kind)
{
    return (kind >= Grid::kFirstColour && kind <= Grid::kLastColour) ||
           (kind >= 11 && kind <= kLastTargetKind) || kind == Grid::kSquirrel;
}

} // namespace

Cell* Cell::create(int type, int fileNum, int targetFileNum, ROTATE_DIRECTION_TYPE direction)
{
    return makeNode<Cell>(type, fileNum, targetFileNum, direction, CELL_TYPE_NORMAL);
}

Cell* Cell::createByGuideType(int type)
{
    return makeNode<Cell>(type, Grid::kGuide, kNoTarget, ROTATE_DIRECTION_0, CELL_TYPE_GUIDE);
}

bool Cell::init(int type, int fileNum, int targetFileNum, ROTATE_DIRECTION_TYPE direction, CELL_TYPE kind)
{
    if (!Node::init())
        return false;
    // The fields below must be set before init(type): reRandCellDir reads the direction, and build
    // reads the colour, target, kind and star flag.
    setCascadeOpacityEnabled(true);
    mCellType = kind;
    mFileNum = fileNum;
    mRotateDirection = direction;
    mTargetFileNum = targetFileNum;
    mIsRandomStar = targetFileNum == kStarChance;
    return init(type);
}

bool Cell::init(int type)
{
    initData(type);
    reRandCellDir(type);
    build();
    return true;
}

void Cell::initData(int type)
{
    // mPreType keeps the type the piece began with. rotate changes only mType, so resetCell can go
    // back to it.
    mType = mPreType = type;
    mGirdCount = 0;
    mRotateNums = 0;
    mColGirdsNum = mRowGirdsNum = 0;
    mIsPlaceaAvailable = true;
}

void Cell::reRandCellDir(int type)
{
    mRotateDirection = static_cast<ROTATE_DIRECTION_TYPE>(shapes::normaliseDirection(type, mRotateDirection));
}

void Cell::build()
{
    mGrids.clear();
    if (shapes::isValidType(mType)) {
        const shapes::Shape& s = shapes::shape(mType);
        const shapes::Variant& v = shapes::variant(mType, mRotateDirection);
        for (const shapes::Offset o : shapes::squares(mType, mRotateDirection))
            mGrids.push_back({o.row, o.col, nullptr});
        mHeadPosition = Vec2(v.headX, v.headY);
        mColGirdsNum = s.height;
        mRowGirdsNum = s.width;
    } else {
        // An unknown type becomes one square at the head. The row and column counts are left as
        // they were, so just after initData the pixel height is 0.
        mGrids.push_back({0, 0, nullptr});
        mHeadPosition = Vec2();
    }
    mPixelHeight = float(mColGirdsNum) * shapes::kPitch;
    mGirdCount = int(mGrids.size());
    // The drawn colour, 1 to 7, is kept in mFileNum, so a later rebuild finds it set and does not
    // change the piece's colour. A draw of 16 gives 16 % 7 + 1 = 3.
    if (mFileNum < 0)
        mFileNum = drawMt() % 7 + 1;
    // The number is drawn even when the target's index is already known. With no index yet, a draw
    // of 17 on four squares picks square 1.
    const int r = drawMt();
    const int target = mRandTargetIdex != -1 ? mRandTargetIdex : r % mGirdCount;
    for (size_t i = 0; i < mGrids.size(); ++i) {
        Grid* grid = makeSquare(i, target);
        // A square that could not be made keeps its entry with a null node. Indexes thus stay in
        // step with the shape table, and the loops over mGrids test the node before using it.
        if (!grid)
            continue;
        grid->setScale(Grid::kSize / grid->getContentSize().width,
                       Grid::kSize / grid->getContentSize().height);
        grid->setPosition(mHeadPosition +
                          Vec2(float(mGrids[i].col) * shapes::kPitch, float(mGrids[i].row) * shapes::kPitch));
        addChild(grid);
        // The node is recorded inside the loop because makeSquare looks through mGrids for a star
        // or target that an earlier square already has.
        mGrids[i].grid = grid;
    }
}

Grid* Cell::makeSquare(size_t index, int targetIndex)
{
    if (mCellType == CELL_TYPE_GUIDE)
        return Grid::createGuide();
    const GameMode& mode = GameLayerData::getIntance()->mode();
    if (mode.hasTargets()) {
        // One square at most becomes the target: the one at the chosen index, and only while no
        // other square has one. The others fall through to the piece's own kind.
        if (mTargetFileNum >= 1 && mTargetFileNum <= kLastTargetKind && !hasGridsCotainTarget() &&
            int(index) == targetIndex && isActivityKind(mTargetFileNum) &&
            mTargetFileNum != Grid::kSquirrel) {
            // Remembering the index makes a rebuild put the target on the same square, and tells
            // copySelf which one to change.
            mRandTargetIdex = targetIndex;
            return Grid::createActivity(0, mTargetFileNum, 0);
        }
        // A basket is a square kind of its own; any other kind makes no square.
        Grid* grid = nullptr;
        if (mFileNum == Grid::kBasket)
            grid = GridBasket::create(0, Grid::kBasket, 0);
        else if (isActivityKind(mFileNum))
            grid = Grid::createActivity(0, mFileNum, 0);
        if (!grid)
            return nullptr;
        grid->setIsStarGrid(false);
        return grid;
    }
    bool star = false;
    // The draw comes last, so once a square has the star the rest draw nothing. At about 9 % a
    // square, a piece of four gets a star about 31 % of the time (1 - 0.91^4).
    if (mode.hasStars() && mIsRandomStar && !hasGridsCotainStar())
        star = drawStar();
    return Grid::create(mFileNum, star, 0);
}

Cell* Cell::cloneGuideCell()
{
    // The guide takes this piece's orientation too, so that a four-way shape (the block,
    // the 3 x 3 and the plus) covers the very cells the fit search found.
    Cell* guide = makeNode<Cell>(mType, Grid::kGuide, kNoTarget, mRotateDirection, CELL_TYPE_GUIDE);
    if (guide)
        guide->setHeadPosition(mHeadPosition);
    return guide;
}

Cell* Cell::copySelf()
{
    // With kNoTarget the copy draws neither star nor target of its own. The loop below then gives
    // it the looks of this piece, square by square.
    Cell* copy = Cell::create(mType, mFileNum, kNoTarget, mRotateDirection);
    if (!copy)
        return nullptr;
    copy->setPosition(getPosition());
    copy->setTag(getTag());
    copy->setLocalZOrder(getLocalZOrder());
    const GameMode& mode = GameLayerData::getIntance()->mode();
    for (size_t i = 0; i < mGrids.size() && i < copy->mGrids.size(); ++i) {
        Grid* mine = mGrids[i].grid;
        Grid* theirs = copy->mGrids[i].grid;
        if (!mine || !theirs)
            continue;
        if (mode.hasStars())
            theirs->changeStarGridStatus(mine->getIsStarGrid());
        else if (mode.hasTargets() && int(i) == mRandTargetIdex)
            theirs->changeActivityGrid(mTargetFileNum);
    }
    return copy;
}

// Entry i of the result belongs to square i of the piece. The head passes through int8_t, so its
// row and column must lie within -128 to 127.
PosList Cell::getCoodsByHeadCood(Pos head, int mode)
{
    PosList out;
    out.reserve(mGrids.size());
    for (const Pos& square : mGrids) {
        const shapes::Offset at = shapes::place({int8_t(head.row), int8_t(head.col)},
                                                {int8_t(square.row), int8_t(square.col)}, mode);
        Grid* grid = square.grid;
        // In mode 0 a square without a node borrows the one passed in with the head; in the other
        // modes it stays null.
        if (mode == 0 && !grid)
            grid = head.grid;
        out.push_back({at.row, at.col, grid});
    }
    return out;
}

Pos Cell::getHeadPosOnGameBoard() const
{
    // The sum is the head's centre in the parent's space, so the answer is a board cell only while
    // the parent's origin is the board's lower-left corner. int() cuts toward zero: with a pitch
    // of 65, y = 135 gives row 2, and y = -20 gives row 0.
    const Vec2 at = mHeadPosition + getPosition();
    return {int(at.y / shapes::kPitch), int(at.x / shapes::kPitch), nullptr};
}

bool Cell::isInTouch(const Vec2& point) const
{
    // The point is in the parent's space, like getPosition. The radius shrinks with the piece: at
    // scale 0.5 it is 80 units.
    const Vec2 d = point - getPosition();
    return std::sqrt(d.x * d.x + d.y * d.y) < getScale() * kTouchRadius;
}

void Cell::calculateRotatePositions(int n)
{
    for (int turn = 0; turn < n; ++turn) {
        for (Pos& square : mGrids) {
            // A clockwise quarter turn takes (row, col) to (-col, row), so the old row must be
            // saved before it is overwritten. Two turns take (1, 2) to (-2, 1) and then to (-1,
            // -2). Only the stored offsets change; the nodes stay where they are.
            const int r = square.row;
            square.row = -square.col;
            square.col = r;
        }
    }
}

bool Cell::hasGridsCotainStar() const
{
    for (const Pos& p : mGrids) {
        if (p.grid && p.grid->getIsStarGrid())
            return true;
    }
    return false;
}

bool Cell::hasGridsCotainTarget() const
{
    for (const Pos& p : mGrids) {
        if (p.grid && p.grid->getGridType() > 10)
            return true;
    }
    return false;
}

std::vector<bool> Cell::getGridsStarStatus() const
{
    std::vector<bool> stars;
    for (const Pos& p : mGrids)
        stars.push_back(p.grid && p.grid->getIsStarGrid());
    return stars;
}

void Cell::updateGridsStarStatus(const std::vector<bool>& stars)
{
    for (size_t i = 0; i < stars.size() && i < mGrids.size(); ++i) {
        if (mGrids[i].grid)
            mGrids[i].grid->changeStarGridStatus(stars[i]);
    }
}

std::vector<int> Cell::getGridsTargetStatus() const
{
    std::vector<int> targets;
    // Squares that are no target give -1, which keeps the list in step with mGrids.
    for (const Pos& p : mGrids)
        targets.push_back(p.grid && p.grid->getGridType() >= 11 ? p.grid->getFileNum() : -1);
    return targets;
}

void Cell::updateGridsTargetStatus(const std::vector<int>& targets)
{
    for (size_t i = 0; i < targets.size() && i < mGrids.size(); ++i) {
        // Entries of 0 or less leave the square alone, so a list of -1 changes nothing.
        if (targets[i] <= 0 || !mGrids[i].grid)
            continue;
        // Kind and index are stored as well as shown, so that the next build makes the target
        // again on this square.
        mTargetFileNum = targets[i];
        mRandTargetIdex = int(i);
        mGrids[i].grid->changeActivityGrid(targets[i]);
    }
}

void Cell::setIsPlaceaAvailable(bool placeable)
{
    if (placeable == mIsPlaceaAvailable)
        return;
    mIsPlaceaAvailable = placeable;
    for (const Pos& p : mGrids) {
        if (p.grid)
            p.grid->setIsPlaceaAvailable(placeable);
    }
}

void Cell::setIsInTouchStatus(bool held)
{
    for (const Pos& p : mGrids) {
        if (p.grid)
            p.grid->setScale(held ? kHeldSquareScale : 1.f);
    }
}

void Cell::resetCell()
{
    setLocalZOrder(TouchBoard::kPieceRestZ);
    mRotateNums = 0;
    removeAllChildren();
    // removeAllChildren took the rotate mark too, so the pointer is cleared and the next
    // playRotateIconAnim makes a new one.
    mRotateIcon = nullptr;
    mType = mPreType;
    build();
}

void Cell::rotate()
{
    if (!shapes::isValidType(mType) || shapes::shape(mType).rule == shapes::TurnRule::None)
        return;
    // A turn may change the type as well as the direction, so both are taken from the result.
    const shapes::Turned turned = shapes::turnClockwise(mType, mRotateDirection);
    mType = turned.type;
    mRotateDirection = static_cast<ROTATE_DIRECTION_TYPE>(turned.direction);
    // Stars and targets must be read before the rebuild, since build empties mGrids.
    const std::vector<bool> stars = getGridsStarStatus();
    const std::vector<int> targets = getGridsTargetStatus();
    mRotateNums = 0;
    removeAllChildren();
    mRotateIcon = nullptr;
    build();
    if (mCellType == CELL_TYPE_NORMAL) {
        // build may have drawn a star again. The saved list has a value for each square, true or
        // false, so it overrides that draw and the star stays on its index.
        updateGridsStarStatus(stars);
        if (GameLayerData::getIntance()->mode().hasTargets())
            updateGridsTargetStatus(targets);
    }
    // The new squares have not been told whether the piece fits. setIsPlaceaAvailable would return
    // early here because the flag itself has not changed, so the squares are set directly.
    for (const Pos& p : mGrids) {
        if (p.grid)
            p.grid->setIsPlaceaAvailable(mIsPlaceaAvailable);
    }
}

void Cell::playRotateCellAnim()
{
    // A turn still running is dropped before its last step, so a second call within the 0.25
    // seconds leads to one rotate(), not two.
    stopRotateCellAnim();
    mWaitRotateAnim = true;
    Action* turn = sequence(rotateBy(kTurnSeconds, 90.f), callFunc([this] {
                                // Holds the piece until the step ends, even if a listener to the
                                // message lets go of it.
                                const RefPtr<Node> keep(this);
                                // rotate lays the squares out already turned; keeping the node's
                                // 90 degrees would show the turn twice.
                                setRotation(0.f);
                                mTurnAction = nullptr;
                                rotate();
                                // rotate removed the mark with the other children, so a piece
                                // still waiting needs a new one.
                                if (mWaitRotate)
                                    playRotateIconAnim();
                                // Cleared before the message goes out, so listeners find the turn
                                // finished.
                                mWaitRotateAnim = false;
                                NotificationCenter::getInstance().postNotification(kMsgRefreshCell);
                            }));
    turn->setTag(kTurnActionTag);
    mTurnAction = turn;
    runAction(turn);
    if (mRotateIcon) {
        mRotateIcon->setVisible(false);
        mRotateIcon->stopAllActions();
        // With no spin recorded, playRotateIconAnim starts a fresh one even if the mark survives,
        // as it does for a shape that does not turn.
        mIconSpin = nullptr;
    }
}

void Cell::stopRotateCellAnim()
{
    if (mTurnAction) {
        stopAction(mTurnAction.get());
        mTurnAction = nullptr;
    }
}

void Cell::setWaitRotate(bool wait)
{
    if (wait == mWaitRotate)
        return;
    mWaitRotate = wait;
    if (wait)
        playRotateIconAnim();
    else
        stopRotateIconAnim();
}

void Cell::playRotateIconAnim()
{
    // Both are tested because rotate and resetCell clear the mark but leave mIconSpin set, so the
    // spin alone does not prove that a mark exists.
    if (mIconSpin && mRotateIcon) {
        mRotateIcon->setVisible(true);
        return;
    }
    if (!mRotateIcon) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kRotateIconFrame);
        if (!frame)
            return;
        mRotateIcon = Sprite::createWithSpriteFrame(frame);
        mRotateIcon->setScale(kIconScale);
        addChild(mRotateIcon, kRotateIconZ);
    }
    mRotateIcon->setVisible(true);
    mIconSpin = mRotateIcon->runAction(repeatForever(rotateBy(kIconSpinSeconds, 360.f)));
}

void Cell::stopRotateIconAnim()
{
    if (mRotateIcon) {
        mRotateIcon->removeFromParent();
        mRotateIcon = nullptr;
    }
    mIconSpin = nullptr;
}
