// AdManager: the native half of the ad SDK. Requests call static methods of the SDK's
// Java class and leave the game's callbacks in slots; the SDK answers through the native
// methods of its adapter class (JavaNatives.cpp), which queue the result handlers below
// for the game thread, where they fire and empty the slots. Only the ads facade
// (AdmobManager) uses it.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "core/Ref.h"
#include "framework/platform/CallbackSlot.h"

inline constexpr const char* kAdSdkClass = "com/vorn/gamesdk/AdSdk/AdSdk";

class AdManager : public k2d::Ref {
public:
    using Done = std::function<void()>;
    using Code = std::function<void(int)>;
    using Text = std::function<void(std::string)>;
    using Paid = std::function<void(double, std::string, std::string, std::string)>;

    static AdManager* getInstance();

    virtual bool init();
    virtual bool getIsAdMobInit() { return mIsAdMobInit; }
    virtual void setIsAdMobInit(bool value) { mIsAdMobInit = value; }
    virtual bool getIsShowBannerAd() { return mIsShowBannerAd; }
    virtual void setIsShowBannerAd(bool value) { mIsShowBannerAd = value; }
    virtual bool getNeedRewardedAdClearCallbacks() { return mNeedRewardedAdClearCallbacks; }
    virtual void setNeedRewardedAdClearCallbacks(bool value) { mNeedRewardedAdClearCallbacks = value; }
    // The last interstitial close code; a Java thread writes it, so it is atomic.
    virtual int getFullAdClosedErrorCode() { return mFullAdClosedErrorCode.load(); }
    virtual void setFullAdClosedErrorCode(int code) { mFullAdClosedErrorCode.store(code); }
    // The Java thread's write of the close code, which needs no instance.
    static void recordFullAdClosedCode(int code) { mFullAdClosedErrorCode.store(code); }

    // Requests (game thread).
    void initAds(const Done& onDone);
    bool hasInitAds();
    void setAmazonAdId(const std::string& a, const std::string& b, const std::string& c,
                       const std::string& d);
    void loadRewardAd(const Done& onLoaded, const Code& onFailed, bool clearAfterResult);
    bool isRewardAdLoaded();
    void showRewardAd(const Done& onViewed, const Done& onCanceled, const Text& onClicked,
                      const Text& onImpression);
    void cleanRewardAdCallbacks();
    void loadFullAd(const Done& onLoaded);
    bool isFullAdLoaded();
    void showFullAd(const Code& onClosed, const Text& onClicked, const Text& onImpression);
    void loadOpenAd(const Done& onLoaded, const Code& onFailed);
    bool isOpenAdLoaded();
    void showOpenAd(const Done& onClosed, const Text& onClicked, const Text& onImpression);
    void loadBannerAd(const Done& onLoaded, const Code& onFailed);
    bool isBannerAdLoaded();
    void showBannerAd(bool visible, const Text& onClicked, const Text& onImpression);
    bool isBannerAdVisible();
    float getBannerAdHeight();
    void removeBannerAd();
    void loadNativeAd(const Done& onLoaded);
    void showNativeAd(const Code& onClosed);
    bool isNativeAdLoaded();
    void setBannerShownCallback(const Done& onShown);
    void setPaidEvenCallback(Paid onPaid);

    // Result handlers (game thread), each queued by the native method of the same name.
    void onInitAdsCompleted();
    void onRewardAdLoaded();
    void onRewardAdLoadFailed(int code);
    void onRewardAdViewed();
    void onRewardAdCanceled();
    void onRewardAdClicked(std::string text);
    void onRewardAdImpression(std::string text);
    void onFullAdLoaded();
    void onFullAdClosed(int code);
    void onFullAdClicked(std::string text);
    void onFullAdImpression(std::string text);
    void onOpenAdLoaded();
    void onOpenAdLoadFailed(int code);
    void onOpenAdClosed();
    void onOpenAdClicked(std::string text);
    void onOpenAdImpression(std::string text);
    void onBannerAdLoaded();
    void onBannerAdLoadFailed(int code);
    void onBannerAdShown();
    void onBannerAdClicked(std::string text);
    void onBannerAdImpression(std::string text);
    void onPaidEvent(double value, std::string first, std::string second, std::string third);

private:
    AdManager() = default;
    void rewardLoadResult(bool loaded, int code);
    void rewardShowResult(bool viewed);
    void openLoadResult(bool loaded, int code);

    bool mIsAdMobInit = false;
    bool mIsShowBannerAd = false;
    bool mNeedRewardedAdClearCallbacks = true;
    static std::atomic<int> mFullAdClosedErrorCode;

    CallbackSlot<> mStartDone;
    CallbackSlot<> mRewardLoaded;
    CallbackSlot<int> mRewardLoadFailed;
    CallbackSlot<std::string> mRewardClicked;
    CallbackSlot<std::string> mRewardImpression;
    CallbackSlot<int> mFullClosed;
    CallbackSlot<> mFullLoaded;
    CallbackSlot<std::string> mFullClicked;
    CallbackSlot<std::string> mFullImpression;
    CallbackSlot<> mOpenLoaded;
    CallbackSlot<int> mOpenLoadFailed;
    CallbackSlot<> mOpenClosed;
    CallbackSlot<std::string> mOpenClicked;
    CallbackSlot<std::string> mOpenImpression;
    CallbackSlot<> mRewardViewed;
    CallbackSlot<> mRewardCanceled;
    CallbackSlot<> mBannerLoaded;
    CallbackSlot<int> mBannerLoadFailed;
    CallbackSlot<> mBannerShown;
    CallbackSlot<std::string> mBannerImpression;
    CallbackSlot<std::string> mBannerClicked;
    CallbackSlot<double, std::string, std::string, std::string> mPaid;
};
