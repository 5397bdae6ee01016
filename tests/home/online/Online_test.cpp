// The hub with the platform's side answering in the same process (the desktop Java side
// in a real JVM): the online shop pack downloaded from servers on 127.0.0.1 and, first,
// a failed download that changes nothing; the sign-in's video gifts and the shop's free
// item through watched and skipped stand-in videos; the consent button of a consent
// region; the tab bar lifted above a banner. What the game reports to analytics is read
// back from the Java side's event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "../HubFixture.h"
#include "GameHarness.h"
#include "LoopbackServer.h"
#include "PlatformJvm.h"
#include "RealTimeWait.h"
#include "TempFolder.h"
#include "ZipOf.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "desktop/HostOverlay.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/GDPRSdk.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeLayer.h"
#include "home/HomeLayerBase.h"
#include "home/HomeNotify.h"
#include "home/SettingDialog.h"
#include "home/ShopItem.h"
#include "home/ShopManager.h"
#include "home/ShopPack.h"
#include "home/ShopView.h"
#include "home/SignInDialog.h"
#include "home/SignInManager.h"
#include "scene/Scene.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "text/Label.h"
#include "widgets/Widget.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;
using platformtest::PlatformJvm;

// The JVM exists before the game starts, as on a phone.
struct JvmFirst {
    JvmFirst() { PlatformJvm::env(); }
};

// The app reports its banner's height once a run, when the ads start: a banner of 90
// pixels for the whole program.
class BannerApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        PlatformJvm::env();
        PlatformJvm::set("ads.banner_height", "90");
    }
};
const auto* const kBannerApp = ::testing::AddGlobalTestEnvironment(new BannerApp);

bool logged(const std::vector<std::string>& events, const std::string& line)
{
    return std::find(events.begin(), events.end(), line) != events.end();
}

class OnlineTest : public ::testing::Test, private JvmFirst {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.started());
        GameData::getInstance()->setIsToturialGuided(true);
        SignInManager::getInstance()->toShowTips();
        SignInManager::getInstance()->toReset();
        game.advance(kSplashSeconds);
        ASSERT_NE(game.find("HomeLayer"), nullptr);
        game.advance(kSwitchSeconds);
        platformtest::takeEvents();
    }

    void TearDown() override
    {
        for (const char* key : {"ads", "consent.region"})
            PlatformJvm::unset(key);
    }

    HomeLayer* hub() const { return dynamic_cast<HomeLayer*>(game.find("HomeLayer")); }

    // Waits until the rewarded video has loaded on the Java side.
    void waitForVideo()
    {
        AdmobManager::getInstance()->toLoadVideoAd();
        ASSERT_TRUE(game.drawUntil([] { return AdmobManager::getInstance()->isVideoAdLoaded(); }));
    }

    GameHarness game;
};

