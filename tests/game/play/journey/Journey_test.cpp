// A new player's first days with the game, as the real window shows them, through real
// touches only: the first start runs the tutorial, which leads into a classic game; the
// game is killed in the middle and started again, and it resumes where it stood; it ends
// through the revive offer (a video watched, the game revived, then the offer declined)
// on the game-over screen. A kill just after the tutorial, before the game's first move,
// leaves a game of no points: the next start opens a new one from the hub.
//
// The desktop's Java side runs in the same process, so videos and interstitials load and
// show as on the desktop. Each start of the game is a child process of its own: what one
// run leaves in the writable directory is all the next one gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "Bot.h"
#include "GameHarness.h"
#include "NodePath.h"
#include "PlatformJvm.h"
#include "TempFolder.h"
#include "app/GameData.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/ToturialLayer.h"
#include "game/play/GameLayerBase.h"
#include "game/play/GameTopNode.h"
#include "game/play/ReviveDialog.h"
#include "scene/Scene.h"
#include "widgets/TextBMFont.h"

namespace fs = std::filesystem;
using namespace korvane::test;

namespace {

constexpr const char* kSaveFile = "SaveGame.data";
constexpr int kMovesBeforeTheKill = 8;
constexpr int kMovesAtMost = 600;

// How often the start looks for the play screen, and for how long.
constexpr double kEntryPoll = 0.02;
constexpr int kEntryPolls = 500;

GameLayerData* registry()
{
    return GameLayerData::getIntance();
}

// The Java side answers on its own threads in real time: five seconds at the most.
constexpr double kAnswerSeconds = 5.0;

int squaresOnTheBoard()
{
    const std::string picture = boardPicture(PictureRows::RowZeroFirst);
    return static_cast<int>(std::count(picture.begin(), picture.end(), '#'));
}

// What the top bar's score shows once its count-up has ended.
int shownScore()
{
    auto* top = dynamic_cast<GameTopNode*>(registry()->getCurTopBoard());
    auto* label = top ? top->getMapNode<k2d::TextBMFont>("root/font_score") : nullptr;
    return label ? std::stoi(label->getString()) : -1;
}

// The score in the saved game, or -1 without one.
int savedScore(const std::string& writable)
{
    std::ifstream in(writable + kSaveFile, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() != 120)
        return -1;
    uint32_t score = 0;
    for (int i = 3; i >= 0; --i)
        score = score << 8 | static_cast<uint8_t>(bytes[size_t(100 + i)]);
    return static_cast<int>(score);
}

// Moves of the bot until the board reports the end of the game.
void playToTheEnd(GameHarness& game, Bot& bot)
{
    for (int move = 0; move < kMovesAtMost && !registry()->getIsGameOver(); ++move) {
        const BotMove next = bot.choose();
        if (next.kind == BotMove::Kind::None)
            game.advance(0.5);
        else
            bot.play(next);
    }
    ASSERT_TRUE(registry()->getIsGameOver()) << "the game did not end in " << kMovesAtMost << " moves";
}

std::vector<std::string> eventsNamed(const std::vector<std::string>& events, const std::string& name)
{
    std::vector<std::string> out;
    for (const std::string& line : events) {
        if (line.rfind(name + "\t", 0) == 0 || line == name)
            out.push_back(line);
    }
    return out;
}

// A new player's start from the splash through the tutorial's three drags, into the game
// it leads to.
void playTheTutorial(GameHarness& game, Bot& bot)
{
    game.advance(4.0);
    auto* layer = dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
    ASSERT_NE(layer, nullptr) << "a new player starts in a classic game";
    game.advance(1.0);
    ASSERT_NE(layer->getGuideView(), nullptr);
    EXPECT_TRUE(layer->getGuideView()->isVisible()) << "the tutorial points at its first move";

    // Each step's piece waits in the tray's middle slot for its place on the board.
    constexpr int kTargets[3][2] = {{4, 6}, {5, 4}, {5, 4}};
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(registry()->getTutorialStep(), step);
        bot.play({BotMove::Kind::Place, 1, kTargets[step][0], kTargets[step][1]});
        game.advance(1.5);
    }
    ASSERT_TRUE(GameData::getInstance()->getIsToturialGuided()) << "the tutorial has ended";
    EXPECT_EQ(layer->getGuideView(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 0) << "the tutorial's moves score nothing";
}

// A returning player lands on the hub, closes what it shows first (the sign-in or the
// event's news) and goes to the classic game.
void openClassicFromTheHub(GameHarness& game)
{
    game.advance(4.0);
    for (int popUps = 0; popUps < 3 && DialogMgr::getInstance()->hasDialog(); ++popUps) {
        for (const auto& child : game.scene()->getChildren()) {
            if (dynamic_cast<BasicDialog*>(child.get()) && child->isVisible()) {
                ASSERT_TRUE(game.tap(findNamed(child.get(), "btn_close")));
            }
        }
        game.advance(1.0);
    }
    k2d::Node* classic = findNamed(game.find("HomeLayer"), "btn_classic");
    ASSERT_NE(classic, nullptr) << "a returning player lands on the hub";
    ASSERT_TRUE(game.tap(classic));
    game.frames(2);
    ASSERT_NE(game.find("GameLayer"), nullptr);
    game.advance(1.0);
}

// The first start, after the tutorial: a few moves of the game it leads into, and then
// the process is killed.
void firstStart(GameHarness& game, Bot& bot, const std::string& install)
{
    for (int move = 0; move < kMovesBeforeTheKill; ++move) {
        bot.play(bot.choose());
        game.advance(1.0);
        const int score = GameData::getInstance()->getCurScoreNum();
        EXPECT_EQ(shownScore(), score) << "after move " << move;
        EXPECT_EQ(savedScore(game.writableDir()), score) << "after move " << move;
    }
    ASSERT_GT(GameData::getInstance()->getCurScoreNum(), 0);
    game.frames(2);

    // Killed: nothing more is written; what the writable directory holds is kept.
    fs::copy(game.writableDir(), install + "/data", fs::copy_options::recursive);
    std::ofstream(install + "/expect") << GameData::getInstance()->getCurScoreNum() << '\n'
                                       << boardPicture(PictureRows::RowZeroFirst);
}

// The second start, back in the game in progress from the hub: it resumes, is played to
// its end, revived once for a video, played to its end again, and left through the
// game-over screen.
void secondStart(GameHarness& game, const std::string& install)
{
    int expectScore = 0;
    std::string expectBoard;
    std::ifstream(install + "/expect") >> expectScore >> expectBoard;
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), expectScore) << "the game resumes with its score";
    EXPECT_EQ(shownScore(), expectScore);
    EXPECT_EQ(boardPicture(PictureRows::RowZeroFirst), expectBoard) << "the game resumes with its board";

    // The ads start a second after the screen and ask for a video five seconds later.
    game.advance(6.0);
    ASSERT_TRUE(
        game.answeredWithin([] { return AdmobManager::getInstance()->isVideoAdLoaded(); }, kAnswerSeconds));
    platformtest::takeEvents();

    Bot bot(game, Bot::Policy::Random, 11);
    playToTheEnd(game, bot);
    if (::testing::Test::HasFatalFailure())
        return;
    const int before = squaresOnTheBoard();
    game.advance(GameLayerBase::kReviveOfferDelay + 0.1);
    auto* offer = dynamic_cast<ReviveDialog*>(game.find("ReviveDialog"));
    ASSERT_NE(offer, nullptr) << "a video revive is offered";
    game.advance(1.5);
    ASSERT_TRUE(game.tap(offer->getMapNode("root/btn_play")));
    // The stand-in video plays for a second in the window, then reports its reward.
    ASSERT_TRUE(game.answeredWithin([] { return !registry()->getIsGameOver(); }, kAnswerSeconds))
        << "the video revives the game";
    game.advance(1.0);
    EXPECT_EQ(game.find("ReviveDialog"), nullptr);
    EXPECT_EQ(squaresOnTheBoard(), std::max(0, before - GameBoardBase::kReviveClearMax));
    EXPECT_EQ(GameData::getInstance()->getUseReviveTimes(), 1);

    ASSERT_TRUE(
        game.answeredWithin([] { return AdmobManager::getInstance()->isVideoAdLoaded(); }, kAnswerSeconds));
    playToTheEnd(game, bot);
    if (::testing::Test::HasFatalFailure())
        return;
    const int finalScore = GameData::getInstance()->getCurScoreNum();
    game.advance(GameLayerBase::kReviveOfferDelay + 0.1);
    offer = dynamic_cast<ReviveDialog*>(game.find("ReviveDialog"));
    ASSERT_NE(offer, nullptr) << "a second revive is offered";
    game.advance(1.5);
    ASSERT_TRUE(game.tap(offer->getMapNode("root/frame/btn_close")));
    game.advance(GameLayerBase::kLeaveDelay + 0.1);
    // An interstitial may show on the way; it closes by itself.
    ASSERT_TRUE(
        game.answeredWithin([&game] { return game.find("NewGameOverLayer") != nullptr; }, kAnswerSeconds));
    game.advance(1.5);
    auto* overScreen = dynamic_cast<BasicLayer*>(game.find("NewGameOverLayer"));
    ASSERT_NE(overScreen, nullptr);
    auto* score = overScreen->getMapNode<k2d::TextBMFont>("score_view/num_score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), std::to_string(finalScore));
    EXPECT_EQ(savedScore(game.writableDir()), -1) << "the ended game is no longer saved";
    EXPECT_EQ(GameData::getInstance()->getGamePlayedTimes(), 1);

    const std::vector<std::string> events = platformtest::takeEvents();
    const std::vector<std::string> shown = eventsNamed(events, "classic_relive_show");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("game_relive_times=0"), std::string::npos);
    EXPECT_NE(shown[1].find("game_relive_times=1"), std::string::npos);
    EXPECT_EQ(eventsNamed(events, "classic_relive_ignore").size(), 1u);
    const std::vector<std::string> over = eventsNamed(events, "e_classic_game_over");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_NE(over[0].find("game_relive_times=1"), std::string::npos);
    EXPECT_EQ(over[0].find("game_duration=0\t"), std::string::npos) << "the report carries the time played";

    ASSERT_TRUE(game.tap(overScreen->getMapNode("btn_play")));
    game.frames(2);
    ASSERT_NE(game.find("GameLayer"), nullptr);
    game.advance(1.0);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 0) << "play again starts a new game";
}

