/*
 * Takes one reward button through three states: hidden until a video has been ready, open for a
 * click, and cooling down behind a ring. initData must run before initView, which reads the
 * readiness flag and the cool-down length fetched there. A click shows a video, its reward calls
 * toUseMagnet, and that stores the time, starts the ring and posts the message for the board. A
 * cool-down runs through toRefreshCD and ends in endCoolDown. The hint is separate: notifications
 * switch it on and off.
 */
#include "game/play/MagnetButton.h"

#include <string>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"
#include "framework/ui/ActionProgressBy.h"
#include "framework/ui/Toast.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/play/MagnetCooldown.h"
#include "home/HomeUi.h"
#include "layout/LayoutInfo.h"
#include "render/ProgressTimer.h"
#include "widgets/LoadingBar.h"
#include "widgets/Text.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "MagnetButton";
constexpr const char* kEventShow = "classic_magnet_show";
constexpr const char* kLoadingTip = "ads_loading_tip";
constexpr const char* kBarPath = "bar";
constexpr const char* kVideoIconPath = "ad";
constexpr const char* kButtonPath = "btn";
constexpr int kTipZ = 20;

int64_t nowSeconds()
{
    return Clock::now();
}

void setTouchable(Node* node, bool on)
{
    if (auto* widget = dynamic_cast<Widget*>(node))
        widget->setTouchEnabled(on);
}

} // namespace

MagnetButton* MagnetButton::create()
{
    return makeNode<MagnetButton>();
}

bool MagnetButton::init()
{
    if (!Node::init())
        return false;
    setContentSize({kWidth, kHeight});
    return true;
}

MagnetButton::~MagnetButton()
{
    // A video answer after the screen has gone reaches nobody.
    AdmobManager::getInstance()->clearVideoAdCallback(this);
}

void MagnetButton::initData()
{
    NotificationCenter& center = NotificationCenter::getInstance();
    center.addObserver(this, kMsgMagnetHighlight, [this](Ref* payload) { msgShowUseMagnetTips(payload); });
    center.addObserver(this, kMsgTouchBegin, [this](Ref* payload) { msgHideUseMagnetTips(payload); });
    center.addObserver(this, kMsgVideoLoaded, [this](Ref* payload) { msgAdmobVideoLoaded(payload); });
    mCooling = false;
    mShownEventSent = false;
    mCoolDownSeconds = PlatformHelper::getInstance()->getRemoteInt(kCoolDownKey);
    mVideoReady = AdmobManager::getInstance()->isVideoAdLoaded();
    // The loaded message is not the only way in: while no video is ready, a timer asks again every
    // 2 seconds until either path finds one.
    if (!mVideoReady)
        schedule([this](float) { pollVideo(); }, kPollSeconds, kPollKey);
}

void MagnetButton::pollVideo()
{
    if (!mVideoReady && !AdmobManager::getInstance()->isVideoAdLoaded())
        return;
    mVideoReady = true;
    unschedule(kPollKey);
    // Goes through the message handler, so the event and the reveal happen once, whichever of
    // timer and notification comes first.
    msgAdmobVideoLoaded(nullptr);
}

void MagnetButton::initView()
{
    if (!mRootNode) {
        bindNodeCsb(kLayout);
        mRing = qvlib::replaceBarToRadial(getMapNode<LoadingBar>(kBarPath));
    }
    mVideoIcon = getMapNode(kVideoIconPath);
    mButton = getMapNode(kButtonPath);
    // Despite its name the stored value is the time of the last use in clock seconds, not a
    // countdown; below 1 there has been no use yet.
    const int start = GameData::getInstance()->getMagenetCountDown();
    if (start < 1) {
        setTouchable(mButton, true);
        if (mRing) {
            mRing->setPercentage(0.f);
            mRing->setVisible(false);
        }
    } else {
        // A use whose cool-down has already run out gives 0 seconds here, and toRefreshCD then
        // clears the flag again through endCoolDown.
        mCooling = true;
        toRefreshCD(magnet_cooldown::remaining(start, mCoolDownSeconds, nowSeconds()));
    }
    if (mRootNode)
        mRootNode->setVisible(mVideoReady);
}

void MagnetButton::msgAdmobVideoLoaded(Ref* /*payload*/)
{
    mVideoReady = true;
    unschedule(kPollKey);
    if (mShownEventSent)
        return;
    mShownEventSent = true;
    PlatformHelper::getInstance()->doEventByName(kEventShow);
    if (mRootNode)
        mRootNode->setVisible(true);
}

