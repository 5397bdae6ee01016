// The classic play screen through the harness: its start, the top bar's score and
// records, the back key, the new-best banner, restarts, and the road from game over to
// the game-over screen when no video is ready (this program has no Java side, so no ad
// ever loads; the journey test plays the road with videos).
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Bot.h"
#include "GameTest.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "core/RefPtr.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/BasicNode.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/TouchBoard.h"
#include "game/play/BoxCollectProgressView.h"
#include "game/play/GameCollectNode.h"
#include "game/play/GameLayerBase.h"
#include "game/play/GameTopNode.h"
#include "game/play/PlayLayout.h"
#include "scene/Director.h"
#include "storage/FileUtils.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

namespace korvane::test {
namespace {

GameData* data()
{
    return GameData::getInstance();
}

// The getters on this registry answer for the play screen that is up at the moment, so a test that
// changes scene has to ask again instead of reusing a part it fetched earlier.
GameLayerData* registry()
{
    return GameLayerData::getIntance();
}

// Every test starts on a running classic game with a best score of 0, no games played and the
// tutorial marked as done. The values are set before the game is opened, so the screen is built on
// them and not on what an earlier test left.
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

    // Also used inside tests to start another game. One frame lets the scene change happen; the
    // full second then outlasts the entrance, which takes 0.2 s of rest and two legs of 0.3 s, 0.8
    // s in all.
    void openClassicGame()
    {
        SceneManager::getInstance().gotoScene(kSceneClassicGame);
        game.frames(1);
        game.advance(1.0);
        // A failed ASSERT returns from this helper only. In SetUp, gtest then skips the test body,
        // but a test that calls the helper itself runs on, and its next use of screen() meets a
        // null pointer.
        ASSERT_NE(screen(), nullptr);
    }

    // Null when no node of that name is found or it is of another type, which the tests also use
    // as the sign that the play screen is gone.
    [[nodiscard]] GameLayerBase* screen() const
    {
        return dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
    }

    // Looked up afresh on each call, because the top bar is replaced with the screen. Null when
    // the bar is not a GameTopNode or has no such label.
    [[nodiscard]] static k2d::TextBMFont* scoreLabel()
    {
        auto* top = dynamic_cast<GameTopNode*>(registry()->getCurTopBoard());
        return top ? top->getMapNode<k2d::TextBMFont>("root/font_score") : nullptr;
    }

    // The CCInfo lives on this function's stack, so it is valid only until the post returns. The
    // observers have to finish with it inside the call, which is also why tests can read the new
    // score on the very next line.
    void addScore(int points)
    {
        CCInfo gain(points);
        k2d::NotificationCenter::getInstance().postNotification(kMsgAddScore, &gain);
    }

