// The home hub through real touches: the tab bar and its drop-ins with the touch gate,
// every button of the home and classic tabs, and the back key at the hub's own level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeMainLayer.h"
#include "home/HomeNotify.h"
#include "home/HomeScoreLayer.h"
#include "home/SettingDialog.h"
#include "scene/Director.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"
#include "widgets/Widget.h"

namespace korvane::test {
namespace {

using k2d::Node;

// True for exactly one of the four combinations: the selected look shown and the unselected one
// hidden. Both shown or both hidden counts as not selected. The button must have both tagged
// children, as neither pointer is checked.
bool selectedLook(Node* tabButton)
{
    return tabButton->getChildByTag(HomeLayer::kSelectedLook)->isVisible() &&
           !tabButton->getChildByTag(HomeLayer::kUnselectedLook)->isVisible();
}

TEST_F(HubTest, OpensOnTheHomeTabWithItsButtonSelected)
{
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome);
    EXPECT_EQ(hub()->getCurTab(), HomeLayer::kHome);
    ASSERT_NE(dynamic_cast<HomeMainLayer*>(tab(HomeLayer::kHome)), nullptr);
    EXPECT_TRUE(tab(HomeLayer::kHome)->isVisible());
    // Compares two conditions per tab: the page is missing exactly when the tab is not home. A
    // page built too early fails just as a missing home page does.
    for (int i = 0; i < HomeLayer::kTabCount; ++i)
        EXPECT_EQ(tab(i) == nullptr, i != HomeLayer::kHome) << "tab " << i << " is made on first use";
    // Home stands first because the loop expects index 0 to be the selected one. The list needs
    // kTabCount names, as the loop indexes it up to that count.
    const char* buttons[] = {"BRoot/home", "BRoot/classic", "BRoot/challenge", "BRoot/activity"};
    for (int i = 0; i < HomeLayer::kTabCount; ++i)
        EXPECT_EQ(selectedLook(hub()->getMapNode(buttons[i])), i == 0) << buttons[i];
    EXPECT_TRUE(touchGateOpen(game));
    game.screenshot("hub_home");
}

TEST_F(HubTest, ATabButtonDropsItsTabInAndTheGateOpensWhenItHasSettled)
{
    // Sounds played while entering the hub are in the list already, so the check compares just the
    // part added after this point.
    const size_t soundsBefore = game.sounds().size();
    ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/classic")));
    EXPECT_FALSE(touchGateOpen(game));
    // A local copy makes begin and end belong to the same vector. With 2 earlier sounds the
    // comparison starts at index 2 and must find one click.
    const std::vector<std::string> sounds = game.sounds();
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + static_cast<long>(soundsBefore), sounds.end()),
              std::vector<std::string>{"audio/click.mp3"})
        << "a tab sounds like any other button";
    auto* records = dynamic_cast<HomeScoreLayer*>(tab(HomeLayer::kClassic));
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHomeClassic);
    EXPECT_TRUE(selectedLook(hub()->getMapNode("BRoot/classic")));

    // The switch takes 13/12 s, about 1.083. The gate must still be closed at about 1.033 s and
    // open at about 1.133 s, which pins its opening to a window of 0.1 s.
    game.advance(kSwitchSeconds - 0.05);
    EXPECT_FALSE(touchGateOpen(game)) << "the drop-in has not ended yet";
    game.advance(0.1);
    EXPECT_TRUE(touchGateOpen(game));
    // The home tab faded out and waits one window width to the right.
    HomeLayerBase* home = tab(HomeLayer::kHome);
    EXPECT_FALSE(home->isVisible());
    EXPECT_FLOAT_EQ(home->getPositionX(), k2d::Director::getInstance()->getWinSize().width);
    EXPECT_TRUE(records->isVisible());
    EXPECT_FLOAT_EQ(records->getPositionX(), 0.f);
    game.screenshot("hub_records");

    // The selected tab's button takes no touch; the home tab comes back where it was.
    ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/classic")));
    // An open gate right after the tap shows that no new switch began, since starting one closes
    // it.
    EXPECT_TRUE(touchGateOpen(game));
    EXPECT_TRUE(records->isVisible());
    // Taken while the home tab is hidden and its root is at rest. Coming back must end at exactly
    // this place, so a drop-in that shifted the root a little on each visit would fail.
    const k2d::Vec2 rest = home->getRootNode()->getPosition();
    ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/home")));
    game.advance(kSettleSeconds);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(home->getRootNode()->getPosition(), rest);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome);
}

