/*
 * Runs the sign-in dialog, with one free slot claimed by a tap and further slots claimed by
 * watching a video. initView copies two deadlines and looks up their labels, updateView redraws
 * the slots from the sign-in manager's states, and update counts the deadlines down. Both kinds of
 * claim end in toSignIn, which records the claim, notifies listeners and redraws. mVideoReady goes
 * into the state query, so a video found by pollVideo shows up through the redraw that follows.
 */
#include "home/SignInDialog.h"

#include <vector>

#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "core/Scheduler.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/Toast.h"
#include "home/HomeNotify.h"
#include "home/HomeUi.h"
#include "home/SignInManager.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kEventClose = "SignIn_Close";
constexpr const char* kEventClaimFree = "SignIn_ClaimFree";
constexpr const char* kEventClaimStart = "SignIn_ClaimStart";
constexpr const char* kEventClaimSucc = "SignIn_ClaimSucc";
constexpr const char* kEventClaimFail = "SignIn_ClaimFail";
constexpr const char* kEventIndexKey = "index";
constexpr const char* kResetTextKey = "signin_reset_time";
constexpr const char* kVideoLoadingKey = "ads_loading_tip";
constexpr const char* kAdMode = "classic";
constexpr const char* kAdScene = "signin";
constexpr const char* kAdScore = "0";

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kHoursADay = 24;

// slotPath("btn", 3) gives "root/btn_3"; the node names in the layout must follow this pattern.
std::string slotPath(const char* kind, int slot)
{
    return std::string("root/") + kind + "_" + std::to_string(slot);
}

// How a video slot's button looks in each state: shown, enabled, the panel's finish and
// highlight marks, then the button's video icon, lock, caption, waiting caption, and
// whether the caption is grey.
struct VideoSlotLook {
    bool button, enabled, finish, current, ad, lock, caption, waiting, grey;
};
// updateVideoSlot indexes this table with the state value, so the rows must stay in the order of
// the signin states. A new state needs a row here and a wider range check there.
constexpr VideoSlotLook kVideoSlotLooks[] = {
    /* claimed */ {false, false, true, false, false, false, true, false, true},
    /* ready */ {true, true, false, true, true, false, true, false, false},
    /* locked */ {true, false, false, false, false, true, true, false, true},
    /* needs a video */ {true, false, false, false, false, false, false, true, true},
};

} // namespace

SignInDialog::~SignInDialog()
{
    // The success callback of a shown video captures the dialog, so it is dropped before the
    // dialog goes away.
    AdmobManager::getInstance()->clearVideoAdCallback(this);
}

// Hours wrap at 24, so whole days are dropped, and the hour part is left out at zero: 7260 s reads
// "02h 02m" and 59 s reads "01m".
std::string SignInDialog::resetClockText(int64_t secondsLeft)
{
    // The minutes are rounded up by one and do not carry into the hours: 3599 s read "60m".
    const int64_t hours = (secondsLeft / kHour) % kHoursADay;
    const int64_t minutes = (secondsLeft / kMinute) % 60 + 1;
    return hours > 0 ? qvlib::str_Format("%02dh %02dm", int(hours), int(minutes))
                     : qvlib::str_Format("%02dm", int(minutes));
}

// Unlike the reset clock, this one does not add a minute, and it shows seconds below an hour: 5405
// s reads "01h30m" and 3599 s reads "59m59s".
std::string SignInDialog::freeClockText(int64_t secondsLeft)
{
    const int64_t hours = (secondsLeft / kHour) % kHoursADay;
    const int64_t minutes = (secondsLeft / kMinute) % 60;
    return hours > 0 ? qvlib::str_Format("%02dh%02dm", int(hours), int(minutes))
                     : qvlib::str_Format("%02dm%02ds", int(minutes), int(secondsLeft % kMinute));
}

void SignInDialog::initData()
{
    // Only the poll below turns a slot ready; the notice just redraws.
    NotificationCenter::getInstance().addObserver(this, kMsgVideoLoaded, [this](Ref*) { updateView(); });
    AdmobManager* ads = AdmobManager::getInstance();
    // A load is requested at once; if no video is there yet, the first check follows one poll
    // interval later.
    ads->toLoadVideoAd();
    mVideoReady = ads->isVideoAdLoaded();
    if (!mVideoReady)
        schedule([this](float) { pollVideo(); }, kVideoPollSeconds, Scheduler::kRepeatForever,
                 kVideoPollSeconds, kVideoPollKey);
}

