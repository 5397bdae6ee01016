// InstallSteps: what the shipped-program tests do with one install of the game, in the
// child processes that start it: the first start through the tutorial, a returning
// player's way from the hub into the classic game, the game as it stands, and the checks
// of what a writable directory holds between two starts.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"

namespace korvane::test {

class ChildProcess;

// A classic game as the board and the score show it: the board is 100 characters, '#'
// for a square and '.' for none, row 0 first.
struct GameState {
    int score = 0;
    std::string board = std::string(100, '.');
    bool operator==(const GameState&) const = default;
    [[nodiscard]] std::string text() const;
    static std::optional<GameState> parse(const std::string& text);
};

// A new player's first start: the splash, then the tutorial's three drags. False, with
// the reason in `why`, when the game does not lead through it.
bool playTheTutorial(GameHarness& game, std::string& why);
// The first start in a child process, as a test's set-up runs it: the line it said first
// ("dir <writable directory>" when all went well; nothing when it said none before
// `timeout`) and its exit status (-1, and the child ended with the run, when it said no
// folder).
struct FirstStartRun {
    std::optional<std::string> line;
    int status = -1;
    [[nodiscard]] bool saidDir() const { return line && line->rfind("dir ", 0) == 0; }
    [[nodiscard]] std::string dir() const { return line->substr(4); }
};
FirstStartRun runFirstStart(std::chrono::seconds timeout);
// What the child reported after "<word> " in its next line that starts so, waiting up to
// `timeout` for each line; a test failure for each "error <why>" line on the way, and for
// no such line at all (then empty).
std::string lineOf(ChildProcess& child, const std::string& word, std::chrono::seconds timeout);
// A start on the files of `install`: the same install started again.
HarnessOptions restarting(const std::string& install);
// A returning player's way into the classic game in a child process: false, with
// "error <why>" reported on `fd`, when the game did not start or does not lead there.
bool enterClassicOrReport(GameHarness& game, int fd);
// Ends a start as a killed app ends: no cleanup, so its writable directory stays.
[[noreturn]] void endAsKilled(int status);
// The first start in a child process (ChildProcess): the tutorial, then the game's first
// save; it reports "dir <writable directory>" or "error <why>".
int firstStart(int reportFd);
// A returning player: the splash, the hub's first pop-ups closed, the classic button.
bool enterClassicFromTheHub(GameHarness& game, std::string& why);
// The running classic game.
GameState currentGame();
// The classic game saved in the writable directory `dir` (ending in "/"); nothing when no
// game is saved or the file is not a whole save.
std::optional<GameState> savedGame(const std::string& dir, bool* wholeFile = nullptr);
// Every file of the directory that a start of the game could not read as it was written:
// a record of the wrong length, a settings file cut short, a damaged file set aside.
// `allowTemporaries`: a write's temporary left by a kill is not a game file yet; it must
// be gone once the game has started again.
std::vector<std::string> tornFiles(const std::string& dir, bool allowTemporaries);

} // namespace korvane::test
