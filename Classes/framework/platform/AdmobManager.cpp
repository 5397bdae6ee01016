/*
 * Gives the game one front for banner, interstitial and video ads, and skips SDK requests where
 * the app reports no ad support. init() has to come before initAds(), because it empties the start
 * callback that initAds() stores. Loads asked for too early are kept as flags, which startDone()
 * turns into requests once the SDK has answered. Show calls keep the game's callbacks in fields,
 * and the result handlers pass their work through later() before running them. A serial number
 * lets the video handlers notice that a callback has begun another show.
 */
#include "framework/platform/AdmobManager.h"

#include "core/NotificationCenter.h"
#include "framework/platform/AdManager.h"
#include "framework/platform/CJavaHelperCalls.h"
#include "framework/platform/GameThread.h"
#include "framework/platform/PlatformHelper.h"
#include "scene/Director.h"
#include "scene/View.h"

namespace {

constexpr const char* kSupportMethod = "isSupportAdmob";
// The JNI form for a method that takes no arguments and returns a boolean.
constexpr const char* kSupportSignature = "()Z";

// Analytics of the rewarded video.
constexpr const char* kVideoShowStart = "E_Video_Show_Start";
constexpr const char* kVideoShowFailed = "E_Video_Show_Failed";
constexpr const char* kVideoShowFinish = "E_Video_Show_Finish";
constexpr const char* kVideoShowCancel = "E_Video_Show_Cancel";

// Design width over the screen's width in pixels.
float designPerPixel()
{
    const k2d::Director* director = k2d::Director::getInstance();
    const k2d::View* view = director->getView();
    const float frameWidth = view ? view->getFrameSize().width : 0.f;
    // A missing view or a zero width gives a factor of 1 instead of a division by zero. A design
    // width of 720 on a 1440 pixel screen gives 0.5, so 100 pixels become 50 design units.
    return frameWidth > 0.f ? director->getWinSize().width / frameWidth : 1.f;
}

} // namespace

AdmobManager* AdmobManager::getInstance()
{
    static AdmobManager instance;
    return &instance;
}

// Support is asked for here, when getInstance() first builds the object, and the answer is kept
// for the checks below.
AdmobManager::AdmobManager() : mIsSupportAdmob(askSupportAdmob(kDelegateClass)) {}

// An app that does not say has ads.
bool AdmobManager::askSupportAdmob(const char* appClass)
{
    const CJavaHelper app(appClass);
    if (!app.has(kSupportMethod, kSupportSignature))
        return true;
    return app.call<bool>(kSupportMethod);
}

void AdmobManager::later(std::function<void()> work)
{
    runOnGameThread(std::move(work));
}

void AdmobManager::init()
{
    // A repeated call must not wipe callbacks and loading flags that are already in use.
    if (mInitDone)
        return;
    mInitDone = true;
    mBannerIsLoading = false;
    mFullIsLoading = false;
    mVideoIsLoading = false;
    mStartDoneCallback = nullptr;
    mFullCloseCallback = nullptr;
    mVideoLoadedCallback = nullptr;
    mVideoFinishCallback = nullptr;
    mVideoCancelCallback = nullptr;
    dropVideoCallbacks();
    // Converted once and kept, so the view should exist by now; without one the factor of 1 stays
    // in the stored height. getBannerHeight() returns the SDK's figure unconverted.
    mBannerHeight = AdManager::getInstance()->getBannerAdHeight() * designPerPixel();
    mUnsafeBottomH = PlatformHelper::getInstance()->getPhoneBottomH();
    mUnsafeTopH = PlatformHelper::getInstance()->getPhoneTopH();
    mBannerShow = false;
}

void AdmobManager::initAds()
{
    if (mAdsStarted)
        return;
    // Set before the support check, so a second call does nothing whether or not there are ads.
    mAdsStarted = true;
    if (!mIsSupportAdmob)
        return;
    // Stored before the SDK is asked, because onAdmobInitFinish() takes the callback from this
    // field.
    mStartDoneCallback = [this] { startDone(); };
    AdManager::getInstance()->initAds([this] { onAdmobInitFinish(); });
    AdManager::getInstance()->setBannerShownCallback([this] { onBannerShow(); });
}

