/*
 * Draws one jewel with its plate, passes previews over it up to its basket and plays its
 * departure. The basket drives it through setHightlight(), setCollectedState() and
 * playJewelCollectEffect(). Either image pointer may be null, because its frame was not found or
 * the jewel was stripped, so the methods test them before use.
 */
#include "game/board/GridBasketChild.h"

#include "actions/Actions.h"
#include "core/RefPtr.h"
#include "framework/ui/AnimationFactory.h"
#include "game/board/AppRes.h"
#include "game/board/GameLayerData.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {

constexpr float kJewelScale = 0.74f;
constexpr float kPlateDrop = 18.f;
constexpr int kJewelZ = 1, kPlateZ = 2;

} // namespace

GridBasketChild* GridBasketChild::create(int kind)
{
    return makeNode<GridBasketChild>(kind, kind, 0, 0, false, kind);
}

void GridBasketChild::initView()
{
    if (mJewelImage)
        return;
    if (SpriteFrame* frame = App_Res::cell_frame(getFileNum())) {
        mJewelImage = Sprite::createWithSpriteFrame(frame);
        mJewelImage->setScale(kJewelScale);
        addChild(mJewelImage, kJewelZ);
    }
    if (SpriteFrame* frame = App_Res::cell_di_frame(getFileNum())) {
        mPlate = Sprite::createWithSpriteFrame(frame);
        mPlate->setPosition({0.f, -kPlateDrop});
        addChild(mPlate, kPlateZ);
    }
}

void GridBasketChild::setHightlight(bool lit)
{
    if (mJewelImage)
        if (SpriteFrame* frame = App_Res::cell_frame(getFileNum(), lit))
            mJewelImage->setSpriteFrame(frame);
    if (mPlate)
        if (SpriteFrame* frame = App_Res::cell_di_frame(getFileNum(), lit))
            mPlate->setSpriteFrame(frame);
}

void GridBasketChild::setCollectedState()
{
    // Going through the members' addresses lets the loop null them as well as detach the sprites.
    for (Sprite** image : {&mJewelImage, &mPlate})
        if (*image) {
            (*image)->removeFromParent();
            *image = nullptr;
        }
    mCollectStatue = true;
}

// The basket answers by calling setHightlight() on its jewels, not this method, so the call does
// not loop back.
void GridBasketChild::changeTempoFileNum(int colour)
{
    if (mBelongParent)
        mBelongParent->changeTempoFileNum(colour);
}

void GridBasketChild::cleanTempoFileNum()
{
    if (mBelongParent)
        mBelongParent->cleanTempoFileNum();
}

void GridBasketChild::playJewelCollectEffect(float delaySeconds, int index)
{
    if (!mJewelImage)
        return;
    setCoverType(getCoverType() + 1);
    if (mPlate)
        mPlate->runAction(fadeOut(0.1f));
    Sprite* jewel = mJewelImage;
    // The callback's reference keeps this node alive until the hop is over, even if the basket
    // lets go of it first.
    const RefPtr<GridBasketChild> keep(this);
    // With index 2 and a delay of 0.1 s the hop starts after 0.2 s and the flight after 0.6 s:
    // 0.15 s of shrinking, then 0.25 s for the longer half of the spawn.
    jewel->runAction(sequence(
        delay(float(index) * 0.05f + delaySeconds), scaleTo(0.15f, 0.54f),
        spawn(scaleTo(0.2f, 1.04f), moveBy(0.25f, {0.f, 35.f})), hide(), callFunc([keep, jewel, index] {
            if (!jewel->getParent())
                return;
            const Vec2 from = jewel->getParent()->convertToWorldSpace(jewel->getPosition());
            const Vec2 to = GameLayerData::getIntance()->findTopTargetPosW(kBasketJewel);
            AnimationFactory::getInstance()->playCollectEggAnim(from, to, jewel->getScale(), kBasketJewel,
                                                                index);
        })));
}
