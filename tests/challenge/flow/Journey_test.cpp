// A player's daily challenge through real touches, as one journey (the model of the mode
// lives for the whole program, as on a phone): the calendar is paged and a day chosen;
// the day is started, left with points and resumed where it was; it is lost and played
// again, lost once more and left with the back key; then an easy day is won and its gold
// flies onto the calendar.
#include <gtest/gtest.h>

#include "../ChallengeFixture.h"
#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/NotificationCenter.h"
#include "game/board/GameBoardBase.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameTopNode.h"
#include "storage/FileUtils.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"
#include "widgets/Widget.h"

namespace korvane::test {
namespace {

using k2d::Node;

// A Sunday, the hardest day of its week, and the Monday after it.
constexpr const char* kHardDay = "2024,6,9";
constexpr const char* kEasyDay = "2024,6,10";
// The dialog's buttons can be pressed 3.5 s after it opens.
constexpr double kButtonsLive = 3.6;
// The win animation's gold flies for 0.5 s.
constexpr double kGoldFlight = 0.55;
// The play screen waits 4 s after the last move before the result.
constexpr int kResultFrames = 5 * 60;

DailyChallengeMgr* challenge()
{
    return DailyChallengeMgr::getInstance();
}

// The squares of the board as (cover, colour) per cell, -1 for none.
std::vector<int> boardSquares()
{
    std::vector<int> squares;
    GameBoardBase* board = GameLayerData::getIntance()->getCurGameBoard();
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) {
            const Grid* g = board ? board->getGrid(row, col) : nullptr;
            squares.push_back(g ? g->getCoverType() * 10 + g->getFileNum() : -1);
        }
    return squares;
}

// The squares a fresh copy of a day's level lays.
std::vector<int> levelSquares(const std::string& key)
{
    std::vector<int> squares;
    const ChallengeInfo* level = challenge()->getChallengeInfo(key);
    for (size_t i = 0; i < 100; ++i) {
        const bool there = level && level->covers[i] >= 1 && level->fileNums[i] >= 1;
        squares.push_back(there ? (level->covers[i] - 1) * 10 + std::clamp<int>(level->fileNums[i], 1, 7)
                                : -1);
    }
    return squares;
}

std::vector<int> trayTypes()
{
    std::vector<int> types;
    for (Cell* piece : GameLayerData::getIntance()->getCurTouchBoard()->getAllCellsVec())
        types.push_back(piece ? piece->getType() : -1);
    return types;
}

class Journey : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        ASSERT_TRUE(openChallengeTab(game));
    }

    void startSelectedDay()
    {
        ASSERT_TRUE(game.tap(challengeTab(game)->getMapNode("CRoot2/btn_play")));
        game.frames(1);
        game.advance(1.0);
        ASSERT_NE(playScreen(game), nullptr);
        ASSERT_EQ(GameData::getInstance()->getGameMode(), GameData::kModeChallenge);
    }

    // Plays until the result dialog is up.
    void playToResult(Bot& bot)
    {
        playOut(bot);
        ASSERT_TRUE(GameLayerData::getIntance()->getIsGameOver());
        game.framesUntil([this] { return resultDialog(game) != nullptr; }, kResultFrames);
        ASSERT_NE(resultDialog(game), nullptr);
    }
};

