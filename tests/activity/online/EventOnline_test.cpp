// The timed event with the desktop's Java side in the same process, through real touches.
// A returning player meets the built-in event of the Java side's defaults: sees its
// announcement, plays from level 1 through a badge level and a reward level, loses a
// level and replays it, is killed in the middle of it and resumes it, and finds the
// badge in the collection. A new event is packed with the build's tools, downloaded
// from a server on 127.0.0.1 and played; failed downloads fall back to the packaged
// sets in turn. Each start of the game is a child process of its own, so what one run
// leaves in the writable directory is all the next one gets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../../home/HubFixture.h"
#include "BoardPicture.h"
#include "Bot.h"
#include "EventAim.h"
#include "EventNine.h"
#include "LoopbackServer.h"
#include "PlatformJvm.h"
#include "TempFolder.h"
#include "activity/ActivityBadgeView.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "activity/ActivityHomeCell.h"
#include "activity/ActivityOverDialog.h"
#include "activity/HomeActivityLayer.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/Grid.h"
#include "game/play/GameTopBase.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using platformtest::PlatformJvm;

namespace {

constexpr int kMovesAtMost = 400;
// Real seconds for the downloads' and the Java side's own threads to answer.
constexpr double kPatience = 30.0;

HomeActivityLayer* eventTab(GameHarness& game)
{
    HomeLayer* hub = hubOf(game);
    return hub ? dynamic_cast<HomeActivityLayer*>(hub->getTabLayer(HomeLayer::kActivity)) : nullptr;
}

ActivityOverDialog* resultDialog(GameHarness& game)
{
    return dynamic_cast<ActivityOverDialog*>(topDialog(game, "ActivityOverDialog"));
}

// The level on the play screen played by the bot until it ends, then on to its result.
::testing::AssertionResult playLevel(GameHarness& game, Bot::Policy policy, uint32_t seed)
{
    game.advance(2.6);
    Bot bot(game, policy, seed);
    bot.setAim(eventAim());
    for (int move = 0; move < kMovesAtMost && !GameLayerData::getIntance()->getIsGameOver(); ++move) {
        const BotMove next = bot.choose();
        if (next.kind == BotMove::Kind::None)
            break;
        bot.play(next);
    }
    // The finish dialog, an interstitial perhaps, then the result.
    if (!game.drawUntil([&game] { return resultDialog(game) != nullptr; }, 60.0)) {
        game.screenshot("event_online_no_result");
        return ::testing::AssertionFailure()
               << "no result dialog; game over " << GameLayerData::getIntance()->getIsGameOver()
               << ", level result " << ActivityGameData::getInstance()->getGameResult();
    }
    game.advance(1.0);
    return ::testing::AssertionSuccess();
}

// The tab's play button, once the tab has settled.
::testing::AssertionResult tapPlay(GameHarness& game)
{
    game.advance(kSettleSeconds);
    HomeActivityLayer* tab = eventTab(game);
    if (!tab)
        return ::testing::AssertionFailure() << "no event tab";
    if (auto tapped = game.tap(tab->getMapNode("CRoot/btn_play")); !tapped)
        return tapped;
    game.frames(2);
    return game.find("ActivityGameLayer") ? ::testing::AssertionSuccess()
                                          : ::testing::AssertionFailure() << "no event level";
}

std::string levelPicture()
{
    // Each square's kind and cover; nothing without a board.
    std::string picture;
    if (GameLayerData::getIntance()->getCurGameBoard()) {
        picture = korvane::test::boardPicture(
            [](const Grid* square) {
                return (square ? std::to_string(square->getGridType()) + "." +
                                     std::to_string(square->getCoverType())
                               : "_") +
                       ",";
            },
            PictureRows::RowZeroFirst);
    }
    for (int slot = 0; slot <= Bot::kParkedSlot; ++slot) {
        const Cell* piece = Bot::pieceOf(slot);
        picture += piece ? std::to_string(piece->getType()) : "-";
        picture += ';';
    }
    return picture;
}

void returningPlayer()
{
    GameData::getInstance()->setIsToturialGuided(true);
    GameData::getInstance()->setIsFirstOpen(false);
    GameData::getInstance()->setDebugMode(false);
    SignInManager::getInstance()->toShowTips();
    SignInManager::getInstance()->toReset();
}

// Runs one start of the game in a child process, which ends without any cleanup, as a
// killed app does; 0 when it passed.
int startInAProcessOfItsOwn(const std::function<void()>& start)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        PlatformJvm::env();
        start();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// --- the built-in event of the Java side's defaults ---

void firstStart(const fs::path& install)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    returningPlayer();
    game.advance(kSplashSeconds + 1.5);
    BasicDialog* news = topDialog(game, "ActivityEnterDialog");
    ASSERT_NE(news, nullptr) << "the event is announced on the hub";
    game.screenshot("event_online_announcement");
    ASSERT_TRUE(game.tap(news->getMapNode("root/btn_go")));
    game.advance(kSettleSeconds);
    ASSERT_NE(eventTab(game), nullptr);

