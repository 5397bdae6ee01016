// A player's road through the built-in event: the announcement on the hub, the event
// tab's map, a level played through real touches to its end, and the result.
#include <gtest/gtest.h>

#include "../../home/HubFixture.h"
#include "Bot.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "activity/HomeActivityLayer.h"
#include "game/board/GameLayerData.h"

namespace korvane::test {
namespace {

TEST(EventJourney, Explore)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    ActivityConfigMgr::getInstance()->init("1-1-0-000101-991231");
    enterHub(game);
    game.advance(2.0);
    game.screenshot("event_announcement");
    BasicDialog* enter = topDialog(game, "ActivityEnterDialog");
    ASSERT_NE(enter, nullptr);
    ASSERT_TRUE(game.tap(enter->getMapNode("root/btn_go")));
    game.advance(2.0);
    game.screenshot("event_tab");
    auto* tab = dynamic_cast<HomeActivityLayer*>(hubOf(game)->getTabLayer(HomeLayer::kActivity));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(game.tap(tab->getMapNode("CRoot/btn_play")));
    game.frames(1);
    game.advance(3.0);
    game.screenshot("event_level_1");
    Bot bot(game);
    for (int i = 0; i < 60 && !GameLayerData::getIntance()->getIsGameOver(); ++i) {
        const BotMove move = bot.choose();
        if (move.kind == BotMove::Kind::None)
            break;
        bot.play(move);
        if (i == 2)
            game.screenshot("event_level_1_play");
    }
    game.advance(6.0);
    game.screenshot("event_level_1_end");
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getCurActivityLevel(), 2);
}

} // namespace
} // namespace korvane::test