TEST_F(Journey, PagesStartsLeavesResumesLosesAndWins)
{
    HomeChallengeLayer* tab = challengeTab(game);
    MonthPageView* calendar = tab->getPageView();
    auto* play = tab->getMapNode<k2d::Widget>("CRoot2/btn_play");
    auto* month = tab->getMapNode<k2d::TextBMFont>("CRoot/day_date");
    EXPECT_EQ(tab->getSelectedKey(), "2024,6,15") << "today, not yet played";
    EXPECT_EQ(month->getString(), "2024-06");

    // --- paging ---
    const int june = calendar->getCurPageIndex();
    EXPECT_EQ(june, calendar->getMaxPage() - 1) << "today's month is the last page";
    EXPECT_FALSE(tab->getMapNode<k2d::Widget>("CRoot/btn_next")->isEnabled());
    ASSERT_TRUE(game.tap(tab->getMapNode("CRoot/btn_before")));
    game.advance(kPageSeconds);
    EXPECT_EQ(calendar->getCurPageIndex(), june - 1);
    EXPECT_EQ(month->getString(), "2024-05");
    EXPECT_FALSE(play->isEnabled()) << "the chosen day is not on this page";
    ASSERT_TRUE(tapDay(game, "2024,5,20"));
    EXPECT_EQ(tab->getSelectedKey(), "2024,5,20");
    EXPECT_TRUE(play->isEnabled());
    ASSERT_TRUE(game.tap(tab->getMapNode("CRoot/btn_next")));
    game.advance(kPageSeconds);
    EXPECT_EQ(month->getString(), "2024-06");
    EXPECT_FALSE(play->isEnabled());
    ASSERT_TRUE(tapDay(game, "2024,6,20"));
    EXPECT_EQ(tab->getSelectedKey(), "2024,5,20") << "a later day cannot be chosen";
    ASSERT_TRUE(tapDay(game, kHardDay));
    EXPECT_TRUE(play->isEnabled());
    game.screenshot("journey_calendar");

    // --- start, leave with points, resume ---
    startSelectedDay();
    const ChallengeInfo* level = challenge()->getChallengeInfo(kHardDay);
    EXPECT_EQ(boardSquares(), levelSquares(kHardDay));
    auto* top = dynamic_cast<GameTopNode*>(GameLayerData::getIntance()->getCurTopBoard());
    EXPECT_EQ(top->getMapNode<k2d::TextBMFont>("root/font_best")->getString(), std::to_string(level->score));
    game.drawFrames(2);
    game.screenshot("journey_level");
    Bot bot(game);
    ASSERT_EQ(playOut(bot, 3), 3);
    const int score = GameData::getInstance()->getCurScoreNum();
    ASSERT_GT(score, 0);
    const std::vector<int> board = boardSquares();
    const std::vector<int> tray = trayTypes();
    std::vector<uint8_t> saved;
    ASSERT_TRUE(
        k2d::FileUtils::getInstance().readFile(game.writableDir() + "/ChallengeLevel20240609.data", saved));
    EXPECT_EQ(saved.size(), 220u);

    ASSERT_TRUE(game.tap(top->getMapNode("root/btn_back")));
    game.frames(1);
    auto* confirm = dynamic_cast<BasicNode*>(game.find("TipsDialog"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(game.tap(confirm->getMapNode("root/btn_yes")));
    game.frames(1);
    game.advance(kTabSeconds);
    ASSERT_NE(challengeTab(game), nullptr) << "back on the calendar";
    EXPECT_FLOAT_EQ(challenge()->getClgLevelPercent(kHardDay), float(score) / float(level->score));
    EXPECT_EQ(challengeTab(game)->getSelectedKey(), kHardDay);
    EXPECT_FALSE(dayCell(game, kHardDay)->getParent()->getChildByName("challenge_star_2024,6,9"));
    game.drawFrames(2);
    game.screenshot("journey_left_with_points");

    startSelectedDay();
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), score);
    EXPECT_EQ(boardSquares(), board);
    EXPECT_EQ(trayTypes(), tray);

    // --- lose, play again ---
    Bot loser(game, Bot::Policy::Random, 7);
    playToResult(loser);
    OverChallengeDialog* dialog = resultDialog(game);
    EXPECT_FALSE(dialog->getFinishState());
    EXPECT_FALSE(hubOf(game)->isVisible() && challengeTab(game)->isVisible() &&
                 hubOf(game)->getParent()->isVisible())
        << "the hub is hidden under a loss";
    EXPECT_FALSE(dialog->getMapNode<k2d::Widget>("btn_play")->isEnabled()) << "not before 3.5 s";
    game.advance(kButtonsLive);
    const float reached = dialog->getFinishPercent();
    EXPECT_EQ(dialog->getMapNode<k2d::Text>("loseNode/percent")->getString(),
              std::to_string(int(reached)) + "%");
    game.drawFrames(2);
    game.screenshot("journey_lost");
    EXPECT_EQ(challenge()->getClgLevelPercent(kHardDay), 0.f);
    ASSERT_TRUE(game.tap(dialog->getMapNode("btn_play")));
    game.frames(1);
    game.advance(1.0);
    ASSERT_NE(playScreen(game), nullptr);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 0);
    EXPECT_EQ(boardSquares(), levelSquares(kHardDay));

    // --- lose again; the back key goes to the calendar ---
    playToResult(loser);
    game.advance(kButtonsLive);
    game.back();
    game.frames(1);
    game.advance(kTabSeconds);
    EXPECT_EQ(resultDialog(game), nullptr);
    EXPECT_EQ(game.find("TipsDialog"), nullptr) << "no quit question over a blank screen";
    ASSERT_NE(challengeTab(game), nullptr);
    EXPECT_TRUE(challengeTab(game)->isVisible());

    // --- win: the gold flies onto the day ---
    ASSERT_TRUE(tapDay(game, kEasyDay));
    startSelectedDay();
    playToResult(bot);
    dialog = resultDialog(game);
    ASSERT_TRUE(dialog->getFinishState());
    EXPECT_TRUE(challenge()->isFinish(kEasyDay));
    bool flying = false;
    k2d::NotificationCenter::getInstance().addObserver(&flying, kMsgClgFlyGoldAnim,
                                                       [&flying](k2d::Ref*) { flying = true; });
    game.framesUntil([&flying] { return flying; }, kResultFrames);
    k2d::NotificationCenter::getInstance().removeObserver(&flying, kMsgClgFlyGoldAnim);
    ASSERT_TRUE(flying);
    EXPECT_FALSE(touchGateOpen(game)) << "no touch while the gold flies";
    game.advance(kGoldFlight);
    Node* gold = dialog->getMapNode("winNode");
    Node* day = dayCell(game, kEasyDay);
    ASSERT_NE(day, nullptr);
    const k2d::Vec2 landed = gold->getParent()->convertToWorldSpace(gold->getPosition());
    const k2d::Vec2 target = day->getParent()->convertToWorldSpace(day->getPosition());
    EXPECT_NEAR(landed.x, target.x, 1.f);
    EXPECT_NEAR(landed.y, target.y, 1.f);
    game.drawFrames(1);
    game.screenshot("journey_gold_landed");
    game.advance(2.0);
    EXPECT_EQ(resultDialog(game), nullptr) << "a won dialog closes by itself";
    EXPECT_EQ(challengeTab(game)->getSelectedKey(), "2024,6,11") << "on to the next day still to play";
    EXPECT_NE(dayCell(game, kEasyDay)->getParent()->getChildByName("challenge_star_2024,6,10"), nullptr);
}

} // namespace
} // namespace korvane::test
