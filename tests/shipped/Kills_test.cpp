// The game killed at random moments of play, as a phone kills an app: each start is a
// process of its own that plays the classic game with the bot through real touches and is
// sent SIGKILL at a random time; the next start gets only what the writable directory
// holds. After every kill no file there is torn, the game starts again, and it resumes the
// game that the last finished move saved (no move is lost once its save was reported).
//
// KORVANE_KILLS sets the number of kills (10 by default; `./check soak` asks for 200) and
// KORVANE_SEED the seed of the kill times and the bot; a failure prints both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "Bot.h"
#include "ChildProcess.h"
#include "InstallSteps.h"
#include "game/board/GameLayerData.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

constexpr int kDefaultKills = 10;
// A start's splash, hub and resumed game take a few seconds; a kill lands anywhere from
// the launch to a few seconds of play.
constexpr auto kKillWindow = 6000ms;
constexpr auto kStartTimeout = 120s;
constexpr int kMovesAtMost = 400;

unsigned envNumber(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

// A start that goes on playing until it is killed: it names its writable directory, says
// what it resumed, and reports each move once the move's save is in the file.
int playUntilKilled(int reportFd, const std::string& install, uint32_t seed)
{
    HarnessOptions options;
    options.restoreFrom = install;
    options.seed = seed;
    options.cSeed = seed;
    GameHarness game(options);
    if (!game.started()) {
        ChildProcess::report(reportFd, "error the game did not start");
        return 1;
    }
    const std::string dir = game.writableDir();
    ChildProcess::report(reportFd, "dir " + dir);
    std::string why;
    if (!enterClassicFromTheHub(game, why)) {
        ChildProcess::report(reportFd, "error " + why);
        return 1;
    }
    // A write's temporary that a kill left behind is not there once the game has started.
    for (const std::string& torn : tornFiles(dir, false))
        ChildProcess::report(reportFd, "error torn " + torn);
    ChildProcess::report(reportFd, "resumed " + currentGame().text());
    Bot bot(game, Bot::Policy::LookAhead, seed);
    for (int move = 0; move < kMovesAtMost; ++move) {
        if (GameLayerData::getIntance()->getIsGameOver()) {
            game.frames(2);
            ChildProcess::report(reportFd, "over");
            endAsKilled(0);
        }
        const BotMove next = bot.choose();
        if (next.kind == BotMove::Kind::None) {
            game.advance(0.5);
            continue;
        }
        bot.play(next);
        game.advance(0.5);
        const GameState now = currentGame();
        const std::optional<GameState> saved = savedGame(dir);
        if (!saved || !(*saved == now)) {
            ChildProcess::report(reportFd, "error the move to " + now.text() + " is not what the file holds");
            return 1;
        }
        ChildProcess::report(reportFd, "moved " + now.text());
    }
    endAsKilled(0);
}

// The words after the first of a line.
std::string rest(const std::string& line)
{
    const size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

// Moves the killed start's writable directory into the install, as the same phone keeps it.
void keep(const std::string& from, const fs::path& install)
{
    fs::remove_all(install);
    fs::copy(from, install, fs::copy_options::recursive);
    fs::remove_all(from);
}

} // namespace

TEST(Kills, EveryKillLeavesWholeFilesAndAGameThatResumesItsLastSavedMove)
{
    const unsigned kills = envNumber("KORVANE_KILLS", kDefaultKills);
    const unsigned seed = envNumber("KORVANE_SEED", std::random_device{}());
    std::printf("kills %u, seed %u (KORVANE_KILLS=%u KORVANE_SEED=%u replays the kill moments)\n", kills,
                seed, kills, seed);
    SCOPED_TRACE("KORVANE_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);

    const fs::path install = fs::temp_directory_path() / ("korvane-kills-" + std::to_string(getpid()));
    fs::remove_all(install);
    {
        ChildProcess first(firstStart);
        const auto line = first.nextLine(ChildProcess::Clock::now() + kStartTimeout);
        ASSERT_TRUE(line && line->rfind("dir ", 0) == 0) << (line ? *line : "the first start said nothing");
        ASSERT_EQ(first.wait(), 0);
        keep(rest(*line), install);
    }

    // What the last reported move saved: the next start must resume exactly that, or a
    // move made after it.
    std::optional<GameState> lastSaved = savedGame(install.string() + "/");
    int resumedStarts = 0;
    int killedInPlay = 0;
    for (unsigned kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " of " + std::to_string(kills));
        const uint32_t childSeed = random();
        const auto after = std::chrono::milliseconds(std::uniform_int_distribution<int>(
            0, static_cast<int>(std::chrono::milliseconds(kKillWindow).count()))(random));
        ChildProcess child([&](int fd) { return playUntilKilled(fd, install.string(), childSeed); });
        const auto killAt = ChildProcess::Clock::now() + after;
        std::string dir;
        bool resumed = false;
        bool over = false;
        std::optional<GameState> reported;
        auto take = [&](const std::string& line) {
            if (line.rfind("dir ", 0) == 0)
                dir = rest(line);
            else if (line.rfind("error ", 0) == 0)
                ADD_FAILURE() << "the start says: " << rest(line);
            else if (line.rfind("resumed ", 0) == 0) {
                resumed = true;
                ++resumedStarts;
                const auto state = GameState::parse(rest(line));
                ASSERT_TRUE(state);
                if (lastSaved)
                    EXPECT_EQ(state->text(), lastSaved->text()) << "the game resumed is not the one saved";
                else
                    EXPECT_EQ(state->text(), GameState{}.text()) << "with no game saved a new one starts";
            } else if (line.rfind("moved ", 0) == 0) {
                reported = GameState::parse(rest(line));
            } else if (line == "over") {
                over = true;
            }
        };
        while (auto line = child.nextLine(killAt))
            take(*line);
        child.kill();
        const int status = child.wait();
        while (auto line = child.nextLine(ChildProcess::Clock::now()))
            take(*line);
        if (HasFatalFailure() || (status != 128 + SIGKILL && status != 0)) {
            FAIL() << "the start ended with status " << status << " before its kill";
        }
        if (resumed)
            ++killedInPlay;
        if (dir.empty())
            continue; // killed before the harness made its directory: the install is as it was
        for (const std::string& torn : tornFiles(dir, true))
            ADD_FAILURE() << "after the kill: " << torn;
        const std::optional<GameState> file = savedGame(dir);
        if (reported) {
            // The file holds the last reported move, or a later one whose report the kill cut.
            ASSERT_TRUE(file || over) << "the saved game is gone after the move to " << reported->text();
            if (file) {
                EXPECT_TRUE(*file == *reported || file->score > reported->score)
                    << "the file went back from " << reported->text() << " to " << file->text();
            }
        }
        keep(dir, install);
        lastSaved = file;
        if (HasFailure())
            break;
    }
    std::printf("%d of %u starts resumed the game before their kill\n", killedInPlay, kills);
    fs::remove_all(install);
}
