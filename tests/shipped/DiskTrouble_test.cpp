// The writable directory refusing writes: full, and read-only. The game must start,
// resume the saved game, play on, say in its log that its writes failed, and leave the old
// files whole, so that the next start on a sound disk resumes the last game that was
// really saved (never one whose save failed).
//
// A full disk: an unprivileged test cannot mount a tiny file system, so the start's process
// gets a file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored): the kernel cuts each write
// at the limit and fails the rest with EFBIG, as a full disk cuts it with ENOSPC; no part of
// the game's file layer is replaced. Read-only: the folder and its files are made 0500 /
// 0400, and a start run as root first gives up the capability that overrides permissions.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "Bot.h"
#include "ChildProcess.h"
#include "InstallSteps.h"
#include "TempFolder.h"
#include "game/board/GameLayerData.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartTimeout = 120s;
constexpr int kMovesBeforeTrouble = 4;
constexpr int kMovesInTrouble = 4;
// Smaller than any file the game writes whole, so every write is cut short.
constexpr rlim_t kFullAfterBytes = 64;

enum class Trouble { None, Full, ReadOnly };

// Root ignores permission bits; without CAP_DAC_OVERRIDE it obeys them like anyone.
bool obeyPermissions()
{
    if (::geteuid() != 0)
        return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const uint32_t override = 1u << CAP_DAC_OVERRIDE;
    data[0].effective &= ~override;
    data[0].permitted &= ~override;
    data[0].inheritable &= ~override;
    return ::syscall(SYS_capset, &header, data) == 0;
}

bool makeTrouble(Trouble trouble, const std::string& dir)
{
    if (trouble == Trouble::Full) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kFullAfterBytes, kFullAfterBytes};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    if (trouble == Trouble::ReadOnly) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.is_regular_file())
                ::chmod(entry.path().c_str(), 0400);
        }
        return ::chmod(dir.c_str(), 0500) == 0 && obeyPermissions();
    }
    return true;
}

// One start from `install`: the hub, the classic game it resumes, then some moves; with
// trouble, the writable directory fails writes from the first frame on.
int start(int reportFd, const std::string& install, Trouble trouble, int moves)
{
    // The game's log comes through the report pipe: a log file would be cut by the limit of
    // a full disk like any other.
    ::dup2(reportFd, STDERR_FILENO);
    GameHarness game(restarting(install));
    if (!game.started()) {
        ChildProcess::report(reportFd, "error the game did not start");
        return 1;
    }
    const std::string dir = game.writableDir();
    ChildProcess::report(reportFd, "dir " + dir);
    if (!makeTrouble(trouble, dir)) {
        ChildProcess::report(reportFd, "error the trouble could not be made");
        endAsKilled(1);
    }
    std::string why;
    if (!enterClassicFromTheHub(game, why)) {
        ChildProcess::report(reportFd, "error " + why);
        endAsKilled(1);
    }
    ChildProcess::report(reportFd, "resumed " + currentGame().text());
    Bot bot(game, Bot::Policy::LookAhead, 7);
    for (int move = 0; move < moves; ++move) {
        bot.play(bot.choose());
        game.advance(0.5);
    }
    ChildProcess::report(reportFd, "played " + currentGame().text());
    game.frames(2);
    endAsKilled(0);
}

struct StartRun {
    std::string dir;
    std::string resumed;
    std::string played;
    std::string log;
    int status = -1;
};

bool isLogLine(const std::string& line)
{
    return line.size() > 2 && line[1] == '/';
}

StartRun runStart(const std::string& install, Trouble trouble, int moves)
{
    StartRun run;
    ChildProcess child([&](int fd) { return start(fd, install, trouble, moves); });
    while (auto line = child.nextLine(ChildProcess::Clock::now() + kStartTimeout)) {
        if (isLogLine(*line)) {
            run.log += *line + "\n";
            continue;
        }
        const size_t space = line->find(' ');
        const std::string word = line->substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line->substr(space + 1);
        if (word == "dir")
            run.dir = rest;
        else if (word == "resumed")
            run.resumed = rest;
        else if (word == "played")
            run.played = rest;
        else
            ADD_FAILURE() << "the start says: " << *line;
    }
    run.status = child.wait();
    return run;
}

std::map<std::string, std::string> contentsOf(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

class DiskTrouble : public ::testing::TestWithParam<Trouble> {
protected:
    void SetUp() override
    {
        // A new player's tutorial, then a returning player's few moves: a game is saved.
        const FirstStartRun first = runFirstStart(kStartTimeout);
        ASSERT_TRUE(first.saidDir()) << (first.line ? *first.line : "the first start said nothing");
        ASSERT_EQ(first.status, 0);
        const StartRun played = runStart(first.dir(), Trouble::None, kMovesBeforeTrouble);
        fs::remove_all(first.dir());
        ASSERT_EQ(played.status, 0);
        fs::copy(played.dir, install(), fs::copy_options::recursive);
        fs::remove_all(played.dir);
        saved_ = savedGame(install() + "/");
        ASSERT_TRUE(saved_) << "no game saved to resume";
    }
    void TearDown() override
    {
        // A read-only start leaves its folder read-only; the folder goes with the fixture.
        for (const auto& entry : fs::recursive_directory_iterator(base_))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }

    [[nodiscard]] std::string install() const { return (base_ / "install").string(); }

    const TempFolder folder_;
    const fs::path base_ = folder_.root();
    std::optional<GameState> saved_;
};

TEST_P(DiskTrouble, TheGameStartsAndPlaysLogsItsFailedWritesAndTheLastRealSaveSurvives)
{
    const std::map<std::string, std::string> before = contentsOf(install());
    StartRun troubled = runStart(install(), GetParam(), kMovesInTrouble);
    ASSERT_EQ(troubled.status, 0) << "the start in trouble ended badly; its log:\n" << troubled.log;
    EXPECT_EQ(troubled.resumed, saved_->text()) << "the saved game was resumed";
    const auto played = GameState::parse(troubled.played);
    ASSERT_TRUE(played);
    EXPECT_GT(played->score, saved_->score) << "the game played on";

    fs::permissions(troubled.dir, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(contentsOf(troubled.dir), before) << "every old file is whole and nothing else was left";
    EXPECT_NE(troubled.log.find("cannot write"), std::string::npos) << "the settings store says so";
    EXPECT_NE(troubled.log.find("classic game could not be saved"), std::string::npos) << "the save says so";

    // On a sound disk again: the game is the last one really saved.
    const StartRun after = runStart(troubled.dir, Trouble::None, 0);
    fs::remove_all(troubled.dir);
    ASSERT_EQ(after.status, 0);
    EXPECT_EQ(after.resumed, saved_->text());
    fs::remove_all(after.dir);
}

INSTANTIATE_TEST_SUITE_P(Shipped, DiskTrouble, ::testing::Values(Trouble::Full, Trouble::ReadOnly),
                         [](const ::testing::TestParamInfo<Trouble>& param) {
                             return param.param == Trouble::Full ? std::string("Full")
                                                                 : std::string("ReadOnly");
                         });

} // namespace
