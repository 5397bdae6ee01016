/*
 * Shows the stored number of rotate powers on a two-state button, switches rotate mode and
 * animates powers that arrive. GameData holds the true count; mShownCount is what the label last
 * showed, and showStoredCount brings the two together. A click flips the mode and posts start or
 * stop; a used power comes back as a notification that lowers the count and, at the last one, ends
 * the mode. Gift and reward powers are stored here, while a box's power is already stored when its
 * flight begins, so that path only updates the display. initData resets the count and mode, so it
 * must come before initView.
 */
#include "game/play/PowerRotateNode.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/mode/GameMode.h"
#include "game/play/PowerBoxInfo.h"
#include "game/play/PowerNotify.h"
#include "game/play/RewardAdsDialog.h"
#include "home/HomeNotify.h"
#include "render/Sprite.h"
#include "text/LabelBMFont.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kEventUse = "rotate_UseFinish";

// The power box's flight: up and a little larger, a settle, a breath, then into the icon.
constexpr float kFlyRise = 50.f;
constexpr float kFlyRiseTime = 0.2f;
constexpr float kFlyRiseScale = 1.1f;
constexpr float kFlySettle = 30.f;
constexpr float kFlySettleTime = 0.1f;
constexpr float kFlyPause = 0.1f;
constexpr float kFlyTime = 0.5f;
constexpr float kFlyEaseRate = 0.5f;

// The "+n" rises into view, stays, and fades.
constexpr float kRiseBy = 50.f;
constexpr float kRiseTime = 0.2f;
constexpr float kRiseStay = 1.5f;
constexpr float kRiseFade = 0.3f;

// A node's position is in its parent's space, so the parent converts it. A null or parentless node
// gives the origin.
Vec2 worldOf(const Node* node)
{
    const Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : Vec2();
}

} // namespace

PowerRotateNode* PowerRotateNode::create()
{
    return makeNode<PowerRotateNode>();
}

bool PowerRotateNode::init()
{
    if (!Node::init())
        return false;
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void PowerRotateNode::initData()
{
    mShownCount = 0;
    mRotateMode = false;
    observe(kMsgPowerFlyGold, &PowerRotateNode::onCollectPowers);
    observe(kMsgToturialFinish, &PowerRotateNode::onToturialFinishNotified);
    observe(kMsgPowerAdd, &PowerRotateNode::onAddPowerNotified);
    observe(kMsgPowerReward, &PowerRotateNode::onAddPowerWithReward);
    observe(kMsgShopUpdateUser, &PowerRotateNode::onRefreshRotate);
    observe(kMsgRotateUseFinish, &PowerRotateNode::onUseRotateFinish);
    observe(kMsgRotateCellStop, &PowerRotateNode::onStopRotateCellNotified);
}

void PowerRotateNode::initView()
{
    if (!mRootNode)
        bindNodeCsb(kLayout);
    mIcon = getMapNode(kIconPath);
    mCountLabel = getMapNode(kCountPath);
    if (mIcon)
        mIconX = mIcon->getPositionX();
    if (mCountLabel)
        mCountX = mCountLabel->getPositionX();
    // Its clicks reach onBtnClicked through the common click entry.
    if (auto* button = getMapNode<Widget>(kSwitchPath)) {
        button->setTouchEnabled(true);
        button->addTouchEventListener([](Ref*, Widget::TouchEventType) {});
    }
    // The tutorial's moves are fixed: the powers wait for its end.
    setBtnEnabled(GameData::getInstance()->getIsToturialGuided());
    showStoredCount();
    showMode();
}

void PowerRotateNode::showStoredCount()
{
    mShownCount = GameData::getInstance()->getRotateNum();
    BasicLayer::setCountText(mCountLabel, std::to_string(mShownCount));
}

// Icon and count swap sides by mirroring about x 0, so an icon at 40 goes to -40. Positions are
// set from the values kept by initView rather than flipped in place, so calling this twice in one
// mode changes nothing.
void PowerRotateNode::showMode()
{
    if (Node* off = getMapNode(kOffPath))
        off->setVisible(!mRotateMode);
    if (Node* on = getMapNode(kOnPath))
        on->setVisible(mRotateMode);
    if (Node* add = getMapNode(kAddPath))
        add->setVisible(!mRotateMode);
    if (mIcon)
        mIcon->setPositionX(mRotateMode ? -mIconX : mIconX);
    if (mCountLabel)
        mCountLabel->setPositionX(mRotateMode ? -mCountX : mCountX);
}

void PowerRotateNode::setBtnEnabled(bool enabled)
{
    for (const char* path : {kSwitchPath, kAddPath}) {
        if (auto* button = getMapNode<Widget>(path))
            button->setTouchEnabled(enabled);
    }
}

Vec2 PowerRotateNode::getRotatePos() const
{
    return mIcon ? worldOf(mIcon) : Vec2();
}

// Callers check mIcon first: without it this would give the world's origin.
Vec2 PowerRotateNode::iconInThisSpace() const
{
    return convertToNodeSpace(worldOf(mIcon));
}

// --- clicks and rotate mode ---

void PowerRotateNode::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    // The switch itself acts as a refill button while the label shows no power, so a click cannot
    // enter rotate mode at 0.
    const bool refill = name == kAddPath || (name == kSwitchPath && mShownCount < 1);
    if (refill) {
        AdmobManager::getInstance()->toLoadVideoAd();
        DialogMgr::getInstance()->show(RewardAdsDialog::kName, -1);
        return;
    }
    if (name == kSwitchPath)
        toSwitchStateUI();
}