TEST_F(HubTest, EveryTabButtonSelectsItsTabAndTheEventTabsLightPulsesElsewhere)
{
    struct Case {
        const char* button;
        int tab;
        eSceneType scene;
    };
    // The hub opens on home, so home comes last: the selected tab's button takes no touch, and a
    // case naming the tab already shown would test nothing.
    const Case cases[] = {{"BRoot/activity", HomeLayer::kActivity, kSceneHomeEvent},
                          {"BRoot/challenge", HomeLayer::kChallenge, kSceneHomeChallenge},
                          {"BRoot/classic", HomeLayer::kClassic, kSceneHomeClassic},
                          {"BRoot/home", HomeLayer::kHome, kSceneHome}};
    for (const Case& c : cases) {
        ASSERT_TRUE(game.tap(hub()->getMapNode(c.button))) << c.button;
        EXPECT_EQ(hub()->getCurTab(), c.tab);
        EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), c.scene);
        EXPECT_TRUE(selectedLook(hub()->getMapNode(c.button)));
        // The light draws attention to the event tab, so it goes out just while that tab is the
        // current one.
        EXPECT_EQ(hub()->getMapNode("BRoot/activity/light")->isVisible(), c.tab != HomeLayer::kActivity);
        // The next tap would be lost while the gate is closed, so the drop-in has to finish before
        // the loop goes on.
        game.advance(kSettleSeconds);
        EXPECT_TRUE(touchGateOpen(game)) << "a tab without a page of its own leaves the gate open too";
        for (int other = 0; other < HomeLayer::kTabCount; ++other) {
            // Pages are made on first use and a tab may have none, so null is skipped. Of the
            // pages that exist, the current tab's alone may be visible.
            if (HomeLayerBase* layer = tab(other)) {
                EXPECT_EQ(layer->isVisible(), other == c.tab) << c.button << ", tab " << other;
            }
        }
    }
}

TEST_F(HubTest, TheChallengeMessageDropsTheChallengeTabAgainWhenItIsAlreadyShown)
{
    // The home tab plays its drop-in again when the hub is told to show the tab it shows.
    HomeLayerBase* home = tab(HomeLayer::kHome);
    // Called directly, since the selected button would not pass on a touch.
    hub()->showSubView(HomeLayer::kHome);
    EXPECT_TRUE(home->isVisible());
    // Checked before any frame runs, while the root is still at the start of its drop. For a
    // layout 1000 high, y has to be above 500.
    EXPECT_GT(home->getRootNode()->getPositionY(), home->getRootNode()->getContentSize().height / 2)
        << "it starts again one layout height above";
    game.advance(kSettleSeconds);
    EXPECT_TRUE(touchGateOpen(game));

    // Messages switch tabs without the touch gate: the second one is posted while the drop-in
    // started by the first is still under way, and it must take effect at once.
    k2d::NotificationCenter::getInstance().postNotification(kMsgChangeToChallenge);
    EXPECT_EQ(hub()->getCurTab(), HomeLayer::kChallenge);
    k2d::NotificationCenter::getInstance().postNotification(kMsgHomeChangeToActivity);
    EXPECT_EQ(hub()->getCurTab(), HomeLayer::kActivity);
    // 7 lies outside the tab range. The request has to be ignored, leaving both the current tab
    // and the page as they are.
    hub()->showSubView(7);
    EXPECT_EQ(hub()->getCurTab(), HomeLayer::kActivity);
}

