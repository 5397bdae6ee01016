/*
 * Walks an install of the game through its first screens in a child process, and lets a test read
 * back what its writable directory holds. The child reports one line on a file descriptor and
 * leaves through endAsKilled, so the files outlive it; the test reads that line and works on the
 * directory it names. currentGame and savedGame build the same GameState, one from the running
 * game and one from the file, so the two can be compared with ==. The steps that drive a game need
 * started() checked first.
 */
#include "InstallSteps.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "BoardPicture.h"
#include "Bot.h"
#include "ChildProcess.h"
#include "NodePath.h"
#include "app/GameData.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/play/GameLayerBase.h"
#include "home/SignInManager.h"
#include "home/SignInRecord.h"
#include "scene/Scene.h"
#include "storage/UserDefault.h"

namespace fs = std::filesystem;

namespace korvane::test {

namespace {

constexpr double kSplashSeconds = 4.0;
constexpr double kTutorialStepSeconds = 1.5;
// Bounds the closing of pop-ups, so a dialog that will not close ends in a failed hub check
// instead of an endless loop.
constexpr int kPopUpsAtMost = 3;
std::vector<uint8_t> bytesOf(const fs::path& path)
{
    // A file that cannot be opened reads as empty, so savedGame tests for existence before it
    // calls this.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The name a whole-file write gives its temporary: the target, ".tmp", the writer's process
// and a count ("SaveGame.data.tmp4242-7").
bool isTemporaryName(const std::string& name)
{
    // The last ".tmp" counts, and one at the very start is refused because no target name stands
    // before it.
    const size_t mark = name.rfind(".tmp");
    if (mark == std::string::npos || mark == 0)
        return false;
    // For "SaveGame.data.tmp4242-7" the tail is "4242-7" and the dash is at 4.
    const std::string tail = name.substr(mark + 4);
    const size_t dash = tail.find('-');
    // Both numbers must be there: "4242", "-7" and "4242-" are all refused.
    if (dash == 0 || dash == std::string::npos || dash + 1 == tail.size())
        return false;
    // Only the first dash is exempt from the digit test, so "42-4-7" is refused too.
    for (size_t i = 0; i < tail.size(); ++i) {
        if (i != dash && (tail[i] < '0' || tail[i] > '9'))
            return false;
    }
    return true;
}

} // namespace

std::string GameState::text() const
{
    return std::to_string(score) + " " + board;
}

std::optional<GameState> GameState::parse(const std::string& text)
{
    // Reads back what text() wrote: the board holds no spaces, so the stream takes it as one word.
    // A line cut short gives nothing, not a smaller board.
    std::istringstream in(text);
    GameState state;
    if (!(in >> state.score >> state.board) || state.board.size() != 100)
        return std::nullopt;
    return state;
}

bool playTheTutorial(GameHarness& game, std::string& why)
{
    game.advance(kSplashSeconds);
    // The cast gives null for a missing layer as well as for one of another type; the guide view
    // then tells the tutorial from an ordinary game.
    auto* layer = dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
    if (!layer || !layer->getGuideView()) {
        why = "a new player does not start in the tutorial";
        return false;
    }
    // Each step's piece waits in the tray's middle slot for its place on the board.
    constexpr int kTargets[3][2] = {{4, 6}, {5, 4}, {5, 4}};
    Bot bot(game);
    for (const auto& target : kTargets) {
        bot.play({BotMove::Kind::Place, 1, target[0], target[1]});
        game.advance(kTutorialStepSeconds);
    }
    // The flag the game itself sets is the proof, so a drag that missed its place shows up here.
    if (!GameData::getInstance()->getIsToturialGuided()) {
        why = "the tutorial did not end after its three moves";
        return false;
    }
    return true;
}

void endAsKilled(int status)
{
    // _exit does not flush stdio, so output still buffered would be lost without this.
    std::fflush(nullptr);
    ::_exit(status);
}

int firstStart(int reportFd)
{
    GameHarness game;
    std::string why;
    if (!game.started() || !playTheTutorial(game, why)) {
        ChildProcess::report(reportFd, "error " + why);
        return 1;
    }
    // The settings store writes on a frame, so the finished tutorial gets its frames before the
    // directory is reported.
    game.frames(2);
    ChildProcess::report(reportFd, "dir " + game.writableDir());
    endAsKilled(0);
}

FirstStartRun runFirstStart(std::chrono::seconds timeout)
{
    FirstStartRun run;
    ChildProcess first(firstStart);
    run.line = first.nextLine(ChildProcess::Clock::now() + timeout);
    // Only a child that named its directory is known to be ending; waiting for a silent one could
    // outlast the timeout.
    if (run.saidDir())
        run.status = first.wait();
    return run;
}

std::string lineOf(ChildProcess& child, const std::string& word, std::chrono::seconds timeout)
{
    while (auto line = child.nextLine(ChildProcess::Clock::now() + timeout)) {
        if (line->rfind("error ", 0) == 0)
            ADD_FAILURE() << *line;
        // The space keeps a word from matching a longer one. Lines passed over on the way are
        // consumed, so words must be asked for in the order they are sent.
        if (line->rfind(word + " ", 0) == 0)
            return line->substr(word.size() + 1);
    }
    ADD_FAILURE() << "no '" << word << "' line";
    return {};
}

HarnessOptions restarting(const std::string& install)
{
    HarnessOptions options;
    options.restoreFrom = install;
    return options;
}

bool enterClassicOrReport(GameHarness& game, int fd)
{
    std::string why;
    if (!game.started() || !enterClassicFromTheHub(game, why)) {
        ChildProcess::report(fd, "error " + why);
        return false;
    }
    return true;
}

bool enterClassicFromTheHub(GameHarness& game, std::string& why)
{
    game.advance(kSplashSeconds);
    // Each pass taps the close button of the visible dialogs, then gives them a second to go and a
    // following one to appear.
    for (int popUps = 0; popUps < kPopUpsAtMost && DialogMgr::getInstance()->hasDialog(); ++popUps) {
        for (const auto& child : game.scene()->getChildren()) {
            if (dynamic_cast<BasicDialog*>(child.get()) && child->isVisible())
                (void)game.tap(findNamed(child.get(), "btn_close"));
        }
        game.advance(1.0);
    }
    k2d::Node* classic = findNamed(game.find("HomeLayer"), "btn_classic");
    if (!classic) {
        why = "the start does not reach the hub";
        return false;
    }
    if (const auto tapped = game.tap(classic); !tapped) {
        why = tapped.message();
        return false;
    }
    game.frames(2);
    game.advance(1.0);
    if (!game.find("GameLayer")) {
        why = "the classic button opens no game";
        return false;
    }
    return true;
}

GameState currentGame()
{
    GameState state;
    state.score = GameData::getInstance()->getCurScoreNum();
    // The row order must be the one savedGame uses, or equal games would compare as different.
    state.board = boardPicture(PictureRows::RowZeroFirst);
    return state;
}

std::optional<GameState> savedGame(const std::string& dir, bool* wholeFile)
{
    const fs::path path = fs::path(dir) / GameLayerData::kSaveFile;
    if (wholeFile)
        *wholeFile = true;
    if (!fs::exists(path))
        return std::nullopt;
    const std::vector<uint8_t> bytes = bytesOf(path);
    const auto record = classic_save::decode(bytes);
    // No file leaves this true, and so does a finished game; only a file that fails to decode
    // makes it false. All three return nothing, so this flag is what tells them apart.
    if (wholeFile)
        *wholeFile = record.has_value();
    if (!record || record->gameOver)
        return std::nullopt;
    GameState state;
    state.score = record->score;
    state.board = boardPicture(record->board, PictureRows::RowZeroFirst);
    return state;
}

std::vector<std::string> tornFiles(const std::string& dir, bool allowTemporaries)
{
    std::vector<std::string> torn;
    std::error_code error;
    // With the error code, a directory that cannot be opened yields an empty list, not an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = entry.path().filename().string();
        const std::string shown = fs::relative(entry.path(), dir).string();
        if (isTemporaryName(name)) {
            if (!allowTemporaries)
                torn.push_back(shown + " (a write's temporary outlived a start)");
            continue;
        }
        if (name.find(".damaged") != std::string::npos) {
            torn.push_back(shown + " (a damaged file was set aside)");
            continue;
        }
        const std::vector<uint8_t> bytes = bytesOf(entry.path());
        const std::string text(bytes.begin(), bytes.end());
        // Stays true for a name that has no decoder below, so such a file is never listed for its
        // content.
        bool whole = true;
        if (name == GameLayerData::kSaveFile)
            whole = classic_save::decode(bytes).has_value();
        else if (name == k2d::UserDefault::kFileName)
            whole = k2d::UserDefault::isWholeFile(text);
        else if (name == kSignInFile)
            whole = signin::decode(bytes).has_value();
        if (!whole)
            torn.push_back(shown + " (" + std::to_string(bytes.size()) + " bytes that do not parse)");
    }
    return torn;
}

} // namespace korvane::test