// A first start killed just after the tutorial's last step, before any move of the game
// it leads into: the file holds that game with no points, no square and no piece yet.
void killedJustAfterTheTutorial(GameHarness& game, Bot& /*tutorialBot*/, const std::string& install)
{
    EXPECT_EQ(savedScore(game.writableDir()), 0) << "the tutorial's end is saved";
    game.frames(2);
    fs::copy(game.writableDir(), install + "/data", fs::copy_options::recursive);
}

// The start after it: a player who finished the tutorial comes back to the hub, and Classic
// opens a new game in place of the one with no points, on the same empty board, with a
// full tray; its first move scores and is saved.
void startAfterTheTutorialsKill(GameHarness& game, const std::string& /*install*/)
{
    auto* layer = dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
    EXPECT_EQ(layer->getGuideView(), nullptr) << "the tutorial does not come back";
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 0);
    EXPECT_EQ(shownScore(), 0);
    EXPECT_EQ(squaresOnTheBoard(), 0);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_NE(Bot::pieceOf(slot), nullptr) << "tray slot " << slot;

    Bot bot(game, Bot::Policy::LookAhead, 5);
    bot.play(bot.choose());
    game.advance(1.0);
    const int score = GameData::getInstance()->getCurScoreNum();
    EXPECT_GT(score, 0) << "the new game's first move scores";
    EXPECT_EQ(shownScore(), score);
    EXPECT_EQ(savedScore(game.writableDir()), score) << "and is saved";
}

