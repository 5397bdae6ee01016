// The settings dialog opened from an event level's top bar: its home button keeps a level
// in progress behind a question whose yes leads to the hub's home tab, and leaves a level
// without one at once for the hub's event tab.
#include <gtest/gtest.h>

#include "../activity/EventFixture.h"
#include "activity/ActivityGameData.h"
#include "framework/helper/CStrinCfg.h"
#include "game/board/GameLayerData.h"
#include "game/play/GameTopBase.h"
#include "home/SettingDialog.h"
#include "widgets/Text.h"

namespace korvane::test {
namespace {

class EventSettingsTest : public EventBoardTest {
protected:
    // Taps the event top bar's settings button, then the dialog's home button.
    void tapHome()
    {
        GameTopBase* top = GameLayerData::getIntance()->getCurTopBoard();
        ASSERT_NE(top, nullptr);
        ASSERT_TRUE(game.tap(top->getMapNode("btn_menu")));
        game.advance(0.3);
        auto* settings = dynamic_cast<SettingDialog*>(game.find("SettingDialog"));
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->getCsbName(), SettingDialog::kGameLayout);
        ASSERT_TRUE(game.tap(settings->getMapNode("root/btn_home")));
        game.frames(2);
    }
};

TEST_F(EventSettingsTest, HomeAsksForALevelInProgressAndLeavesAFreshOneForTheEventTab)
{
    useEvent(1, 3);
    startLevel(game, 3);
    ASSERT_FALSE(ActivityGameData::getInstance()->hasCache());
    ASSERT_NO_FATAL_FAILURE(tapHome());
    EXPECT_EQ(game.find("TipsDialog"), nullptr) << "nothing to keep: no question";
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHomeEvent);
    ASSERT_NE(hubOf(game), nullptr);
    EXPECT_EQ(hubOf(game)->getCurTab(), HomeLayer::kActivity);

    startLevel(game, 3);
    GameData::getInstance()->setCurScoreNum(0); // a score plays no part in an event level
    ActivityGameData::getInstance()->gameSave();
    ASSERT_NO_FATAL_FAILURE(tapHome());
    game.advance(0.3);
    auto* question = dynamic_cast<BasicDialog*>(game.find("TipsDialog"));
    ASSERT_NE(question, nullptr) << "a level in progress asks first";
    auto* text = dynamic_cast<k2d::Text*>(question->getMapNode("root/lan_desc"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), getLocalString("back_home_tip"));
    EXPECT_EQ(hubOf(game), nullptr);
    ASSERT_TRUE(game.tap(question->getMapNode("root/btn_yes")));
    game.frames(2);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome);
    ASSERT_NE(hubOf(game), nullptr);
    EXPECT_EQ(hubOf(game)->getCurTab(), HomeLayer::kHome);
    EXPECT_TRUE(ActivityGameData::getInstance()->hasCache()) << "the level waits for the player";
}

} // namespace
} // namespace korvane::test