    // Levels 1 to 6: a plain level leads straight on, the badge level (2) and the reward
    // level (6) back to the tab, which plays their completion.
    ASSERT_TRUE(tapPlay(game));
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(ActivityConfigMgr::getInstance()->getCurActivityLevel(), level);
        ASSERT_TRUE(playLevel(game, Bot::Policy::LookAhead, uint32_t(level)));
        for (int tries = 1; resultDialog(game) && !resultDialog(game)->isWon() && tries < 5; ++tries) {
            ASSERT_TRUE(game.tap(resultDialog(game)->getMapNode("root/btn_replay")));
            game.frames(2);
            ASSERT_TRUE(playLevel(game, Bot::Policy::LookAhead, uint32_t(level * 10 + tries)));
        }
        ASSERT_TRUE(resultDialog(game)->isWon());
        const int rotatesBefore = GameData::getInstance()->getRotateNum();
        ASSERT_TRUE(game.tap(resultDialog(game)->getMapNode("root/btn_play")));
        game.frames(2);
        if (level == 2 || level == 6) {
            ASSERT_NE(eventTab(game), nullptr) << "a special level returns to the tab";
            game.advance(8.0);
            if (level == 6) {
                EXPECT_EQ(GameData::getInstance()->getRotateNum(), rotatesBefore + 5);
            }
            game.screenshot("event_online_after_level_" + std::to_string(level));
            ASSERT_TRUE(tapPlay(game));
        } else {
            ASSERT_NE(game.find("ActivityGameLayer"), nullptr) << "a plain level leads to the next";
        }
    }

    // Level 7 lost by a careless player, and replayed.
    ASSERT_EQ(ActivityConfigMgr::getInstance()->getCurActivityLevel(), 7);
    ASSERT_TRUE(playLevel(game, Bot::Policy::Random, 7));
    ASSERT_FALSE(resultDialog(game)->isWon());
    ASSERT_TRUE(game.tap(resultDialog(game)->getMapNode("root/btn_replay")));
    game.frames(2);
    ASSERT_NE(game.find("ActivityGameLayer"), nullptr);
    game.advance(2.6);
    Bot bot(game);
    bot.setAim(eventAim());
    for (int move = 0; move < 4; ++move)
        bot.play(bot.choose());
    ASSERT_TRUE(ActivityGameData::getInstance()->hasCache()) << "the level in play is saved";
    game.frames(2);

    // Killed: what the writable directory holds is kept.
    fs::copy(game.writableDir(), install / "data", fs::copy_options::recursive);
    std::ofstream(install / "expect") << levelPicture();
}

void secondStart(const fs::path& install)
{
    HarnessOptions options;
    options.restoreFrom = (install / "data").string();
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    returningPlayer();
    game.advance(kSplashSeconds + 1.5);
    EXPECT_EQ(topDialog(game, "ActivityEnterDialog"), nullptr) << "announced once a day";
    ASSERT_TRUE(game.tap(hubOf(game)->getMapNode("BRoot/activity")));
    ASSERT_TRUE(tapPlay(game));
    game.advance(1.0);
    std::ifstream in(install / "expect");
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getCurActivityLevel(), 7);
    EXPECT_EQ(levelPicture(), expected) << "the level resumes with its board, tray and parked piece";

    // Back home through the confirmation, then to the badges won.
    ASSERT_TRUE(game.tap(GameLayerData::getIntance()->getCurTopBoard()->getMapNode("btn_back")));
    game.frames(2);
    BasicDialog* confirm = topDialog(game, "TipsDialog");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(game.tap(confirm->getMapNode("root/btn_yes")));
    ASSERT_TRUE(game.drawUntil([&game] { return eventTab(game) != nullptr; }, kPatience));
    game.advance(kSettleSeconds);
    ASSERT_TRUE(game.tap(eventTab(game)->getMapNode("TRoot/btn_badge")));
    game.frames(2);
    game.advance(0.5);
    auto* view = dynamic_cast<ActivityBadgeView*>(game.find("ActivityBadgeView"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->numberOfCellsInTableView(nullptr), 1);
    k2d::Node* row = view->getTable()->cellAtIndex(0)->getChildByName("cell_bg");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->getChildByName("item_1")->isVisible()) << "the badge of level 2";
    EXPECT_FALSE(row->getChildByName("item_2")->isVisible());
    game.screenshot("event_online_badges");
}

