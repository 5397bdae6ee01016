/*
 * Runs one gift box from slide-in to slide-out. When the slide-in ends, the countdown and the
 * box's flight from the board start together; once landed, the box opens and can be tapped. If a
 * video is ready, the tap stops the countdown and shows it, and its answer starts a chain that
 * launches the icons one at a time. Landings hand over the powers and then send the node away.
 * Waiting powers and icons in the air are counted apart; after a video their sum is what is still
 * owed, and onExit stores it.
 */
#include "game/play/GameCollectNode.h"

#include <algorithm>
#include <string>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/Toast.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/mode/GameMode.h"
#include "game/play/PowerNotify.h"
#include "game/play/PowersBarView.h"
#include "layout/Timeline.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kBoxPath = "box_anim";
constexpr const char* kRaysPath = "collect_light";
constexpr const char* kRewardTextPath = "font_reward_num";
constexpr const char* kCountdownPath = "font_down_num";
constexpr const char* kKeyCountdown = "updateTimerCircle";
constexpr const char* kKeyFlight = "onRewardFlyAni";
constexpr const char* kEventShow = "spin_show";
constexpr const char* kNoNetTip = "ads_no_net_tip";

// The box flies out of the board: a pop, a breath, then into its place, shrinking.
constexpr int kShowBoxZ = 20;
constexpr int kShowLightZ = 10;
constexpr int kOpenLightZ = 0; // the light of the opening box, in this node
constexpr int kTrailTag = 100;
constexpr int kTrailZ = 0; // in the box
constexpr float kShowStartScale = 0.1f;
constexpr uint8_t kShowStartOpacity = 50;
constexpr float kShowPop = 0.3f;
constexpr float kShowPopScale = 1.1f;
constexpr float kShowSettle = 0.15f;
constexpr float kShowPause = 0.2f;
constexpr float kShowFly = 0.5f;
constexpr float kShowLandScale = 0.7f;
constexpr float kLightFadeIn = 0.15f;
constexpr float kLightFadeOut = 0.5f;
// Added to the box's place: the light ends 100 to its right and 190 below it.
const Vec2 kLightDrift{100.f, -190.f};

// The rays behind the box turn for ever.
constexpr float kRaysTurnSeconds = 4.f;
// Half a turn in 4 s, so a full turn takes 8 s.
constexpr float kRaysTurn = 180.f;

// An icon's arc to the rotate button.
const Vec2 kIconControl1{-100.f, 150.f};
const Vec2 kIconControl2{300.f, 150.f};
constexpr float kIconEaseRate = 0.8f;
constexpr float kIconTurn = 365.f;
constexpr int kIconZ = 101;

int nowSeconds()
{
    return static_cast<int>(Clock::now());
}

// A node's position is given in its parent's space, so the parent converts it. A null node, or one
// without a parent, gives the origin.
Vec2 worldOf(const Node* node)
{
    const Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->convertToWorldSpace(node->getPosition()) : Vec2();
}

} // namespace

GameCollectNode* GameCollectNode::create(int rewardCount)
{
    return makeNode<GameCollectNode>(rewardCount);
}

bool GameCollectNode::init(int rewardCount)
{
    if (!Node::init())
        return false;
    mRewardCount = rewardCount;
    return true;
}

GameCollectNode::~GameCollectNode()
{
    // A video that answers after the box has gone pays nothing more.
    AdmobManager::getInstance()->clearVideoAdCallback(this);
}

void GameCollectNode::onExit()
{
    // The screen is going with powers the video earned still on their way: they are
    // the player's all the same.
    if (mRewardEarned) {
        // With two icons in the air and one power waiting, 3 are stored. Both counts are zeroed so
        // that another exit would add nothing.
        const int owed = mIconsInFlight + std::max(0, mRewardCount);
        mIconsInFlight = 0;
        mRewardCount = 0;
        if (owed > 0)
            GameData::getInstance()->addRotateNum(owed);
    }
    BasicNode::onExit();
}

void GameCollectNode::initData()
{
    GameData* data = GameData::getInstance();
    // toHide marks this time at the end of its slide, so the interval runs from the last box's
    // going to this one's coming.
    const int last = GameLayerData::getIntance()->mode().lastGiftTime();
    PlatformHelper::getInstance()->doEventByValue2(kEventShow, "spin_interval", nowSeconds() - last,
                                                   "spin_num", mRewardCount);
    data->setRotatePackShowTimes(data->getRotatePackShowTimes() + 1);
}

