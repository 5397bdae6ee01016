/*
 * Forwards ad requests to a Java class by method name and hands the answers to callbacks held in
 * slots. A request fills its slots before it calls Java, so that even a quick answer finds them; a
 * handler later fires the matching slot. Single results use fireOnce, while paired results, such
 * as loaded and failed, fire one slot and then clear both unless the callback has refilled them.
 * The banner-shown and paid slots are fired without being emptied, as those events can repeat. The
 * questions about loaded or visible ads go to Java on each call and are not cached here.
 */
#include "framework/platform/AdManager.h"

#include "core/Log.h"
#include "framework/platform/CJavaHelperCalls.h"

// Constant-initialised, so it holds 0 before any other thread can write to it.
std::atomic<int> AdManager::mFullAdClosedErrorCode{0};

namespace {

// The ad SDK's bridge, made on first use.
const CJavaHelper& javaAdSdk()
{
    static const CJavaHelper helper(kAdSdkClass);
    return helper;
}

} // namespace

// Nothing here deletes the object or calls init(); the member initialisers already give the flags
// the values that init() sets.
AdManager* AdManager::getInstance()
{
    // Made on the game thread only: the native methods reach it from queued tasks.
    static AdManager* const instance = new AdManager();
    return instance;
}

bool AdManager::init()
{
    // This is a partial reset: the slots for the SDK's start, open ads, the interstitial's close,
    // the banner's loaded and shown events, clicks and impressions keep their callbacks.
    mIsAdMobInit = false;
    mIsShowBannerAd = false;
    setFullAdClosedErrorCode(0);
    mNeedRewardedAdClearCallbacks = true;
    mRewardLoaded.clear();
    mRewardLoadFailed.clear();
    mRewardViewed.clear();
    mRewardCanceled.clear();
    mFullLoaded.clear();
    mBannerLoadFailed.clear();
    mPaid.clear();
    return true;
}

void AdManager::initAds(const Done& onDone)
{
    mStartDone.set(onDone);
    javaAdSdk().call("initAds");
}

bool AdManager::hasInitAds()
{
    // Java methods are found by these strings, which can differ from the C++ names, as here and in
    // isBannerAdLoaded(). The compiler does not check them, so a rename has to be made on both
    // sides.
    return javaAdSdk().call<bool>("hasInitedAds");
}

void AdManager::setAmazonAdId(const std::string& a, const std::string& b, const std::string& c,
                              const std::string& d)
{
    javaAdSdk().call("setAmazonAdId", a, b, c, d);
}

void AdManager::loadRewardAd(const Done& onLoaded, const Code& onFailed, bool clearAfterResult)
{
    mRewardLoaded.set(onLoaded);
    mRewardLoadFailed.set(onFailed);
    // Stored before the call because rewardLoadResult() reads it when the answer comes. With
    // false, both load callbacks stay for later results and also survive cleanRewardAdCallbacks().
    mNeedRewardedAdClearCallbacks = clearAfterResult;
    javaAdSdk().call("loadRewardAd");
}

bool AdManager::isRewardAdLoaded()
{
    return javaAdSdk().call<bool>("isRewardAdLoaded");
}

void AdManager::showRewardAd(const Done& onViewed, const Done& onCanceled, const Text& onClicked,
                             const Text& onImpression)
{
    mRewardViewed.set(onViewed);
    mRewardCanceled.set(onCanceled);
    mRewardClicked.set(onClicked);
    mRewardImpression.set(onImpression);
    javaAdSdk().call("showRewardAd");
}

void AdManager::cleanRewardAdCallbacks()
{
    // The show callbacks below go in either case; only the load pair depends on the flag. When it
    // is true, a load that is still waiting loses its callbacks here too.
    if (mNeedRewardedAdClearCallbacks) {
        mRewardLoaded.clear();
        mRewardLoadFailed.clear();
    }
    mRewardViewed.clear();
    mRewardCanceled.clear();
    mRewardClicked.clear();
    mRewardImpression.clear();
}

void AdManager::loadFullAd(const Done& onLoaded)
{
    mFullLoaded.set(onLoaded);
    javaAdSdk().call("loadFullAd");
}