// Each start of the game runs in a child process, which ends without any cleanup, as a
// killed app does (its JVM's warnings checked there); 0 when it passed. Its failures are
// printed as they happen.

// A new player's start: the game from nothing, the tutorial played by `bot`, then `rest`.
int startAsANewPlayer(void (*rest)(GameHarness&, Bot&, const std::string&), const std::string& install)
{
    return platformtest::inAChildProcess([&] {
        platformtest::PlatformJvm::env();
        GameHarness game;
        ASSERT_TRUE(game.started());
        Bot bot(game, Bot::Policy::LookAhead, 5);
        playTheTutorial(game, bot);
        if (::testing::Test::HasFatalFailure())
            return;
        rest(game, bot, install);
    })
               ? 0
               : 1;
}

// A returning player's start on the files the last one left in `install`, from the hub
// into the classic game, then `rest`.
int startAsAReturningPlayer(void (*rest)(GameHarness&, const std::string&), const std::string& install)
{
    return platformtest::inAChildProcess([&] {
        platformtest::PlatformJvm::env();
        HarnessOptions options;
        options.restoreFrom = install + "/data";
        GameHarness game(options);
        ASSERT_TRUE(game.started());
        openClassicFromTheHub(game);
        if (::testing::Test::HasFatalFailure())
            return;
        rest(game, install);
    })
               ? 0
               : 1;
}

} // namespace

