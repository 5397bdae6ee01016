// AdmobManager: the game's ads facade over the ad SDK bridge (AdManager). It decides once
// whether this install has ads, starts the SDK once, lets only the first load request of
// each kind through, shows interstitials and rewarded videos with the game's callbacks,
// keeps the banner's state and height for the layout and sends the video analytics.
// Every ad result reaches the game a second hop later: the bridge's handler queues this
// class's handler, which runs at the scheduler's next pass. Game thread only.
#pragma once

#include <functional>
#include <string>

#include "core/Ref.h"

// Notifications posted here.
inline constexpr const char* kMsgBannerShow = "msg_app_bannerShow";
inline constexpr const char* kMsgBannerHide = "msg_app_bannerHide";
inline constexpr const char* kMsgVideoLoaded = "admob_video_loaded";

class AdmobManager : public k2d::Ref {
public:
    static AdmobManager* getInstance();

    virtual bool getBannerShow() { return mBannerShow; }
    virtual void setBannerShow(bool value) { mBannerShow = value; }
    virtual bool getBannerIsLoading() { return mBannerIsLoading; }
    virtual void setBannerIsLoading(bool value) { mBannerIsLoading = value; }
    virtual bool getFullIsLoading() { return mFullIsLoading; }
    virtual void setFullIsLoading(bool value) { mFullIsLoading = value; }
    virtual bool getVideoIsLoading() { return mVideoIsLoading; }
    virtual void setVideoIsLoading(bool value) { mVideoIsLoading = value; }

    void init();
    void initAds();

    float getBannerHeight();
    float getTopSpaceH();
    float getBottomSpaceH(bool withBanner);
    float getUnsafeBottomH() { return mUnsafeBottomH; }
    float getUnsafeAreaH() { return mUnsafeTopH + mUnsafeBottomH; }

    void toLoadBannerAd();
    void toLoadFullAd();
    void toLoadVideoAd();
    bool isBannerAdLoaded();
    bool isFullAdLoaded();
    bool isVideoAdLoaded();

    void setGameInfo(std::string mode, std::string scene, std::string item, std::string score);
    void onVideoAdStart();
    void onVideoAdFailed();
    // The one pair of video callbacks belongs to the screen that showed the video, and
    // only that owner may drop it: a gift box that goes while the revive video's answer
    // is on its way must not take the revive's answer with it.
    void doShowVideoAd(const void* owner, const std::function<void()>& onReward,
                       const std::function<void()>& onCancel);
    void doShowInterstitialAd(const std::function<void()>& onClose);
    void clearVideoAdCallback(const void* owner);

    void setBannerVisible(bool visible);
    void forbidBannerAds();
    void forbidFullAds() {}

    // Second-hop handlers: each queues its work for the scheduler's next pass.
    void onAdmobInitFinish();
    void onBannerShow();
    void onBannerHide();
    void onFullAdClose();
    void onVideoAdFinish();
    void onVideoAdCancel();
    void onVideoAdLoaded();

    void sendVideoEvent(const std::string& name);

    [[nodiscard]] bool isSupportAdmob() const { return mIsSupportAdmob; }
    // The answer of the app's class `appClass` (the delegate's, asked once when the
    // manager is made) to whether this install has ads.
    static bool askSupportAdmob(const char* appClass);

    AdmobManager(const AdmobManager&) = delete;
    AdmobManager& operator=(const AdmobManager&) = delete;

private:
    AdmobManager();
    ~AdmobManager() override = default;
    void startDone();
    static void later(std::function<void()> work);
    void dropVideoCallbacks();

    bool mInitDone = false;
    bool mAdsStarted = false;
    bool mSdkReady = false;
    bool mBannerShow = false;
    bool mBannerIsLoading = false;
    bool mFullIsLoading = false;
    bool mVideoIsLoading = false;
    std::function<void()> mStartDoneCallback;
    std::function<void()> mFullCloseCallback;
    std::function<void()> mVideoLoadedCallback;
    std::function<void()> mVideoFinishCallback;
    std::function<void()> mVideoCancelCallback;
    const void* mVideoOwner = nullptr;
    // Counts the videos shown, so an answer drops only the pair it answered.
    unsigned mVideoSerial = 0;
    float mBannerHeight = 0.f;
    float mUnsafeBottomH = 0.f;
    float mUnsafeTopH = 0.f;
    std::string mGameMode;
    std::string mGameScene;
    std::string mGameItem;
    std::string mGameScore;
    bool mIsSupportAdmob = true;
};