// One run holds the catalogue for good, so the failure and the download are one story. The
// remote values are in place before the game starts, as on a phone.
TEST(OnlineShop, AFailedPackDownloadChangesNothingAndALaterOneJoinsTheCatalogue)
{
    PlatformJvm::env();
    const TempFolder served;
    const fs::path www = served.root();
    fs::create_directories(www / "Korvane");
    platformtest::zipOf({{"spring/pack.png", "a picture"}}, www / "Korvane" / "spring-2.zip");
    platformtest::HttpServer http;
    http.route("/Korvane/spring-2.zip", {platformtest::HttpServer::Reply::Status, "", 404});
    PlatformJvm::set("remote.shop_pack_online2", "spring-2-000101-991231-30-1.99-4.99-60");
    PlatformJvm::set("remote.res_host", "https://127.0.0.1:1");
    PlatformJvm::set("remote.res_fallback_host", http.url(""));

    GameHarness game;
    ASSERT_TRUE(game.started());
    GameData::getInstance()->setIsToturialGuided(true);
    game.advance(kSplashSeconds);
    ShopManager* shop = ShopManager::getInstance();
    std::vector<std::string> notes;
    k2d::NotificationCenter::getInstance().addObserver(
        &notes, kMsgShopUpdateFinish, [&notes](k2d::Ref*) { notes.push_back(kMsgShopUpdateFinish); });
    const std::vector<_ShopItemConfig*> before = shop->getShopList();
    shop->download(); // unless the game has already started it
    EXPECT_FALSE(shop->download()) << "one download a run";
    const auto settled = [&] {
        const int state = shop->getOnlinePack()->state;
        return state != shoppack::kDownloading && state != shoppack::kAnnounced;
    };
    ASSERT_TRUE(game.drawUntil(settled, 20.0));
    EXPECT_EQ(shop->getOnlinePack()->state, shoppack::kNone);
    EXPECT_EQ(shop->getShopList(), before);
    EXPECT_EQ(shop->getShopItem("2_superior_pack")->order, 1);
    EXPECT_EQ(k2d::UserDefault::getInstance().getStringForKey(kKeyShopPackOnline, ""), "");
    EXPECT_FALSE(fs::exists(ShopManager::unzipFolder(game.writableDir()) + "spring"));
    EXPECT_TRUE(notes.empty());

    // Served over HTTPS by a host whose authority the test names, the pack arrives.
    const platformtest::HttpsServer https(www.string());
    ASSERT_TRUE(https.running()) << "openssl is needed for the HTTPS server";
    PlatformJvm::set("remote.res_ca_file", https.caFile());
    PlatformJvm::set("remote.res_host", https.url(""));
    shop->downloadShopOnline("spring", 2);
    ASSERT_TRUE(game.drawUntil(settled, 20.0));
    EXPECT_EQ(shop->getOnlinePack()->state, shoppack::kDownloaded);
    EXPECT_EQ(notes, std::vector<std::string>{kMsgShopUpdateFinish});
    EXPECT_EQ(k2d::UserDefault::getInstance().getStringForKey(kKeyShopPackOnline, ""), "spring-2");
    std::ifstream picture(ShopManager::unzipFolder(game.writableDir()) + "spring/pack.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(picture), {}), "a picture");
    // It stands right after the starter pack in the catalogue; the list leaves it out.
    EXPECT_EQ(shop->getShopItem("spring"), shop->getOnlinePack());
    EXPECT_EQ(shop->getOnlinePack()->order, 1);
    EXPECT_EQ(shop->getShopItem("2_superior_pack")->order, 2);
    EXPECT_EQ(shop->getShopList().size(), before.size());
    const std::vector<std::string> events = platformtest::takeEvents();
    EXPECT_TRUE(logged(events, "e_shop_remote_get\tshop_id=spring"));
    k2d::NotificationCenter::getInstance().removeAllObservers(&notes);
    for (const char* key :
         {"remote.shop_pack_online2", "remote.res_host", "remote.res_fallback_host", "remote.res_ca_file"})
        PlatformJvm::unset(key);
}

TEST_F(OnlineTest, AWatchedVideoClaimsTheNextVideoGiftAndASkippedOneNothing)
{
    DialogMgr::getInstance()->show("SignInDialog", -1);
    auto* dialog = dynamic_cast<SignInDialog*>(game.find("SignInDialog"));
    ASSERT_NE(dialog, nullptr);
    waitForVideo();
    ASSERT_TRUE(game.drawUntil([&] { return enabled(dialog->getMapNode("root/btn_1")); }, 20.0))
        << "the slot turns ready once a video is there";
    EXPECT_TRUE(dialog->getMapNode("root/btn_1/ad")->isVisible());
    EXPECT_TRUE(dialog->getMapNode("root/item_1/curr")->isVisible());
    game.screenshot("signin_video_ready");

    GameData* data = GameData::getInstance();
    const int before = data->getRotateNum();
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_1")));
    ASSERT_TRUE(game.drawUntil([&] { return SignInManager::getInstance()->getAdmobStage() == 1; }));
    EXPECT_EQ(data->getRotateNum(), before + 2);
    game.drawUntil([] { return false; }, 0.3);
    const std::vector<std::string> events = platformtest::takeEvents();
    EXPECT_TRUE(logged(events, "SignIn_ClaimStart\tindex=1"));
    EXPECT_TRUE(logged(events, "SignIn_ClaimSucc\tindex=1"));
    EXPECT_FALSE(dialog->getMapNode("root/btn_1")->isVisible()) << "claimed";
    EXPECT_TRUE(dialog->getMapNode("root/item_1/finish")->isVisible());
    EXPECT_TRUE(dialog->getMapNode("root/barNode/finish_p1")->isVisible());

    // The next video is skipped: the gift stays claimable.
    game.advance(3.0); // the reward's flight holds touches while it flies
    PlatformJvm::set("ads", "cancelled");
    waitForVideo();
    ASSERT_TRUE(game.drawUntil([&] { return enabled(dialog->getMapNode("root/btn_2")); }, 20.0));
    ASSERT_TRUE(game.tap(dialog->getMapNode("root/btn_2")));
    ASSERT_TRUE(game.drawUntil([] {
        const std::vector<std::string> lines = platformtest::takeEvents();
        return logged(lines, "SignIn_ClaimFail\tindex=2");
    }));
    EXPECT_EQ(SignInManager::getInstance()->getAdmobStage(), 1);
    EXPECT_EQ(data->getRotateNum(), before + 2);
}

// The notice that a video has loaded only redraws the slots: the next video gift turns
// ready at the dialog's own check for a video, every two seconds.
TEST_F(OnlineTest, AVideoGiftTurnsReadyAtTheDialogsCheckNotAtTheLoadedNotice)
{
    // No video is there when the dialog opens: one left from before is watched, and none
    // loads after it for now.
    AdmobManager* ads = AdmobManager::getInstance();
    PlatformJvm::set("ads", "never");
    if (ads->isVideoAdLoaded()) {
        bool answered = false;
        ads->doShowVideoAd(
            this, [&answered] { answered = true; }, [&answered] { answered = true; });
        const bool watched = game.drawUntil([&answered] { return answered; });
        ads->clearVideoAdCallback(this);
        ASSERT_TRUE(watched);
    }
    ASSERT_FALSE(ads->isVideoAdLoaded());
    DialogMgr::getInstance()->show("SignInDialog", -1);
    auto* dialog = dynamic_cast<SignInDialog*>(game.find("SignInDialog"));
    ASSERT_NE(dialog, nullptr);
    game.frames(1);
    k2d::Node* button = dialog->getMapNode("root/btn_1");
    ASSERT_FALSE(enabled(button));

    // The Java side loads on its own thread while no frame runs, so the dialog's check has
    // not come round when the facade's notice arrives.
    PlatformJvm::set("ads", "viewed");
    waitInRealTime([ads] { return ads->isVideoAdLoaded(); }, [] {},
                   {.limit = std::chrono::seconds(40), .pause = std::chrono::milliseconds(20)});
    ASSERT_TRUE(ads->isVideoAdLoaded());
    int notices = 0;
    k2d::NotificationCenter::getInstance().addObserver(this, kMsgVideoLoaded,
                                                       [&notices](k2d::Ref*) { ++notices; });
    ads->onVideoAdLoaded();
    game.frames(1);
    k2d::NotificationCenter::getInstance().removeAllObservers(this);
    ASSERT_EQ(notices, 1);
    EXPECT_FALSE(dialog->isVideoReady());
    EXPECT_FALSE(enabled(button));
    EXPECT_TRUE(dialog->getMapNode("root/btn_1/lan2")->isVisible());

    game.advance(SignInDialog::kVideoPollSeconds);
    EXPECT_TRUE(dialog->isVideoReady());
    EXPECT_TRUE(enabled(button));
    EXPECT_TRUE(dialog->getMapNode("root/btn_1/ad")->isVisible());
    EXPECT_TRUE(dialog->getMapNode("root/item_1/curr")->isVisible());
}

// A pop-up that is gone before its started video reports back grants nothing for it.
TEST_F(OnlineTest, AVideoThatEndsAfterItsPopUpHasGoneGrantsNothing)
{
    GameData* data = GameData::getInstance();
    const auto leaveAndWatch = [&] {
        SceneManager::getInstance().gotoScene(kSceneHomeClassic); // a new screen: every pop-up goes
        game.frames(2);
        game.drawUntil([] { return false; }, 2.5); // the stand-in video lasts about a second
        return platformtest::takeEvents();
    };

    DialogMgr::getInstance()->show("SignInDialog", -1);
    auto* signIn = dynamic_cast<SignInDialog*>(game.find("SignInDialog"));
    ASSERT_NE(signIn, nullptr);
    waitForVideo();
    ASSERT_TRUE(game.drawUntil([&] { return enabled(signIn->getMapNode("root/btn_1")); }, 20.0));
    int before = data->getRotateNum();
    ASSERT_TRUE(game.tap(signIn->getMapNode("root/btn_1")));
    std::vector<std::string> events = leaveAndWatch();
    EXPECT_TRUE(logged(events, "SignIn_ClaimStart\tindex=1"));
    EXPECT_FALSE(logged(events, "SignIn_ClaimSucc\tindex=1"));
    EXPECT_EQ(SignInManager::getInstance()->getAdmobStage(), 0);
    EXPECT_EQ(data->getRotateNum(), before);

    game.advance(kSwitchSeconds);
    waitForVideo();
    DialogMgr::getInstance()->showFullLayer("ShopView");
    auto* shop = dynamic_cast<ShopView*>(game.find("ShopView"));
    ASSERT_NE(shop, nullptr);
    game.advance(2.0);
    ShopItem* watch = nullptr;
    for (const auto& row : shop->getRows())
        watch = row->getItem()->type == _ShopItemConfig::kWatchVideo ? row.get() : watch;
    ASSERT_NE(watch, nullptr);
    before = data->getRotateNum();
    ASSERT_TRUE(game.tap(watch->part("btn")));
    ASSERT_TRUE(shop->isBusy());
    events = leaveAndWatch();
    EXPECT_TRUE(logged(events, "shop_item_click\tshopToken=0_watch_ads"));
    EXPECT_FALSE(logged(events, "shop_buy_succ\tshopToken=0_watch_ads"));
    EXPECT_EQ(data->getRotateNum(), before);
}

TEST_F(OnlineTest, TheShopsFreeRowGrantsOneRotatePowerForAWatchedVideo)
{
    waitForVideo();
    DialogMgr::getInstance()->showFullLayer("ShopView");
    auto* shop = dynamic_cast<ShopView*>(game.find("ShopView"));
    ASSERT_NE(shop, nullptr);
    game.advance(2.0);
    ShopItem* watch = nullptr;
    for (const auto& row : shop->getRows()) {
        if (row->getItem()->type == _ShopItemConfig::kWatchVideo)
            watch = row.get();
    }
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(enabled(watch->part("btn")));
    EXPECT_TRUE(watch->part("btn/free")->isVisible());
    game.screenshot("shop_free_ready");

    const int before = GameData::getInstance()->getRotateNum();
    ASSERT_TRUE(game.tap(watch->part("btn")));
    EXPECT_TRUE(shop->isBusy());
    ASSERT_TRUE(game.drawUntil([&] { return !shop->isBusy(); }));
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), before + 1);
    game.drawUntil([] { return false; }, 0.3);
    const std::vector<std::string> events = platformtest::takeEvents();
    EXPECT_TRUE(logged(events, "shop_item_click\tshopToken=0_watch_ads"));
    EXPECT_TRUE(logged(events, "shop_buy_succ\tshopToken=0_watch_ads"));
    game.advance(3.0);
    EXPECT_EQ(BasicLayer::countOf(shop->getMapNode("TRoot/rotate/num")), before + 1) << "after the flight";
}

