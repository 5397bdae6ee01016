// KillScenes: what one start of the kill test does before it is killed, in each place of
// the game that writes a file: the launch, the tutorial, a classic game, parking, the last
// move before a game over and the game-over screen after it, a daily level, an event level
// and a sign-in claim. The start never ends by itself: it reports its progress in lines
// (ChildProcess) and then idles until the test kills it.
//
// The lines: "dir <writable directory>", "resumed <state>" (what the scene found when it
// opened), "ready" (the writes begin), "moving" and "moved <state>" around each move or
// claim, "last" before the move the game is known to end on, "over <moves>" once a game
// has ended after that many moves, "clock <seconds>" (the wall clock it reached), "idle" (nothing more will
// happen), "error <why>".
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "GameHarness.h"

namespace korvane::test {

// The game-over start comes first: the last-move start after it plays the same game again
// from the same files, seed and clock, and knows which move ends it.
enum class KillScene { Launch, Tutorial, Classic, Parking, GameOver, LastMove, Daily, Event, SignIn };
inline constexpr std::array kKillScenes{KillScene::Launch,  KillScene::Tutorial, KillScene::Classic,
                                        KillScene::Parking, KillScene::GameOver, KillScene::LastMove,
                                        KillScene::Daily,   KillScene::Event,    KillScene::SignIn};

[[nodiscard]] const char* nameOf(KillScene scene);

struct KillStart {
    KillScene scene = KillScene::Classic;
    std::string install; // restored into the start's writable directory; empty for a new player
    uint32_t seed = 1;
    Date date;
    std::string dayKey; // the daily level played ("2024,6,3")
    int lastMove = 0;   // the move (from 1) that ends the game, when known
};

// The start in a child process: reports to reportFd, never returns unless it fails.
int playUntilKilled(int reportFd, const KillStart& start);

// A game on the play screen: the score (an event level's own), the squares (0 or the
// colour), the tray's pieces and the parked one (type.colour, '-' for none).
[[nodiscard]] std::string playState();

// A sign-in as the files hold it: the rotate items of the settings store and the free
// claims of the sign-in record.
struct SignInState {
    int rotate = 0;
    int freeStage = 0;
    [[nodiscard]] std::string text() const;
    static std::optional<SignInState> parse(const std::string& text);
    static std::optional<SignInState> inFiles(const std::string& dir);
};

// A value of the settings file as it stands in `dir`; nothing when the key is not there.
[[nodiscard]] std::optional<std::string> settingInFile(const std::string& dir, const std::string& key);

} // namespace korvane::test
