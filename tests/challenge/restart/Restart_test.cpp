// A day left by a kill: the game is stopped mid-level, without leaving it, and started
// again on the same files. The first run is a process of its own (this program run
// again), since a kill ends every manager with the process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "../ChallengeFixture.h"
#include "BoardPicture.h"
#include "TempFolder.h"
#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "game/board/GameBoardBase.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolderVariable = "KORVANE_KILLED_INSTALL";
constexpr const char* kDay = "2024,6,12";
constexpr const char* kStateFile = "state.txt";

// What a player would see again: the score, the squares and the tray.
std::string gameState()
{
    std::ostringstream out;
    out << GameData::getInstance()->getCurScoreNum() << ";";
    out << boardPicture(
        [](const Grid* g) { return std::to_string(g ? g->getCoverType() * 10 + g->getFileNum() : -1) + ","; },
        PictureRows::RowZeroFirst);
    out << ";";
    for (Cell* piece : GameLayerData::getIntance()->getCurTouchBoard()->getAllCellsVec())
        out << (piece ? piece->getType() : -1) << ",";
    return out.str();
}

void startDay(GameHarness& game)
{
    ASSERT_TRUE(game.started());
    enterHub(game);
    ASSERT_TRUE(openChallengeTab(game));
    ASSERT_TRUE(tapDay(game, kDay));
    ASSERT_TRUE(game.tap(challengeTab(game)->getMapNode("CRoot2/btn_play")));
    game.frames(1);
    game.advance(1.0);
    ASSERT_NE(playScreen(game), nullptr);
}

// The run that is killed: a few moves, then the files are taken as they lie.
TEST(Restart, DISABLED_KilledRun)
{
    const char* folder = std::getenv(kFolderVariable);
    ASSERT_NE(folder, nullptr);
    GameHarness game;
    startDay(game);
    Bot bot(game);
    ASSERT_EQ(playOut(bot, 4), 4);
    game.frames(2); // the settings store writes at the start of a frame
    fs::copy(game.writableDir(), fs::path(folder) / "install", fs::copy_options::recursive);
    std::ofstream(fs::path(folder) / kStateFile) << gameState();
}

TEST(Restart, ADayPlayedWhenTheAppWasKilledIsResumed)
{
    const TempFolder killed;
    const fs::path folder = killed.root();
    const std::string command = "env " + std::string(kFolderVariable) + "=" + folder.string() + " " +
                                fs::read_symlink("/proc/self/exe").string() +
                                " --gtest_also_run_disabled_tests --gtest_filter=Restart.DISABLED_KilledRun";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string before;
    std::getline(std::ifstream(folder / kStateFile), before);
    ASSERT_FALSE(before.empty());

    GameHarness game({.restoreFrom = (folder / "install").string()});
    startDay(game);
    const int target = DailyChallengeMgr::getInstance()->getChallengeInfo(kDay)->score;
    const int score = std::atoi(before.c_str());
    // At start the day's progress was measured again from its level file.
    EXPECT_FLOAT_EQ(DailyChallengeMgr::getInstance()->getClgLevelPercent(kDay), float(score) / float(target));
    EXPECT_EQ(gameState(), before);
}

} // namespace
} // namespace korvane::test