// A pack's click reaches the analytics; nothing is granted.
TEST_F(OnlineTest, AShopRowForMoneyCountsItsClickAndGrantsNothing)
{
    DialogMgr::getInstance()->showFullLayer("ShopView");
    auto* shop = dynamic_cast<ShopView*>(game.find("ShopView"));
    ASSERT_NE(shop, nullptr);
    game.advance(2.0);
    ShopItem* superior = nullptr;
    for (const auto& row : shop->getRows()) {
        if (row->getItem()->id == "2_superior_pack")
            superior = row.get();
    }
    ASSERT_NE(superior, nullptr);
    const int before = GameData::getInstance()->getRotateNum();
    platformtest::takeEvents();
    ASSERT_TRUE(game.tap(superior->part("btn")));
    game.drawUntil([] { return false; }, 0.3);
    const std::vector<std::string> events = platformtest::takeEvents();
    EXPECT_TRUE(logged(events, "shop_item_click\tshopToken=2_superior_pack"));
    EXPECT_FALSE(shop->isBusy());
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), before);
}

TEST_F(OnlineTest, AConsentRegionsSettingsOfferTheConsentFormAgain)
{
    PlatformJvm::set("consent.region", "inside");
    PlatformJvm::set("remote.showCMP", "1");
    GDPRSdk::getInstance()->init(); // reads the region again
    DialogMgr::getInstance()->show("SettingDialog", -1);
    game.advance(0.3);
    auto* settings = dynamic_cast<SettingDialog*>(game.find("SettingDialog"));
    ASSERT_NE(settings, nullptr);
    ASSERT_EQ(settings->getCsbName(), SettingDialog::kConsentLayout);
    game.screenshot("settings_consent");
    ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_gdpr")));
    EXPECT_NE(game.find("LoadingView"), nullptr);

    // The form is a message over the game; its answer takes the loading view away.
    k2d::HostOverlay* form = nullptr;
    ASSERT_TRUE(game.drawUntil([&] {
        for (const auto& child : game.scene()->getChildren())
            form = form ? form : dynamic_cast<k2d::HostOverlay*>(child.get());
        return form != nullptr;
    }));
    k2d::Node* accept = nullptr;
    for (const auto& child : form->getChildren()) {
        auto* label = dynamic_cast<k2d::Label*>(child.get());
        if (label && label->getString() == "Accept")
            accept = label;
    }
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(game.tap(accept));
    EXPECT_TRUE(game.drawUntil([&] { return game.find("LoadingView") == nullptr; }));
    PlatformJvm::unset("remote.showCMP");
}

