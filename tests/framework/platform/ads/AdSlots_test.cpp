// The ad bridge's callback slots by their own rules, with no Java side behind them, so
// that every result comes from the test: which slots a result fires and empties, what
// survives a result, and callbacks that clear or refill their own slot while they run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/platform/AdManager.h"

namespace {

class AdSlotsTest : public ::testing::Test {
protected:
    void SetUp() override { ads->init(); }
    void TearDown() override
    {
        ads->showRewardAd(nullptr, nullptr, nullptr, nullptr);
        ads->showFullAd(nullptr, nullptr, nullptr);
        ads->showBannerAd(false, nullptr, nullptr);
        ads->setBannerShownCallback(nullptr);
        ads->init();
    }

    AdManager* ads = AdManager::getInstance();
};

TEST_F(AdSlotsTest, ARewardedShowEndsOnceAndEachClickOrImpressionArrivesOnce)
{
    int viewed = 0;
    int canceled = 0;
    std::string clicks;
    int impressions = 0;
    ads->showRewardAd([&] { ++viewed; }, [&] { ++canceled; },
                      [&](const std::string& text) { clicks += text; },
                      [&](const std::string&) { ++impressions; });
    ads->onRewardAdClicked("a");
    ads->onRewardAdClicked("b");
    ads->onRewardAdImpression("x");
    ads->onRewardAdImpression("x");
    ads->onRewardAdViewed();
    ads->onRewardAdCanceled();
    ads->onRewardAdViewed();
    EXPECT_EQ(viewed, 1);
    EXPECT_EQ(canceled, 0) << "a viewed show empties the canceled slot too";
    EXPECT_EQ(clicks, "a");
    EXPECT_EQ(impressions, 1);
}

TEST_F(AdSlotsTest, LoadCallbacksFireOnceUnlessTheLoadAskedToKeepThem)
{
    for (const bool clearAfterResult : {true, false}) {
        int loaded = 0;
        int failedWith = 0;
        ads->loadRewardAd([&] { ++loaded; }, [&](int code) { failedWith = code; }, clearAfterResult);
        ads->onRewardAdLoaded();
        ads->onRewardAdLoadFailed(3);
        ads->onRewardAdLoaded();
        EXPECT_EQ(loaded, clearAfterResult ? 1 : 2) << clearAfterResult;
        EXPECT_EQ(failedWith, clearAfterResult ? 0 : 3) << clearAfterResult;
    }
}

TEST_F(AdSlotsTest, NativeAndInterstitialShareTheirSlotsAndTheBannerShownCallbackStays)
{
    int full = 0;
    int native = 0;
    ads->loadFullAd([&] { ++full; });
    ads->loadNativeAd([&] { ++native; });
    ads->onFullAdLoaded();
    ads->onFullAdLoaded();
    EXPECT_EQ(full, 0);
    EXPECT_EQ(native, 1);

    int closedWith = -1;
    ads->showNativeAd([&](int code) { closedWith = code; });
    ads->onFullAdClosed(3);
    EXPECT_EQ(closedWith, 3);

    int shown = 0;
    ads->setBannerShownCallback([&] { ++shown; });
    ads->onBannerAdShown();
    ads->onBannerAdShown();
    EXPECT_EQ(shown, 2);
}

// Each callback reads what it captured after its slot was emptied or refilled; were it
// destroyed while it ran, the address sanitiser would stop the test there.
TEST_F(AdSlotsTest, ACallbackThatClearsOrRefillsItsOwnSlotRunsToItsEnd)
{
    auto tag = std::make_shared<std::string>("cleared");
    std::string seen;
    ads->showRewardAd(
        [&seen, tag, this] {
            ads->cleanRewardAdCallbacks();
            seen = *tag;
        },
        nullptr, nullptr, nullptr);
    tag.reset();
    ads->onRewardAdViewed();
    EXPECT_EQ(seen, "cleared");

    int reloads = 0;
    std::function<void()> reload;
    reload = [&reloads, &reload, this, copy = std::string("refilled")] {
        ++reloads;
        ads->loadRewardAd(reload, nullptr, true);
        EXPECT_EQ(copy, "refilled");
    };
    ads->loadRewardAd(reload, nullptr, true);
    ads->onRewardAdLoaded();
    ads->onRewardAdLoaded();
    EXPECT_EQ(reloads, 2) << "a refill made inside the callback survives the emptying after it";
}

} // namespace
