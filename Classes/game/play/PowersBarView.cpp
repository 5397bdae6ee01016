/*
 * Builds the power buttons once and passes game over and revive on to the rotate button. A failed
 * rotate button is tolerated throughout: the magnet is still tried, and the position falls back to
 * (0, 0).
 */
#include "game/play/PowersBarView.h"

#include "app/GameData.h"
#include "framework/platform/PlatformHelper.h"
#include "game/board/GameLayerData.h"
#include "game/mode/GameMode.h"
#include "game/play/MagnetButton.h"
#include "game/play/PowerRotateNode.h"

using namespace k2d;

PowersBarView* PowersBarView::create()
{
    return makeNode<PowersBarView>();
}

bool PowersBarView::init()
{
    return Node::init();
}

PowersBarView::~PowersBarView()
{
    // GameLayerData holds this bar by pointer, so the entry has to go before the object does.
    GameLayerData::getIntance()->forgetPowerBar(this);
}

void PowersBarView::initView()
{
    if (mRotateNode)
        return;
    mRotateNode = PowerRotateNode::create();
    if (mRotateNode)
        addChild(mRotateNode);
    GameData* data = GameData::getInstance();
    // Decided only here. With a remote value of 5, a player with 5 games gets the magnet, one with
    // 4 does not.
    if (!GameLayerData::getIntance()->mode().offersMagnet() ||
        data->getGamePlayedTimes() < PlatformHelper::getInstance()->getRemoteInt(kMagnetUnlockKey))
        return;
    mMagnet = MagnetButton::create();
    if (!mMagnet)
        return;
    mMagnet->setAnchorPoint({0.5f, 0.5f});
    mMagnet->setPosition(kMagnetX, 0.f);
    addChild(mMagnet);
}

Vec2 PowersBarView::getPowerGlobalPos() const
{
    return mRotateNode ? mRotateNode->getRotatePos() : Vec2();
}

void PowersBarView::onGameOverNotified()
{
    if (!mRotateNode)
        return;
    mRotateNode->setBtnEnabled(false);
    mRotateNode->clearFlyAnim();
}

void PowersBarView::onGameReviveNotified()
{
    if (mRotateNode)
        mRotateNode->setBtnEnabled(true);
}
