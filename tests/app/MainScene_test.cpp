// The main scene's fixed nodes: the touch gate over everything (one finger at a time,
// shut around animations, announcing each first finger), which never stays shut once
// whatever shut it has gone; and the layers that survive the rebuild of the screen.
#include <gtest/gtest.h>

#include <set>

#include "MainSceneFixture.h"
#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/SceneZOrder.h"
#include "framework/ui/Toast.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace korvane::test {
namespace {

// Checks the gate by comparing two counters after simulated touches: those that arrive at the
// probe screen and the kMsgTouchBegin notifications the fixture hears. The gate and removal tests
// begin after the splash, with a probe screen already up, while the two start tests set the game
// data first and only then let the splash hand over. Each gate test ends with a fresh tap, since
// an open flag alone would not prove that touches get through again.
constexpr Vec2 kMiddle{360.f, 640.f};

class PlainDialog : public BasicDialog {
public:
    PlainDialog() = default;
};

class TouchGateTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        NotificationCenter::getInstance().addObserver(this, kMsgTouchBegin, [this](Ref*) { ++announced; });
    }
    void TearDown() override
    {
        // The observer writes to this fixture through its captured pointer, so it must be gone
        // before the fixture is; a later post would count into a destroyed object.
        NotificationCenter::getInstance().removeAllObservers(this);
        MainSceneTest::TearDown();
    }

    int announced = 0;
};

TEST_F(TouchGateTest, ASecondFingerReachesNothingAndOnlyFirstFingersAreAnnounced)
{
    ASSERT_NE(screen(), nullptr);
    game.touchDown(0, kMiddle);
    // Still well inside the full-window screen, so a count that stays at 1 is the gate's doing and
    // not a finger that missed.
    game.touchDown(1, kMiddle + Vec2(50.f, 0.f));
    EXPECT_EQ(screen()->touches, 1);
    EXPECT_EQ(announced, 1);
    game.touchUp(1, kMiddle);
    game.touchUp(0, kMiddle);
    game.tapAt(kMiddle);
    EXPECT_EQ(screen()->touches, 2);
    EXPECT_EQ(announced, 2);
}

TEST_F(TouchGateTest, AShutGateStillCountsFingersSoItOpensOnlyOnceTheyLift)
{
    scenes().touchEnabled(false);
    game.touchDown(0, kMiddle);
    EXPECT_EQ(screen()->touches, 0);
    EXPECT_EQ(announced, 0);
    scenes().touchEnabled(true);
    // Finger 0 is still down, so this one is a second finger and is refused although the gate is
    // enabled again. Only the tap after both lifts counts, which leaves both counters at 1.
    game.touchDown(1, kMiddle);
    EXPECT_EQ(screen()->touches, 0);
    game.touchUp(0, kMiddle);
    game.touchUp(1, kMiddle);
    game.tapAt(kMiddle);
    EXPECT_EQ(screen()->touches, 1);
    EXPECT_EQ(announced, 1);
}

TEST_F(TouchGateTest, TheGateOpensWhenTheScreenThatShutItIsRebuiltOrReplaced)
{
    // A drop-in shut it and the window changed before the drop-in could open it again.
    scenes().touchEnabled(false);
    // From 432 x 768 to 432 x 960 the aspect changes, so the screen is rebuilt. The new probe
    // counts from 0, which is why both halves of this test expect 1 and not 1 and then 2.
    ASSERT_TRUE(game.resize(432, 960));
    game.tapAt(kMiddle);
    EXPECT_EQ(screen()->touches, 1);

    scenes().touchEnabled(false);
    scenes().gotoScene(kSceneGameOver);
    game.tapAt(kMiddle);
    EXPECT_EQ(screen()->touches, 1);
}

TEST_F(TouchGateTest, TheGateOpensWhenADialogIsClosedDuringItsRewardFlight)
{
    auto* dialog = makeNode<PlainDialog>();
    DialogMgr::getInstance()->show(dialog);
    Node* counter = Node::create();
    counter->setContentSize({100.f, 50.f});
    Node* icon = Node::create();
    counter->addChild(icon);
    TextBMFont* number = TextBMFont::create("3", "atlas/power_num.fnt");
    counter->addChild(number);
    dialog->addChild(counter);
    // No frame runs between this call and the check, so the call itself has to shut the gate.
    dialog->toClaimCoin(counter, icon, number, 5, nullptr);
    EXPECT_FALSE(mainScene()->mTouchEnabled);

    // The back key closes the dialog before the flight ends.
    EXPECT_TRUE(DialogMgr::getInstance()->closeTop());
    game.frames(1);
    game.tapAt(kMiddle);
    EXPECT_EQ(screen()->touches, 1);
}

TEST_F(MainSceneTest, RemovingAllChildrenKeepsTheGateAndTheTwoEffectLayers)
{
    MainScene* scene = mainScene();
    DialogMgr::getInstance()->show(makeNode<PlainDialog>());
    showToast("hello", "img/common/com_tips_bg.png");
    scene->mEffectLayer->addChild(Node::create());
    // The three fixed nodes and the screen make 4, so more than 4 means that a pop-up really is
    // there to be removed.
    ASSERT_GT(scene->getChildrenCount(), 4u);

    scene->removeAllChildren();
    const std::set<Node*> kept{scene->getChildren()[0].get(), scene->getChildren()[1].get(),
                               scene->getChildren()[2].get()};
    EXPECT_EQ(scene->getChildrenCount(), 3u);
    // Compared by address: the same three nodes have to survive, not fresh ones like them.
    EXPECT_EQ(kept, (std::set<Node*>{scene->mTouchNode, scene->mEffectLayer, scene->mParticleLayer}));
    EXPECT_EQ(scene->mTouchNode->getLocalZOrder(), SceneZOrder::kTouchGate);
    EXPECT_EQ(scene->mEffectLayer->getLocalZOrder(), SceneZOrder::kEffects);
    EXPECT_EQ(scene->mParticleLayer->getLocalZOrder(), SceneZOrder::kParticles);
    EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
}

TEST_F(ProbeScreensTest, AStartWithTheTutorialAheadOpensAClassicGame)
{
    GameData* data = GameData::getInstance();
    // A mode the start has to overwrite, so that the classic mode found at the end cannot be a
    // leftover.
    data->setGameMode(GameData::kModeEvent);
    game.advance(kHandOverSeconds);
    EXPECT_EQ(scenes().getCurSceneType(), kSceneClassicGame);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getName(), "GameLayer");
    EXPECT_EQ(data->getGameMode(), GameData::kModeClassic);
}

TEST_F(ProbeScreensTest, AStartWithTheTutorialDoneOpensTheHubOnItsHomeTab)
{
    GameData* data = GameData::getInstance();
    data->setGameMode(GameData::kModeChallenge);
    data->setIsToturialGuided(true);
    game.advance(kHandOverSeconds);
    // Put back before the checks, because a failing ASSERT returns at once and would leave the
    // flag set in the shared game data.
    data->setIsToturialGuided(false);
    EXPECT_EQ(scenes().getCurSceneType(), kSceneHome);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getName(), "HomeLayer");
    EXPECT_EQ(data->getGameMode(), GameData::kModeChallenge);
}

} // namespace
} // namespace korvane::test
