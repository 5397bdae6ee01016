// The challenge tab through real touches: paging the calendar, choosing a day and
// starting it.
#include <gtest/gtest.h>

#include "../home/HubFixture.h"
#include "challenge/HomeChallengeLayer.h"
#include "challenge/MonthItem.h"
#include "challenge/MonthPageView.h"

namespace korvane::test {
namespace {

class CalendarTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/challenge")));
        game.advance(kSwitchSeconds);
        ASSERT_NE(tabLayer(), nullptr);
    }
    [[nodiscard]] HomeChallengeLayer* tabLayer() const
    {
        return dynamic_cast<HomeChallengeLayer*>(tab(HomeLayer::kChallenge));
    }
};

TEST_F(CalendarTest, OpensOnTodaysMonth)
{
    game.drawFrames(2);
    game.screenshot("challenge_tab");
    EXPECT_EQ(tabLayer()->getSelectedKey(), "2024,6,15");
}

} // namespace
} // namespace korvane::test

namespace korvane::test {
namespace {

// The tab as a player sees it on a tall phone, a short one and a tablet.
TEST(CalendarLook, HoldsAtEveryScreenShape)
{
    for (const auto& [w, h] : {std::pair{720, 1280}, {720, 1600}, {1024, 1280}}) {
        GameHarness game({.width = w, .height = h});
        ASSERT_TRUE(game.started());
        enterHub(game);
        ASSERT_NE(hubOf(game), nullptr);
        game.advance(kSwitchSeconds);
        ASSERT_TRUE(game.tap(hubOf(game)->getMapNode("BRoot/challenge")));
        game.advance(kSwitchSeconds);
        game.drawFrames(2);
        game.screenshot("challenge_tab_" + std::to_string(w) + "x" + std::to_string(h));
    }
}

} // namespace
} // namespace korvane::test
