// The event's screens at the window shapes the game must hold (720 x 1280, 720 x 1600 and
// 1024 x 1280): the announcement, the tab's map, the rules, a level being played, the
// finish, the won and the lost result, the badge collection and the tab before the event
// opens. Each is saved as a screenshot to look at, and each checks that its buttons and
// its texts lie inside the window (the tab's also clear of the hub's tab bar), and that
// its buttons keep a touch target of at least 72 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../EventFixture.h"
#include "LayoutShapes.h"
#include "activity/ActivityGameTop.h"
#include "activity/ActivityNotify.h"
#include "activity/ActivityOverDialog.h"
#include "activity/HomeActivityLayer.h"
#include "activity/TopTargetNode.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/ui/AnimationFactory.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameNotify.h"
#include "scene/Director.h"

namespace korvane::test {
namespace {

using k2d::Node;
using k2d::Rect;

constexpr float kSmallestTarget = 72.f;

Rect window()
{
    const k2d::Size size = k2d::Director::getInstance()->getWinSize();
    return {0.f, 0.f, size.width, size.height};
}

void expectButton(const Node* button, const Rect& area, const std::string& what)
{
    expectInside(button, area, what);
    if (!button)
        return;
    const Rect box = worldBox(button);
    EXPECT_GE(box.size.width, kSmallestTarget) << what;
    EXPECT_GE(box.size.height, kSmallestTarget) << what;
}

ActivityConfigMgr* mgr()
{
    return ActivityConfigMgr::getInstance();
}

HomeActivityLayer* openTab(GameHarness& game)
{
    SceneManager::getInstance().setIsActivitySpecial(false);
    SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
    game.frames(2);
    game.advance(kSettleSeconds + 0.5);
    HomeLayer* hub = hubOf(game);
    return hub ? dynamic_cast<HomeActivityLayer*>(hub->getTabLayer(HomeLayer::kActivity)) : nullptr;
}

// The part of the window above the hub's tab bar.
Rect aboveTabBar(GameHarness& game)
{
    HomeLayer* hub = hubOf(game);
    Node* bar = hub ? hub->getMapNode("BRoot") : nullptr;
    const float top = bar ? worldBox(bar).getMaxY() : 0.f;
    const Rect whole = window();
    return {0.f, top, whole.size.width, whole.size.height - top};
}

class EventLooks : public ::testing::TestWithParam<WindowShape> {};

TEST_P(EventLooks, EveryScreenHoldsItsShape)
{
    const WindowShape shape = GetParam();
    const std::string size = shapeName(shape);
    GameHarness game({.width = shape.width, .height = shape.height});
    ASSERT_TRUE(game.started());
    mgr()->init("1-1-0-000101-991231");
    enterHub(game);
    game.advance(kSettleSeconds);
    useEvent(1, 47);

    // The announcement, as the hub shows it once a day.
    BasicDialog* enter = DialogMgr::getInstance()->show("ActivityEnterDialog", -1);
    ASSERT_NE(enter, nullptr);
    game.advance(1.0);
    expectInside(enter->getMapNode("root/lan_title"), window(), size + " announcement title");
    expectInside(enter->getMapNode("root/time_bg/txt_time"), window(), size + " announcement time");
    expectButton(enter->getMapNode("root/btn_go"), window(), size + " announcement go");
    expectButton(enter->getMapNode("root/btn_close"), window(), size + " announcement close");
    game.screenshot("event_look_" + size + "_announcement");
    ASSERT_TRUE(game.tap(enter->getMapNode("root/btn_close")));
    game.advance(0.5);

    // The tab at level 47, its map scrolled to the current level.
    HomeActivityLayer* tab = openTab(game);
    ASSERT_NE(tab, nullptr);
    const Rect above = aboveTabBar(game);
    expectInside(tab->getMapNode("TRoot/remain_node/remainTime"), above, size + " tab time");
    for (const char* button : {"TRoot/btn_rule", "TRoot/btn_badge", "TRoot/btn_set", "CRoot/btn_play"})
        expectButton(tab->getMapNode(button), above, size + " tab " + button);
    // The header's row: the time between the rules and the settings, clear of both.
    const Rect rules = worldBox(tab->getMapNode("TRoot/btn_rule"));
    const Rect time = worldBox(tab->getMapNode("TRoot/remain_node"));
    const Rect settings = worldBox(tab->getMapNode("TRoot/btn_set"));
    EXPECT_GT(time.getMinX(), rules.getMaxX()) << size;
    EXPECT_LT(time.getMaxX(), settings.getMinX()) << size;
    EXPECT_NEAR(time.getMidY(), rules.getMidY(), 1.f) << size;
    game.screenshot("event_look_" + size + "_tab");

    // The rules, opened from the tab.
    ASSERT_TRUE(game.tap(tab->getMapNode("TRoot/btn_rule")));
    game.advance(0.5);
    BasicDialog* guide = topDialog(game, "ActivityGuideDialog");
    ASSERT_NE(guide, nullptr);
    expectInside(guide->getMapNode("root/describe"), window(), size + " rules text");
    for (const char* button : {"root/btn_close", "root/btn_next", "root/btn_front"})
        expectButton(guide->getMapNode(button), window(), size + " rules " + button);
    game.screenshot("event_look_" + size + "_rules");
    ASSERT_TRUE(game.tap(guide->getMapNode("root/btn_close")));
    game.advance(0.5);

    // Level 47 (three kinds of goal) being played, three pieces down.
    startLevel(game, 47);
    auto* top = dynamic_cast<ActivityGameTop*>(GameLayerData::getIntance()->getCurTopBoard());
    ASSERT_NE(top, nullptr);
    expectButton(top->getMapNode("btn_back"), window(), size + " play back");
    ASSERT_NE(top->getTargetBar(), nullptr);
    expectInside(top->getTargetBar(), window(), size + " play goals");
    Bot bot(game, Bot::Policy::LookAhead, 3);
    for (int move = 0; move < 3 && !GameLayerData::getIntance()->getIsGameOver(); ++move)
        bot.play(bot.choose());
    game.advance(1.0);
    ASSERT_FALSE(top->getIsSuccess()) << "the level is still being played";
    game.screenshot("event_look_" + size + "_play");

    // Every goal in: the finish plays over the board.
    for (const auto& [id, goal] : top->getTargets())
        for (int i = goal.collected; i < goal.goal; ++i) {
            CCInfo one(id);
            k2d::NotificationCenter::getInstance().postNotification(kMsgEventCollectTarget, &one);
        }
    EXPECT_TRUE(top->getIsSuccess());
    game.advance(0.8);
    BasicDialog* finish = topDialog(game, "ActivityFinishDialog");
    ASSERT_NE(finish, nullptr);
    expectInside(finish->getMapNode("root"), window(), size + " finish");
    game.screenshot("event_look_" + size + "_finish");
    finish->close();
    game.frames(1);

    // The won and the lost result.
    for (const bool won : {true, false}) {
        mgr()->set__activityCurLevel(won ? 48 : 47);
        auto* result =
            dynamic_cast<ActivityOverDialog*>(DialogFactory::getDialogByName("ActivityOverDialog"));
        ASSERT_NE(result, nullptr);
        result->setData(won, {{11, {11, 1, won ? 5 : 2, 0, 5}}});
        DialogMgr::getInstance()->show(result);
        game.advance(won ? 1.5 : 3.8);
        const std::string what = size + (won ? " won" : " lost");
        const std::vector<std::string> buttons =
            won ? std::vector<std::string>{"root/btn_play"}
                : std::vector<std::string>{"root/btn_replay", "root/btn_check"};
        for (const std::string& button : buttons)
            expectButton(result->getMapNode(button), window(), what + " " + button);
        expectInside(result->getMapNode("root/target_node"), window(), what + " goals");
        game.screenshot("event_look_" + size + (won ? "_won" : "_lost"));
        result->close();
        game.frames(1);
    }

    // The badge collection: two events, one on its own art and one on a fallback set.
    k2d::UserDefault::getInstance().setStringForKey("activity_history_data", "3,3,14-9,1,5");
    mgr()->loadHistoryData();
    DialogMgr::getInstance()->showFullLayer("ActivityBadgeView");
    game.advance(0.5);
    auto* view = dynamic_cast<BasicLayer*>(game.find("ActivityBadgeView"));
    ASSERT_NE(view, nullptr);
    expectButton(view->getMapNode("TRoot/btn_close"), window(), size + " collection close");
    game.screenshot("event_look_" + size + "_collection");
    ASSERT_TRUE(game.tap(view->getMapNode("TRoot/btn_close")));
    game.frames(2);
}

// Before the event's window opens the tab says that one is coming.
TEST_P(EventLooks, TheTabBeforeTheEventOpens)
{
    const WindowShape shape = GetParam();
    const std::string size = shapeName(shape);
    GameHarness game({.width = shape.width, .height = shape.height, .date = {.year = 1999}});
    ASSERT_TRUE(game.started());
    mgr()->init("1-1-0-000101-991231");
    ASSERT_FALSE(mgr()->isStartActivity());
    enterHub(game);
    game.advance(kSettleSeconds);
    HomeActivityLayer* tab = openTab(game);
    ASSERT_NE(tab, nullptr);
    expectInside(tab->getMapNode("panel_come"), window(), size + " coming-soon panel");
    EXPECT_FALSE(tab->getMapNode("CRoot")->isVisible());
    EXPECT_FALSE(tab->getMapNode("TRoot/remain_node")->isVisible());
    const size_t panelChildren = tab->getMapNode("panel_come")->getChildrenCount();
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
    game.frames(1);
    EXPECT_EQ(tab->getMapNode("panel_come")->getChildrenCount(), panelChildren)
        << "a rebuild replaces the panel";
    game.screenshot("event_look_" + size + "_coming_soon");
}

INSTANTIATE_TEST_SUITE_P(Windows, EventLooks, ::testing::ValuesIn(kLayoutShapes), shapeParamName);

} // namespace
} // namespace korvane::test
