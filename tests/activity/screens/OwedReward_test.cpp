// The reward of a reward level won on the board, through real touches: the win counts the
// level and marks its reward owed in one write of the settings store; the tab, opened with
// the win from the result's "goto", credits it as its box opens and clears the mark in one
// write; the map built again, a new hub and a later visit credit nothing more. A game that
// leaves the result another way keeps the reward owed until the next map credits it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../EventFixture.h"
#include "activity/ActivityNotify.h"
#include "activity/ActivityOverDialog.h"
#include "activity/HomeActivityLayer.h"
#include "core/NotificationCenter.h"

namespace korvane::test {
namespace {

constexpr int kEvent = 64;
constexpr int kRewardLevel = 6; // a reward of 5
constexpr int kReward = 5;
constexpr int kRotatesBefore = 2;

std::string settingsFile(const GameHarness& game)
{
    std::ifstream in(game.writableDir() + k2d::UserDefault::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OwedReward : public EventBoardTest {
protected:
    ActivityConfigMgr* mgr() { return ActivityConfigMgr::getInstance(); }
    static int rotates() { return GameData::getInstance()->getRotateNum(); }
    HomeActivityLayer* eventTab()
    {
        HomeLayer* hub = hubOf(game);
        return hub ? dynamic_cast<HomeActivityLayer*>(hub->getTabLayer(HomeLayer::kActivity)) : nullptr;
    }
    // The reward level won with one drop, on to its result.
    ActivityOverDialog* winTheRewardLevel()
    {
        writeEvent(game, kEvent, eightLevels(kRewardLevel));
        useEvent(kEvent, kRewardLevel);
        GameData::getInstance()->setRotateNum(kRotatesBefore);
        startLevel(game, kRewardLevel);
        EXPECT_TRUE(dropOn(game, 0, {{0, 0}}));
        game.advanceUntil(
            [this] {
                return dynamic_cast<ActivityOverDialog*>(topDialog(game, "ActivityOverDialog")) != nullptr;
            },
            0.5, 40);
        return dynamic_cast<ActivityOverDialog*>(topDialog(game, "ActivityOverDialog"));
    }
    void tapTab(const char* button)
    {
        ASSERT_TRUE(game.tap(hubOf(game)->getMapNode(button)));
        game.frames(1);
        game.advance(kSettleSeconds);
    }
};

TEST_F(OwedReward, TheWinMarksTheRewardOwedAndTheTabShowingItCreditsItOnce)
{
    ActivityOverDialog* result = winTheRewardLevel();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->isWon());
    EXPECT_EQ(mgr()->getCurActivityLevel(), kRewardLevel + 1);
    EXPECT_EQ(mgr()->getOwedRewardLevel(), kRewardLevel);
    EXPECT_EQ(rotates(), kRotatesBefore) << "the reward waits for the tab";
    const std::string written = settingsFile(game);
    EXPECT_NE(written.find("activity_level_id=7\n"), std::string::npos);
    EXPECT_NE(written.find("activity_reward_owed=6\n"), std::string::npos) << "in the same file as the win";

    ASSERT_TRUE(game.tap(result->getMapNode("root/btn_play")));
    game.frames(2);
    ASSERT_NE(eventTab(), nullptr);
    EXPECT_EQ(rotates(), kRotatesBefore + kReward) << "credited as the box is built";
    EXPECT_EQ(mgr()->getOwedRewardLevel(), 0);
    game.advance(8.0);
    EXPECT_EQ(settingsFile(game).find("activity_reward_owed"), std::string::npos)
        << "the mark is gone from the file with the credit";

    // The map built again, the hub left and a new one built on the event tab: nothing more.
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
    game.advance(1.0);
    tapTab("BRoot/home");
    SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
    game.frames(2);
    game.advance(kSettleSeconds);
    ASSERT_NE(eventTab(), nullptr);
    EXPECT_EQ(rotates(), kRotatesBefore + kReward);
}

TEST_F(OwedReward, ARewardLeftOwedByAnotherRoadIsCreditedByTheNextMapOnce)
{
    ActivityOverDialog* result = winTheRewardLevel();
    ASSERT_NE(result, nullptr);
    // Off the result without its "goto": the home tab of a new hub.
    SceneManager::getInstance().gotoScene(kSceneHome, true);
    game.frames(2);
    game.advance(kSettleSeconds);
    ASSERT_NE(hubOf(game), nullptr);
    EXPECT_EQ(rotates(), kRotatesBefore);
    EXPECT_EQ(mgr()->getOwedRewardLevel(), kRewardLevel);

    tapTab("BRoot/activity");
    ASSERT_NE(eventTab(), nullptr);
    EXPECT_FALSE(eventTab()->wasOpenedForAWin());
    EXPECT_EQ(rotates(), kRotatesBefore + kReward) << "the map credits what is owed";
    EXPECT_EQ(mgr()->getOwedRewardLevel(), 0);
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
    game.advance(1.0);
    tapTab("BRoot/home");
    HomeLayerBase* home = hubOf(game)->getTabLayer(HomeLayer::kHome);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(textOf(home->getMapNode("TRoot/btn_shop/num")), std::to_string(kRotatesBefore + kReward))
        << "the home tab, built before the credit, shows it";
    tapTab("BRoot/activity");
    EXPECT_EQ(rotates(), kRotatesBefore + kReward);
}

} // namespace
} // namespace korvane::test
