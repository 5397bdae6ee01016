// The daily challenge met by a player whose clock is past the challenge's years (June 2040),
// in a program of its own: the challenge's today is then 31 December 2025 for the whole run,
// and no test here builds the hub's challenge tab before the end of a day asks for its
// result, as a player who starts a day from the home tab never does.
#include <gtest/gtest.h>

#include "../../home/HubFixture.h"
#include "app/SceneManager.h"
#include "challenge/DailyChallengeMgr.h"
#include "challenge/OverChallengeDialog.h"
#include "framework/ui/DialogMgr.h"

namespace korvane::test {
namespace {

class BeyondTheYears : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.started());
        enterHub(game);
        ASSERT_NE(hubOf(game), nullptr);
        game.advance(kSettleSeconds);
    }

    GameHarness game{{.date = {2040, 6, 10}}};
};

// The home tab's Daily Challenge button counts the days of the challenge's own month, the
// one its calendar opens on, not the month the clock shows.
TEST_F(BeyondTheYears, TheHomeButtonCountsTheChallengesOwnMonth)
{
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    ASSERT_EQ(challenge->getCurDate(), (std::vector<int>{2025, 12, 31}));
    for (int day = 1; day <= 3; ++day)
        challenge->updateChallengeCache(2025, 12, day, 1.f);
    SceneManager::getInstance().gotoScene(kSceneHome, true);
    game.frames(1);
    game.advance(kSettleSeconds);
    HomeLayerBase* home = hubOf(game)->getTabLayer(HomeLayer::kHome);
    EXPECT_EQ(textOf(home->getMapNode("btn_clg/data_time")), "3/31") << "December 2025, not June 2040";
    challenge->updateChallengeCache(2025, 12, 0.f);
}

// The end of a day shows its result over the calendar although no challenge tab was built
// before in this run: the dialog's and the cups page's names are known from the start.
TEST_F(BeyondTheYears, TheResultOfADayShowsWithoutTheTabBuiltBefore)
{
    GameData::getInstance()->setChallengeKey("2025,12,31");
    GameData::getInstance()->setChallengePercent(57.9f);
    SceneManager::getInstance().showFullAD(kShowChallengeResult, false, false);
    game.frames(2);
    game.advance(4.0);
    auto* result = dynamic_cast<OverChallengeDialog*>(game.find("OverChallengeDialog"));
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->getFinishState());
    game.drawFrames(2);
    game.screenshot("challenge_lost_over_hidden_hub");
    ASSERT_TRUE(game.tap(result->getMapNode("btn_challenge")));
    game.frames(1);
    game.advance(kSettleSeconds);
    DialogMgr::getInstance()->showFullLayer("CupDisplayLayer");
    EXPECT_TRUE(DialogMgr::getInstance()->hasFullLayer()) << "the cups page opens by its name";
}

} // namespace
} // namespace korvane::test
