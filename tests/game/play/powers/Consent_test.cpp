// The ads start of the play screen behind the consent flow, as a player in a consent
// region meets it on five days in a row, the app started afresh each day: the form on
// the first day, the three reward offers on the next three (closed, declined, accepted),
// and nothing after. Outside the tutorial's end, and for the daily challenge's video,
// nothing is asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "PlatformJvm.h"
#include "PowersRoad.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/platform/RewardGDPRDialog.h"
#include "framework/ui/DialogMgr.h"
#include "game/play/AdsStarter.h"
#include "game/play/PlayNotify.h"
#include "scene/Scene.h"
#include "widgets/TextBMFont.h"

namespace fs = std::filesystem;
using namespace powers;
using korvane::test::Date;
using korvane::test::HarnessOptions;
using korvane::test::LogCapture;

namespace {

constexpr const char* kConsentFile = "consent.properties";
// The tag of the play screen's log lines, its ads start's among them.
constexpr const char* kPlayScreenTag = "GameLayerBase";

RewardGDPRDialog* offer(GameHarness& game)
{
    return dynamic_cast<RewardGDPRDialog*>(game.find("RewardGDPRDialog"));
}

std::string offeredAmount(GameHarness& game)
{
    auto* amount = offer(game) ? offer(game)->getMapNode<k2d::TextBMFont>("root/font_num") : nullptr;
    return amount ? amount->getString() : "";
}

// The ads start on the Java side's threads in real time, which a loaded machine slows.
bool videoLoads(GameHarness& game)
{
    return waitFor(
        game, [] { return AdmobManager::getInstance()->isVideoAdLoaded(); }, 6.0);
}

// One day of the consent road: the install as the day before left it (the game's own
// files and the Java side's consent answer), the game started on `day`, `play` run on
// its first play screen, and what it leaves kept for the next day.
void consentDay(const std::string& from, const std::string& to, int day,
                const std::function<void(GameHarness&)>& play)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("consent.region", "inside");
    if (fs::exists(from + "/" + kConsentFile))
        fs::copy_file(from + "/" + kConsentFile, platformtest::PlatformJvm::dataDir() + "/" + kConsentFile);
    HarnessOptions options;
    options.restoreFrom = from;
    options.date = Date{2024, 6, day, 12, 0, 0};
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    openClassicGame(game);
    platformtest::takeEvents();
    play(game);
    if (::testing::Test::HasFatalFailure())
        return;
    game.frames(2);
    fs::copy(game.writableDir(), to, fs::copy_options::recursive);
    fs::remove(to + "/" + kConsentFile);
    fs::copy_file(platformtest::PlatformJvm::dataDir() + "/" + kConsentFile, to + "/" + kConsentFile);
}

void firstDay(GameHarness& game)
{
    game.advance(1.5);
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); })) << "the consent form";
    EXPECT_EQ(offer(game), nullptr);
    ASSERT_TRUE(answerOverlay(game, "Decline"));
    // The answer comes back on the Java side's threads; the game's 5 s count from there.
    ASSERT_TRUE(waitFor(game, [] { return GDPRSdk::getInstance()->getIsCheckedGDPR(); }));
    game.advance(6.5);
    EXPECT_TRUE(videoLoads(game)) << "declined or not, the ads start once the form has answered";
}

// The first offer, closed: the ads wait for it and start when it goes.
void secondDay(GameHarness& game)
{
    game.advance(1.5);
    ASSERT_NE(offer(game), nullptr);
    EXPECT_FALSE(overlayShown(game)) << "no form again";
    EXPECT_EQ(offeredAmount(game), "x5");
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "cmp_no_reward_show_1").size(), 1u);
    game.advance(8.0);
    EXPECT_FALSE(AdmobManager::getInstance()->getVideoIsLoading()) << "no ad is asked for while it is open";
    game.advance(1.0);
    ASSERT_TRUE(game.tap(offer(game)->getMapNode("root/frame/btn_close")));
    game.advance(6.5);
    EXPECT_TRUE(videoLoads(game));
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 0);

    // Another play screen the same day offers nothing more.
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(2);
    game.advance(3.0);
    EXPECT_EQ(offer(game), nullptr);
}

// The second offer: the consent form, declined, pays nothing.
void thirdDay(GameHarness& game)
{
    game.advance(1.5);
    ASSERT_NE(offer(game), nullptr);
    EXPECT_EQ(offeredAmount(game), "x10");
    game.advance(1.0);
    ASSERT_TRUE(game.tap(offer(game)->getMapNode("root/btn_gdpr")));
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); }));
    EXPECT_TRUE(offer(game)->isBusy());
    ASSERT_TRUE(answerOverlay(game, "Decline"));
    ASSERT_TRUE(waitFor(game, [&game] { return offer(game) == nullptr; }));
    game.advance(1.0);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 0);
    const std::vector<std::string> events = platformtest::takeEvents();
    EXPECT_EQ(eventsNamed(events, "cmp_no_reward_show_2").size(), 1u);
    EXPECT_EQ(eventsNamed(events, "cmp_no_reward_yes_2").size(), 1u);
}

// The third offer: full consent pays fifteen rotate powers, stored at once.
void fourthDay(GameHarness& game)
{
    game.advance(1.5);
    ASSERT_NE(offer(game), nullptr);
    EXPECT_EQ(offeredAmount(game), "x15");
    game.advance(1.0);
    ASSERT_TRUE(game.tap(offer(game)->getMapNode("root/btn_gdpr")));
    ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); }));
    ASSERT_TRUE(answerOverlay(game, "Accept"));
    ASSERT_TRUE(waitFor(game, [&game] { return offer(game) == nullptr; }));
    game.frames(1);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 15);
    EXPECT_EQ(storedSetting(game, "rotate_num"), "15");
    EXPECT_EQ(eventsNamed(platformtest::takeEvents(), "cmp_no_reward_yes_3").size(), 1u);
}