void PowerRotateNode::toSwitchStateUI()
{
    const bool wasOn = mRotateMode;
    // Flipped before the post, because this node also hears its own stop message and any use
    // reported from inside it. With the flag already off, onStopRotateCellNotified leaves the look
    // alone and onUseRotateFinish does not switch a second time.
    mRotateMode = !wasOn;
    // The tray and the board answer at once; a turned piece left in the tray is paid for
    // from inside this post.
    NotificationCenter::getInstance().postNotification(wasOn ? kMsgRotateCellStop : kMsgRotateCellStart);
    showMode();
}

void PowerRotateNode::onStopRotateCellNotified(Ref* /*payload*/)
{
    if (mRotateMode) {
        // Stopped from elsewhere: the pill follows.
        mRotateMode = false;
        showMode();
    }
    NotificationCenter::getInstance().postNotification(kMsgPowerUsCancel, this);
}

void PowerRotateNode::onUseRotateFinish(Ref* /*payload*/)
{
    GameData* data = GameData::getInstance();
    // n is the count before this use: 1 stores 0 and ends the mode below, and 0 stays at 0 instead
    // of going negative.
    const int n = data->getRotateNum();
    data->setRotateNum(std::max(n - 1, 0));
    showStoredCount();
    const GameMode& mode = GameLayerData::getIntance()->mode();
    const int score = mode.analyticsScore(data->getCurScoreNum());
    PlatformHelper::getInstance()->doEventByValue2(kEventUse, "game_mode", mode.analyticsName(), "curScore",
                                                   std::to_string(score));
    mode.onPowerUsed();
    // The last power ends the mode.
    if (n <= 1 && mRotateMode)
        toSwitchStateUI();
}

void PowerRotateNode::onToturialFinishNotified(Ref* /*payload*/)
{
    setBtnEnabled(true);
}

// --- powers arriving ---