    // Counts over all the sounds the harness has noted, not just recent ones. A test whose sound
    // may have played before takes a count first and compares the difference.
    [[nodiscard]] int soundsPlayed(const std::string& file) const
    {
        const std::vector<std::string> all = game.sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    // The longest run of equal steps that `value` takes from frame to frame over `frames`
    // frames: a plain move of n frames makes a run of about n, an eased one hardly any.
    int longestEvenRun(int frames, const std::function<float()>& value)
    {
        // The first step of a move only sets the pace to compare with, so n equal steps give a run
        // of n - 1: values 0, 5, 10, 15 have three steps of 5 and a run of 2. This is why the
        // tests ask for 16 of an 18-frame leg, 10 of a 12-frame one and 7 of a 9-frame one.
        int longest = 0;
        int run = 0;
        float last = value();
        float lastStep = 0.f;
        for (int i = 0; i < frames; ++i) {
            game.frames(1);
            const float now = value();
            const float step = now - last;
            // A frame without movement ends the run, so a part at rest never counts as even. The
            // tolerance is 1 % of the step itself, enough for float rounding at any scale; a
            // reversal differs by twice the step and ends the run too.
            const bool even = step != 0.f && std::fabs(step - lastStep) <= 0.01f * std::fabs(step);
            run = even ? run + 1 : 0;
            longest = std::max(longest, run);
            last = now;
            lastStep = step;
        }
        return longest;
    }

    // Searches only the screen's direct children and gives the first match, or null when there is
    // none.
    [[nodiscard]] BoxCollectProgressView* starBar() const
    {
        for (const auto& child : screen()->getChildren())
            if (auto* bar = dynamic_cast<BoxCollectProgressView*>(child.get()))
                return bar;
        return nullptr;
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
    // The expected places come from the same function that PlayLayout_test checks against
    // hand-worked numbers. This test therefore shows that the parts come to rest where the layout
    // says, not that the layout is right.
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

// Each leg of the parts' entrance and exit, and of the star bar's bubble, moves at an even
// pace from its start to its end.
TEST_F(PlayScreenTest, ThePartsComeAndGoAtAnEvenPace)
{
    // In: 0.2 s still, then two legs of 0.3 s (18 frames) each.
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    // One frame and not openClassicGame(), whose extra second would use up the entrance before it
    // could be measured.
    game.frames(1);
    // Holding references keeps the nodes readable from the lambdas even if the screen lets go of
    // them during the measurement.
    const k2d::RefPtr<k2d::Node> top(registry()->getCurTopBoard());
    const k2d::RefPtr<k2d::Node> tray(registry()->getCurTouchBoard());
    ASSERT_TRUE(top && tray);
    // 60 frames cover the whole 0.8 s entrance, 48 frames. An even leg of 18 frames gives a run of
    // 17 at best, so 16 leaves room for one uneven frame at an end.
    EXPECT_GE(longestEvenRun(60, [&top] { return top->getPositionY(); }), 16) << "the top bar flies in";
    // Measuring the top bar has used up the first entrance, so the screen is entered again for the
    // tray, and the new screen's tray is fetched.
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(1);
    const k2d::RefPtr<k2d::Node> nextTray(registry()->getCurTouchBoard());
    EXPECT_GE(longestEvenRun(60, [&nextTray] { return nextTray->getPositionY(); }), 16)
        << "the tray flies in";
    game.advance(1.0);

    // The bubble, opened by a tap on the box, grows in 0.2 s (12 frames) and its row
    // rises in 0.15 s (9 frames) after 0.2 s.
    BoxCollectProgressView* stars = starBar();
    ASSERT_NE(stars, nullptr);
    k2d::Node* box = stars->getMapNode("btn_box");
    ASSERT_NE(box, nullptr);
    // If a bubble is already open, a tap closes it and half a second lets it go. The tap after
    // that then opens a new one, whose growth can be watched from its first frame.
    if (box->getChildByName(BoxCollectProgressView::kBubbleName)) {
        ASSERT_TRUE(game.tap(box));
        game.advance(0.5);
    }
    ASSERT_TRUE(game.tap(box));
    k2d::Node* bubble = box->getChildByName(BoxCollectProgressView::kBubbleName);
    ASSERT_NE(bubble, nullptr);
    ASSERT_FALSE(bubble->getChildren().empty());
    // Both lookups go by the order of children: the window is the bubble's last child and the row
    // is the window's first. Adding a child at either place makes the checks below watch the wrong
    // node.
    k2d::Node* window = bubble->getChildren().back().get();
    ASSERT_FALSE(window->getChildren().empty());
    k2d::Node* row = window->getChildren().front().get();
    float tallest = 0.f;
    // The sampler also keeps the largest scale seen. An even run alone would not notice a bubble
    // that swells past its size and settles back; the peak does.
    EXPECT_GE(longestEvenRun(12,
                             [bubble, &tallest] {
                                 tallest = std::max(tallest, bubble->getScaleY());
                                 return bubble->getScaleY();
                             }),
              10)
        << "the bubble grows";
    EXPECT_FLOAT_EQ(tallest, 1.f) << "to its own height and no further";
    // The 12 frames just watched are the 0.2 s the row waits, so its rise begins now. Nine frames
    // give a run of 8 at best, and the three frames left over let the row land on exactly 0 for
    // the next check.
    EXPECT_GE(longestEvenRun(12, [row] { return row->getPositionY(); }), 7) << "its row rises";
    EXPECT_EQ(row->getPositionY(), 0.f);

    // Out: the board shrinks away in 0.2 s (12 frames) after its swell.
    const k2d::RefPtr<k2d::Node> board(registry()->getCurGameBoard());
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    // Stops 0.1 s short of the delay, so the 60 frames watched next take in the start of the exit,
    // the swell and the 12-frame shrink.
    game.advance(GameLayerBase::kReviveOfferDelay - 0.1);
    EXPECT_GE(longestEvenRun(60, [&board] { return board->getScale(); }), 10) << "the board shrinks away";
    EXPECT_EQ(board->getParent(), nullptr) << "and is removed";
}

TEST_F(PlayScreenTest, TheBarsSlideOffAtAnEvenPace)
{
    const k2d::RefPtr<k2d::Node> top(registry()->getCurTopBoard());
    // The same exit as in the test before, in a game of its own: one call of longestEvenRun
    // follows one value, and by the time it returns the exit is over. The reference keeps the bar
    // readable after its removal.
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    game.advance(GameLayerBase::kReviveOfferDelay - 0.1);
    // The bar's resting place off the screen: 300 units beyond the window's height, so on a window
    // 1280 high it ends at 1580.
    const float gone = screen()->getContentSize().height + 300.f;
    EXPECT_GE(longestEvenRun(60, [&top] { return top->getPositionY(); }), 10) << "the top bar slides off";
    EXPECT_FLOAT_EQ(top->getPositionY(), gone);
    EXPECT_EQ(top->getParent(), nullptr) << "and is removed";
}

TEST_F(PlayScreenTest, TheScoreIsStoredAtOnceAndCountsUpOnTheBar)
{
    // 10 points count in 0.16 s; 63 or more take the full second.
    const struct {
        int points;
        double midway;
        double done;
    } cases[] = {{10, 0.08, 0.2}, {63, 0.5, 1.05}, {400, 0.5, 1.05}};
    // The cases share one game, so the totals run 10, 73, 473 and each count starts from the
    // number the last one ended on. At 0.016 s a point 63 points would take 1.008 s, which makes
    // 63 the first score held to the full second.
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
        // Both times are counted from the post, so only the rest is waited: for 10 points 0.08 s
        // and then 0.12 s more, 0.2 s in all.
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
        // With a best of 30 the score goes 30, 40, 50: equal, then past the best with the one
        // celebration, then higher still without a second. With a best of 0 it goes 0, 10, 20, and
        // the best rises to 20 in silence.
        addScore(c.best);
        EXPECT_FALSE(data()->getIsNewRecord()) << "equal to the best is no new best";
        addScore(10);
        addScore(10);
        EXPECT_EQ(soundsPlayed("audio/newRecord.mp3") - before, c.celebrations);
        EXPECT_EQ(data()->getIsNewRecord(), c.best > 0);
        EXPECT_EQ(data()->getBestScoreNum(), std::max(c.best, c.best + 20)) << "the records rise either way";
        k2d::Node* effects = SceneManager::getInstance().mMainScene->mEffectLayer;
        k2d::Node* banner = effects->getChildByName(GameLayerBase::kNewBestLayout);
        EXPECT_EQ(banner != nullptr, c.celebrations == 1);
        if (banner) {
            k2d::Node* ribbon = banner->getChildByName("banner");
            auto* title = dynamic_cast<k2d::Text*>(ribbon ? ribbon->getChildByName("lan_title") : nullptr);
            // The title is compared with the localised string, not with a literal, so the check
            // holds whatever language the test runs in.
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getString(), getLocalString("new_best")) << "the layout's own title";
        }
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
    // The question closes on the second press without leaving the game, so the key goes to the
    // topmost dialog before it reaches the play screen.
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
    // Two frames with the finger down let the tray take hold of the piece before the key is
    // pressed. Lifting at the same point ends the hold without a drop on the board.
    game.touchDown(0, at);
    game.frames(2);
    game.back();
    EXPECT_EQ(game.find("TipsDialog"), nullptr);
    game.touchUp(0, at);
    game.advance(0.5);

    // Sets only the flag and posts no kMsgGameOver, so no exit starts that could hide the question
    // for another reason. It is cleared again at the end because the registry is shared beyond
    // this test.
    registry()->setIsGameOver(true);
    game.back();
    EXPECT_EQ(game.find("TipsDialog"), nullptr);
    registry()->setIsGameOver(false);
}

TEST_F(PlayScreenTest, WithoutAVideoTheGameEndsOnTheGameOverScreen)
{
    Bot bot(game);
    // Four moves are enough to have points and a written save, the two things whose fate the rest
    // of the test follows.
    for (int move = 0; move < 4; ++move)
        bot.play(bot.choose());
    const int score = data()->getCurScoreNum();
    ASSERT_GT(score, 0);
    ASSERT_TRUE(saveExists());

    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    EXPECT_TRUE(registry()->getIsGameOver());
    EXPECT_EQ(soundsPlayed("audio/over.mp3"), 1);
    EXPECT_EQ(data()->getBestScoreNum(), score) << "the best takes the final score";
    // The end is posted twice on purpose: the sound count stays at 1 here, and the games played,
    // read below, have gone up by one and not two.
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver);
    EXPECT_EQ(soundsPlayed("audio/over.mp3"), 1) << "one end per game";

    game.advance(GameLayerBase::kReviveOfferDelay + 0.1);
    EXPECT_EQ(game.find("ReviveDialog"), nullptr) << "no video, no offer";
    EXPECT_EQ(data()->getGamePlayedTimes(), 1);
    // The leave delay starts once the offer has been passed over, so the waits are made one after
    // the other. The extra frame lets the scene change take place.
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

    // A leaderboard report or a sign-in still to come when the screen goes reaches
    // nothing of it.
    int reports = 0;
    // These counters take the place of the callbacks set so far. The events are sent only after
    // the game-over screen has gone, so a count still at 0 shows that the leaving screen cleared
    // both.
    GameCenterPlatform::getInstance()->setLeaderboardShowed([&reports](bool) { ++reports; });
    GameCenterPlatform::getInstance()->setConnected([&reports] { ++reports; });
    ASSERT_TRUE(game.tap(over->getMapNode("btn_play")));
    game.frames(1);
    game.advance(1.0);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(data()->getCurScoreNum(), 0) << "play again starts a new game";
    GameCenterPlatform::getInstance()->onLeaderboardShowed(true);
    GameCenterPlatform::getInstance()->onGameCenterConnected();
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
    // In 0.55 s the timer makes five steps of 0.1 s, from 20.0 to 19.5. The spare 0.05 s keeps the
    // check halfway between two steps, where rounding of the frame times cannot tip it.
    game.advance(GameCollectNode::kSlideSeconds + 0.55);
    EXPECT_EQ(countdown->getString(), "19.5S") << "a step every tenth of a second";
    // The frame limit is the length of the whole offer, so a countdown that never gets there ends
    // the wait instead of hanging the test.
    game.framesUntil([box] { return box->getTimeLeft() <= 0.15f; },
                     int(GameCollectNode::kOfferSeconds / GameHarness::kFrameSeconds));
    // Read before the step, since the call clamps the time to 0. With 0.1 s left a step of 0.2 s
    // shows -0.1S and then stores 0: the text is written before the clamp.
    const float left = box->getTimeLeft();
    box->updateTimerCircle(0.2f);
    EXPECT_EQ(countdown->getString(), qvlib::str_Format("%.1fS", double(left - 0.2f)));
    EXPECT_EQ(box->getTimeLeft(), 0.f) << "then clamped";
    EXPECT_TRUE(box->isHiding());
}

// A play screen that re-aims the tutorial's guide itself: the overlay's timer reaches the
// screen's entry point, not the overlay behind it.
class EntryPointProbe : public GameLayerBase {
public:
    // The three set-up hooks are emptied so that the probe builds no parts and listens to nothing.
    // It can then stand beside the real play screen without answering that screen's messages.
    void initListener() override {}
    void initData() override {}
    void initView() override {}
    // Counts the call and does not pass it on to the base, so the number shows only whether the
    // timer goes through the virtual method.
    void nextGuideView(float /*dt*/) override { ++reaims; }
    int reaims = 0;
};

TEST_F(PlayScreenTest, TheGuidesTimerReAimsThroughTheScreensEntryPoint)
{
    auto* probe = k2d::makeNode<EntryPointProbe>();
    // The probe has to be in the running scene for its overlay's timer to run.
    k2d::Director::getInstance()->getRunningScene()->addChild(probe);
    registry()->setTutorialStep(0); // the new overlay stands at no step yet
    probe->showGuideView();
    // The two checks bracket the timer: nothing after 0.05 s, exactly one call by 0.15 s.
    game.advance(0.05);
    EXPECT_EQ(probe->reaims, 0);
    game.advance(0.1);
    EXPECT_EQ(probe->reaims, 1);
    probe->removeFromParent();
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
        // Written straight into the data instead of through addScore(), whose path raises the best
        // by itself. Any change from 100 to 500 must then come from the restart.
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
    // The old screen's clean-up runs after the new one has registered its parts. If it cleared the
    // registry without checking whose parts stand there, these would no longer be the new
    // screen's.
    EXPECT_EQ(registry()->getCurGameLayer(), screen());
    EXPECT_TRUE(registry()->isInitLayersFinish());
}

// The type picks the shape and the count is its number of squares: one for the single, two for
// each domino, three for the corner.
constexpr classic_save::TraySlot kSingle{
    .type = 0, .colour = 2, .count = 1, .star = classic_save::kNoStar, .direction = 0};
constexpr classic_save::TraySlot kUpright{
    .type = 1, .colour = 4, .count = 2, .star = classic_save::kNoStar, .direction = 0};
constexpr classic_save::TraySlot kFlat{
    .type = 2, .colour = 5, .count = 2, .star = classic_save::kNoStar, .direction = 0};
constexpr classic_save::TraySlot kCorner{
    .type = 3, .colour = 6, .count = 3, .star = classic_save::kNoStar, .direction = 0};

// A checkerboard, no two empty squares side by side: only a single square still fits.
classic_save::Record checkerboardGame(const std::array<classic_save::TraySlot, 3>& tray)
{
    classic_save::Record record;
    // Squares are stored row by row and filled where row + col is odd: (0,0) is empty, (0,1) at
    // index 1 and (1,0) at index 10 are filled. A step to any neighbour changes the sum by one, so
    // every neighbour of an empty square is filled.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            record.board[size_t(row * 10 + col)] = (row + col) % 2 ? classic_save::encodeSquare(3, false) : 0;
    // A new game starts at 0, so a score of 100 tells the tests that the save was really resumed.
    record.score = 100;
    for (size_t i = 0; i < tray.size(); ++i)
        record.tray[i] = tray[i];
    return record;
}

// The single is the last piece that fits, and two are left (one could be parked).
classic_save::Record lastMoveGame()
{
    return checkerboardGame({kSingle, kUpright, kFlat});
}

// A save written after a game's last move, its game-over test cut off by a kill: the
// resumed game takes the end it missed. A tray that still has a move, or whose one
// piece left can be parked, plays on.
TEST_F(PlayScreenTest, AResumedGameWithNoMoveLeftEndsAsIfItsLastMoveWereJustMade)
{
    const classic_save::TraySlot none{};
    // In the second case the corner fits nowhere, but as the only piece left it can be parked, so
    // the game goes on and the hint hand shows up. In the third, three pieces that fit nowhere are
    // too many for the one parking slot.
    const struct {
        const char* name;
        std::array<classic_save::TraySlot, 3> tray;
        bool ends;
        bool pointsAtParking;
    } cases[] = {
        {"a single still fits", {kSingle, kUpright, kFlat}, false, false},
        {"one piece left, parking free", {none, kCorner, none}, false, true},
        {"three pieces, none fits", {kUpright, kFlat, kCorner}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes = classic_save::encode(checkerboardGame(c.tray));
        ASSERT_TRUE(k2d::FileUtils::getInstance().writeDataToFile(
            bytes.data(), bytes.size(), game.writableDir() + GameLayerData::kSaveFile));
        // The order matters: the file is written, then read into the registry, and only then is
        // the game opened, which goes on from what was read.
        registry()->loadGameInfo();
        // Counted before the game opens, because the end may come, with its sound, during the
        // second that openClassicGame() waits.
        const int overSounds = soundsPlayed("audio/over.mp3");
        openClassicGame();
        ASSERT_EQ(data()->getCurScoreNum(), 100) << "the saved game goes on";
        game.advance(1.0);
        EXPECT_EQ(registry()->getIsGameOver(), c.ends);
        EXPECT_EQ(soundsPlayed("audio/over.mp3") - overSounds, c.ends ? 1 : 0);
        EXPECT_EQ(registry()->getCurTouchBoard()->getHintHand() != nullptr, c.pointsAtParking);
        if (!c.ends)
            continue;
        game.advance(GameLayerBase::kReviveOfferDelay + GameLayerBase::kLeaveDelay + 0.5);
        game.frames(1);
        EXPECT_NE(game.find("NewGameOverLayer"), nullptr) << "the game ended without a video";
        EXPECT_FALSE(saveExists()) << "and is no longer saved";
    }
}

TEST_F(PlayScreenTest, SettingsOpenedBetweenTheLastMoveAndItsClearGoWithThePlayScreen)
{
    const auto bytes = classic_save::encode(lastMoveGame());
    ASSERT_TRUE(k2d::FileUtils::getInstance().writeDataToFile(bytes.data(), bytes.size(),
                                                              game.writableDir() + GameLayerData::kSaveFile));
    registry()->loadGameInfo();
    openClassicGame();
    ASSERT_EQ(data()->getCurScoreNum(), 100) << "the saved game goes on";

    // The single takes the last square it can; the clear that finds the game over comes
    // 0.2 s later, and in that moment the player opens the settings.
    Bot bot(game);
    // The square at (0,0) is the sixth of ten in its row and in its column, so no line is
    // completed and no room is made for the two dominoes left. No time is advanced before the tap
    // below, which has to fall inside the 0.2 s.
    bot.drop({BotMove::Kind::Place, 0, 0, 0});
    auto* top = dynamic_cast<BasicNode*>(registry()->getCurTopBoard());
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(game.tap(top->getMapNode("root/btn_menu")));
    ASSERT_NE(game.find("SettingDialog"), nullptr);

    game.advance(GameLayerBase::kReviveOfferDelay + GameLayerBase::kLeaveDelay + 0.5);
    game.frames(1);
    auto* over = dynamic_cast<BasicLayer*>(game.find("NewGameOverLayer"));
    ASSERT_NE(over, nullptr) << "the game ended without a video";
    // The scene and the dialog manager are both asked: a dialog could be out of the tree and still
    // be counted as open.
    EXPECT_EQ(game.find("SettingDialog"), nullptr) << "the play screen's settings went with it";
    EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
    game.advance(1.5);
    // The tap is the real proof: a dialog left over from the play screen would catch the touch,
    // and no new game would start.
    ASSERT_TRUE(game.tap(over->getMapNode("btn_play")));
    game.frames(1);
    EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), kSceneClassicGame)
        << "the game-over screen takes its own touches";
}

} // namespace
} // namespace korvane::test