// Loads asked for before the SDK was ready go out now: banner, video, interstitial.
void AdmobManager::startDone()
{
    // From here on the toLoad methods call the SDK directly; before this they only set their
    // flags, which are checked below.
    mSdkReady = true;
    AdManager* sdk = AdManager::getInstance();
    if (mBannerIsLoading)
        sdk->loadBannerAd(nullptr, nullptr);
    if (mVideoIsLoading)
        sdk->loadRewardAd(nullptr, nullptr, true);
    if (mFullIsLoading)
        sdk->loadFullAd(nullptr);
}

float AdmobManager::getBannerHeight()
{
    return AdManager::getInstance()->getBannerAdHeight();
}

float AdmobManager::getTopSpaceH()
{
    // The factor is worked out on each call, so this follows a change of view size, unlike the
    // stored banner height.
    return designPerPixel() * mUnsafeTopH;
}

float AdmobManager::getBottomSpaceH(bool withBanner)
{
    return withBanner ? mBannerHeight : mUnsafeBottomH;
}

void AdmobManager::toLoadBannerAd()
{
    if (mBannerIsLoading)
        return;
    // Set even when the SDK is not ready, since that is how startDone() learns that a banner is
    // wanted.
    mBannerIsLoading = true;
    if (mIsSupportAdmob && mSdkReady)
        AdManager::getInstance()->loadBannerAd(nullptr, nullptr);
}

void AdmobManager::toLoadFullAd()
{
    if (mFullIsLoading)
        return;
    mFullIsLoading = true;
    if (mIsSupportAdmob && mSdkReady)
        AdManager::getInstance()->loadFullAd(nullptr);
}

void AdmobManager::toLoadVideoAd()
{
    if (mVideoIsLoading)
        return;
    mVideoIsLoading = true;
    // The last argument has AdManager empty its load slots after the result.
    if (mIsSupportAdmob && mSdkReady)
        AdManager::getInstance()->loadRewardAd(nullptr, nullptr, true);
}

bool AdmobManager::isBannerAdLoaded()
{
    return mIsSupportAdmob && AdManager::getInstance()->isBannerAdLoaded();
}

bool AdmobManager::isFullAdLoaded()
{
    return mIsSupportAdmob && AdManager::getInstance()->isFullAdLoaded();
}

bool AdmobManager::isVideoAdLoaded()
{
    return mIsSupportAdmob && AdManager::getInstance()->isRewardAdLoaded();
}

void AdmobManager::setGameInfo(std::string mode, std::string scene, std::string item, std::string score)
{
    // Kept until the next call and sent with each video event, so these should be set before the
    // video is shown.
    mGameMode = std::move(mode);
    mGameScene = std::move(scene);
    mGameItem = std::move(item);
    mGameScore = std::move(score);
}

void AdmobManager::onVideoAdStart()
{
    sendVideoEvent(kVideoShowStart);
}

void AdmobManager::onVideoAdFailed()
{
    sendVideoEvent(kVideoShowFailed);
}

void AdmobManager::doShowVideoAd(const void* owner, const std::function<void()>& onReward,
                                 const std::function<void()>& onCancel)
{
    // Without ad support neither callback is ever called, so the caller must not wait for one.
    if (!mIsSupportAdmob)
        return;
    mVideoOwner = owner;
    // Marks a new show; onVideoAdFinish() and onVideoAdCancel() compare this number before and
    // after they run a callback.
    ++mVideoSerial;
    mVideoFinishCallback = onReward;
    mVideoCancelCallback = onCancel;
    AdManager::getInstance()->showRewardAd([this] { onVideoAdFinish(); }, [this] { onVideoAdCancel(); },
                                           nullptr, nullptr);
}

