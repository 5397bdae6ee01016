// The start of the game: the splash scene's preload list and bar, the migration of data
// kept by older versions, the once-per-install open flags and the hand-over to the main
// scene about 2.6 s after the splash entered.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GameTest.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/RunResources.h"
#include "app/SplashScene.h"
#include "render/ProgressTimer.h"
#include "scene/Director.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace korvane::test {
namespace {

UserDefault& store()
{
    return UserDefault::getInstance();
}

// The splash run again in the same game, as the next start would run it.
SplashScene* restartSplash(GameHarness& game)
{
    SplashScene* splash = SplashScene::create();
    Director::getInstance()->replaceScene(splash);
    game.frames(1);
    return splash;
}

TEST(SplashRulesTest, ThePreloadListEndsWithTheHubSheetOnceTheTutorialIsDone)
{
    const std::vector<_ResInfo> first = RunResources::preloadList(false);
    const std::vector<_ResInfo> later = RunResources::preloadList(true);
    ASSERT_EQ(first.size(), 34u);
    ASSERT_EQ(later.size(), 35u);
    EXPECT_EQ(first.front().path, "textures/common_ui.plist");
    EXPECT_EQ(first.back().type, _ResInfo::kDataSet);
    EXPECT_EQ(first.back().path, "language");
    EXPECT_EQ(later.back().type, _ResInfo::kSheet);
    EXPECT_EQ(later.back().path, "textures/home_ui.plist");
}

TEST(SplashRulesTest, TheBarClimbsToNinetyNineWithTheLastEntry)
{
    const std::vector<int> shown{loadPercent(1, 34), loadPercent(2, 34), loadPercent(3, 34),
                                 loadPercent(33, 34), loadPercent(34, 34)};
    EXPECT_EQ(shown, (std::vector<int>{2, 5, 8, 96, 99}));
}

TEST(SplashRulesTest, OldEventProgressBecomesHistoryEntries)
{
    // Version 1 kept 1000 a + 100 b + c per event; a piece without a number is dropped.
    EXPECT_EQ(migrateHistoryV1("12005-3102"), "12,0,5-3,1,2");
    EXPECT_EQ(migrateHistoryV1("x-12005-"), "12,0,5");
    // Unversioned data kept one level per event 1 to 7; only events past level 1 count.
    EXPECT_EQ(migrateLevelsV0({1, 3, 1, 1, 1, 1, 12}), "2,2,3-7,7,12");
    EXPECT_EQ(migrateLevelsV0({1, 1, 1, 1, 1, 1, 1}), "");
}

TEST(SplashRulesTest, ALoginDayIsWrittenWithoutLeadingZeros)
{
    std::tm day{};
    day.tm_year = 2024 - 1900;
    day.tm_mon = 5;
    day.tm_mday = 5;
    EXPECT_EQ(loginDateText(day), "202465");
}

TEST_F(GameTest, TheLoadingScreenFillsItsBarAndHandsOverToTheMainScene)
{
    auto* splash = dynamic_cast<SplashScene*>(game.scene());
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->mProgressBar, nullptr);
    game.advance(0.45);
    EXPECT_EQ(splash->mLoadIndex, 0);
    game.advance(0.6);
    EXPECT_GT(splash->mLoadIndex, 10);
    EXPECT_EQ(splash->mProgressBar->getPercentage(), static_cast<float>(loadPercent(splash->mLoadIndex, 34)));
    game.drawFrames(1);
    game.screenshot("splash_loading");

    game.advance(1.4);
    ASSERT_EQ(game.scene(), splash);
    EXPECT_TRUE(splash->mLoadFinished);
    EXPECT_EQ(splash->mProgressBar->getPercentage(), 99.f);
    game.advance(0.3);
    EXPECT_NE(dynamic_cast<MainScene*>(game.scene()), nullptr);
    EXPECT_TRUE(game.missingAssets().empty());
}