TEST(EventOnline, APlayerWinsLevelsAndABadgeLosesReplaysAndResumesAfterAKill)
{
    const TempFolder folder;
    const fs::path install = folder.root();
    ASSERT_EQ(startInAProcessOfItsOwn([&] { firstStart(install); }), 0) << "the first start";
    EXPECT_EQ(startInAProcessOfItsOwn([&] { secondStart(install); }), 0) << "the start after the kill";
}

// --- a new event from the server, and the fallback ---

// Into any game (here a classic one): in the run that finished the tutorial, entering a
// game starts the content downloads of a player who has played one.
void startDownloads(GameHarness& game)
{
    GameData::getInstance()->setIsFirstOpen(true);
    GameData::getInstance()->addGamePlayedTimes(1);
    ASSERT_TRUE(game.tap(hubOf(game)->getTabLayer(HomeLayer::kHome)->getMapNode("btn_classic")));
    game.frames(2);
    ASSERT_NE(game.find("GameLayer"), nullptr);
}

void downloadedEvent(const fs::path& work)
{
    const platformtest::HttpsServer https((work / "www").string());
    ASSERT_TRUE(https.running()) << "openssl is needed for the HTTPS server";
    PlatformJvm::set("remote.event_online", "9-2-1-240101-991231");
    PlatformJvm::set("remote.res_host", https.url(""));
    PlatformJvm::set("remote.res_ca_file", https.caFile());
    GameHarness game;
    ASSERT_TRUE(game.started());
    returningPlayer();
    game.advance(kSplashSeconds + 1.5);
    ASSERT_EQ(ActivityConfigMgr::getInstance()->getSpecialInfo().state,
              ActivityConfigMgr::kWaitingForContent);
    startDownloads(game);
    ASSERT_TRUE(game.drawUntil(
        [] {
            return ActivityConfigMgr::getInstance()->getSpecialInfo().state == ActivityConfigMgr::kDownloaded;
        },
        kPatience));
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getCurActivityId(), 9);
    EXPECT_TRUE(fs::exists(game.writableDir() + "activity/event_9.bin"));

    SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
    game.frames(2);
    game.advance(kSettleSeconds);
    ASSERT_NE(eventTab(game), nullptr);
    EXPECT_NE(k2d::SpriteFrameCache::getInstance().getSpriteFrameByName("lan_event9_title_english.png"),
              nullptr)
        << "the event's own title came with it";
    // The new event's content has arrived: the hub announces it.
    BasicDialog* news = topDialog(game, "ActivityEnterDialog");
    ASSERT_NE(news, nullptr);
    game.screenshot("event_online_downloaded_news");
    ASSERT_TRUE(game.tap(news->getMapNode("root/btn_go")));
    game.advance(kSettleSeconds);
    game.screenshot("event_online_downloaded_tab");
    ASSERT_TRUE(tapPlay(game));
    ASSERT_TRUE(playLevel(game, Bot::Policy::LookAhead, 9));
    EXPECT_TRUE(resultDialog(game)->isWon());
}

void failedDownload(const std::string& offered, int expectedSet, const fs::path& keep, bool restore)
{
    platformtest::HttpServer http;
    PlatformJvm::set("remote.event_online", offered);
    PlatformJvm::set("remote.res_host", "https://127.0.0.1:1");
    PlatformJvm::set("remote.res_fallback_host", http.url(""));
    HarnessOptions options;
    if (restore)
        options.restoreFrom = keep.string();
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    returningPlayer();
    game.advance(kSplashSeconds + 1.5);
    startDownloads(game);
    ASSERT_TRUE(game.drawUntil(
        [] {
            return ActivityConfigMgr::getInstance()->getSpecialInfo().state == ActivityConfigMgr::kDownloaded;
        },
        kPatience));
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getCurActivityId(), expectedSet) << offered;
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getAllLevelNums(), 80);
    game.frames(2);
    fs::remove_all(keep);
    fs::copy(game.writableDir(), keep, fs::copy_options::recursive);
}

TEST(EventOnline, ANewEventIsDownloadedAndPlayedAndFailedOnesFallBackInTurn)
{
    const TempFolder folder;
    const fs::path work = folder.root();
    const fs::path zip =
        platformtest::packEventNine(work, KORVANE_SOURCE_DIR, KORVANE_ASSETC, KORVANE_EVENTGEN);
    ASSERT_TRUE(fs::exists(zip));
    EXPECT_EQ(startInAProcessOfItsOwn([&] { downloadedEvent(work); }), 0) << "the downloaded event";
    const fs::path keep = work / "fallback";
    EXPECT_EQ(startInAProcessOfItsOwn([&] { failedDownload("10-1-1-240101-991231", 1, keep, false); }), 0);
    EXPECT_EQ(startInAProcessOfItsOwn([&] { failedDownload("11-1-1-240101-991231", 2, keep, true); }), 0);
}

} // namespace
