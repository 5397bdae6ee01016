/*
 * Runs a basket from its building to its removal. initView() adds the image and the jewel nodes
 * and marks those already collected, and previews then light or dim the jewels that remain. Each
 * clear reaches playJewelCollectEffect(), which spends the first uncollected jewel and restarts a
 * delayed call to onCollectFinishNotified(). Once that call finds no jewel left, the basket drops
 * the jewel nodes, shrinks, posts kMsgRefreshCell and removes itself. The collected flag on each
 * jewel is the state these steps share.
 */
#include "game/board/GridBasket.h"

#include <algorithm>

#include "actions/Actions.h"
#include "core/NotificationCenter.h"
#include "game/board/AppRes.h"
#include "game/board/GameNotify.h"
#include "game/board/GridBasketChild.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {

struct JewelPlace {
    Vec2 offset;
    int z;
};
// By collect index: the two back jewels, then the two front ones.
constexpr JewelPlace kPlaces[GridBasket::kJewels] = {
    {{-24.5f, 26.f}, 12}, {{23.5f, 26.f}, 11}, {{-24.5f, -10.f}, 14}, {{23.5f, -10.f}, 13}};
constexpr int kBasketImageZ = 1;
constexpr const char* kFinishKey = "delay_collectFinishNotified";
constexpr const char* kCleanKey = "delay_cleanTempoFileNum";
constexpr float kFinishDelay = 1.15f;
constexpr float kCleanDelay = 0.1f;

} // namespace

GridBasket* GridBasket::create(int underType, int kind, int collected)
{
    GridBasket* basket = makeNode<GridBasket>(kind, kind, underType, collected, false, kind);
    if (basket)
        basket->setTag(kTag);
    return basket;
}

// Observers registered for this node must go with it, or a later notification would reach a
// destroyed object.
GridBasket::~GridBasket()
{
    NotificationCenter::getInstance().removeAllObservers(this);
}

void GridBasket::initView()
{
    // The first jewel doubles as the built flag, so a repeated call adds no second set.
    if (mChildren[0])
        return;
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Size(kSize, kSize));
    if (SpriteFrame* frame = App_Res::cell_frame(getFileNum())) {
        Sprite* image = Sprite::createWithSpriteFrame(frame);
        addChild(image, kBasketImageZ);
    }
    for (int i = 0; i < kJewels; ++i) {
        GridBasketChild* jewel = GridBasketChild::create(kBasketJewel);
        if (!jewel)
            continue;
        jewel->setCollectIdex(i);
        jewel->setBelongParent(this);
        jewel->setPosition(Vec2(kSize / 2, kSize / 2) + kPlaces[i].offset);
        addChild(jewel, kPlaces[i].z);
        mChildren[size_t(i)] = jewel;
    }
    // The cover type counts jewels already taken, lowest index first: 2 marks jewels 0 and 1, and
    // anything above 4 is cut to 4.
    for (int i = 0; i < std::min(getCoverType(), kJewels); ++i)
        if (GridBasketChild* jewel = mChildren[size_t(i)]) {
            jewel->setCollectedState();
            jewel->setCoverType(1);
        }
}

void GridBasket::changeTempoFileNum(int colour)
{
    if (colour == getTempoFileNum())
        return;
    Grid::changeTempoFileNum(colour);
    for (GridBasketChild* jewel : mChildren)
        if (jewel && !jewel->getCollectStatue())
            jewel->setHightlight(colour != getFileNum());
}

void GridBasket::cleanTempoFileNum()
{
    for (GridBasketChild* jewel : mChildren)
        if (jewel && !jewel->getCollectStatue())
            jewel->setHightlight(false);
}

void GridBasket::playJewelCollectEffect(float delaySeconds, int index)
{
    // One call spends one jewel. Its flag is set at once, not when the animation ends, so a second
    // call in the same frame moves on to the next jewel.
    for (GridBasketChild* jewel : mChildren)
        if (jewel && !jewel->getCollectStatue()) {
            jewel->playJewelCollectEffect(delaySeconds, index);
            jewel->setCollectStatue(true);
            break;
        }
    // Replacing the keyed timer counts the delay from the latest clear: clears at 0 s and 0.5 s
    // lead to one check, at 1.65 s.
    unschedule(kFinishKey);
    scheduleOnce([this](float) { onCollectFinishNotified(nullptr); }, kFinishDelay, kFinishKey);
    unschedule(kCleanKey);
    scheduleOnce([this](float) { cleanTempoFileNum(); }, kCleanDelay, kCleanKey);
}

void GridBasket::onCollectFinishNotified(Ref*)
{
    if (!isAllCollect())
        return;
    for (GridBasketChild*& jewel : mChildren)
        if (jewel) {
            jewel->removeFromParent();
            jewel = nullptr;
        }
    runAction(sequence(delay(0.3f), scaleTo(0.05f, 1.1f), scaleTo(0.15f, 0.f),
                       callFunc([] { NotificationCenter::getInstance().postNotification(kMsgRefreshCell); }),
                       removeSelf()));
}

// An empty slot counts as collected here but not in getCollectNum(), so after the jewels are
// dropped this is true while that returns 0.
bool GridBasket::isAllCollect() const
{
    return std::all_of(mChildren.begin(), mChildren.end(),
                       [](const GridBasketChild* jewel) { return !jewel || jewel->getCollectStatue(); });
}

// The jewels get copies of the row and column, so this has to run again whenever the basket's cell
// changes.
void GridBasket::setAllChildBelong()
{
    for (GridBasketChild* jewel : mChildren)
        if (jewel) {
            jewel->setBelongRow(getRow());
            jewel->setBelongCol(getCol());
        }
}

GridBasketChild* GridBasket::getBasketChildByIdex(int index) const
{
    for (GridBasketChild* jewel : mChildren)
        if (jewel && jewel->getCollectIdex() == index)
            return jewel;
    return nullptr;
}

int GridBasket::getCollectNum() const
{
    return int(std::count_if(mChildren.begin(), mChildren.end(), [](const GridBasketChild* jewel) {
        return jewel && jewel->getCollectStatue();
    }));
}