// The records tab's rank button opens the board that matches the best score; the game
// service's screen is a message over the game, and its answer takes the loading view away.
TEST_F(OnlineTest, TheRankButtonOpensTheBoardOfThePlayersBest)
{
    const auto overlay = [&]() -> k2d::HostOverlay* {
        for (const auto& child : game.scene()->getChildren())
            if (auto* found = dynamic_cast<k2d::HostOverlay*>(child.get()))
                return found;
        return nullptr;
    };
    const auto labelOf = [](k2d::Node* parent, const std::string& part) -> k2d::Label* {
        for (const auto& child : parent->getChildren()) {
            auto* label = dynamic_cast<k2d::Label*>(child.get());
            if (label && label->getString().find(part) != std::string::npos)
                return label;
        }
        return nullptr;
    };
    if (game.find("ActivityEnterDialog")) { // the day's event news, when the Java side has an event
        game.back();
        game.frames(1);
    }
    ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/classic")));
    game.advance(kSwitchSeconds + 0.1);
    HomeLayerBase* records = hub()->getTabLayer(HomeLayer::kClassic);
    ASSERT_NE(records, nullptr);
    struct Case {
        int best;
        const char* board;
    };
    for (const Case& c : {Case{100000, "korvane.best.classic"}, Case{100001, "korvane.best.100k"},
                          Case{1000000, "korvane.best.100k"}, Case{1000001, "korvane.best.1m"}}) {
        GameData::getInstance()->setBestScoreNum(c.best);
        ASSERT_TRUE(game.tap(records->getMapNode("CRoot3/btn_rank")));
        EXPECT_NE(game.find("LoadingView"), nullptr);
        ASSERT_TRUE(game.drawUntil([&] { return overlay() != nullptr; })) << c.best;
        k2d::HostOverlay* board = overlay();
        EXPECT_NE(labelOf(board, std::string("Leaderboard ") + c.board + "\n"), nullptr) << c.best;
        k2d::Label* ok = labelOf(board, "OK");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(game.tap(ok));
        EXPECT_TRUE(game.drawUntil([&] { return game.find("LoadingView") == nullptr && !overlay(); }))
            << c.best;
    }
    GameData::getInstance()->setBestScoreNum(0);
}

