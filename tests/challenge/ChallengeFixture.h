// ChallengeFixture: the game taken onto the hub's challenge tab as a returning player
// meets it, with the look-ups and touches the daily challenge's screen tests share: the
// tab, its calendar and its pages, a tap on a day by its key, and a game played by the
// bot through real touches until it ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../home/HubFixture.h"
#include "BoardPicture.h"
#include "Bot.h"
#include "app/GameData.h"
#include "challenge/ChallengeDates.h"
#include "challenge/ChallengeSource.h"
#include "challenge/HomeChallengeLayer.h"
#include "challenge/MonthItem.h"
#include "challenge/MonthPageView.h"
#include "challenge/OverChallengeDialog.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameLayerBase.h"

namespace korvane::test {

// A calendar page's snap and a month arrow's scroll settle in this time.
inline constexpr double kPageSeconds = 0.5;
// A tab's drop-in and the frame after it, which opens the touch gate again.
inline constexpr double kTabSeconds = kSwitchSeconds + 0.1;

inline HomeChallengeLayer* challengeTab(const GameHarness& game)
{
    HomeLayer* hub = hubOf(game);
    return hub ? dynamic_cast<HomeChallengeLayer*>(hub->getTabLayer(HomeLayer::kChallenge)) : nullptr;
}

// From the hub, through its tab button.
inline ::testing::AssertionResult openChallengeTab(GameHarness& game)
{
    HomeLayer* hub = hubOf(game);
    if (!hub)
        return ::testing::AssertionFailure() << "no hub";
    game.advance(kTabSeconds);
    // A pop-up the hub opens by itself (the event announcement) is closed as a player would.
    for (int i = 0; i < 3 && DialogMgr::getInstance()->hasDialog(); ++i) {
        game.back();
        game.advance(kPageSeconds);
    }
    if (auto tapped = game.tap(hub->getMapNode("BRoot/challenge")); !tapped)
        return tapped;
    game.advance(kTabSeconds);
    return challengeTab(game) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no tab";
}

// The day cell of a key on the page on screen, or null.
inline k2d::Node* dayCell(const GameHarness& game, const std::string& key)
{
    HomeChallengeLayer* tab = challengeTab(game);
    MonthItem* page = tab && tab->getPageView() ? tab->getPageView()->getCurMonthItem() : nullptr;
    if (!page)
        return nullptr;
    for (k2d::Node* cell : page->getDayCells())
        if (cell->isVisible() && cell->getName() == key)
            return cell;
    return nullptr;
}

inline ::testing::AssertionResult tapDay(GameHarness& game, const std::string& key)
{
    k2d::Node* cell = dayCell(game, key);
    if (!cell)
        return ::testing::AssertionFailure() << "no day " << key << " on the page on screen";
    return game.tap(cell);
}

inline GameLayerBase* playScreen(const GameHarness& game)
{
    return dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
}

inline OverChallengeDialog* resultDialog(const GameHarness& game)
{
    return dynamic_cast<OverChallengeDialog*>(game.find("OverChallengeDialog"));
}

// The bot plays until the game is over or `moves` moves were made; the moves made.
inline int playOut(Bot& bot, int moves = 1000)
{
    int made = 0;
    for (; made < moves && !GameLayerData::getIntance()->getIsGameOver(); ++made) {
        const BotMove move = bot.choose();
        if (move.kind == BotMove::Kind::None)
            break;
        bot.play(move);
    }
    return made;
}

// The result dialog opens 4 s after the last move of a day; its buttons can be pressed
// 3.5 s after it opens; a won one has closed itself 3.2 s after it opened.
inline constexpr int kResultFrames = 6 * 60;
inline constexpr double kButtonsLive = 3.6;
inline constexpr double kWinAnimation = 3.5;
inline constexpr int kPopUpsClosed = 3;
inline constexpr int kMovesPerTry = 3000;

// From the calendar: to the day's page with the month arrows, the day, and Play.
inline ::testing::AssertionResult startDay(GameHarness& game, const std::string& key)
{
    HomeChallengeLayer* tab = challengeTab(game);
    if (!tab)
        return ::testing::AssertionFailure() << "not on the calendar";
    MonthPageView* calendar = tab->getPageView();
    const auto* months = dynamic_cast<const ChallengeSource*>(calendar->getDataSource());
    const int page = months ? months->pageOf(CLG_STR_TO_YMINT(key)) : -1;
    if (page < 0)
        return ::testing::AssertionFailure() << "no page for " << key;
    while (calendar->getCurPageIndex() != page) {
        const char* arrow = calendar->getCurPageIndex() > page ? "CRoot/btn_before" : "CRoot/btn_next";
        if (auto tapped = game.tap(tab->getMapNode(arrow)); !tapped)
            return tapped;
        game.advance(kPageSeconds);
    }
    if (auto tapped = tapDay(game, key); !tapped)
        return tapped;
    if (tab->getSelectedKey() != key)
        return ::testing::AssertionFailure() << key << " could not be chosen";
    if (auto tapped = game.tap(tab->getMapNode("CRoot2/btn_play")); !tapped)
        return tapped;
    game.frames(1);
    game.advance(1.0);
    return playScreen(game) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "no game";
}

// The pieces of a try at a day: the same on every run.
inline uint32_t seedOf(const std::string& key, int attempt)
{
    int year = 0, month = 0, day = 0;
    CLG_Str_To_Int(key, year, month, day);
    return uint32_t(challenge::dayNumber(year, month, day)) * 31u + uint32_t(attempt);
}

// The bot plays one try of the day on screen to its result, and the result is seen
// through: a win to the end of its animation (and the rate prompt it may bring, closed
// with the back key), a loss to "Try again" (the next seed) or, after the last try, to
// the calendar. True when the try was won.
inline bool playTry(GameHarness& game, const std::string& key, int attempt, bool lastTry)
{
    Bot bot(game);
    playOut(bot, kMovesPerTry);
    game.framesUntil([&game] { return resultDialog(game) != nullptr; }, kResultFrames);
    OverChallengeDialog* dialog = resultDialog(game);
    if (!dialog) {
        {
            auto* b = GameLayerData::getIntance()->getCurGameBoard();
            fprintf(stderr, "%s", boardPicture(b->occupancy()).c_str());
            for (Cell* c : GameLayerData::getIntance()->getCurTouchBoard()->getAllCellsVec())
                fprintf(stderr, "piece %d dir %d\n", c ? c->getType() : -1, c ? c->getRotateDirection() : -1);
            fprintf(stderr, "over %d score %d\n", GameLayerData::getIntance()->getIsGameOver(),
                    GameData::getInstance()->getCurScoreNum());
        }
        ADD_FAILURE() << key << ": no result";
        return false;
    }
    if (dialog->getFinishState()) {
        game.advance(kWinAnimation);
        for (int i = 0; i < kPopUpsClosed && DialogMgr::getInstance()->hasDialog(); ++i) {
            game.back();
            game.advance(kPageSeconds);
        }
        return true;
    }
    game.advance(kButtonsLive);
    game.seed(seedOf(key, attempt + 1), seedOf(key, attempt + 1));
    EXPECT_TRUE(game.tap(dialog->getMapNode(lastTry ? "btn_challenge" : "btn_play")));
    game.frames(1);
    game.advance(lastTry ? kTabSeconds : 1.0);
    return false;
}

// Starts the day and plays it until won or `seeds` tries were made; the tries, negative
// when it was never won.
inline int winDay(GameHarness& game, const std::string& key, int seeds)
{
    game.seed(seedOf(key, 0), seedOf(key, 0));
    if (auto started = startDay(game, key); !started) {
        ADD_FAILURE() << started.message();
        return -seeds;
    }
    for (int attempt = 0; attempt < seeds; ++attempt)
        if (playTry(game, key, attempt, attempt + 1 == seeds))
            return attempt + 1;
    return -seeds;
}

} // namespace korvane::test
