// An install whose app answers that it has no ads: the ads facade takes that answer once,
// when it is made, and from then on starts, loads and shows nothing, whatever the game
// asks. The stand-in ad SDK is told to serve ads again right after the answer, so any
// request that went through would show: a started SDK, a loaded ad, a banner, a callback.
#include <gtest/gtest.h>

#include <chrono>

#include "PlatformJvm.h"
#include "framework/platform/AdManager.h"
#include "framework/platform/AdmobManager.h"

namespace {

using platformtest::PlatformJvm;

// Longer than the stand-in SDK takes to start and to load (a fifth of a second each).
constexpr std::chrono::milliseconds kLongerThanALoad{1000};
constexpr const char* kBannerHeight = "50";

// One start of an app that answers "no ads", with every request the game can make.
void startWithoutAds()
{
    PlatformJvm::env();
    PlatformJvm::set("ads", "unsupported");
    AdmobManager* ads = AdmobManager::getInstance();
    PlatformJvm::set("ads", "viewed");
    PlatformJvm::set("ads.banner_height", kBannerHeight);
    EXPECT_FALSE(ads->isSupportAdmob());

    int answers = 0;
    ads->init();
    ads->initAds();
    ads->toLoadBannerAd();
    ads->toLoadFullAd();
    ads->toLoadVideoAd();
    ads->doShowVideoAd(
        &answers, [&answers] { ++answers; }, [&answers] { ++answers; });
    ads->doShowInterstitialAd([&answers] { ++answers; });
    ads->setBannerVisible(true);
    platformtest::pumpUntil([] { return false; }, kLongerThanALoad);

    AdManager* sdk = AdManager::getInstance();
    EXPECT_FALSE(sdk->hasInitAds()) << "the ad SDK was started";
    EXPECT_FALSE(sdk->isBannerAdLoaded());
    EXPECT_FALSE(sdk->isFullAdLoaded());
    EXPECT_FALSE(sdk->isRewardAdLoaded());
    EXPECT_FALSE(sdk->isBannerAdVisible());
    EXPECT_FALSE(ads->getBannerShow());
    EXPECT_EQ(answers, 0) << "a show answered";
    // The requests are noted all the same, and the banner height is still asked.
    EXPECT_TRUE(ads->getBannerIsLoading());
    EXPECT_TRUE(ads->getFullIsLoading());
    EXPECT_TRUE(ads->getVideoIsLoading());
    EXPECT_EQ(ads->getBannerHeight(), 50.f);
}

TEST(NoAds, AnAppWithoutAdsHasNothingStartedLoadedOrShown)
{
    EXPECT_TRUE(platformtest::inAChildProcess(startWithoutAds));
}

} // namespace