void AdmobManager::doShowInterstitialAd(const std::function<void()>& onClose)
{
    if (!mIsSupportAdmob)
        return;
    mFullCloseCallback = onClose;
    AdManager::getInstance()->showFullAd([this](int) { onFullAdClose(); }, nullptr, nullptr);
}

void AdmobManager::clearVideoAdCallback(const void* owner)
{
    // The pointer is only compared, so a screen can drop its own callbacks but not those of a
    // later owner. The null test matters because mVideoOwner is null when no show is pending.
    if (owner && owner == mVideoOwner)
        dropVideoCallbacks();
}

void AdmobManager::dropVideoCallbacks()
{
    if (!mIsSupportAdmob)
        return;
    mVideoOwner = nullptr;
    mVideoFinishCallback = nullptr;
    mVideoCancelCallback = nullptr;
    // Empties the SDK side's slots as well, so a late answer no longer reaches the handlers here.
    AdManager::getInstance()->cleanRewardAdCallbacks();
}

void AdmobManager::setBannerVisible(bool visible)
{
    if (mIsSupportAdmob)
        AdManager::getInstance()->showBannerAd(visible, nullptr, nullptr);
}

void AdmobManager::forbidBannerAds()
{
    if (mIsSupportAdmob)
        AdManager::getInstance()->removeBannerAd();
}

void AdmobManager::onAdmobInitFinish()
{
    later([this] {
        // The field is emptied before the call, so a second report from the SDK finds nothing and
        // the waiting loads are not sent twice.
        const std::function<void()> done = std::exchange(mStartDoneCallback, nullptr);
        if (done)
            done();
    });
}

void AdmobManager::onBannerShow()
{
    later([this] {
        setBannerShow(true);
        k2d::NotificationCenter::getInstance().postNotification(kMsgBannerShow);
    });
}

void AdmobManager::onBannerHide()
{
    later([this] {
        setBannerShow(false);
        k2d::NotificationCenter::getInstance().postNotification(kMsgBannerHide);
    });
}

void AdmobManager::onFullAdClose()
{
    later([this] {
        // Taken out before it runs: the callback may show another interstitial, and the one stored
        // for that show must not be erased afterwards.
        const std::function<void()> close = std::exchange(mFullCloseCallback, nullptr);
        if (close)
            close();
    });
}

// The callback runs from a copy: it may show the next video, which stores new callbacks.
void AdmobManager::onVideoAdFinish()
{
    later([this] {
        // Sent before the reward runs, because the callback may call setGameInfo() and the event
        // belongs to the video just watched.
        sendVideoEvent(kVideoShowFinish);
        const unsigned answered = mVideoSerial;
        const std::function<void()> reward = mVideoFinishCallback;
        if (reward)
            reward();
        // If show 4 was answered and the reward began another, the serial is now 5 and the new
        // callbacks stay. If it is still 4, they are dropped, including the cancel callback that
        // was not used.
        if (mVideoSerial == answered)
            dropVideoCallbacks();
    });
}

void AdmobManager::onVideoAdCancel()
{
    later([this] {
        sendVideoEvent(kVideoShowCancel);
        const unsigned answered = mVideoSerial;
        const std::function<void()> cancel = mVideoCancelCallback;
        if (cancel)
            cancel();
        // Same test as after a finished video; here it is the unused reward that is dropped.
        if (mVideoSerial == answered)
            dropVideoCallbacks();
    });
}

void AdmobManager::onVideoAdLoaded()
{
    later([this] {
        k2d::NotificationCenter::getInstance().postNotification(kMsgVideoLoaded);
        // Copied rather than taken out, so it runs again on the next load and may replace the
        // field while it is running.
        const std::function<void()> loaded = mVideoLoadedCallback;
        if (loaded)
            loaded();
    });
}

void AdmobManager::sendVideoEvent(const std::string& name)
{
    // Names and values are matched by position, so both lists need the same order and length.
    PlatformHelper::getInstance()->doEventByParam(name, {"gameMode", "gameScene", "gameItem", "gameScore"},
                                                  {mGameMode, mGameScene, mGameItem, mGameScore});
}