TEST(OnlineBanner, ABannerThatShowsAfterTheHubLiftsTheTabBarAndItsHidingLowersIt)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    GameData::getInstance()->setIsToturialGuided(true);
    SignInManager::getInstance()->toShowTips();
    game.advance(kSplashSeconds);
    auto* hub = dynamic_cast<HomeLayer*>(game.find("HomeLayer"));
    ASSERT_NE(hub, nullptr);
    k2d::Node* bar = hub->getMapNode("BRoot");
    ASSERT_FLOAT_EQ(bar->getPositionY(), hub->getBaseY());

    AdmobManager* ads = AdmobManager::getInstance();
    ads->toLoadBannerAd();
    ASSERT_TRUE(game.drawUntil([&] { return ads->getBannerShow(); }));
    const float lift = ads->getBottomSpaceH(true);
    EXPECT_GT(lift, 0.f);
    EXPECT_FLOAT_EQ(bar->getPositionY(), hub->getBaseY() + lift);
    game.screenshot("hub_banner");

    ads->onBannerHide();
    ASSERT_TRUE(game.drawUntil([&] { return !ads->getBannerShow(); }));
    EXPECT_FLOAT_EQ(bar->getPositionY(), hub->getBaseY() + ads->getUnsafeBottomH());
}

} // namespace
} // namespace korvane::test
