// ChallengeFixture: the game taken onto the hub's challenge tab as a returning player
// meets it, with the look-ups and touches the daily challenge's screen tests share: the
// tab, its calendar and its pages, a tap on a day by its key, and a game played by the
// bot through real touches until it ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../home/HubFixture.h"
#include "Bot.h"
#include "challenge/HomeChallengeLayer.h"
#include "challenge/MonthItem.h"
#include "challenge/MonthPageView.h"
#include "challenge/OverChallengeDialog.h"
#include "game/board/GameLayerData.h"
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

} // namespace korvane::test
