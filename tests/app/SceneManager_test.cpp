// Switching the screen layer by scene type (with the game mode of the three game
// screens), rebuilding it after a real change of the window's size, and the interstitial
// placement policy that decides whether an ad runs before navigation goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainSceneFixture.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "core/NotificationCenter.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogMgr.h"
#include "scene/Director.h"
#include "scene/View.h"

using namespace k2d;

namespace korvane::test {
namespace {

// Calls SceneManager directly and reads the outcome from the current probe screen, the game mode,
// the main scene's children and the posted notifications. No frames are run between a gotoScene or
// showFullAD call and its checks, so the switch or the continuation has to be complete when the
// call returns. SceneManagerTest collects the two notifications that some placements post instead
// of switching the screen. InterstitialTest adds classic limits of 1000 points and 180 seconds,
// against which its restart tests vary the score and the time of the last ad.
class PlainDialog : public BasicDialog {
public:
    PlainDialog() = default;
};

class SceneManagerTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        for (const char* name : {kMsgGameRestart, kMsgEventShowGameOver}) {
            // The name is captured by value because the loop variable is gone when a notification
            // arrives; posted then tells which of the two came, in order.
            NotificationCenter::getInstance().addObserver(this, name,
                                                          [this, name](Ref*) { posted.emplace_back(name); });
        }
    }
    void TearDown() override
    {
        // One call drops both observers, as they share this fixture as their target. They hold a
        // pointer to it and must not outlive it.
        NotificationCenter::getInstance().removeAllObservers(this);
        MainSceneTest::TearDown();
    }

    // The screen layers on the main scene (z 0).
    [[nodiscard]] int screensOnScene() const
    {
        // Looks through the scene's own children instead of asking for the current layer, so an
        // old screen left behind by a switch shows up as a count of 2.
        int count = 0;
        for (const RefPtr<Node>& child : mainScene()->getChildren())
            count += dynamic_cast<ProbeScreen*>(child.get()) ? 1 : 0;
        return count;
    }

    std::vector<std::string> posted;
};

TEST_F(SceneManagerTest, EachTypeBuildsItsNamedScreenAndTheGameScreensSetTheMode)
{
    struct Switch {
        eSceneType type;
        const char* name;
        int modeAfter;
    };
    // The order of the rows matters: each switch starts from the mode the one before it left. The
    // last three expect classic only because the classic game comes right before them.
    const Switch switches[] = {
        {kSceneChallengeGame, "GameLayer", GameData::kModeChallenge},
        {kSceneEventGame, "ActivityGameLayer", GameData::kModeEvent},
        {kSceneClassicGame, "GameLayer", GameData::kModeClassic},
        // The hub and the game-over screen keep the mode of the game before them.
        {kSceneHomeClassic, "HomeLayer", GameData::kModeClassic},
        {kSceneGameOver, "NewGameOverLayer", GameData::kModeClassic},
        {kSceneHomeEvent, "HomeLayer", GameData::kModeClassic},
    };
    for (const Switch& change : switches) {
        // Gives each switch something to clear, so the check for an empty effect layer below means
        // something.
        mainScene()->mEffectLayer->addChild(Node::create());
        scenes().gotoScene(change.type);
        ASSERT_NE(screen(), nullptr) << change.type;
        EXPECT_EQ(screen()->getName(), change.name) << change.type;
        EXPECT_EQ(GameData::getInstance()->getGameMode(), change.modeAfter) << change.type;
        EXPECT_EQ(scenes().getCurSceneType(), change.type);
        EXPECT_EQ(screensOnScene(), 1) << change.type;
        EXPECT_EQ(mainScene()->mEffectLayer->getChildrenCount(), 0u) << change.type;
    }
}

TEST_F(SceneManagerTest, ATypeWithoutAScreenLeavesNoScreen)
{
    // The old screen has to go even though nothing takes its place.
    scenes().gotoScene(static_cast<eSceneType>(42));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(screensOnScene(), 0);
}

TEST_F(SceneManagerTest, ASmallSizeChangeIsIgnoredAndARealOneRebuildsTheScreenWithoutPopUps)
{
    // The design keeps its width of 720, so its height becomes 1170 * 720 / 540 = 1560.
    ASSERT_TRUE(game.resize(540, 1170));
    ProbeScreen* before = screen();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(Director::getInstance()->getView()->getDesignResolutionSize(), Size(720.f, 1560.f));

    // Three pixels more each way: the very same screen object must still be there.
    ASSERT_TRUE(game.resize(543, 1173));
    EXPECT_EQ(screen(), before);

    DialogMgr::getInstance()->show(makeNode<PlainDialog>());
    ASSERT_TRUE(DialogMgr::getInstance()->hasDialog());
    // Now the height is 1200 * 720 / 540 = 1600 and the screen is rebuilt for the current scene
    // type, the classic game that the start opened.
    ASSERT_TRUE(game.resize(540, 1200));
    EXPECT_NE(screen(), before);
    EXPECT_EQ(scenes().getCurSceneType(), kSceneClassicGame);
    EXPECT_EQ(screensOnScene(), 1);
    EXPECT_EQ(Director::getInstance()->getView()->getDesignResolutionSize(), Size(720.f, 1600.f));
    EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
    // The touch gate, the two effect layers and the new screen; the dialog's node is gone from the
    // scene too.
    EXPECT_EQ(mainScene()->getChildrenCount(), 4u);
}