TEST(NewPlayer, TheTutorialLeadsIntoAGameThatSurvivesAKillAndEndsThroughTheReviveOffer)
{
    const TempFolder folder;
    const fs::path install = folder.root();
    ASSERT_EQ(startAsANewPlayer(firstStart, install.string()), 0) << "the first start";
    EXPECT_EQ(startAsAReturningPlayer(secondStart, install.string()), 0) << "the start after the kill";
}

// The tutorial's guide is aimed a moment after it is shown: a touch on its piece while the
// tray still flies in, or a finger holding the piece at that moment, must still leave its
// first window where the piece comes to rest, or no touch could ever pick the piece up (the
// back key does nothing in the tutorial). The same holds after every rebuild of the screen
// (a window resize). The first move is then made through the window.
// A new player's first start, until its play screen (the tutorial) is there.
GameLayerBase* enterPlayScreen(GameHarness& game)
{
    for (int i = 0; i < kEntryPolls && !game.find("GameLayer"); ++i)
        game.advance(kEntryPoll);
    return dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
}

TEST(NewPlayer, TheTutorialsGuideWaitsForItsPieceToRest)
{
    struct Touch {
        double at;   // seconds after the play screen entered
        double held; // before the finger lifts
    };
    // A tap during the tray's entrance; a finger down between the guide's showing (0.8 s)
    // and its aim (0.1 s later), held over it.
    for (const Touch touch : {Touch{0.1, 0.0}, Touch{0.4, 0.0}, Touch{0.85, 1.0}}) {
        SCOPED_TRACE(touch.at);
        EXPECT_TRUE(platformtest::inAChildProcess([touch] {
            platformtest::PlatformJvm::env();
            GameHarness game;
            ASSERT_TRUE(game.started());
            auto* layer = enterPlayScreen(game);
            ASSERT_NE(layer, nullptr);
            game.advance(touch.at);
            Cell* piece = Bot::pieceOf(1);
            ASSERT_NE(piece, nullptr);
            const k2d::Vec2 at = piece->getParent()->convertToWorldSpace(piece->getPosition());
            game.touchDown(0, at);
            game.advance(touch.held);
            game.touchUp(0, at);
            game.advance(2.0);
            ASSERT_NE(layer->getGuideView(), nullptr);
            const k2d::Vec2 rest = piece->getParent()->convertToWorldSpace(piece->getPosition());
            EXPECT_TRUE(layer->getGuideView()->firstWindow().containsPoint(rest))
                << "the guide's window is at " << layer->getGuideView()->firstWindow().origin.y
                << ", the piece rests at " << rest.y;
            Bot bot(game);
            bot.play({BotMove::Kind::Place, 1, 4, 6});
            game.advance(1.5);
            EXPECT_EQ(registry()->getTutorialStep(), 1) << "the first move is taken";
        }));
    }
}

TEST(NewPlayer, AMoveMadeWhileTheGuideWaitsForItsPieceHidesTheGuideUntilTheNextStep)
{
    EXPECT_TRUE(platformtest::inAChildProcess([] {
        platformtest::PlatformJvm::env();
        GameHarness game;
        ASSERT_TRUE(game.started());
        auto* layer = enterPlayScreen(game);
        ASSERT_NE(layer, nullptr);
        // The finger comes down between the guide's showing (0.8 s) and its aim, so the aim
        // waits for it; the move is made while it waits.
        game.advance(0.85);
        Bot bot(game);
        bot.play({BotMove::Kind::Place, 1, 4, 6});
        ASSERT_EQ(registry()->getTutorialStep(), 1) << "the first move is taken";
        ASSERT_NE(layer->getGuideView(), nullptr);
        // Hidden from the drop until the next step shows it, 1 s after the clear.
        int shown = 0;
        for (int frame = 0; frame < 30; ++frame) {
            game.advance(1.0 / 60);
            shown += layer->getGuideView()->isVisible() ? 1 : 0;
        }
        EXPECT_EQ(shown, 0) << "frames of the half second after the drop with the guide showing";
    }));
}

TEST(NewPlayer, AKillJustAfterTheTutorialLosesNothingAndTheHubOpensANewGame)
{
    const TempFolder folder;
    const fs::path install = folder.root();
    ASSERT_EQ(startAsANewPlayer(killedJustAfterTheTutorial, install.string()), 0) << "the first start";
    EXPECT_EQ(startAsAReturningPlayer(startAfterTheTutorialsKill, install.string()), 0)
        << "the start after the kill";
}
