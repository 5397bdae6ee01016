// Moves whose writes go to two files, cut short: the files as they lie the moment the
// finger lifts, before the next frame, are what a kill at that moment leaves.
// A park saves the tray without the piece at once, so the parked piece must be on disk by
// then too; a sign-in claim writes its record at once, so its gift must be there by then.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Bot.h"
#include "ChildProcess.h"
#include "InstallSteps.h"
#include "KillScenes.h"
#include "NodePath.h"
#include "TempFolder.h"
#include "framework/ui/DialogMgr.h"
#include "home/SignInDialog.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartTimeout = 120s;

// The start that parks: the files copied into `snapshot` as the finger lifts.
int parkAndTakeTheFiles(int fd, const std::string& install, const std::string& snapshot)
{
    GameHarness game(restarting(install));
    if (!enterClassicOrReport(game, fd))
        return 1;
    // A game with points (one without is not resumed), then a park of a tray piece.
    Bot bot(game);
    bot.play(bot.choose());
    game.frames(2);
    int slot = 0;
    while (slot < Bot::kParkedSlot && !Bot::pieceOf(slot))
        ++slot;
    ChildProcess::report(fd, "before " + playState());
    bot.drop({BotMove::Kind::Park, slot, 0, 0});
    fs::copy(game.writableDir(), snapshot, fs::copy_options::recursive);
    game.frames(2);
    ChildProcess::report(fd, "after " + playState());
    endAsKilled(0);
}

// The start that claims the free sign-in gift: the files copied into `snapshot` as the
// finger lifts.
int claimAndTakeTheFiles(int fd, const std::string& install, const std::string& snapshot)
{
    GameHarness game(restarting(install));
    game.advance(4.0);
    DialogMgr::getInstance()->show("SignInDialog", -1);
    game.advance(0.4);
    k2d::Node* dialog = game.find("SignInDialog");
    if (!dialog || !game.tap(findNamed(dialog, "btn_0"))) {
        ChildProcess::report(fd, "error the free gift cannot be claimed");
        return 1;
    }
    fs::copy(game.writableDir(), snapshot, fs::copy_options::recursive);
    ChildProcess::report(fd, "claimed the free gift");
    endAsKilled(0);
}

int resume(int fd, const std::string& install)
{
    GameHarness game(restarting(install));
    if (!enterClassicOrReport(game, fd))
        return 1;
    ChildProcess::report(fd, "resumed " + playState());
    endAsKilled(0);
}

// The pieces of a play state ("score|board|tray,tray,tray,parked").
std::string piecesOf(const std::string& state)
{
    return state.substr(state.rfind('|') + 1);
}

} // namespace

class CutWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        const FirstStartRun first = runFirstStart(kStartTimeout);
        ASSERT_TRUE(first.saidDir());
        ASSERT_EQ(first.status, 0);
        fs::copy(first.dir(), install, fs::copy_options::recursive);
        fs::remove_all(first.dir());
    }

    const TempFolder root;
    const fs::path install = root.root() / "install";
    const fs::path snapshot = root.root() / "snapshot";
};

TEST_F(CutWrites, APieceParkedJustBeforeAKillIsStillParkedAtTheNextStart)
{
    std::string after;
    {
        ChildProcess parking(
            [&](int fd) { return parkAndTakeTheFiles(fd, install.string(), snapshot.string()); });
        const std::string before = lineOf(parking, "before", kStartTimeout);
        after = lineOf(parking, "after", kStartTimeout);
        ASSERT_EQ(parking.wait(), 0);
        ASSERT_NE(piecesOf(before), piecesOf(after)) << "the piece was not parked";
        ASSERT_NE(after.substr(after.rfind(',') + 1), "-");
    }
    ChildProcess next([&](int fd) { return resume(fd, snapshot.string()); });
    EXPECT_EQ(piecesOf(lineOf(next, "resumed", kStartTimeout)), piecesOf(after))
        << "the next start does not hold the tray and the parked piece the park left";
    EXPECT_EQ(next.wait(), 0);
}

TEST_F(CutWrites, ASignInClaimJustBeforeAKillKeepsItsGift)
{
    const auto before = SignInState::inFiles(install.string());
    ASSERT_TRUE(before);
    ChildProcess claiming(
        [&](int fd) { return claimAndTakeTheFiles(fd, install.string(), snapshot.string()); });
    (void)lineOf(claiming, "claimed", kStartTimeout);
    ASSERT_EQ(claiming.wait(), 0);
    const auto after = SignInState::inFiles(snapshot.string());
    ASSERT_TRUE(after);
    ASSERT_EQ(after->freeStage, before->freeStage + 1) << "the claim is recorded at once";
    EXPECT_EQ(after->rotate, before->rotate + 1) << "the claimed gift is not on disk with its claim";
}
