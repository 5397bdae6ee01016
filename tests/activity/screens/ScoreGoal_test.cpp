// The top bar of an event level with a score goal: points counted on from the last count
// rather than from the number on screen, a bar and number that stop at the goal, the
// finish half a second after the bar arrives, and a goal of nothing that no score reaches.

#include <gtest/gtest.h>

#include "../EventFixture.h"
#include "activity/ActivityGameTop.h"
#include "core/NotificationCenter.h"
#include "game/board/CCInfo.h"
#include "game/board/GameNotify.h"
#include "widgets/LoadingBar.h"
#include "widgets/TextBMFont.h"

namespace korvane::test {
namespace {

constexpr int kEvent = 63;

ActivityGameTop* topBar()
{
    return dynamic_cast<ActivityGameTop*>(GameLayerData::getIntance()->getCurTopBoard());
}

void score(int points)
{
    CCInfo info(points);
    k2d::NotificationCenter::getInstance().postNotification(kMsgAddScore, &info);
}

class EventScoreGoal : public EventBoardTest {
protected:
    void SetUp() override
    {
        EventBoardTest::SetUp();
        writeEvent(game, kEvent,
                   {{.id = 1, .mode = 1, .scoreGoal = 300}, {.id = 2, .mode = 1, .scoreGoal = 0}});
    }
    ActivityGameTop* play(int level)
    {
        useEvent(kEvent, level);
        startLevel(game, level);
        return topBar();
    }
};

TEST_F(EventScoreGoal, AnOvershootStopsAtTheGoalAndTheFinishFollowsTheBar)
{
    ActivityGameTop* top = play(1);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->getCurrType(), kGameTopScore);
    auto* number = top->getMapNode<k2d::TextBMFont>("bar/cursor/num");
    auto* bar = top->getMapNode<k2d::LoadingBar>("bar");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(bar, nullptr);

    score(200);
    game.advance(0.3); // the first count is still running on screen
    score(250);
    const _GameTopData& goal = top->getTargets().at(0);
    EXPECT_EQ(goal.shown, 200) << "the second count starts from the points before it";
    EXPECT_EQ(goal.collected, 450);
    EXPECT_TRUE(top->getIsSuccess());

    // 100 points left to show take 1.6 s, capped at 1 s; then half a second to the finish.
    game.advance(1.2);
    EXPECT_EQ(number->getString(), "300") << "the number stops at the goal";
    EXPECT_GT(bar->getPercent(), 99.f);
    EXPECT_EQ(topDialog(game, "ActivityFinishDialog"), nullptr);
    game.advance(0.5);
    EXPECT_NE(topDialog(game, "ActivityFinishDialog"), nullptr);
}

TEST_F(EventScoreGoal, AGoalOfNothingIsNeverReachedByScore)
{
    ActivityGameTop* top = play(2);
    ASSERT_NE(top, nullptr);
    score(500);
    game.advance(2.0);
    EXPECT_FALSE(top->getIsSuccess());
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getCurActivityLevel(), 2);
    EXPECT_EQ(topDialog(game, "ActivityFinishDialog"), nullptr);
}

} // namespace
} // namespace korvane::test