void GameCollectNode::initView()
{
    // A second pass would bind the layout again and start a second slide-in and countdown.
    if (mRootNode)
        return;
    bindNodeCsb(kLayout);
    mBoxNode = getMapNode(kBoxPath);
    if (Node* rays = getMapNode(kRaysPath))
        rays->runAction(repeatForever(rotateBy(kRaysTurnSeconds, kRaysTurn)));
    if (auto* reward = getMapNode<TextBMFont>(kRewardTextPath))
        reward->setString(qvlib::str_Format("*%d", mRewardCount));
    if (auto* countdown = getMapNode<TextBMFont>(kCountdownPath))
        countdown->setString(qvlib::str_Format("%.1fS", double(mTimeLeft)));
    toShow();
}

Vec2 GameCollectNode::boxInThisSpace() const
{
    return mBoxNode ? convertToNodeSpace(worldOf(mBoxNode)) : Vec2();
}

// The 20 s begin only after the slide. The box then flies for 0.3 + 0.15 + 0.2 + 0.5 = 1.15 s
// before it can be tapped, which leaves about 18.85 s for the tap. The countdown is scheduled
// first, so the node still leaves by itself when there is no board to fly from.
void GameCollectNode::toShow()
{
    runAction(sequence(moveTo(kSlideSeconds, {kRestX, getPositionY()}), callFunc([this] {
                           schedule([this](float dt) { updateTimerCircle(dt); }, kTick, kKeyCountdown);
                           playShowRewardAni();
                       })));
}

void GameCollectNode::playShowRewardAni()
{
    const GameBoardBase* board = GameLayerData::getIntance()->getCurGameBoard();
    if (!board)
        return;
    // Worked out once the node has come to rest, because the board's place in this node's space
    // changes while the node slides.
    const Vec2 start = convertToNodeSpace(worldOf(board));
    const Vec2 place = boxInThisSpace();
    Sprite* box = Sprite::createWithSpriteFrameName(kBoxFrame);
    Sprite* light = Sprite::createWithSpriteFrameName(kLightFrame);
    // The flight needs both sprites. If one is missing, the box opens in place at once and the
    // offer still stands.
    if (!box || !light) {
        playOpenRewardAni();
        return;
    }
    box->setPosition(start);
    box->setScale(kShowStartScale);
    box->setOpacity(kShowStartOpacity);
    addChild(box, kShowBoxZ);
    if (ParticleSystemQuad* trail = ParticleSystemQuad::create(kTrailParticle)) {
        const Size size = box->getContentSize();
        trail->setAnchorPoint({0.5f, 0.5f});
        trail->setPosition(size.width / 2, size.height / 2);
        trail->setAutoRemoveOnFinish(true);
        trail->setVisible(false);
        box->addChild(trail, kTrailZ, kTrailTag);
    }
    light->setPosition(start);
    light->setScale(kShowStartScale);
    light->setOpacity(kShowStartOpacity);
    addChild(light, kShowLightZ);

    // Until the box sets off, the light waits tiny beneath it; then it flies for 0.5 s, fades for
    // another 0.5 s and removes itself. The captured sprites are still there when this runs: it is
    // a step of the box's own sequence, before its removeSelf, and the light is removed only by
    // the actions started here.
    const auto release = [box, light, place] {
        if (Node* trail = box->getChildByTag(kTrailTag))
            trail->setVisible(true);
        light->runAction(sequence(
            spawn(moveTo(kShowFly, place + kLightDrift), scaleTo(kShowFly, 1.f), fadeIn(kLightFadeIn)),
            fadeOut(kLightFadeOut), removeSelf()));
    };
    // The opening starts before removeSelf, so the layout's own box is already at work when the
    // flying one goes.
    box->runAction(sequence(spawn(scaleTo(kShowPop, kShowPopScale), fadeIn(kShowPop)),
                            scaleTo(kShowSettle, 1.f), delay(kShowPause), callFunc(release),
                            spawn(moveTo(kShowFly, place), scaleTo(kShowFly, kShowLandScale)),
                            callFunc([this] { playOpenRewardAni(); }), removeSelf()));
}

void GameCollectNode::playOpenRewardAni()
{
    // Set before the timeline is made, so the button works even when there is no opening to play.
    mCollectActive = true;
    if (mBoxNode)
        mBoxNode->stopAllActions();
    CSBManager* layouts = CSBManager::getInstance();
    Timeline* timeline = mRootNode ? layouts->createTimeline(kLayout) : nullptr;
    if (!timeline)
        return;
    mRootNode->runAction(timeline);
    timeline->addOnceFrameCallFunc(kOpenLightFrame, [this] {
        CSBManager::getInstance()->addOnceAnim(kLightLayout, this, boxInThisSpace(), kOpenLightZ, nullptr);
    });
    timeline->gotoFrameAndPlay(0, false);
}

