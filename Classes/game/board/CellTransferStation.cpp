/*
 * Holds one piece aside for the player and keeps it in the save, so that it can be remade later.
 * initData reads the saved type, colour and target, and initView then builds the piece and the
 * light; mBuilt turns further calls of either into no-ops. A negative mType means the station is
 * empty, and both the drop and the light depend on it. A dropped piece is saved first and then
 * moved, as the same node, from its old parent to this one.
 */
#include "game/board/CellTransferStation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actions/Actions.h"
#include "game/board/Cell.h"
#include "game/board/GameLayerData.h"
#include "game/board/Grid.h"
#include "game/mode/GameMode.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {

constexpr const char* kLightFile = "textures/bg/holder_light.png";
constexpr const char* kArrowFrame = "img/game/arrow.png";
constexpr float kArrowLow = 120.f;
constexpr float kArrowHigh = 170.f;
constexpr float kArrowBob = 0.5f;
constexpr int kArrowZ = 101;
constexpr int kParkedZ = 100;
// A dropped piece joins the station here and then rises to kParkedZ.
constexpr int kDroppedZ = 0;
// The light that shows the station takes the piece, under the piece.
constexpr int kLightZ = -1;
constexpr int kColoursPerType = 100;

bool rectMeetsCircle(const Rect& rect, const Vec2& centre, float radius)
{
    // Clamping the centre to the rectangle gives the rectangle's nearest point, and the two meet
    // if that point is within the radius. For a square from 0 to 64, a centre at (100, 32) is 36
    // away, so a radius of 40 meets it.
    const float nx = std::clamp(centre.x, rect.origin.x, rect.origin.x + rect.size.width);
    const float ny = std::clamp(centre.y, rect.origin.y, rect.origin.y + rect.size.height);
    const float dx = centre.x - nx;
    const float dy = centre.y - ny;
    return dx * dx + dy * dy <= radius * radius;
}

} // namespace

namespace parking {

int encode(int type, int colour)
{
    // Type 12 in colour 5 is stored as 1205, and type 0 in colour 5 as plain 5. The colour must
    // stay below 100 or it would spill into the type.
    return type < 0 ? kEmptyStored : colour + type * kColoursPerType;
}

Parked decode(int stored)
{
    if (stored < 0)
        return {};
    // A bare colour is the stored form of a parked single square.
    if (stored <= kColoursPerType)
        return {0, std::clamp(stored, 1, 7)};
    // 1205 gives type 12, colour 5. The clamp keeps the colour within 1 to 7, so 1200 gives colour
    // 1.
    return {stored / kColoursPerType, std::clamp(stored % kColoursPerType, 1, 7)};
}

} // namespace parking

CellTransferStation* CellTransferStation::create()
{
    return makeNode<CellTransferStation>();
}

bool CellTransferStation::init()
{
    return Node::init();
}

void CellTransferStation::initData()
{
    if (mBuilt)
        return;
    mType = -1;
    mColour = 0;
    mTarget = -1;
    const GameMode::Parked parked = GameLayerData::getIntance()->mode().loadParked();
    mType = parked.type;
    mColour = parked.colour;
    mTarget = parked.target;
}

void CellTransferStation::initView()
{
    if (mBuilt)
        return;
    mBuilt = true;
    setContentSize(Size(kSide, kSide));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Vec2 centre(kSide / 2, kSide / 2);
    if (mType >= 0) {
        if (Cell* piece = Cell::create(mType, mColour, mTarget, ROTATE_DIRECTION_0)) {
            const int star = getTransferCellStar();
            // The list starts all false and covers each square, so it also wipes a star the new
            // piece may have drawn for itself. Only the saved index is lit, and one outside this
            // piece's squares is ignored.
            std::vector<bool> stars(size_t(piece->getGirdCount()), false);
            if (star >= 0 && star < int(stars.size()))
                stars[size_t(star)] = true;
            piece->updateGridsStarStatus(stars);
            piece->setScale(kParkedScale);
            piece->setPosition(centre);
            addChild(piece);
            mTransferCell = piece;
        }
    }
    if ((mLight = Sprite::create(kLightFile))) {
        mLight->setVisible(false);
        mLight->setPosition(centre);
        addChild(mLight, kLightZ);
    }
}

bool CellTransferStation::isContain(const Vec2& point) const
{
    // The point is in the station's own space, and the edges count as inside.
    return point.x >= 0.f && point.y >= 0.f && point.x <= kSide && point.y <= kSide;
}