TEST(InterstitialRuleTest, AnAdNeedsTheScoreLimitAndTheTimeSinceTheLastOne)
{
    struct Case {
        int score, scoreLimit, timeLimit;
        int64_t sinceLast;
        bool allowed;
    };
    // Both limits are inclusive: 1000 points with 180 seconds passes, while 800 points or 100
    // seconds does not. A limit of 0 means no ads at all, although 1500 points would be above it.
    const Case cases[] = {
        {800, 1000, 180, 1000, false}, {1500, 1000, 180, 100, false}, {1500, 1000, 180, 200, true},
        {1000, 1000, 180, 180, true},  {1500, 0, 180, 1000, false},   {1500, 1000, 0, 1000, false},
    };
    for (const Case& c : cases) {
        // The time now is fixed at 10000, so 200 seconds since the last ad makes the last time
        // 9800.
        EXPECT_EQ(interstitialAllowed(c.score, c.scoreLimit, c.timeLimit, 10000, 10000 - c.sinceLast),
                  c.allowed)
            << c.score << " " << c.scoreLimit << " " << c.timeLimit << " " << c.sinceLast;
    }
}

class InterstitialTest : public SceneManagerTest {
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        data->setGameMode(GameData::kModeClassic);
        data->setClassicScoreLimit(1000);
        data->setClassicTimeLimit(180);
    }

    GameData* data = GameData::getInstance();
};

TEST_F(InterstitialTest, ARestartBelowTheLimitsGoesOnAtOnceAndRecordsNoTime)
{
    const int last = static_cast<int>(Clock::now()) - 1000;
    data->setCurClassicFullTime(last);
    for (const int score : {800, 1500}) {
        data->setCurScoreNum(score);
        // Each pass misses just one limit: 800 points with the last ad 1000 seconds ago fails on
        // score, 1500 points with 100 seconds fails on time.
        data->setCurClassicFullTime(score == 800 ? last : static_cast<int>(Clock::now()) - 100);
        const int recorded = data->getCurClassicFullTime();
        // Emptied on each pass, so the comparison sees the one restart this call posts.
        posted.clear();
        scenes().showFullAD(kShowRestart, true, true);
        EXPECT_EQ(posted, std::vector<std::string>{kMsgGameRestart}) << score;
        EXPECT_EQ(data->getCurClassicFullTime(), recorded) << score;
    }
}

TEST_F(InterstitialTest, WithNoAdReadyNavigationGoesOnWithoutRecordingTheTime)
{
    // 1500 points and 200 seconds satisfy both limits, so what keeps the time unchanged here is
    // that no ad was ready.
    data->setCurScoreNum(1500);
    const int last = static_cast<int>(Clock::now()) - 200;
    data->setCurClassicFullTime(last);
    scenes().showFullAD(kShowRestart, true, true);
    EXPECT_EQ(posted, std::vector<std::string>{kMsgGameRestart});
    EXPECT_EQ(data->getCurClassicFullTime(), last);

    // Straight on, the recorded placement stores the time of this one.
    scenes().showFullAD(kShowRestart, true, false);
    EXPECT_EQ(data->getCurClassicFullTime(), static_cast<int>(Clock::now()));
}

TEST_F(InterstitialTest, EachLocationContinuesWhereItSays)
{
    struct Place {
        ShowFullLocation location;
        eSceneType screen;
    };
    for (const Place place :
         {Place{kShowHome, kSceneHome}, Place{kShowGameOver, kSceneGameOver},
          Place{kShowEventHome, kSceneHomeEvent}, Place{kShowChallengeHome, kSceneHomeChallenge}}) {
        scenes().showFullAD(place.location, false, true);
        EXPECT_EQ(scenes().getCurSceneType(), place.screen) << place.location;
    }
    scenes().showFullAD(kShowEventOver, false, true);
    // Nothing cleared the list in this test, so an exact match also shows that the four placements
    // above posted neither notification.
    EXPECT_EQ(posted, std::vector<std::string>{kMsgEventShowGameOver});

    // Quitting is the confirmation dialog's business.
    ProbeScreen* before = screen();
    // The same screen object and a game still running show that this location neither navigates
    // nor quits.
    scenes().showFullAD(kShowQuit, false, false);
    EXPECT_EQ(screen(), before);
    EXPECT_FALSE(game.ended());
}

TEST_F(InterstitialTest, ALostChallengeOpensItsTabHiddenBehindTheResult)
{
    data->setChallengePercent(60.f);
    // Cleared first, so that the true read below can only have been set by the placement.
    scenes().setIsChallengeOver(false);
    scenes().showFullAD(kShowChallengeResult, false, false);
    EXPECT_TRUE(scenes().getIsChallengeOver());
    EXPECT_EQ(scenes().getCurSceneType(), kSceneHomeChallenge);
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(screen()->isVisible());

    // At 100 percent the same placement leaves the tab visible, so the percentage decides whether
    // it is hidden.
    data->setChallengePercent(100.f);
    scenes().showFullAD(kShowChallengeResult, false, false);
    EXPECT_TRUE(screen()->isVisible());
    // The scene manager is a singleton, so the flag would otherwise still be set after this test.
    scenes().setIsChallengeOver(false);
}

} // namespace
} // namespace korvane::test