void PowerRotateNode::onCollectPowers(Ref* sender)
{
    auto* box = dynamic_cast<Node*>(sender);
    if (!box || box->getTag() != PowerBoxInfo::kRotatePower || !mIcon)
        return;
    Sprite* fly = Sprite::createWithSpriteFrameName(kFlyFrame);
    if (!fly)
        return;
    const Vec2 start = convertToNodeSpace(worldOf(box));
    fly->setName(kFlyName);
    fly->setPosition(start);
    addChild(fly, kEffectZ);
    // Up 50, back to 30 above the start, then to the icon, arriving after 0.2 + 0.1 + 0.1 + 0.5 =
    // 0.9 seconds. The target is fixed when the flight is built.
    fly->runAction(
        sequence(spawn(moveBy(kFlyRiseTime, {0.f, kFlyRise}), scaleTo(kFlyRiseTime, kFlyRiseScale)),
                 spawn(moveTo(kFlySettleTime, start + Vec2(0.f, kFlySettle)), scaleTo(kFlySettleTime, 1.f)),
                 delay(kFlyPause), easeOut(moveTo(kFlyTime, iconInThisSpace()), kFlyEaseRate),
                 callFunc([this] { arriveFromBox(); }), removeSelf()));
}

// With 3 stored and 2 shown a "+1" rises; if the label was refreshed during the flight the
// difference is 0 and only the light plays.
void PowerRotateNode::arriveFromBox()
{
    // The box stored its power when its last star was collected: the arrival only shows
    // what the button does not show yet, and never pays the power a second time.
    runCollectLightAnim(std::max(0, GameData::getInstance()->getRotateNum() - mShownCount));
}

void PowerRotateNode::clearFlyAnim()
{
    Node* fly = getChildByName(kFlyName);
    if (!fly)
        return;
    // Stopping the actions also cancels the call to arriveFromBox, which is why the count has to
    // be refreshed below.
    fly->stopAllActions();
    fly->removeFromParent();
    // Its power was stored with the box's last star; the count shows it now.
    showStoredCount();
}

// Unlike a reward, the label and the "+1" change at once, beside the light instead of after it.
void PowerRotateNode::onAddPowerNotified(Ref* /*payload*/)
{
    GameData::getInstance()->addRotateNum(1);
    showStoredCount();
    runAddPowerAnim(1);
    mLightSheet.add(ResLease::sheet(kLightSheet));
    if (mIcon)
        CSBManager::getInstance()->addOnceAnim(kLightLayout, this, iconInThisSpace(), kEffectZ, nullptr);
    Audio::getInstance()->playEffect(kCollectSound);
}

void PowerRotateNode::onAddPowerWithReward(Ref* payload)
{
    const auto* info = dynamic_cast<const CCInfo*>(payload);
    const int n = info ? info->value : 1;
    // Stored before the animation starts, so the count does not depend on the light playing to its
    // end.
    GameData::getInstance()->addRotateNum(n);
    runCollectLightAnim(n);
}

void PowerRotateNode::onRefreshRotate(Ref* /*payload*/)
{
    showStoredCount();
}

void PowerRotateNode::runCollectLightAnim(int n)
{
    if (!mIcon)
        return;
    mLightSheet.add(ResLease::sheet(kLightSheet));
    // The label changes only when the light has finished, together with the "+n"; an n of 0
    // refreshes the label alone.
    CSBManager::getInstance()->addOnceAnim(kLightLayout, this, iconInThisSpace(), kEffectZ, [this, n] {
        if (n > 0)
            runAddPowerAnim(n);
        showStoredCount();
    });
    Audio::getInstance()->playEffect(kCollectSound);
}

void PowerRotateNode::runAddPowerAnim(int n)
{
    LabelBMFont* rise = LabelBMFont::create("+" + std::to_string(n), kRiseFont);
    if (!rise || !mCountLabel)
        return;
    // Taken from the label's present place, since rotate mode mirrors it to the other side.
    rise->setPosition(convertToNodeSpace(worldOf(mCountLabel)));
    // Starts invisible, fades in over the 0.2-second rise, stays 1.5 and fades for 0.3: two
    // seconds in all before it removes itself.
    rise->setOpacity(0);
    addChild(rise, kEffectZ);
    rise->runAction(sequence(spawn(moveBy(kRiseTime, {0.f, kRiseBy}), fadeIn(kRiseTime)), delay(kRiseStay),
                             fadeOut(kRiseFade), removeSelf()));
}