void SignInDialog::pollVideo()
{
    if (mVideoReady)
        return;
    mVideoReady = AdmobManager::getInstance()->isVideoAdLoaded();
    if (!mVideoReady)
        return;
    // One success ends the poll, so the slots are redrawn for it a single time.
    unschedule(kVideoPollKey);
    updateView();
}

void SignInDialog::initView()
{
    SignInManager* signIn = SignInManager::getInstance();
    // Both values are points in time, not durations; update subtracts the current time from them.
    mResetTime = signIn->getResetTimeInt();
    mFreeTime = signIn->getFreeTimeInt();
    bindCsb(kLayout);
    adapterTRoot();
    // The counter stays hidden until a claim, when toSignIn shows it as the target of the flying
    // reward.
    homeui::setShown(getMapNode("TRoot"), false);
    mResetLabel = getMapNode("root/lan_time");
    mFreeLabel = getMapNode("root/btn_0/time");
    toRefreshRotate(getMapNode("TRoot/rotate/num"), false);

    homeui::fitWidth(getMapNode("root/btn_0/lan"), kCaptionWidth);
    // Starts at 1 because slot 0, the free one, has its caption fitted above and needs no icon or
    // lock here.
    for (int slot = 1; slot < signin::kSlotCount; ++slot) {
        const std::string button = slotPath("btn", slot);
        Node* ad = getMapNode(button + "/ad");
        qvlib::adapterScaleXAndCenterXWithParent(ad, getMapNode(button + "/lan"), kCaptionGap, kCaptionWidth);
        // The lock stands in for the video icon while a slot is locked, so it copies the scale and
        // position just worked out for the icon. This has to follow the adapter call.
        if (Node* lock = getMapNode(button + "/lock"); lock && ad) {
            lock->setScale(ad->getScaleX(), ad->getScaleY());
            lock->setPositionX(ad->getPositionX());
        }
        homeui::fitWidth(getMapNode(button + "/lan2"), kCaptionWidth);
    }
    updateView();
    scheduleUpdate();
}

void SignInDialog::updateView()
{
    SignInManager* signIn = SignInManager::getInstance();
    const std::vector<int32_t> states = signIn->getSignInStates(mVideoReady);
    const int videoStage = signIn->getAdmobStage();
    for (int slot = 0; slot < signin::kSlotCount; ++slot) {
        // onBtnClicked reads the slot back from this tag, so it must be set before a video button
        // can be tapped.
        if (Node* button = getMapNode(slotPath("btn", slot)))
            button->setTag(slot);
        homeui::setText(getMapNode(slotPath("num", slot)),
                        "x" + std::to_string(signIn->getSignInReward(slot)));
        if (slot == signin::kFreeSlot) {
            const bool ready = states[0] == signin::kReady;
            Node* button = getMapNode("root/btn_0");
            homeui::setEnabled(button, ready);
            // The countdown shows only while the slot is locked and the caption only when it is
            // ready; in any other state both are hidden.
            homeui::setShown(mFreeLabel, states[0] == signin::kLocked);
            homeui::setGray(mFreeLabel, true);
            homeui::setShown(getMapNode("root/btn_0/lan"), ready);
        } else {
            updateVideoSlot(slot, states[static_cast<size_t>(slot)]);
        }
    }
    for (int slot = 1; slot < signin::kSlotCount; ++slot) {
        const std::string bar = "root/barNode/";
        const std::string n = std::to_string(slot);
        // With videoStage 2, the finish marks and bars of 1 and 2 are shown and the current mark
        // is on 3. Once videoStage reaches the last slot, no slot equals videoStage + 1 and no
        // current mark is left.
        homeui::setShown(getMapNode(bar + "cur_p" + n), slot == videoStage + 1);
        homeui::setShown(getMapNode(bar + "finish_p" + n), videoStage >= slot);
        homeui::setShown(getMapNode(bar + "bar" + n), videoStage >= slot);
    }
}

void SignInDialog::updateVideoSlot(int slot, int32_t state)
{
    // Guards the table lookup below; a state outside the range leaves the slot as it was last
    // drawn.
    if (state < signin::kClaimed || state > signin::kNeedsVideo)
        return;
    const VideoSlotLook& look = kVideoSlotLooks[state];
    const std::string item = slotPath("item", slot);
    const std::string button = slotPath("btn", slot);
    homeui::setShown(getMapNode(item + "/finish"), look.finish);
    homeui::setShown(getMapNode(item + "/curr"), look.current);
    Node* buttonNode = getMapNode(button);
    homeui::setShown(buttonNode, look.button);
    homeui::setEnabled(buttonNode, look.enabled);
    homeui::setShown(getMapNode(button + "/ad"), look.ad);
    homeui::setShown(getMapNode(button + "/lock"), look.lock);
    Node* caption = getMapNode(button + "/lan");
    homeui::setShown(caption, look.caption);
    homeui::setGray(caption, look.grey);
    Node* waiting = getMapNode(button + "/lan2");
    homeui::setShown(waiting, look.waiting);
    homeui::setGray(waiting, true);
}

void SignInDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_close") {
        PlatformHelper::getInstance()->doEventByName(kEventClose);
        close();
        return;
    }
    SignInManager* signIn = SignInManager::getInstance();
    // The free slot is matched by name before the tag is read, so a tap on it does not reach
    // claimWithVideo.
    if (name == "btn_0") {
        if (!signIn->canSignIn(signin::kFreeSlot))
            return;
        // Sent before the claim, so the event carries the stage as it was until then.
        PlatformHelper::getInstance()->doEventByValue(kEventClaimFree, kEventIndexKey,
                                                      signIn->getFreeStage());
        toSignIn(signin::kFreeSlot);
        return;
    }
    const int slot = sender->getTag();
    if (slot >= 0 && slot < signin::kSlotCount)
        claimWithVideo(slot);
}

void SignInDialog::claimWithVideo(int slot)
{
    AdmobManager* ads = AdmobManager::getInstance();
    // mVideoReady only steers the drawing and may be out of date, so the facade is asked again at
    // the tap, and the manager is asked whether the slot may be claimed. If either says no, no
    // video starts and the player sees the loading message.
    if (!ads->isVideoAdLoaded() || !SignInManager::getInstance()->canSignIn(slot)) {
        ads->onVideoAdFailed();
        showToast(getLocalString(kVideoLoadingKey), kToastBackground);
        return;
    }
    PlatformHelper* platform = PlatformHelper::getInstance();
    ads->setGameInfo(kAdMode, kAdScene, std::to_string(slot), kAdScore);
    platform->doEventByValue(kEventClaimStart, kEventIndexKey, slot);
    ads->onVideoAdStart();
    // slot is captured by value because the callbacks may run after this method has returned. A
    // failed video only reports an event; nothing is claimed and the slot stays as it was.
    ads->doShowVideoAd(
        this,
        [this, slot] {
            PlatformHelper::getInstance()->doEventByValue(kEventClaimSucc, kEventIndexKey, slot);
            toSignIn(slot);
        },
        [slot] { PlatformHelper::getInstance()->doEventByValue(kEventClaimFail, kEventIndexKey, slot); });
}

void SignInDialog::toSignIn(int slot)
{
    SignInManager* signIn = SignInManager::getInstance();
    // Read before the claim is recorded, so that a stage moved by the claim cannot change the
    // amount handed to toClaimCoin.
    const int reward = signIn->getSignInReward(slot);
    signIn->toSignIn(slot);
    // The deadline is a copy, so after a free claim it is fetched again; otherwise the countdown
    // would run against the old one.
    if (slot == signin::kFreeSlot)
        mFreeTime = signIn->getFreeTimeInt();
    NotificationCenter::getInstance().postNotification(kMsgShopUpdateUser);
    updateView();
    homeui::setShown(getMapNode("TRoot"), true);
    toClaimCoin(getMapNode("TRoot/rotate"), getMapNode("TRoot/rotate/icon"), getMapNode("TRoot/rotate/num"),
                reward, nullptr);
}

void SignInDialog::update(float dt)
{
    BasicDialog::update(dt);
    const int64_t now = Clock::now();
    if (mResetLabel) {
        const int64_t left = mResetTime - now;
        // The reset moment passed while the dialog was open. The day check comes first, so that
        // the new deadline and the redrawn slots are both taken after it.
        if (left <= 0) {
            SignInManager* signIn = SignInManager::getInstance();
            signIn->checkNewDay();
            mResetTime = signIn->getResetTimeInt();
            updateView();
        } else if (left / kMinute != mLastResetValue / kMinute) {
            // The text changes by the minute, so the label is rewritten only when the count of
            // whole minutes differs: going from 125 s to 119 s takes it from 2 to 1.
            mLastResetValue = left;
            homeui::setText(mResetLabel,
                            qvlib::str_Fill(getLocalString(kResetTextKey), resetClockText(left)));
        }
    }
    if (mFreeLabel) {
        const int64_t left = mFreeTime - now;
        if (left <= 0) {
            updateView();
        } else if (left != mLastFreeValue) {
            // Compared by the second, unlike the reset label, because freeClockText shows seconds
            // below an hour.
            mLastFreeValue = left;
            homeui::setText(mFreeLabel, freeClockText(left));
        }
    }
}