bool CellTransferStation::containTransferArea(Cell* piece)
{
    // A piece without a parent has no place on the screen to compare.
    if (!piece || !piece->getParent())
        return false;
    const Vec2 centre(kSide / 2, kSide / 2);
    for (const Pos& square : piece->getGrids()) {
        if (!square.grid)
            continue;
        // Piece and station may hang under different parents, so each square's centre goes through
        // world space. One square touching the circle is enough.
        const Vec2 at = convertToNodeSpace(piece->convertToWorldSpace(square.grid->getPosition()));
        const Rect rect(at.x - Grid::kSize / 2, at.y - Grid::kSize / 2, Grid::kSize, Grid::kSize);
        if (rectMeetsCircle(rect, centre, kDropRadius))
            return true;
    }
    return false;
}

bool CellTransferStation::tryPlaceCell(Cell* piece)
{
    // An occupied station refuses the piece and leaves it untouched where it is.
    if (mType >= 0 || !containTransferArea(piece))
        return false;
    // Type and star are saved separately, and both are needed to remake the piece.
    setTransferCellType(piece->getType(), piece->getFileNum(), piece->getTargetFileNum());
    setTransferCellStar(piece);
    if (mTransferCell && mTransferCell != piece)
        mTransferCell->removeFromParent();
    // Between leaving the old parent and joining this one, the piece may have no other owner; this
    // reference keeps it alive.
    const RefPtr<Cell> keep(piece);
    piece->removeFromParentAndCleanup(false);
    addChild(piece, kDroppedZ);
    piece->setPosition(Vec2(kSide / 2, kSide / 2));
    piece->setLocalZOrder(kParkedZ);
    mTransferCell = piece;
    if (mLight)
        mLight->setVisible(false);
    stopTipTranferAnim();
    return true;
}

void CellTransferStation::setTransferCellType(int type, int colour, int target)
{
    // An unchanged type writes nothing to the save. A drop gets past this test because
    // tryPlaceCell needs mType below 0, which no real piece's type equals.
    if (type == mType)
        return;
    mType = type;
    mColour = colour;
    GameLayerData::getIntance()->mode().storeParked(type, colour, target);
    // Passing -1 empties the station: the save is updated above, then the piece shown is removed.
    if (type == -1 && mTransferCell) {
        mTransferCell->removeFromParent();
        mTransferCell = nullptr;
    }
}

void CellTransferStation::setTransferCellStar(Cell* piece)
{
    if (!piece)
        return;
    UserDefault& store = UserDefault::getInstance();
    if (!piece->hasGridsCotainStar()) {
        // -1 overwrites the star of an earlier piece, which would otherwise appear on this one
        // when it is remade.
        store.setIntegerForKey(kKeyStar, -1);
        return;
    }
    const std::vector<bool> stars = piece->getGridsStarStatus();
    for (size_t i = 0; i < stars.size(); ++i) {
        // The star is saved as its square's index: {false, false, true} stores 2, which initView
        // lights again.
        if (stars[i])
            store.setIntegerForKey(kKeyStar, int(i));
    }
}

int CellTransferStation::getTransferCellStar()
{
    // Only a classic piece has a star to keep.
    if (!GameLayerData::getIntance()->mode().hasStars())
        return -1;
    return UserDefault::getInstance().getIntegerForKey(kKeyStar, -1);
}

void CellTransferStation::updateTransferAreaState(Cell* piece)
{
    if (mLight)
        mLight->setVisible(mType < 0 && containTransferArea(piece));
}

void CellTransferStation::playTipTranferAnim()
{
    // Removing an earlier arrow first keeps it to one at a time. If the frame is missing, mArrow
    // stays null and the other arrow methods do nothing.
    stopTipTranferAnim();
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kArrowFrame);
    if (!frame)
        return;
    Sprite* arrow = Sprite::createWithSpriteFrame(frame);
    arrow->setPosition(Vec2(kSide / 2, kSide / 2 + kArrowLow));
    addChild(arrow, kArrowZ);
    mArrow = arrow;
    resumeTipTranferAnim();
}

void CellTransferStation::resumeTipTranferAnim()
{
    if (!mArrow)
        return;
    const Vec2 low(kSide / 2, kSide / 2 + kArrowLow);
    const Vec2 high(kSide / 2, kSide / 2 + kArrowHigh);
    mArrow->setPosition(low);
    mArrow->setVisible(true);
    // The old bob is stopped and the arrow put back at its low point, so repeated calls do not
    // stack. Each round then takes one second, rising from 120 to 170 units above the centre and
    // back.
    mArrow->stopAllActions();
    mArrow->runAction(repeatForever(sequence(moveTo(kArrowBob, high), moveTo(kArrowBob, low))));
}

void CellTransferStation::pauseTipTranferAnim()
{
    if (!mArrow)
        return;
    // The arrow is only hidden, so resumeTipTranferAnim can show it again; after
    // stopTipTranferAnim it cannot, and playTipTranferAnim must make a new one.
    mArrow->stopAllActions();
    mArrow->setVisible(false);
}

void CellTransferStation::stopTipTranferAnim()
{
    if (!mArrow)
        return;
    mArrow->removeFromParent();
    mArrow = nullptr;
}
