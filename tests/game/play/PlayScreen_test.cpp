// The classic play screen through the harness: its start, the top bar's score and
// records, the back key, the new-best banner, restarts, and the road from game over to
// the game-over screen when no video is ready (this program has no Java side, so no ad
// ever loads; the journey test plays the road with videos).
#include <algorithm>
#include <string>
#include <vector>

#include "Bot.h"
#include "GameTest.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/ui/BasicLayer.h"
#include "game/board/CCInfo.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameCollectNode.h"
#include "game/play/GameLayerBase.h"
#include "game/play/GameTopNode.h"
#include "game/play/PlayLayout.h"
#include "storage/FileUtils.h"
#include "widgets/TextBMFont.h"

namespace korvane::test {
namespace {

GameData* data()
{
    return GameData::getInstance();
}

GameLayerData* registry()
{
    return GameLayerData::getIntance();
}

class PlayScreenTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        data()->setIsToturialGuided(true);
        data()->setBestScoreNum(0);
        data()->setGamePlayedTimes(0);
        // The splash hands over to the hub, which is left before its first pop-up.
        game.advance(3.0);
        openClassicGame();
    }

    void openClassicGame()
    {
        SceneManager::getInstance().gotoScene(kSceneClassicGame);
        game.frames(1);
        game.advance(1.0);
        ASSERT_NE(screen(), nullptr);
    }

    [[nodiscard]] GameLayerBase* screen() const
    {
        return dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
    }

    [[nodiscard]] static k2d::TextBMFont* scoreLabel()
    {
        auto* top = dynamic_cast<GameTopNode*>(registry()->getCurTopBoard());
        return top ? top->getMapNode<k2d::TextBMFont>("root/font_score") : nullptr;
    }

    void addScore(int points)
    {
        CCInfo gain(points);
        k2d::NotificationCenter::getInstance().postNotification(kMsgAddScore, &gain);
    }

    [[nodiscard]] int soundsPlayed(const std::string& file) const
    {
        const std::vector<std::string> all = game.sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    [[nodiscard]] bool saveExists() const
    {
        return k2d::FileUtils::getInstance().isFileExist(game.writableDir() + GameLayerData::kSaveFile);
    }
};

TEST_F(PlayScreenTest, ThePartsFlyInToTheirPlacesAndAreRegistered)
{
    ASSERT_TRUE(registry()->isInitLayersFinish());
    EXPECT_EQ(registry()->getCurGameLayer(), screen());
    const k2d::Size window = screen()->getContentSize();
    const ClassicLayout layout =
        play_layout::classicLayout(window, data()->getTouchBoardMarginBottom(), false);
    const k2d::Vec2 top = registry()->getCurTopBoard()->getPosition();
    const k2d::Vec2 tray = registry()->getCurTouchBoard()->getPosition();
    const k2d::Vec2 board = registry()->getCurGameBoard()->getPosition();
    EXPECT_NEAR(top.y, layout.topRestY, 0.01);
    EXPECT_NEAR(tray.y, layout.trayBottom, 0.01);
    EXPECT_NEAR(board.y, layout.boardY, 0.01);
    for (const float x : {top.x, tray.x, board.x})
        EXPECT_FLOAT_EQ(x, window.width / 2);
}

TEST_F(PlayScreenTest, TheScoreIsStoredAtOnceAndCountsUpOnTheBar)
{
    // 10 points count in 0.16 s; 63 or more take the full second.
    const struct {
        int points;
        double midway;
        double done;
    } cases[] = {{10, 0.08, 0.2}, {63, 0.5, 1.05}, {400, 0.5, 1.05}};
    int total = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        const int before = total;
        total += c.points;
        addScore(c.points);
        EXPECT_EQ(data()->getCurScoreNum(), total) << "stored before the post returns";
        game.advance(c.midway);
        const int shown = std::stoi(scoreLabel()->getString());
        EXPECT_GT(shown, before);
        EXPECT_LT(shown, total);
        game.advance(c.done - c.midway);
        EXPECT_EQ(scoreLabel()->getString(), std::to_string(total));
    }
}

TEST_F(PlayScreenTest, ANewBestIsCelebratedOncePerGameAndNeverOverABestOfZero)
{
    const struct {
        int best;
        int celebrations;
    } cases[] = {{0, 0}, {30, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.best);
        data()->setBestScoreNum(c.best);
        openClassicGame();
        const int before = soundsPlayed("audio/newRecord.mp3");
        addScore(c.best);
        EXPECT_FALSE(data()->getIsNewRecord()) << "equal to the best is no new best";
        addScore(10);
        addScore(10);
        EXPECT_EQ(soundsPlayed("audio/newRecord.mp3") - before, c.celebrations);
        EXPECT_EQ(data()->getIsNewRecord(), c.best > 0);
        EXPECT_EQ(data()->getBestScoreNum(), std::max(c.best, c.best + 20)) << "the records rise either way";
        const k2d::Node* effects = SceneManager::getInstance().mMainScene->mEffectLayer;
        EXPECT_EQ(effects->getChildByName(GameLayerBase::kNewBestLayout) != nullptr, c.celebrations == 1);
    }
}

TEST_F(PlayScreenTest, TheBackKeyLeavesAFreshGameAndAsksFirstOnceThereArePoints)
{
    game.back();
    game.frames(1);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneHome) << "nothing to lose: home at once";
    EXPECT_EQ(screen(), nullptr);

    openClassicGame();
    addScore(10);
    game.back();
    ASSERT_NE(game.find("TipsDialog"), nullptr) << "a game with points asks first";
    game.back();
    EXPECT_EQ(game.find("TipsDialog"), nullptr) << "the key closes the question";
    EXPECT_NE(screen(), nullptr) << "and only the question";
}

