/*
 * Drives one running game through its screens and hands each to the caller's look callback after a
 * wait for its entrance or animation. The shared managers are set up first, while the splash is
 * still on; then the hub, challenge, event and classic parts run on the same game, so each starts
 * from the scene and stored state the one before it left. Pop-ups and full-screen layers are
 * closed again after their picture, so that they do not cover the next one.
 */
#include "ScreenTour.h"

#include "../activity/EventFixture.h"
#include "../challenge/ChallengeFixture.h"
#include "activity/ActivityGameTop.h"
#include "activity/ActivityOverDialog.h"
#include "activity/HomeActivityLayer.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/ui/AnimationFactory.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/Toast.h"
#include "game/board/GameNotify.h"
#include "game/play/PlayNotify.h"
#include "home/RateLayerDialog.h"
#include "home/SettingDialog.h"

#include <iterator>
#include <string>

namespace korvane::test {

namespace {

// Built-in event 1 in a two-week window round the harness's date (15 June 2024), as a
// player meets one: the map counts down the week and a half that is left.
constexpr const char* kEventSchedule = "1-1-0-240610-240624";
constexpr int kEventLevel = 47;
constexpr int kConsentStage = 7;

// A pop-up's entrance has played out.
constexpr double kPopupSeconds = 1.0;

// Taps a node of a layer or dialog found by its name in the scene.
::testing::AssertionResult tapIn(GameHarness& game, const std::string& owner, const std::string& path)
{
    // A missing owner and one that is not a BasicNode both end in the same failure message.
    auto* node = dynamic_cast<BasicNode*>(game.find(owner));
    if (!node)
        return ::testing::AssertionFailure() << "no " << owner;
    return game.tap(node->getMapNode(path));
}

// Every pop-up goes, also those the back key may not close (results, the revive offer).
void closePopups(GameHarness& game)
{
    DialogMgr::getInstance()->dropPopups();
    game.frames(2);
}

// Opens a dialog by name, waits out its entrance, shows it to look and clears all pop-ups. A name
// that opens nothing is reported without ending the caller, so the tour goes on with the next
// screen.
void showPopup(GameHarness& game, const ScreenLook& look, const std::string& screen, const char* name,
               int param = -1)
{
    BasicDialog* dialog = DialogMgr::getInstance()->show(name, param);
    EXPECT_NE(dialog, nullptr) << name;
    if (!dialog)
        return;
    game.advance(kPopupSeconds);
    look(screen);
    closePopups(game);
}

void hubScreens(GameHarness& game, const ScreenLook& look)
{
    HomeLayer* hub = hubOf(game);
    ASSERT_NE(hub, nullptr) << "the hub did not open";
    game.advance(kSettleSeconds + 1.5);
    look("hub_home");

    DialogMgr::getInstance()->setLoadVisible(true);
    game.advance(0.5);
    look("loading");
    // The spinner is switched on and off by this call and not through closePopups, so it has to be
    // put out before the next picture.
    DialogMgr::getInstance()->setLoadVisible(false);
    game.frames(1);

    // The back key on the hub asks whether to quit.
    game.back();
    game.advance(kPopupSeconds);
    EXPECT_NE(game.find("TipsDialog"), nullptr) << "the quit confirmation";
    look("quit_confirm");
    closePopups(game);

    showPopup(game, look, "signin", "SignInDialog");
    showPopup(game, look, "settings", "SettingDialog");
    showPopup(game, look, "consent_reward", "RewardGDPRDialog", kConsentStage);

    // Opened here and not through showPopup, because the dialog is tapped through three pictures
    // before it closes. The same btn_rate is tapped twice: after a star it leads to the reasons,
    // after a reason to the thanks.
    auto* rate = dynamic_cast<RateLayerDialog*>(DialogMgr::getInstance()->show("RateLayerDialog", -1));
    ASSERT_NE(rate, nullptr);
    game.advance(kPopupSeconds);
    look("rate_stars");
    EXPECT_TRUE(game.tap(rate->getMapNode("root/star_view/btn_star_2")));
    EXPECT_TRUE(game.tap(rate->getMapNode("root/btn_rate")));
    EXPECT_TRUE(game.tap(rate->getMapNode("root/rate_view/btn_item_0")));
    game.advance(0.3);
    look("rate_reasons");
    EXPECT_TRUE(game.tap(rate->getMapNode("root/btn_rate")));
    game.advance(0.3);
    look("rate_thanks");
    closePopups(game);

    showToast(getLocalString("ads_loading_tip"));
    game.advance(0.4);
    look("toast");
    // Gives the toast time to go before the shop is opened and pictured.
    game.advance(3.0);

    EXPECT_TRUE(game.tap(hub->getTabLayer(HomeLayer::kHome)->getMapNode("TRoot/btn_shop")));
    game.advance(2.5);
    EXPECT_NE(game.find("ShopView"), nullptr);
    look("shop");
    EXPECT_TRUE(tapIn(game, "ShopView", "TRoot/btn_close"));
    game.advance(1.0);

    EXPECT_TRUE(game.tap(hub->getMapNode("BRoot/classic")));
    game.advance(kSettleSeconds + 0.5);
    look("hub_records");
}

void challengeScreens(GameHarness& game, const ScreenLook& look)
{
    ASSERT_TRUE(openChallengeTab(game));
    game.advance(kPageSeconds);
    look("calendar");

    for (const bool won : {false, true}) {
        // Made by the factory and shown later, so that the result and the percentage are already
        // set when show is called.
        auto* dialog =
            dynamic_cast<OverChallengeDialog*>(DialogFactory::getDialogByName("OverChallengeDialog"));
        ASSERT_NE(dialog, nullptr);
        dialog->setFinishState(won);
        dialog->setFinishPercent(won ? 100.f : 57.9f);
        DialogMgr::getInstance()->show(dialog);
        // The win's celebration closes itself when it ends; a loss waits for its buttons.
        game.advance(won ? 1.5 : 4.0);
        look(won ? "challenge_won" : "challenge_lost");
        closePopups(game);
        game.advance(0.5);
    }

    // Without the phone's game service the cups button only says so in a toast; the page
    // itself opens as the button opens it when signed in.
    ASSERT_TRUE(game.tap(challengeTab(game)->getMapNode("TRoot/btn_cups")));
    game.advance(0.4);
    look("cups_wait_toast");
    game.advance(3.0);
    // The tap may have opened the page already; asking first keeps a second copy from being laid
    // over it.
    if (!game.find("CupDisplayLayer"))
        DialogMgr::getInstance()->showFullLayer("CupDisplayLayer");
    game.advance(1.0);
    EXPECT_NE(game.find("CupDisplayLayer"), nullptr);
    look("cups");
    // A layer opened with showFullLayer is taken down with closeFullTop; closePopups is for the
    // dialogs.
    DialogMgr::getInstance()->closeFullTop();
    game.advance(0.5);
}

void eventScreens(GameHarness& game, const ScreenLook& look)
{
    ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    useEvent(1, kEventLevel);
    BasicDialog* enter = DialogMgr::getInstance()->show("ActivityEnterDialog", -1);
    ASSERT_NE(enter, nullptr);
    game.advance(kPopupSeconds);
    look("event_enter");
    closePopups(game);

    SceneManager::getInstance().setIsActivitySpecial(false);
    SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
    game.frames(2);
    game.advance(kSettleSeconds + 0.5);
    HomeLayer* hub = hubOf(game);
    // Without a hub the tab is null as well, so the one assertion below covers a missing hub, a
    // missing tab and a tab of another type.
    auto* tab = hub ? dynamic_cast<HomeActivityLayer*>(hub->getTabLayer(HomeLayer::kActivity)) : nullptr;
    ASSERT_NE(tab, nullptr);
    look("event_map");

    ASSERT_TRUE(game.tap(tab->getMapNode("TRoot/btn_rule")));
    game.advance(0.5);
    look("event_guide");
    closePopups(game);

    startLevel(game, kEventLevel);
    auto* top = dynamic_cast<ActivityGameTop*>(GameLayerData::getIntance()->getCurTopBoard());
    ASSERT_NE(top, nullptr);
    look("event_play");
    // Finishes the level without playing it, with one message for each piece still to collect: a
    // goal of 5 with 2 collected posts three. The start is read once, so a count that rises while
    // the messages go out does not cut the loop short.
    for (const auto& [id, goal] : top->getTargets())
        for (int i = goal.collected; i < goal.goal; ++i) {
            // Lives for this turn of the loop only, so a receiver must not keep the pointer.
            CCInfo one(id);
            k2d::NotificationCenter::getInstance().postNotification(kMsgEventCollectTarget, &one);
        }
    game.advance(0.8);
    look("event_finish");
    closePopups(game);

    for (const bool won : {true, false}) {
        // The current level is put where the result would leave it: 48 after a win at 47, still 47
        // after a loss. With the loss last, the event ends on 47 again.
        events->set__activityCurLevel(won ? kEventLevel + 1 : kEventLevel);
        auto* result =
            dynamic_cast<ActivityOverDialog*>(DialogFactory::getDialogByName("ActivityOverDialog"));
        ASSERT_NE(result, nullptr);
        result->setData(won, {{11, {11, 1, won ? 5 : 2, 0, 5}}});
        DialogMgr::getInstance()->show(result);
        game.advance(won ? 1.5 : 3.8);
        look(won ? "event_won" : "event_lost");
        closePopups(game);
    }

    // The stored value is written before loadHistoryData is called, and the badge view opens only
    // after both.
    k2d::UserDefault::getInstance().setStringForKey("activity_history_data", "3,3,14-9,1,5");
    events->loadHistoryData();
    DialogMgr::getInstance()->showFullLayer("ActivityBadgeView");
    game.advance(0.5);
    EXPECT_NE(game.find("ActivityBadgeView"), nullptr);
    look("event_badges");
    DialogMgr::getInstance()->closeFullTop();
    game.advance(0.5);
}

// The level map of each built-in event, at its first level, half way and at its last.
void eventMapScreens(GameHarness& game, const ScreenLook& look)
{
    constexpr int kMapLevels[] = {1, 47, 80};
    for (int event = 1; event <= ActivityConfigMgr::kBuiltInEvents; ++event) {
        // Each event is pictured at one level, the three taken in turn: event 1 at level 1, event
        // 2 at 47, event 3 at 80, and a fourth would be at 1 again.
        const int level = kMapLevels[(event - 1) % std::size(kMapLevels)];
        // Set before the scene change, so that the hub is entered with this event and level in
        // place.
        useEvent(event, level);
        SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
        game.frames(2);
        game.advance(kSettleSeconds + 0.5);
        look("event_map_" + std::to_string(event) + "_level_" + std::to_string(level));
    }
}

void classicScreens(GameHarness& game, const ScreenLook& look)
{
    GameData* data = GameData::getInstance();
    SceneManager& scenes = SceneManager::getInstance();

    // A first game opens on the tutorial.
    data->setIsToturialGuided(false);
    scenes.gotoScene(kSceneClassicGame);
    game.frames(1);
    game.advance(2.0);
    look("tutorial");
    // Set back before the scene is entered again, so that the next game opens without the
    // tutorial.
    data->setIsToturialGuided(true);

    data->setBestScoreNum(12480);
    scenes.gotoScene(kSceneClassicGame);
    game.frames(1);
    game.advance(1.5);
    Bot bot(game, Bot::Policy::LookAhead, 3);
    // At most eight moves; the check before each one keeps the bot from choosing on a board whose
    // game has ended.
    for (int move = 0; move < 8 && !GameLayerData::getIntance()->getIsGameOver(); ++move)
        bot.play(bot.choose());
    game.advance(1.0);
    look("play");

    showPopup(game, look, "settings_game", "SettingDialog", SettingDialog::kFromGame);
    showPopup(game, look, "power_refill", "RewardAdsDialog");

    // Posted by hand, so the bot need not beat the 12480 set above. The picture is taken 0.35
    // seconds in, and two more seconds pass before the next pop-up.
    k2d::NotificationCenter::getInstance().postNotification(kMsgNewBest);
    game.advance(0.35);
    look("new_best");
    game.advance(2.0);

    showPopup(game, look, "revive", "ReviveDialog", 0);

    // The score is 3860 in both turns, below the stored best; the flag set before each scene
    // change is what differs between the two pictures.
    data->setCurScoreNum(3860);
    for (const bool record : {false, true}) {
        data->setIsNewRecord(record);
        scenes.gotoScene(kSceneGameOver);
        game.frames(1);
        game.advance(2.0);
        EXPECT_NE(game.find("NewGameOverLayer"), nullptr);
        look(record ? "game_over_record" : "game_over");
    }
}

} // namespace

void tourScreens(GameHarness& game, const ScreenLook& look)
{
    GameData::getInstance()->setIsToturialGuided(true);
    GameData::getInstance()->setDebugMode(false);
    ActivityConfigMgr::getInstance()->init(kEventSchedule);
    // Marks the sign-in dialog and the event news as already shown, before the hub appears, so
    // that neither opens by itself over another screen. The tour opens both on its own later, for
    // "signin" and "event_enter".
    SignInManager::getInstance()->toShowTips();
    ActivityConfigMgr::getInstance()->toShowTipDialog();
    SignInManager::getInstance()->toReset();
    game.advance(0.5);
    look("splash");
    game.advance(kSplashSeconds);

    // The order matters: challengeScreens needs the hub that hubScreens leaves open. A failed
    // ASSERT leaves only the part it stands in, so the parts after it still run.
    hubScreens(game, look);
    challengeScreens(game, look);
    eventScreens(game, look);
    eventMapScreens(game, look);
    classicScreens(game, look);
}

} // namespace korvane::test