void GameCollectNode::updateTimerCircle(float dt)
{
    mTimeLeft -= dt;
    if (auto* countdown = getMapNode<TextBMFont>(kCountdownPath))
        countdown->setString(qvlib::str_Format("%.1fS", double(mTimeLeft)));
    if (mTimeLeft > 0.f)
        return;
    // The slide-out takes a second, and a tap during it must not start a video.
    mCollectActive = false;
    mTimeLeft = 0.f;
    stopCountdown();
    toHide();
}

void GameCollectNode::stopCountdown()
{
    unschedule(kKeyCountdown);
}

void GameCollectNode::onBtnClicked(Node* sender)
{
    if (sender->getName() != kButtonName || !mCollectActive)
        return;
    // One tap spends the offer, so a second cannot ask for another video.
    mCollectActive = false;
    GameData* data = GameData::getInstance();
    AdmobManager* ads = AdmobManager::getInstance();
    ads->setGameInfo(GameLayerData::getIntance()->mode().analyticsName(), "gameCollect",
                     std::to_string(mRewardCount), std::to_string(data->getCurScoreNum()));
    if (!ads->isVideoAdLoaded()) {
        // The offer is spent; the box leaves when its time is up.
        ads->onVideoAdFailed();
        showToast(getLocalString(kNoNetTip));
        return;
    }
    ads->onVideoAdStart();
    // Watched or closed early, the gift pays.
    const auto pay = [this] {
        mRewardEarned = true;
        playGetRewardAni();
    };
    ads->doShowVideoAd(this, pay, pay);
    // If the countdown ran on, it could reach zero during the video and send the box away before
    // its powers had left.
    stopCountdown();
}

void GameCollectNode::playGetRewardAni()
{
    // The first launch goes through the scheduler too, with no delay, so it does not run inside
    // the ad's callback.
    scheduleOnce([this](float dt) { onRewardFlyAni(dt); }, 0.f, kKeyFlight);
}

// Launches one icon and schedules the next after a gap that shrinks with the count. With 3 powers
// the launches come at 0, 0.2 and 0.3 s and the landings at 1, 1.2 and 1.3 s. Without a powers bar
// the count is left untouched, and onExit stores it.
void GameCollectNode::onRewardFlyAni(float /*dt*/)
{
    const PowersBarView* powers = GameLayerData::getIntance()->getCurPowerBar();
    if (!powers || mRewardCount < 1)
        return;
    // The power moves from one count to the other, so their sum stays right if the node exits
    // during the flight.
    ++mIconsInFlight;
    --mRewardCount;
    if (Sprite* icon = Sprite::createWithSpriteFrameName(kIconFrame)) {
        const Vec2 start = boxInThisSpace();
        const Vec2 target = convertToNodeSpace(powers->getPowerGlobalPos());
        icon->setPosition(start);
        addChild(icon, kIconZ);
        icon->runAction(sequence(
            spawn(easeInOut(bezierTo(kFlightSeconds, {start + kIconControl1, start + kIconControl2, target}),
                            kIconEaseRate),
                  rotateBy(kFlightSeconds, kIconTurn)),
            callFunc([this] { onIconLanded(); }), removeSelf()));
    } else {
        // Without its picture the power lands at once, so the box still pays and goes.
        onIconLanded();
    }
    if (mRewardCount >= 1)
        scheduleOnce([this](float dt) { onRewardFlyAni(dt); }, float(mRewardCount) * kLaunchGap, kKeyFlight);
}

// The box leaves at the first landing that finds at most one power waiting. With 3 powers that is
// the landing at 1 s. With 6, the launches come at 0, 0.5, 0.9, 1.2, 1.4 and 1.5 s, so the landing
// at 1 s finds 3 waiting and the one at 1.5 s sends the box away.
void GameCollectNode::onIconLanded()
{
    // Taken off before the message goes out, so an exit from then on does not store this power
    // again.
    mIconsInFlight = std::max(0, mIconsInFlight - 1);
    NotificationCenter::getInstance().postNotification(kMsgPowerAdd);
    // The first landing sends the box away; the icons still in the air land during its
    // one-second slide, and any still owed when it goes are paid as it leaves.
    if (mRewardCount <= 1)
        toHide();
}

void GameCollectNode::toHide()
{
    // The countdown and several landings can all ask for this; only the first starts the slide.
    if (mHiding)
        return;
    mHiding = true;
    // The gift time is marked at the end of the slide, so a node that goes earlier leaves the
    // previous time standing.
    runAction(sequence(moveTo(kSlideSeconds, {kGoneX, getPositionY()}),
                       callFunc([] { GameLayerData::getIntance()->mode().markGiftTime(nowSeconds()); }),
                       removeSelf()));
}