bool AdManager::isFullAdLoaded()
{
    return javaAdSdk().call<bool>("isFullAdLoaded");
}

void AdManager::showFullAd(const Code& onClosed, const Text& onClicked, const Text& onImpression)
{
    mFullClosed.set(onClosed);
    mFullClicked.set(onClicked);
    mFullImpression.set(onImpression);
    javaAdSdk().call("showFullAd");
}

void AdManager::loadOpenAd(const Done& onLoaded, const Code& onFailed)
{
    mOpenLoaded.set(onLoaded);
    mOpenLoadFailed.set(onFailed);
    javaAdSdk().call("loadOpenAd");
}

bool AdManager::isOpenAdLoaded()
{
    return javaAdSdk().call<bool>("isOpenAdLoaded");
}

void AdManager::showOpenAd(const Done& onClosed, const Text& onClicked, const Text& onImpression)
{
    mOpenClosed.set(onClosed);
    mOpenClicked.set(onClicked);
    mOpenImpression.set(onImpression);
    javaAdSdk().call("showOpenAd");
}

void AdManager::loadBannerAd(const Done& onLoaded, const Code& onFailed)
{
    mBannerLoaded.set(onLoaded);
    mBannerLoadFailed.set(onFailed);
    javaAdSdk().call("loadBannerAd");
}

bool AdManager::isBannerAdLoaded()
{
    return javaAdSdk().call<bool>("isBannerLoaded");
}

void AdManager::showBannerAd(bool visible, const Text& onClicked, const Text& onImpression)
{
    // Remembers what was asked for, whereas isBannerAdVisible() asks the SDK.
    mIsShowBannerAd = visible;
    mBannerClicked.set(onClicked);
    mBannerImpression.set(onImpression);
    javaAdSdk().call("showBannerAd", visible);
}

bool AdManager::isBannerAdVisible()
{
    return javaAdSdk().call<bool>("isBannerAdVisible");
}

float AdManager::getBannerAdHeight()
{
    return javaAdSdk().call<float>("getBannerAdHeight");
}

void AdManager::removeBannerAd()
{
    javaAdSdk().call("removeBannerAd");
}

// Native ads report through the interstitial's loaded and closed slots.
void AdManager::loadNativeAd(const Done& onLoaded)
{
    // A native load therefore replaces the callback of an interstitial load that is still waiting,
    // and onFullAdLoaded() answers whichever was set last.
    mFullLoaded.set(onLoaded);
    javaAdSdk().call("loadNativeAd");
}

void AdManager::showNativeAd(const Code& onClosed)
{
    mFullClosed.set(onClosed);
    javaAdSdk().call("showNativeAd");
}

bool AdManager::isNativeAdLoaded()
{
    return javaAdSdk().call<bool>("isNativeAdLoaded");
}

void AdManager::setBannerShownCallback(const Done& onShown)
{
    mBannerShown.set(onShown);
}

void AdManager::setPaidEvenCallback(Paid onPaid)
{
    mPaid.set(std::move(onPaid));
}

void AdManager::onInitAdsCompleted()
{
    mStartDone.fireOnce();
}

// Both load slots go together, and only when the last load asked for it.
void AdManager::rewardLoadResult(bool loaded, int code)
{
    // The flag is read before anything fires, so a load started from within the callback cannot
    // change how this result is handled.
    if (!mNeedRewardedAdClearCallbacks) {
        loaded ? mRewardLoaded.fire() : mRewardLoadFailed.fire(code);
        return;
    }
    // The stamps are taken before firing because the callback may call loadRewardAd() again. That
    // refills both slots, the stamps no longer match, and the new callbacks survive; a plain clear
    // would wipe them and leave the second load unanswered.
    const uint64_t loadedStamp = mRewardLoaded.stamp();
    const uint64_t failedStamp = mRewardLoadFailed.stamp();
    loaded ? mRewardLoaded.fire() : mRewardLoadFailed.fire(code);
    mRewardLoaded.clearIfUnchanged(loadedStamp);
    mRewardLoadFailed.clearIfUnchanged(failedStamp);
}