void MagnetButton::onBtnClicked(Node* sender)
{
    GameData* data = GameData::getInstance();
    if (!data->getIsToturialGuided() || GameLayerData::getIntance()->getIsGameOver() || mCooling ||
        sender->getName() != kButtonPath)
        return;
    AdmobManager* ads = AdmobManager::getInstance();
    ads->setGameInfo("classic", "gameMagnet", "null", std::to_string(data->getCurScoreNum()));
    // mVideoReady stays true once set, so it cannot tell whether a video is loaded at this moment;
    // the click asks again.
    if (!ads->isVideoAdLoaded()) {
        ads->onVideoAdFailed();
        showToast(getLocalString(kLoadingTip));
        return;
    }
    ads->onVideoAdStart();
    // Only the reward callback uses the magnet; the other does nothing and starts no cool-down.
    // The reference held in the first keeps the button alive until toUseMagnet returns, whatever
    // its notification sets off.
    ads->doShowVideoAd(
        this,
        [this] {
            const RefPtr<Node> keep(this);
            toUseMagnet();
        },
        [] {});
}

// The stored time lets a play screen built later show the rest of this cool-down. With a remote
// length of 0 or less, toRefreshCD clears mCooling at once and the magnet can be used again
// straight away.
void MagnetButton::toUseMagnet()
{
    GameData* data = GameData::getInstance();
    data->addCurGameMagnetUseTimes(1);
    SendEventMgr::getInstance()->send_Classic_Magnet();
    mCooling = true;
    data->setMagenetCountDown(static_cast<int>(nowSeconds()));
    toRefreshCD(mCoolDownSeconds);
    NotificationCenter::getInstance().postNotification(kMsgStartUseMagnet);
}

void MagnetButton::toRefreshCD(int left)
{
    // Without a ring there would be no action to call endCoolDown and the button would stay
    // locked, so a missing ring ends the cool-down like a zero one.
    if (left <= 0 || mCoolDownSeconds <= 0 || !mRing) {
        endCoolDown();
        return;
    }
    setTouchable(mButton, false);
    if (mVideoIcon)
        mVideoIcon->setVisible(false);
    // A run still going would reach its own callback and end the new cool-down early.
    mRing->stopAllActions();
    mRing->setPercentage(magnet_cooldown::percent(left, mCoolDownSeconds));
    mRing->setVisible(true);
    mRing->runAction(sequence(ActionProgressBy::create(static_cast<float>(left), 0.f, nullptr),
                              callFunc([this] { endCoolDown(); })));
}

void MagnetButton::endCoolDown()
{
    logInfo(kTag, "MagnetButton::toRefreshCD Ended");
    mCooling = false;
    setTouchable(mButton, true);
    if (mVideoIcon)
        mVideoIcon->setVisible(true);
    if (mRing) {
        mRing->stopAllActions();
        mRing->setPercentage(0.f);
        mRing->setVisible(false);
    }
}

// --- the hint ---

void MagnetButton::msgShowUseMagnetTips(Ref* payload)
{
    const auto* info = dynamic_cast<const CCInfo*>(payload);
    if (!info)
        return;
    if (info->value != 1) {
        setMagnetTipsVisible(false);
        return;
    }
    // The whole button stays hidden until a video has been ready, and a hint beside it
    // would point at nothing: it waits for a risky position once the button shows.
    GameData* data = GameData::getInstance();
    if (!data->getCanShowMagnetTips() || !mVideoReady)
        return;
    setMagnetTipsVisible(true);
    // Cleared only on this path, so a risky position reported before a video was ready does not
    // use up the one showing.
    data->setCanShowMagnetTips(false);
}

void MagnetButton::msgHideUseMagnetTips(Ref* /*payload*/)
{
    setMagnetTipsVisible(false);
}

void MagnetButton::setMagnetTipsVisible(bool visible)
{
    if (!visible) {
        if (mTip)
            mTip->setVisible(false);
        return;
    }
    if (!mTip) {
        mTipTexture.add(ResLease::image(kTipTexture));
        mTip = CSBManager::getInstance()->addCSBNode(kTipLayout, this, {kWidth / 2, kHeight / 2}, kTipZ);
        if (!mTip)
            return;
        if (auto* text = dynamic_cast<Text*>(findChildByName(kTipTextPath, mTip))) {
            // The text's custom property holds the key of its localized string; an empty one
            // leaves the layout's own text.
            const std::string& key = LayoutInfo::customPropertyOf(text);
            if (!key.empty())
                text->setString(getLocalString(key.c_str()));
            homeui::centreText(text);
        }
    }
    mTip->setVisible(true);
}
