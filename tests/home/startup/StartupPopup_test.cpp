// The hub's own pop-up at start-up, in a program of its own because its gate holds for a
// whole run: the sign-in dialog opens by itself once, one second after a hub shows, and
// only after the player has been in a game this run; never right after a daily
// challenge ended, and not while the day's video gifts are all claimed. After a challenge
// result the event news still comes when the event's content arrives.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityNotify.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "home/HomeLayer.h"
#include "home/SignInManager.h"

namespace korvane::test {
namespace {

constexpr double kSplashSeconds = 3.0;

// First in this program: the built-in event is made the running one before the splash
// hands over, and the sign-in gate is still unarmed (no game yet).
TEST(StartupPopup, AfterAChallengeResultTheEventNewsWaitsForItsContent)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    GameData::getInstance()->setIsToturialGuided(true);
    ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    events->init("1-1-0-000101-991231");
    ASSERT_TRUE(events->canShowTipDialog());
    SceneManager& scenes = SceneManager::getInstance();
    scenes.setIsChallengeOver(true);
    game.advance(kSplashSeconds + 1.5);
    ASSERT_NE(game.find("HomeLayer"), nullptr);
    EXPECT_EQ(game.find("ActivityEnterDialog"), nullptr) << "the result is not covered at start-up";
    EXPECT_FALSE(scenes.getIsChallengeOver());

    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
    game.frames(2);
    EXPECT_NE(game.find("ActivityEnterDialog"), nullptr) << "fresh event content is announced";
    EXPECT_FALSE(events->canShowTipDialog()) << "once a day";
    EXPECT_EQ(game.find("SignInDialog"), nullptr);
}

TEST(StartupPopup, OpensOnceARunAfterAGameAndNotAfterAChallengeEnded)
{
    GameHarness game;
    ASSERT_TRUE(game.started());
    GameData::getInstance()->setIsToturialGuided(true);
    SignInManager* signIn = SignInManager::getInstance();
    signIn->toReset();
    game.advance(kSplashSeconds);
    ASSERT_NE(game.find("HomeLayer"), nullptr);
    game.advance(1.5);
    EXPECT_EQ(game.find("SignInDialog"), nullptr) << "no game played in this run yet";

    // A game screen arms the gate.
    SceneManager& scenes = SceneManager::getInstance();
    scenes.gotoScene(kSceneClassicGame);
    game.advance(1.0);
    EXPECT_EQ(signIn->getTipsState(), SignInManager::kTipsArmed);

    // With the day's three video gifts claimed there is nothing to offer.
    for (int slot = 1; slot <= 3; ++slot)
        signIn->toSignIn(slot);
    scenes.gotoScene(kSceneHome);
    game.advance(1.5);
    EXPECT_EQ(game.find("SignInDialog"), nullptr);
    signIn->toReset();

    // The hub that shows a finished challenge's result opens nothing and clears the flag.
    scenes.setIsChallengeOver(true);
    scenes.gotoScene(kSceneHome);
    game.advance(1.5);
    EXPECT_EQ(game.find("SignInDialog"), nullptr);
    EXPECT_FALSE(scenes.getIsChallengeOver());

    scenes.gotoScene(kSceneHome);
    game.advance(0.9);
    EXPECT_EQ(game.find("SignInDialog"), nullptr) << "it waits one second";
    game.advance(0.2);
    EXPECT_NE(game.find("SignInDialog"), nullptr);
    EXPECT_EQ(signIn->getTipsState(), SignInManager::kTipsShown);
    game.screenshot("signin_startup");

    // Once shown, no later hub of this run opens it again.
    game.back();
    game.frames(1);
    ASSERT_EQ(game.find("SignInDialog"), nullptr);
    scenes.gotoScene(kSceneClassicGame);
    game.advance(0.5);
    scenes.gotoScene(kSceneHome);
    game.advance(1.5);
    EXPECT_EQ(game.find("SignInDialog"), nullptr);
}

} // namespace
} // namespace korvane::test
