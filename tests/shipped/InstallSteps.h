// InstallSteps: what the shipped-program tests do with one install of the game, in the
// child processes that start it: the first start through the tutorial, a returning
// player's way from the hub into the classic game, the game as it stands, and the checks
// of what a writable directory holds between two starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "GameHarness.h"

namespace korvane::test {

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
