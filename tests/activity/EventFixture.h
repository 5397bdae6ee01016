// EventFixture: what the event's game tests share: level files written by hand into the
// writable directory (records of 316 bytes and a fixed-order text), the event made the
// current one, a level started on the play screen as the event tab starts it, and a
// drop of a tray piece onto chosen cells through real touches.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../home/HubFixture.h"
#include "Bot.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "app/SceneManager.h"
#include "core/RefPtr.h"
#include "game/board/BoardRules.h"
#include "game/board/Cell.h"
#include "game/board/GameLayerData.h"
#include "storage/UserDefault.h"

namespace korvane::test {

// The pieces a test level's fixed order names, by shape id.
constexpr int kSingle = 0;
constexpr int kSquare = 9; // 2 x 2
// An L of four that covers (r, c), (r+1, c), (r+1, c+1), (r+1, c+2) from its head.
constexpr int kLFour = 24;
constexpr int kBlock = 17; // the 3 x 3 block, alike in every direction

// One level as a test draws it: layers by cell, row 0 at the bottom.
struct LevelDraft {
    int id = 1;
    int mode = 2;
    int scoreGoal = 0;
    std::vector<std::array<int, 3>> targets;  // kind, category, count
    std::vector<std::pair<int, int>> squares; // cell (row * 10 + col), kind
    std::vector<std::pair<int, int>> covers;  // cell, count
    std::vector<int> bubbles;                 // cells
    std::vector<int> fixed;                   // the fixed piece order

    LevelDraft& fillRow(int row, const std::set<int>& except, int kind = 3)
    {
        for (int col = 0; col < 10; ++col)
            if (!except.count(col))
                squares.push_back({row * 10 + col, kind});
        return *this;
    }
    LevelDraft& fillCol(int col, const std::set<int>& except, int kind = 5)
    {
        for (int row = 0; row < 10; ++row)
            if (!except.count(row))
                squares.push_back({row * 10 + col, kind});
        return *this;
    }
};

inline std::vector<uint8_t> recordOf(const LevelDraft& d)
{
    std::vector<uint8_t> r(316, 0);
    r[0] = uint8_t(d.id & 0xff), r[1] = uint8_t(d.id >> 8), r[2] = uint8_t(d.mode);
    r[4] = uint8_t(d.scoreGoal & 0xff), r[5] = uint8_t((d.scoreGoal >> 8) & 0xff);
    for (size_t i = 0; i < d.targets.size() && i < 3; ++i)
        r[6 + i] = uint8_t(d.targets[i][0]), r[9 + i] = uint8_t(d.targets[i][1]),
              r[12 + i] = uint8_t(d.targets[i][2]);
    for (const int cell : d.bubbles)
        r[15 + size_t(cell)] = 1;
    for (const auto& [cell, kind] : d.squares)
        r[115 + size_t(cell)] = uint8_t(kind);
    for (const auto& [cell, count] : d.covers)
        r[215 + size_t(cell)] = uint8_t(count);
    return r;
}

// Eight levels of a score goal; level `rewardLevel` is won by one single dropped on (0, 0):
// row 0 clears with its one target jewel.
inline std::vector<LevelDraft> eightLevels(int rewardLevel)
{
    std::vector<LevelDraft> levels;
    for (int id = 1; id <= 8; ++id)
        levels.push_back({.id = id, .mode = 1, .scoreGoal = 500});
    LevelDraft& reward = levels[size_t(rewardLevel - 1)];
    reward = {.id = rewardLevel,
              .targets = {{11, 1, 1}},
              .squares = {{5, 11}},
              .fixed = {kSingle, kSingle, kSingle}};
    reward.fillRow(0, {0, 5});
    return levels;
}

// Writes "activity/event_<n>.bin" and its fixed orders into the writable directory.
inline void writeEvent(const GameHarness& game, int n, const std::vector<LevelDraft>& levels)
{
    namespace fs = std::filesystem;
    fs::create_directories(game.writableDir() + "activity");
    std::ofstream bin(game.writableDir() + "activity/event_" + std::to_string(n) + ".bin", std::ios::binary);
    std::string fixed;
    for (const LevelDraft& d : levels) {
        const auto r = recordOf(d);
        bin.write(reinterpret_cast<const char*>(r.data()), std::streamsize(r.size()));
        if (d.fixed.empty())
            continue;
        fixed += (fixed.empty() ? "" : ";") + std::to_string(d.id) + "|";
        for (size_t i = 0; i < d.fixed.size(); ++i)
            fixed += (i ? "," : "") + std::to_string(d.fixed[i]);
    }
    std::ofstream(game.writableDir() + "activity/eventFixed_" + std::to_string(n) + ".txt") << fixed;
}

// The event n made the running one, its levels loaded, at `level`.
inline void useEvent(int n, int level)
{
    ActivityConfigMgr* mgr = ActivityConfigMgr::getInstance();
    const std::string id = std::to_string(n);
    k2d::UserDefault::getInstance().setStringForKey("activity_curr_info", id + "-" + id + "-" + id + "-1");
    mgr->readCurrentActivity();
    mgr->toloadLevelConfig(n);
    mgr->set__activityCurLevel(level);
}

// Starts the current level as the tab's play button does and lets its start play out.
inline void startLevel(GameHarness& game, int level)
{
    ActivityGameData* run = ActivityGameData::getInstance();
    // A level of an earlier test starts afresh: no save, so no block in memory either.
    run->clearCache();
    run->loadCache();
    run->gameInit(level);
    SceneManager::getInstance().gotoScene(kSceneEventGame, true);
    game.frames(2);
    // The goals fly into the bar (0.81 s, then about 1.2 s) and the board starts.
    game.advance(2.6);
}

// A tray piece dropped through real touches so that it covers exactly `cells`.
inline ::testing::AssertionResult dropOn(GameHarness& game, int slot,
                                         const std::vector<shapes::Offset>& cells)
{
    // Held, so that a refill's new piece can never take the placed one's address.
    const k2d::RefPtr<Cell> piece = Bot::pieceOf(slot);
    if (!piece)
        return ::testing::AssertionFailure() << "no piece in slot " << slot;
    auto key = [](const std::vector<shapes::Offset>& v) {
        std::set<std::pair<int, int>> s;
        for (const auto o : v)
            s.insert({o.row, o.col});
        return s;
    };
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            if (key(rules::cover(piece->getType(), piece->getRotateDirection(),
                                 {int8_t(row), int8_t(col)})) == key(cells)) {
                // The bot's drag, with the finger held still at the end until the piece has
                // caught up with it.
                Bot bot(game);
                bot.drop({BotMove::Kind::Place, slot, row, col});
                if (Bot::pieceOf(slot) == piece) {
                    game.advance(0.5);
                    bot.drop({BotMove::Kind::Place, slot, row, col});
                }
                game.advance(0.75);
                if (Bot::pieceOf(slot) == piece)
                    return ::testing::AssertionFailure() << "the piece in slot " << slot << " was not placed";
                return ::testing::AssertionSuccess();
            }
    return ::testing::AssertionFailure()
           << "the piece in slot " << slot << " (type " << piece->getType() << ") cannot cover those cells";
}

class EventBoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.started());
        // The built-in event 1 runs (once per process: the first call decides).
        ActivityConfigMgr::getInstance()->init("1-1-0-000101-991231");
        enterHub(game);
        game.advance(kSettleSeconds); // the tab's drop-in opens the touch gate again
    }
    GameHarness game;
};

} // namespace korvane::test