void AdManager::onRewardAdLoaded()
{
    // The 0 only fills the parameter; the code is passed on for a failure alone.
    rewardLoadResult(true, 0);
}

void AdManager::onRewardAdLoadFailed(int code)
{
    rewardLoadResult(false, code);
}

// A viewed or a canceled result ends the show: its partner will not be called either.
void AdManager::rewardShowResult(bool viewed)
{
    // Uses the same stamps as the load result: a callback that shows the next ad sets both slots
    // again, and those must stay. The click and impression slots are left alone, so a click
    // reported after the result can still be delivered.
    const uint64_t viewedStamp = mRewardViewed.stamp();
    const uint64_t canceledStamp = mRewardCanceled.stamp();
    viewed ? mRewardViewed.fire() : mRewardCanceled.fire();
    mRewardViewed.clearIfUnchanged(viewedStamp);
    mRewardCanceled.clearIfUnchanged(canceledStamp);
}

void AdManager::onRewardAdViewed()
{
    rewardShowResult(true);
}

void AdManager::onRewardAdCanceled()
{
    rewardShowResult(false);
}

void AdManager::onRewardAdClicked(std::string text)
{
    mRewardClicked.fireOnce(std::move(text));
}

void AdManager::onRewardAdImpression(std::string text)
{
    mRewardImpression.fireOnce(std::move(text));
}

void AdManager::onFullAdLoaded()
{
    mFullLoaded.fireOnce();
}

void AdManager::onFullAdClosed(int code)
{
    // Only passes the code to the callback; the stored close code is written separately through
    // recordFullAdClosedCode().
    mFullClosed.fireOnce(code);
}

void AdManager::onFullAdClicked(std::string text)
{
    mFullClicked.fireOnce(std::move(text));
}

void AdManager::onFullAdImpression(std::string text)
{
    mFullImpression.fireOnce(std::move(text));
}

void AdManager::openLoadResult(bool loaded, int code)
{
    // Works like rewardLoadResult() but has no flag to consult, so both slots are cleared after
    // each result unless the callback started another load.
    const uint64_t loadedStamp = mOpenLoaded.stamp();
    const uint64_t failedStamp = mOpenLoadFailed.stamp();
    loaded ? mOpenLoaded.fire() : mOpenLoadFailed.fire(code);
    mOpenLoaded.clearIfUnchanged(loadedStamp);
    mOpenLoadFailed.clearIfUnchanged(failedStamp);
}

void AdManager::onOpenAdLoaded()
{
    openLoadResult(true, 0);
}

void AdManager::onOpenAdLoadFailed(int code)
{
    openLoadResult(false, code);
}

void AdManager::onOpenAdClosed()
{
    mOpenClosed.fireOnce();
}

void AdManager::onOpenAdClicked(std::string text)
{
    mOpenClicked.fireOnce(std::move(text));
}

void AdManager::onOpenAdImpression(std::string text)
{
    mOpenImpression.fireOnce(std::move(text));
}

void AdManager::onBannerAdLoaded()
{
    mBannerLoaded.fireOnce();
    k2d::logInfo("AdManager", "onBannerAdLoaded");
}

void AdManager::onBannerAdLoadFailed(int code)
{
    // The banner's two load slots are handled singly: a failure does not empty the loaded slot,
    // and a success does not empty this one. The next loadBannerAd() sets both again.
    mBannerLoadFailed.fireOnce(code);
}

void AdManager::onBannerAdShown()
{
    // Fired without being emptied, so one setBannerShownCallback() serves each later showing.
    mBannerShown.fire();
}

void AdManager::onBannerAdClicked(std::string text)
{
    mBannerClicked.fireOnce(std::move(text));
}

void AdManager::onBannerAdImpression(std::string text)
{
    mBannerImpression.fireOnce(std::move(text));
}

void AdManager::onPaidEvent(double value, std::string first, std::string second, std::string third)
{
    // Stays set for the next payment. The strings are moved out and must not be read after this
    // call.
    mPaid.fire(value, std::move(first), std::move(second), std::move(third));
}