TEST_F(HubTest, TheHomeTabsButtonsOpenWhatTheySay)
{
    HomeLayerBase* home = tab(HomeLayer::kHome);
    EXPECT_EQ(textOf(home->getMapNode("btn_clg/data_time")), "0/30") << "15 June: a month of 30 days";

    ASSERT_TRUE(game.tap(home->getMapNode("TRoot/btn_seting")));
    auto* settings = dynamic_cast<SettingDialog*>(game.find("SettingDialog"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getCsbName(), SettingDialog::kHomeLayout);
    // The dialog gets 0.3 s before its close button is touched.
    game.advance(0.3);
    ASSERT_TRUE(game.tap(settings->getMapNode("root/frame/btn_close")));
    game.frames(1);
    EXPECT_EQ(game.find("SettingDialog"), nullptr);

    ASSERT_TRUE(game.tap(home->getMapNode("TRoot/btn_sign")));
    EXPECT_NE(game.find("SignInDialog"), nullptr);
    game.advance(0.3);
    // The back key must go to the pop-up first; at the hub's own level it would raise the quit
    // question instead.
    game.back();
    game.frames(1);
    EXPECT_EQ(game.find("SignInDialog"), nullptr) << "the back key closes the top pop-up";

    ASSERT_TRUE(game.tap(home->getMapNode("TRoot/btn_shop")));
    EXPECT_NE(game.find("ShopView"), nullptr);
    // The hub is hidden, not removed: hub() still finds it behind the shop.
    EXPECT_FALSE(hub()->isVisible()) << "the shop hides the screen under it";
}

TEST_F(HubTest, TheChallengeButtonLeadsToTheChallengeAndTheClassicButtonStartsAGame)
{
    HomeLayerBase* home = tab(HomeLayer::kHome);
    ASSERT_TRUE(game.tap(home->getMapNode("btn_clg")));
    game.frames(1);
    // Both outcomes are accepted, because the button may open the calendar or go straight into the
    // day's level.
    const int scene = SceneManager::getInstance().getCurSceneType();
    EXPECT_TRUE(scene == kSceneHomeChallenge || scene == kSceneChallengeGame)
        << "today's calendar or its level";
    // The rest needs the hub's tab bar, which is gone once a level has started, so the test ends
    // here in that case.
    if (scene != kSceneHomeChallenge)
        return;
    game.advance(kSettleSeconds);
    ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/home")));
    game.advance(kSettleSeconds);
    // The home page pointer is still good, as switching tabs hides a page and keeps it. It must
    // not be used after this tap, which replaces the hub with the game.
    ASSERT_TRUE(game.tap(home->getMapNode("btn_classic")));
    game.frames(1);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneClassicGame);
    EXPECT_EQ(hubOf(game), nullptr);
    EXPECT_NE(game.find("GameLayer"), nullptr);
}

TEST_F(HubTest, AScreenSwitchDropsEveryPopUpOfTheHub)
{
    // The shop is a full layer and the sign-in a dialog over it. The manager tracks the two
    // separately, so both have to be open for the switch to prove that it drops both.
    ASSERT_TRUE(game.tap(tab(HomeLayer::kHome)->getMapNode("TRoot/btn_shop")));
    ASSERT_NE(game.find("ShopView"), nullptr);
    // A pop-up over the shop, as the hub's own start-up pop-ups come.
    DialogMgr::getInstance()->show("SignInDialog", -1);
    game.advance(0.3);
    ASSERT_NE(game.find("SignInDialog"), nullptr);

    // What a pop-up's own play button does.
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(1);
    EXPECT_EQ(game.find("SignInDialog"), nullptr);
    EXPECT_EQ(game.find("ShopView"), nullptr);
    EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
    EXPECT_FALSE(DialogMgr::getInstance()->hasFullLayer());
    Node* play = game.find("GameLayer");
    ASSERT_NE(play, nullptr);
    // The shop had hidden the screen under it. Dropping it must not leave the new game hidden as
    // well.
    EXPECT_TRUE(play->isVisible());

    // The back key belongs to the new screen: a game without points goes home at once.
    game.advance(0.5);
    // A pop-up still listed in the manager would take this key press, and the game would not go
    // home.
    game.back();
    game.frames(2);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome);
}