TEST_F(PlayScreenTest, TheBackKeyWaitsWhileAPieceIsHeldAndAfterTheGameIsOver)
{
    addScore(10);
    const TouchBoard* tray = registry()->getCurTouchBoard();
    const Cell* piece = tray->getNextCellsVec()[0];
    ASSERT_NE(piece, nullptr);
    const k2d::Vec2 at = GameHarness::centreOf(*reinterpret_cast<const k2d::Node*>(piece));
    game.touchDown(0, at);
    game.frames(2);
    game.back();
    EXPECT_EQ(game.find("TipsDialog"), nullptr);
    game.touchUp(0, at);
    game.advance(0.5);

    registry()->setIsGameOver(true);
    game.back();
    EXPECT_EQ(game.find("TipsDialog"), nullptr);
    registry()->setIsGameOver(false);
}

TEST_F(PlayScreenTest, WithoutAVideoTheGameEndsOnTheGameOverScreen)
{
    Bot bot(game);
    for (int move = 0; move < 4; ++move)
        bot.play(bot.choose());
    const int score = data()->getCurScoreNum();
    ASSERT_GT(score, 0);
    ASSERT_TRUE(saveExists());

    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    EXPECT_TRUE(registry()->getIsGameOver());
    EXPECT_EQ(soundsPlayed("audio/over.mp3"), 1);
    EXPECT_EQ(data()->getBestScoreNum(), score) << "the best takes the final score";
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    EXPECT_EQ(soundsPlayed("audio/over.mp3"), 1) << "one end per game";

    game.advance(GameLayerBase::kReviveOfferDelay + 0.1);
    EXPECT_EQ(game.find("ReviveDialog"), nullptr) << "no video, no offer";
    EXPECT_EQ(data()->getGamePlayedTimes(), 1);
    game.advance(GameLayerBase::kLeaveDelay);
    game.frames(1);
    EXPECT_FALSE(saveExists()) << "the ended game is no longer saved";

    // The score counts up from 0 after a moment, with its sound, and reaches the end.
    auto* over = dynamic_cast<BasicLayer*>(game.find("NewGameOverLayer"));
    ASSERT_NE(over, nullptr);
    auto* shown = over->getMapNode<k2d::TextBMFont>("score_view/num_score");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getString(), "0");
    game.advance(1.3);
    EXPECT_EQ(shown->getString(), std::to_string(score));
    EXPECT_EQ(soundsPlayed("audio/scoreUpdate.mp3"), 1);

    // A leaderboard report still to come when the screen goes reaches nothing of it.
    int reports = 0;
    GameCenterPlatform::getInstance()->setLeaderboardShowed([&reports](bool) { ++reports; });
    ASSERT_TRUE(game.tap(over->getMapNode("btn_play")));
    game.frames(1);
    game.advance(1.0);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(data()->getCurScoreNum(), 0) << "play again starts a new game";
    GameCenterPlatform::getInstance()->onLeaderboardShowed(true);
    game.frames(1);
    EXPECT_EQ(reports, 0);
}

TEST_F(PlayScreenTest, TheGiftBoxsLastCountdownShowsTheTimeAsItFellBelowZero)
{
    CCInfo gift(3);
    k2d::NotificationCenter::getInstance().postNotification(kMsgShowPackage, &gift);
    auto* box = dynamic_cast<GameCollectNode*>(screen()->getChildByTag(GameLayerBase::kGiftTag));
    ASSERT_NE(box, nullptr);
    auto* countdown = box->getMapNode<k2d::TextBMFont>("font_down_num");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "20.0S") << "before the first step";
    game.advance(GameCollectNode::kSlideSeconds + 0.55);
    EXPECT_EQ(countdown->getString(), "19.5S") << "a step every tenth of a second";
    while (box->getTimeLeft() > 0.15f)
        game.frames(1);
    const float left = box->getTimeLeft();
    box->updateTimerCircle(0.2f);
    EXPECT_EQ(countdown->getString(), qvlib::str_Format("%.1fS", double(left - 0.2f)));
    EXPECT_EQ(box->getTimeLeft(), 0.f) << "then clamped";
    EXPECT_TRUE(box->isHiding());
}

TEST_F(PlayScreenTest, ARestartKeepsAClassicScoreAsBestButNeverAChallengeScore)
{
    const struct {
        eSceneType game;
        int bestAfter;
    } cases[] = {{kSceneClassicGame, 500}, {kSceneChallengeGame, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        data()->setBestScoreNum(100);
        SceneManager::getInstance().gotoScene(c.game);
        game.frames(1);
        game.advance(1.0);
        data()->setCurScoreNum(500);
        k2d::NotificationCenter::getInstance().postNotification(kMsgGameRestart);
        EXPECT_EQ(data()->getBestScoreNum(), c.bestAfter);
        game.frames(2);
        EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), c.game) << "the same game again";
    }
}

TEST_F(PlayScreenTest, AScreenThatGoesAfterItsSuccessorLeavesTheSuccessorsPartsRegistered)
{
    // The restart is answered by the old screen, which builds the new one and goes only
    // when its handler returns.
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameRestart);
    game.frames(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(registry()->getCurGameLayer(), screen());
    EXPECT_TRUE(registry()->isInitLayersFinish());
}

} // namespace
} // namespace korvane::test
