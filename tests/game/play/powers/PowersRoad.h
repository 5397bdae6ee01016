// The power-ups' roads, played as a player plays them: the real game in a harness beside
// the real desktop Java side (its stand-in videos and consent form), driven by taps and
// drags only. Each start of the game runs in a child process of its own, so that a
// restart meets fresh managers and only what the writable directory kept.
//
// An install is prepared as a folder the harness restores: the settings a player would
// have after some games, and optionally a classic game in progress whose board and tray
// set up the move a road needs.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BoardPicture.h"
#include "GameHarness.h"
#include "NodePath.h"
#include "TempFolder.h"
#include "game/board/ClassicSave.h"

namespace k2d {
class Node;
}

namespace powers {

using korvane::test::boardPicture;
using korvane::test::GameHarness;
using korvane::test::TempFolder;

// A board as ten rows of ten characters, row 9 first (as the board stands on screen):
// '.' empty, '1'..'7' a jewel of that colour, 'a'..'g' the same colours with a star.
using BoardRows = std::array<const char*, 10>;

// Three rows full but for column 4, which an upright three fills.
inline constexpr BoardRows kThreeGaps = {
    "..........", "..........", "..........", "..........", "..........",
    "..........", "..........", "1234.56712", "7654.32176", "2345.67123",
};

struct TrayPiece {
    int type = -1; // -1 an empty slot
    int colour = 1;
    int direction = 0;
};

struct Install {
    std::map<std::string, std::string> settings;
    std::optional<classic_save::Record> game;
    // Writes the folder that the harness restores.
    void writeTo(const std::string& folder) const;
};

// An install whose player has finished the tutorial and played `games` classic games.
Install playedInstall(int games);
// A classic game in progress with that board, score and tray.
classic_save::Record gameInProgress(const BoardRows& rows, int score, const std::array<TrayPiece, 3>& tray);

// Runs `road` in a child process; true when it passed. Its failures print as they come.
bool inAProcessOfItsOwn(const std::function<void()>& road);

// The Java side answers on its own threads in real time: drawn frames with real pauses
// between them until `done` or the time is up.
bool waitFor(GameHarness& game, const std::function<bool()>& done, double seconds = 6.0);
using korvane::test::findNamed;
// Taps the stand-in's button with that title on the message it shows over the game.
::testing::AssertionResult answerOverlay(GameHarness& game, const std::string& button);
bool overlayShown(GameHarness& game);
// A toast with that text stands on the running scene.
bool toastShowing(GameHarness& game, const std::string& text);

// Past the splash into a classic game (the one in progress, when there is one); fails the
// test without its play screen.
void openClassicGame(GameHarness& game);
// The video the ads facade loads once the play screen has started its ads.
bool waitForVideo(GameHarness& game);

// A value as the settings file on disk holds it now; empty when absent.
std::string storedSetting(const GameHarness& game, const std::string& key);
// The board of the saved game in the writable directory as boardPicture() draws the
// running one ('#' for any square, row 9 first); empty without one.
std::string savedBoardPicture(const GameHarness& game);

// The lines of the Java side's analytics log of that event name.
std::vector<std::string> eventsNamed(const std::vector<std::string>& events, const std::string& name);

} // namespace powers