TEST_F(GameTest, UpdateProgressShowsThePercentageAndAtAHundredFinishesTheLoadOnce)
{
    auto* splash = dynamic_cast<SplashScene*>(game.scene());
    ASSERT_NE(splash, nullptr);
    splash->unschedule("updateLoad"); // the ticks stay out of it
    const size_t children = splash->getChildrenCount();
    splash->showAcceptDialog();
    EXPECT_EQ(splash->getChildrenCount(), children);

    splash->mLoadPercent = 40.f;
    splash->updateProgress();
    EXPECT_EQ(splash->mProgressBar->getPercentage(), 40.f);
    EXPECT_FALSE(splash->mLoadFinished);

    splash->mLoadPercent = 100.f;
    splash->updateProgress();
    EXPECT_TRUE(splash->mLoadFinished);
    EXPECT_EQ(splash->mProgressBar->getPercentage(), 40.f) << "the bar keeps its last value";
    splash->updateProgress();
    game.advance(1.05);
    EXPECT_NE(dynamic_cast<MainScene*>(game.scene()), nullptr);
}

// The leaves keep their own size at every window shape; at the widest the art still
// reaches both sides.
TEST(SplashLookTest, TheLeavesAreDrawnAtTheirOwnSize)
{
    GameHarness game({.width = 1024, .height = 1280});
    ASSERT_TRUE(game.started());
    auto* splash = dynamic_cast<SplashScene*>(game.scene());
    ASSERT_NE(splash, nullptr);
    int plants = 0;
    for (const RefPtr<Node>& child : splash->getChildren()) {
        if (child->getLocalZOrder() != 10)
            continue;
        ++plants;
        EXPECT_EQ(child->getScale(), 1.f);
        EXPECT_GE(child->getContentSize().width, Director::getInstance()->getWinSize().width);
    }
    EXPECT_EQ(plants, 2);
    game.advance(1.0);
    game.drawFrames(1);
    game.screenshot("splash_wide");
}

TEST_F(GameTest, GameFirstOpenIsSpentOnTheFirstLoadingScreenAndSecondOpenOnTheNextRun)
{
    // A fresh install with the tutorial ahead: the loading screen spends the flag at once.
    EXPECT_FALSE(store().getBoolForKey("game_first_open", true));
    game.advance(3.0);
    EXPECT_TRUE(store().getBoolForKey("game_second_open", true));

    restartSplash(game);
    game.advance(3.0);
    EXPECT_FALSE(store().getBoolForKey("game_second_open", true));
    EXPECT_FALSE(store().getBoolForKey("game_first_open", true));
}

TEST_F(GameTest, AVersionOneHistoryIsConvertedOnceAndTheVersionBecomesTwo)
{
    EXPECT_EQ(store().getIntegerForKey("user_data_version"), SplashScene::kUserDataVersion);

    store().setIntegerForKey("user_data_version", 1);
    store().setStringForKey("activity_history_data", "12005-3102");
    restartSplash(game);
    EXPECT_EQ(store().getIntegerForKey("user_data_version"), 2);
    EXPECT_EQ(store().getStringForKey("activity_history_data"), "12,0,5-3,1,2");

    // Entries in the current form, as the event manager writes them, are left alone.
    restartSplash(game);
    EXPECT_EQ(store().getStringForKey("activity_history_data"), "12,0,5-3,1,2");

    store().setIntegerForKey("user_data_version", 1);
    store().deleteValueForKey("activity_history_data");
    restartSplash(game);
    EXPECT_EQ(store().getIntegerForKey("user_data_version"), 2);
    EXPECT_FALSE(store().hasKey("activity_history_data"));
}

TEST_F(GameTest, UnversionedEventLevelsBecomeHistoryAndTheVersionBecomesTwo)
{
    store().deleteValueForKey("user_data_version");
    store().setIntegerForKey("cur_activity_level", 5);
    store().setIntegerForKey("activity_level_3", 9);
    restartSplash(game);
    EXPECT_EQ(store().getIntegerForKey("user_data_version"), 2);
    EXPECT_EQ(store().getStringForKey("activity_history_data"), "1,1,5-3,3,9");
}

TEST_F(GameTest, WithTheTutorialDoneTheHubSheetIsLoadedBeforeTheHandOver)
{
    game.expectMissing("textures/home_ui.plist");
    GameData::getInstance()->setIsToturialGuided(true);
    SplashScene* splash = restartSplash(game);
    GameData::getInstance()->setIsToturialGuided(false);
    ASSERT_EQ(splash->mPreloadList.size(), 35u);
    game.advance(2.6);
    EXPECT_EQ(splash->mLoadIndex, 35);
}

} // namespace
} // namespace korvane::test