// All three made: no offer, no form, and the ads start.
void fifthDay(GameHarness& game)
{
    game.advance(1.5);
    EXPECT_EQ(offer(game), nullptr);
    EXPECT_FALSE(overlayShown(game));
    game.advance(6.5);
    EXPECT_TRUE(videoLoads(game));
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 15);
}

} // namespace

TEST(Consent, TheFormComesFirstThenThreeOffersOnThreeDaysAndThenNothing)
{
    const TempFolder scratch;
    playedInstall(1).writeTo(scratch / "day0");
    const std::function<void(GameHarness&)> days[] = {firstDay, secondDay, thirdDay, fourthDay, fifthDay};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        const std::string from = scratch / "day" + std::to_string(i);
        const std::string to = scratch / "day" + std::to_string(i + 1);
        ASSERT_TRUE(inAProcessOfItsOwn([&] { consentDay(from, to, 15 + i, days[i]); }));
    }
}

TEST(AdsStart, NothingIsAskedForBeforeTheTutorialEnds)
{
    EXPECT_TRUE(inAProcessOfItsOwn([] {
        platformtest::PlatformJvm::env();
        GameHarness game;
        ASSERT_TRUE(game.started());
        game.advance(4.0);
        ASSERT_NE(game.find("GameLayer"), nullptr) << "a new player starts in the tutorial";
        game.advance(10.0);
        AdmobManager* ads = AdmobManager::getInstance();
        EXPECT_FALSE(ads->getFullIsLoading());
        EXPECT_FALSE(ads->getVideoIsLoading());
    }));
}

TEST(AdsStart, TheDailyChallengeAsksForNoVideo)
{
    const TempFolder scratch;
    playedInstall(1).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] {
        platformtest::PlatformJvm::env();
        HarnessOptions options;
        options.restoreFrom = scratch / "install";
        GameHarness game(options);
        ASSERT_TRUE(game.started());
        game.advance(6.0);
        SceneManager::getInstance().gotoScene(kSceneChallengeGame);
        game.frames(2);
        game.advance(7.0);
        AdmobManager* ads = AdmobManager::getInstance();
        EXPECT_TRUE(ads->getFullIsLoading()) << "the interstitial is asked for";
        EXPECT_FALSE(ads->getVideoIsLoading());
    }));
}

TEST(Consent, AnOfferOutsideTheThreeShowsFiveSendsNothingAndItsCloseLetsTheAdsGoOn)
{
    const TempFolder scratch;
    playedInstall(1).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] {
        platformtest::PlatformJvm::env();
        HarnessOptions options;
        options.restoreFrom = scratch / "install";
        GameHarness game(options);
        ASSERT_TRUE(game.started());
        openClassicGame(game);
        platformtest::takeEvents();
        int restarted = 0;
        const int observer = 0;
        k2d::NotificationCenter::getInstance().addObserver(&observer, kMsgGdprRewardAnim,
                                                           [&restarted](k2d::Ref*) { ++restarted; });
        DialogMgr::getInstance()->show("RewardGDPRDialog", 7);
        game.advance(1.0);
        EXPECT_EQ(offeredAmount(game), "x5");
        ASSERT_TRUE(game.tap(offer(game)->getMapNode("root/frame/btn_close")));
        game.frames(2);
        EXPECT_EQ(offer(game), nullptr);
        EXPECT_EQ(restarted, 1);
        for (const std::string& line : platformtest::takeEvents())
            EXPECT_EQ(line.rfind("cmp_", 0), std::string::npos) << line;
        k2d::NotificationCenter::getInstance().removeAllObservers(&observer);
    }));
}

// A play screen that goes while its consent form is still open takes its wait with it:
// the late answer is the consent flow's alone and asks for no ad.
TEST(Consent, AScreenThatGoesBeforeItsFormAnswersTakesNothingFromTheLateAnswer)
{
    const TempFolder scratch;
    playedInstall(1).writeTo(scratch / "install");
    EXPECT_TRUE(inAProcessOfItsOwn([&] {
        platformtest::PlatformJvm::env();
        platformtest::PlatformJvm::set("consent.region", "inside");
        HarnessOptions options;
        options.restoreFrom = scratch / "install";
        GameHarness game(options);
        ASSERT_TRUE(game.started());
        openClassicGame(game);
        game.advance(1.5);
        ASSERT_TRUE(waitFor(game, [&game] { return overlayShown(game); })) << "the consent form";

        SceneManager::getInstance().gotoScene(kSceneHome);
        game.frames(2);
        ASSERT_EQ(game.find("GameLayer"), nullptr) << "the play screen is gone";
        const LogCapture log;
        ASSERT_TRUE(answerOverlay(game, "Accept")) << "the form outlives the screen";
        ASSERT_TRUE(waitFor(game, [] { return GDPRSdk::getInstance()->getIsCheckedGDPR(); }));
        game.advance(AdsStarter::kLoadAdsDelay + AdsStarter::kAdRequestDelay + 1.0);
        for (const LogCapture::Line& line : LogCapture::lines())
            EXPECT_NE(line.tag, kPlayScreenTag)
                << "the answer reached the screen that went: " << line.message;
        AdmobManager* ads = AdmobManager::getInstance();
        EXPECT_FALSE(ads->getBannerIsLoading());
        EXPECT_FALSE(ads->getFullIsLoading());
    }));
}
