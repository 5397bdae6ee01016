// The packaged event levels played in the real game by the bot, through real touches,
// aiming at each level's targets. The ordinary run plays a sample that meets every kind
// of square; `./check levels` plays every level of the seven events (KORVANE_EVENT_LEVELS
// set to "all"), retries a lost level with other seeds, fails on a level never won and
// prints the first-try win rate by tens of levels. KORVANE_EVENT ("2" or "1,5") picks the
// events, so that ./check can run them side by side; KORVANE_EVENT_REPORT names a file that
// gets one "ten <index> <played> <won at first try>" line per ten and one "never <event>-<level>"
// line per level never won, for ./check to add up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../home/HubFixture.h"
#include "Bot.h"
#include "EventAim.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "app/SceneManager.h"
#include "framework/ui/BasicDialog.h"
#include "game/board/GameLayerData.h"
#include "game/play/GameTopBase.h"
#include "storage/UserDefault.h"

namespace korvane::test {
namespace {

constexpr int kLevels = 80;
constexpr int kMaxMoves = 500;
constexpr int kSeedsPerLevel = 20;
// The level's start animation ends before this.
constexpr double kStartSeconds = 2.6;
// Flights of the last targets reach the bar within this.
constexpr double kArrivalSeconds = 3.0;

// Leaves whatever pop-up the last level opened.
void closeDialogs(GameHarness& game)
{
    std::vector<k2d::Node*> dialogs;
    for (const auto& child : game.scene()->getChildren())
        if (dynamic_cast<BasicDialog*>(child.get()))
            dialogs.push_back(child.get());
    for (k2d::Node* dialog : dialogs)
        dialog->removeFromParent();
}

// One try of one level: true when it was won.
bool playLevel(GameHarness& game, int event, int level, uint32_t seed)
{
    ActivityConfigMgr* mgr = ActivityConfigMgr::getInstance();
    k2d::UserDefault::getInstance().setStringForKey("activity_curr_info", std::to_string(event) + "-" +
                                                                              std::to_string(event) + "-" +
                                                                              std::to_string(event) + "-1");
    mgr->readCurrentActivity();
    mgr->toloadLevelConfig(event);
    mgr->set__activityCurLevel(level);
    ActivityGameData* run = ActivityGameData::getInstance();
    // A try starts afresh: no save, so no block in memory either.
    run->clearCache();
    run->loadCache();
    run->gameInit(level);
    closeDialogs(game);
    game.seed(seed, seed);
    SceneManager::getInstance().gotoScene(kSceneEventGame, true);
    game.frames(2);
    game.advance(kStartSeconds);
    Bot bot(game, Bot::Policy::LookAhead, seed);
    bot.setAim(eventAim());
    GameLayerData* live = GameLayerData::getIntance();
    int move = 0;
    for (; move < kMaxMoves; ++move) {
        if (run->getGameResult() == ActivityGameData::kWon || live->getIsGameOver())
            break;
        const BotMove next = bot.choose();
        if (next.kind == BotMove::Kind::None)
            break;
        bot.play(next);
    }
    game.advance(kArrivalSeconds);
    const bool won = run->getGameResult() == ActivityGameData::kWon;
    if (std::getenv("KORVANE_LEVELS_VERBOSE"))
        std::printf("  event %d level %d seed %u: %d moves, %s\n", event, level, seed, move,
                    won ? "won" : "lost");
    GameTopBase* top = live->getCurTopBoard();
    EXPECT_EQ(won, top && top->getIsSuccess())
        << "event " << event << " level " << level << ": the bar and the run state disagree";
    return won;
}

struct Tally {
    int first = 0;
    int played = 0;
};

struct Tallies {
    std::vector<Tally> tens = std::vector<Tally>(kLevels / 10);
    std::vector<std::string> never;
};

void playEvent(GameHarness& game, int event, const std::vector<int>& levels, int seeds, Tallies& tally)
{
    for (const int level : levels) {
        bool won = false;
        int tries = 0;
        for (; tries < seeds && !won; ++tries)
            won = playLevel(game, event, level, uint32_t(event * 1000 + level * 7 + tries));
        Tally& ten = tally.tens[size_t((level - 1) / 10)];
        ++ten.played;
        ten.first += won && tries == 1;
        if (!won)
            tally.never.push_back(std::to_string(event) + "-" + std::to_string(level));
        EXPECT_TRUE(won) << "event " << event << " level " << level << " was never won in " << seeds
                         << " tries";
        std::printf("event %d level %d: %s after %d tr%s\n", event, level, won ? "won" : "lost", tries,
                    tries == 1 ? "y" : "ies");
        std::fflush(stdout);
    }
}

class EventLevels : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.started());
        enterHub(game);
    }
    GameHarness game;
};

TEST_F(EventLevels, EveryKindOfSquareIsPlayedAndWon)
{
    const char* all = std::getenv("KORVANE_EVENT_LEVELS");
    if (all && std::string(all) == "all")
        GTEST_SKIP() << "the whole set runs in EventLevels.AllLevels";
    // Event 1 meets the score goal, the target jewels, ice, then bubbles, squirrels and
    // baskets (its order), each first in its lesson and then mixed.
    Tallies tally;
    playEvent(game, 1, {1, 5, 9, 13, 19, 25, 30, 40}, 5, tally);
}

TEST_F(EventLevels, AllLevels)
{
    const char* all = std::getenv("KORVANE_EVENT_LEVELS");
    if (!all || std::string(all) != "all")
        GTEST_SKIP() << "KORVANE_EVENT_LEVELS=all plays every level";
    std::vector<int> events = {1, 2, 3, 4, 5, 6, 7};
    if (const char* chosen = std::getenv("KORVANE_EVENT")) {
        events.clear();
        std::stringstream list(chosen);
        for (std::string item; std::getline(list, item, ',');)
            if (const int event = std::atoi(item.c_str()); event >= 1 && event <= 7)
                events.push_back(event);
        ASSERT_FALSE(events.empty()) << "KORVANE_EVENT names no event from 1 to 7: " << chosen;
    }
    std::vector<int> levels;
    for (int level = 1; level <= kLevels; ++level)
        levels.push_back(level);
    Tallies tally;
    for (const int event : events)
        playEvent(game, event, levels, kSeedsPerLevel, tally);
    std::printf("first-try wins by tens of levels:");
    for (size_t i = 0; i < tally.tens.size(); ++i)
        std::printf(" %zu-%zu %d/%d", i * 10 + 1, i * 10 + 10, tally.tens[i].first, tally.tens[i].played);
    std::printf("\n");
    if (const char* report = std::getenv("KORVANE_EVENT_REPORT")) {
        std::ofstream out(report);
        for (size_t i = 0; i < tally.tens.size(); ++i)
            out << "ten " << i << ' ' << tally.tens[i].played << ' ' << tally.tens[i].first << '\n';
        for (const std::string& level : tally.never)
            out << "never " << level << '\n';
        EXPECT_TRUE(out.good()) << "could not write " << report;
    }
}

} // namespace
} // namespace korvane::test