TEST_F(HubTest, TheSignInRedPointFollowsTheFreeClaimsCoolDown)
{
    Node* red = tab(HomeLayer::kHome)->getMapNode("TRoot/btn_sign/anim/red");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->isVisible()) << "the free claim is ready on a new day";

    // Taking the free claim starts its cool-down; within a second the red point has to be gone.
    SignInManager::getInstance()->toSignIn(signin::kFreeSlot);
    game.advance(1.0);
    EXPECT_FALSE(red->isVisible());

    // The cool-down runs on the wall clock, so the test moves that clock an hour ahead instead of
    // playing through 3600 s of frames.
    game.setWallClock(k2d::Clock::now() + 3600);
    game.advance(1.0);
    EXPECT_TRUE(red->isVisible());
    // Two looks at one fade: 1.0 s after the clock change it is still under way, and 0.6 s later
    // it has reached full opacity.
    EXPECT_LT(red->getOpacity(), 255) << "it fades in";
    game.advance(0.6);
    EXPECT_EQ(red->getOpacity(), 255);
    EXPECT_EQ(tab(HomeLayer::kHome)->getChildByName("debug_menu"), nullptr)
        << "no debug menu in a release build";
}

TEST(HubDebug, ADebugBuildAddsTheMenuWhoseResetRestartsTheDaysSignIn)
{
    GameHarness game;
    enterHub(game);
    // The flag is set after enterHub, which switches it off, and the home scene is then entered
    // again because the menu is added when the hub's home page is built.
    GameData::getInstance()->setDebugMode(true);
    SceneManager::getInstance().gotoScene(kSceneHome);
    game.frames(2);
    // Switched off as soon as the page exists and before the first assertion, so a failure below
    // cannot leave debug mode on for other tests.
    GameData::getInstance()->setDebugMode(false);
    HomeLayer* hub = hubOf(game);
    ASSERT_NE(hub, nullptr);
    game.advance(kSettleSeconds);
    Node* menu = hub->getTabLayer(HomeLayer::kHome)->getChildByName("debug_menu");
    ASSERT_NE(menu, nullptr);
    SignInManager* signIn = SignInManager::getInstance();
    signIn->toSignIn(signin::kFreeSlot);
    // Confirms that the claim is really used up; otherwise the reset would have nothing to
    // restore.
    ASSERT_FALSE(signIn->canSignIn(signin::kFreeSlot));
    ASSERT_TRUE(game.tap(menu->getChildByName("SignIn Reset")));
    EXPECT_TRUE(signIn->canSignIn(signin::kFreeSlot));
    EXPECT_EQ(signIn->getFreeStage(), 0);

    // The event level steps within 1..80, and a label says where it stands.
    ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    // One ordinary step and one at the limit in each direction: 79 goes to 80 and 80 stays, 2 goes
    // to 1 and 1 stays.
    const struct {
        int from;
        const char* item;
        int to;
    } steps[] = {
        {79, "Add ACT LV", 80}, {80, "Add ACT LV", 80}, {2, "Less ACT LV", 1}, {1, "Less ACT LV", 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.item) + " from " + std::to_string(step.from));
        // The level is set anew in every round, so a step does not depend on the one before it.
        events->set__activityCurLevel(step.from);
        ASSERT_TRUE(game.tap(menu->getChildByName(step.item)));
        EXPECT_EQ(events->get__activityCurLevel(), step.to);
        auto* label =
            dynamic_cast<k2d::Text*>(hub->getTabLayer(HomeLayer::kHome)->getChildByName("debug_level"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Current Activity Level: " + std::to_string(step.to));
        game.advance(0.1);
        game.screenshot("hub_debug_menu");
        game.advance(1.0);
        // The next round looks a label up by the same name. Without removing this one it could
        // find the old label with the old level.
        label->removeFromParent();
    }
}

TEST_F(HubTest, TheRecordsTabShowsTheFourRecordsAndItsButtonsWork)
{
    GameData* data = GameData::getInstance();
    // Four different values, so a record shown in the wrong place cannot pass. They are set before
    // the tab is first opened, as its page is made then.
    data->setBestScoreNum(120480);
    data->setBestTodayScore(3860);
    data->setBestWeekScore(9120);
    data->setBestMonthScore(45010);
    ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/classic")));
    game.advance(kSettleSeconds);
    HomeLayerBase* records = tab(HomeLayer::kClassic);
    EXPECT_EQ(textOf(records->getMapNode("CRoot1/font_best")), "120480");
    EXPECT_EQ(textOf(records->getMapNode("CRoot2/font_today")), "3860");
    EXPECT_EQ(textOf(records->getMapNode("CRoot2/font_week")), "9120");
    EXPECT_EQ(textOf(records->getMapNode("CRoot2/font_month")), "45010");
    game.screenshot("hub_records_filled");

    // The leaderboard waits behind the loading view until the service answers.
    ASSERT_TRUE(game.tap(records->getMapNode("CRoot3/btn_rank")));
    EXPECT_NE(game.find("LoadingView"), nullptr);
    game.advance(0.6);
    // The answer is handed to the platform object by the test. Even an answer of false has to take
    // the loading view away, or the player would stay stuck behind it.
    GameCenterPlatform::getInstance()->onLeaderboardShowed(false);
    game.frames(1);
    EXPECT_EQ(game.find("LoadingView"), nullptr);

    ASSERT_TRUE(game.tap(records->getMapNode("TRoot/btn_seting")));
    ASSERT_NE(game.find("SettingDialog"), nullptr);
    // The settings dialog has to go before the leaderboard button under it is tapped again.
    game.back();
    game.frames(1);

    // Once the hub has gone, a late answer reaches nobody.
    ASSERT_TRUE(game.tap(records->getMapNode("CRoot3/btn_rank")));
    // This destroys the hub and with it the page behind records, so that pointer must not be used
    // from here on. The leaderboard request is still waiting for its answer.
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(2);
    ASSERT_NE(game.find("LoadingView"), nullptr);
    GameCenterPlatform::getInstance()->onLeaderboardShowed(false);
    game.frames(1);
    // The view staying up shows that nothing handled the late answer. The page that asked must
    // have stopped listening when it was destroyed, or the call would reach a dead object.
    EXPECT_NE(game.find("LoadingView"), nullptr);
    // The records belong to the shared GameData and are cleared for later tests.
    data->setBestScoreNum(0);
    data->setBestTodayScore(0);
    data->setBestWeekScore(0);
    data->setBestMonthScore(0);
}

TEST_F(HubTest, TheClassicTabsPlayButtonStartsAGame)
{
    ASSERT_TRUE(game.tap(hub()->getMapNode("BRoot/classic")));
    game.advance(kSettleSeconds);
    // This is the records page's own play button, a second way into the same game scene as the
    // home tab's classic button.
    ASSERT_TRUE(game.tap(tab(HomeLayer::kClassic)->getMapNode("CRoot3/btn_classic")));
    game.frames(1);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneClassicGame);
}

TEST_F(HubTest, TheBackKeyAsksBeforeQuittingAndYesEndsTheGame)
{
    game.back();
    auto* tips = game.find("TipsDialog");
    ASSERT_NE(tips, nullptr);
    game.advance(0.3);
    // With the question open, back means no: it closes the question and neither ends the game nor
    // stacks a second question.
    game.back();
    game.frames(1);
    EXPECT_EQ(game.find("TipsDialog"), nullptr) << "a second press closes the question";

    game.back();
    game.advance(0.3);
    auto* question = dynamic_cast<BasicDialog*>(game.find("TipsDialog"));
    ASSERT_NE(question, nullptr);
    // The question was closed above, so it is raised again and looked up anew; the earlier pointer
    // is no longer valid.
    ASSERT_TRUE(game.tap(question->getMapNode("root/btn_yes")));
    game.frames(1);
    EXPECT_TRUE(game.ended());
}

} // namespace
} // namespace korvane::test
