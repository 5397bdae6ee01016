// The game killed as a phone kills an app, in every place of play that writes a file: each
// start is a process of its own (KillScenes) that plays on until it is sent SIGKILL, and
// the next start gets only what the writable directory holds. The starts go round the
// scenes in turn; a kill lands at a random moment of a move (or of the launch, the
// game-over screen, a claim), timed from the moves' own pace on this machine.
//
// After every kill no file there is torn, the classic game's file holds what the game
// showed, a sign-in claim holds its gift and its record together, and the next start of
// the same game resumes the state its last finished move left (or the one the killed
// move made): nothing is lost beyond the move in flight.
//
// KORVANE_KILLS sets the number of real kills (10 by default; `./check soak` asks for 200);
// the test runs until that many starts were ended by a kill and prints the count.
// KORVANE_SEED seeds the kill moments and the bot; a failure prints both. KORVANE_KILLS_TRACE=1
// prints every line the starts report; KORVANE_KILL_SCENES=daily,event plays those scenes only.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "InstallSteps.h"
#include "KillScenes.h"
#include "TempFolder.h"
#include "game/board/BoardRules.h"
#include "game/board/CellTransferStation.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameLayerData.h"
#include "storage/UserDefault.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

constexpr unsigned kDefaultKills = 10;
constexpr auto kStartTimeout = 180s;
// A start that no kill could reach: every start must be ended by its kill.
constexpr unsigned kStartsPerKillAtMost = 2;
// The moves a start makes at most before its kill, and the game-over screen's time.
constexpr int kMovesBeforeKillAtMost = 4;
constexpr auto kGameOverWindow = 1500ms;
// Until the first starts have been timed.
constexpr auto kFirstMoveGuess = 400ms;
constexpr auto kFirstLaunchGuess = 3000ms;

unsigned envNumber(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

std::string rest(const std::string& line)
{
    const size_t space = line.find(' ');
    return space == std::string::npos ? std::string() : line.substr(space + 1);
}

bool startsWith(const std::string& line, const char* word)
{
    return line.rfind(word, 0) == 0;
}

// Moves the killed start's writable directory into the install, as the same phone keeps it.
void keep(const std::string& from, const fs::path& install)
{
    fs::remove_all(install);
    fs::copy(from, install, fs::copy_options::recursive);
    fs::remove_all(from);
}

Date localDate(int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t secondsOf(const Date& date)
{
    std::tm local{};
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_hour = date.hour;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// A play state's parts: "score|board|pieces".
struct Play {
    int score = 0;
    std::string board;
    std::string pieces;
    static Play of(const std::string& text)
    {
        Play play;
        std::istringstream in(text);
        std::string score;
        std::getline(in, score, '|');
        std::getline(in, play.board, '|');
        std::getline(in, play.pieces);
        play.score = std::atoi(score.c_str());
        return play;
    }
    [[nodiscard]] std::string parked() const { return pieces.substr(pieces.rfind(',') + 1); }
    // Whether no piece it holds fits its board: such a game ends by itself once it is
    // back on the screen, without a move.
    [[nodiscard]] bool stuck() const
    {
        if (board.size() != 100)
            return false;
        rules::BoardBits bits;
        for (int i = 0; i < 100; ++i)
            if (board[size_t(i)] != '.')
                bits.set(i / 10, i % 10, true);
        std::istringstream in(pieces);
        for (std::string piece; std::getline(in, piece, ',');)
            if (piece != "-" && rules::fitsAnywhere(bits, std::atoi(piece.c_str()), 0, false))
                return false;
        return true;
    }
    // The tray's pieces without their slots, the parked one left out.
    [[nodiscard]] std::multiset<std::string> tray() const
    {
        std::multiset<std::string> out;
        std::istringstream in(pieces.substr(0, pieces.rfind(',')));
        for (std::string piece; std::getline(in, piece, ',');)
            if (piece != "-")
                out.insert(piece);
        return out;
    }
};

// What the next start of one game must resume: the state the last finished move left,
// and what a move cut by the kill may have made of it.
// Whether `now` is `before` with one tray piece parked: the piece left the tray (which
// refills when it empties) for the empty parking slot, or, when the kill came between the
// park's two writes, is in both places.
bool parked(const Play& before, const Play& now)
{
    if (now.score != before.score || now.board != before.board || before.parked() != "-" ||
        now.parked() == "-")
        return false;
    std::multiset<std::string> left = before.tray();
    const auto piece = left.find(now.parked());
    if (piece == left.end())
        return false;
    left.erase(piece);
    return now.tray() == left || now.tray() == before.tray() || (left.empty() && now.tray().size() == 3);
}

struct GameMemory {
    std::optional<std::string> last; // nothing before the first start of this game
    std::string inFlight;            // "place" or "park" when the kill cut a move
    bool over = false;               // the game ended; the next start may begin another

    // Empty when `resumed` is a state the game may come back in, else what is wrong.
    [[nodiscard]] std::string judge(const std::string& resumed) const
    {
        if (!last || resumed == *last)
            return {};
        const Play before = Play::of(*last);
        const Play now = Play::of(resumed);
        // A new game or level after one that ended, that the move in flight ended (a park
        // can leave nothing that fits as well as a placement), or that could not go on.
        if ((over || !inFlight.empty() || before.stuck()) && now.score == 0)
            return {};
        if (inFlight == "place" && now.score > before.score)
            return {};
        if (inFlight == "park" && parked(before, now))
            return {};
        return "resumed " + resumed + " after the last move left " + *last +
               (inFlight.empty() ? "" : " (a " + inFlight + " cut by the kill)");
    }
};

// A classic game two moves from its end: a full board but for holes no two side by side
// (two in each row and column, so one square fills no line), a single square and two 3 x 3
// blocks in the tray, nothing parked. The single goes into a hole, a block is parked, and
// the other block fits nowhere.
void endgameInto(const fs::path& dir)
{
    constexpr int kSingle = 0;
    constexpr int kBlock = 17;
    classic_save::Record record;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            record.board[size_t(row * 10 + col)] =
                (row + 2 * col) % 5 == 0 ? 0 : classic_save::encodeSquare(1 + (row + col) % 7, false);
    record.score = 500;
    record.tray[0] = {kSingle, 2, 1, classic_save::kNoStar, 0};
    record.tray[1] = {kBlock, 3, 9, classic_save::kNoStar, 0};
    record.tray[2] = {kBlock, 4, 9, classic_save::kNoStar, 0};
    const auto bytes = classic_save::encode(record);
    std::ofstream(dir / GameLayerData::kSaveFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Nothing parked: the settings file without the parked piece's line. Its end line then
    // carries no sum, as a file edited by hand does (a sum over the old lines would mark the
    // file damaged whenever a piece had been parked).
    const fs::path settings = dir / k2d::UserDefault::kFileName;
    std::ifstream in(settings);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("end", 0) == 0)
            kept += "end\n";
        else if (line.rfind(std::string(CellTransferStation::kKeyType) + "=", 0) != 0)
            kept += line + "\n";
    }
    in.close();
    std::ofstream(settings) << kept;
}

struct Counts {
    unsigned kills = 0;
    unsigned beforeFolder = 0;
    unsigned beforeReady = 0;
    unsigned inAMove = 0;
};

} // namespace

TEST(Kills, EveryKillLeavesWholeFilesAndNothingLostBeyondTheMoveInFlight)
{
    const unsigned asked = envNumber("KORVANE_KILLS", kDefaultKills);
    const unsigned seed = envNumber("KORVANE_SEED", std::random_device{}());
    std::printf("kills asked %u, seed %u (KORVANE_KILLS=%u KORVANE_SEED=%u replays the kill moments)\n",
                asked, seed, asked, seed);
    SCOPED_TRACE("KORVANE_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    const bool trace = envNumber("KORVANE_KILLS_TRACE", 0) != 0;
    std::vector<KillScene> scenes;
    const std::string only = std::getenv("KORVANE_KILL_SCENES") ? std::getenv("KORVANE_KILL_SCENES") : "";
    for (const KillScene scene : kKillScenes)
        if (only.empty() ||
            ("," + only + ",").find(std::string(",") + nameOf(scene) + ",") != std::string::npos)
            scenes.push_back(scene);
    ASSERT_FALSE(scenes.empty()) << "KORVANE_KILL_SCENES names no scene";

    const TempFolder folder;
    const fs::path install = folder.root() / "install";
    const fs::path newPlayer = folder.root() / "tutorial";
    {
        const FirstStartRun first = runFirstStart(kStartTimeout);
        ASSERT_TRUE(first.saidDir()) << (first.line ? *first.line : "the first start said nothing");
        ASSERT_EQ(first.status, 0);
        keep(first.dir(), install);
    }

    int64_t clock = secondsOf(Date{});
    int day = 1;
    std::map<std::string, GameMemory> games;
    std::map<KillScene, Counts> counts;
    // In microseconds: a move of the harness takes a few milliseconds or less.
    using Micros = std::chrono::microseconds;
    auto moveTime = std::chrono::duration_cast<Micros>(kFirstMoveGuess);
    auto launchTime = std::chrono::duration_cast<Micros>(kFirstLaunchGuess);
    auto uniform = [&](Micros upTo) {
        return Micros(std::uniform_int_distribution<long>(0, long(upTo.count()))(random));
    };
    unsigned kills = 0;
    unsigned starts = 0;
    unsigned lastMovesAnnounced = 0;
    unsigned lastMovesTried = 0;
    // The game-over start's files, seed and clock, for the last-move start that replays it.
    const fs::path beforeEnd = folder.root() / "replay";
    KillStart ending;
    int endsAfter = 0;
    for (; kills < asked && starts < asked * kStartsPerKillAtMost; ++starts) {
        const KillScene scene = scenes[starts % scenes.size()];
        SCOPED_TRACE(std::string("start ") + std::to_string(starts + 1) + " (" + nameOf(scene) + ")");
        const bool tutorial = scene == KillScene::Tutorial;
        KillStart plan;
        plan.scene = scene;
        plan.install =
            tutorial ? (fs::exists(newPlayer) ? newPlayer.string() : std::string()) : install.string();
        plan.seed = random();
        plan.date = localDate(clock + 60);
        const Date played = localDate(secondsOf({2024, 6, 1}) + int64_t(day - 1) * 24 * 3600);
        plan.dayKey = std::to_string(played.year) + "," + std::to_string(played.month) + "," +
                      std::to_string(played.day);
        if (scene == KillScene::GameOver) {
            // A game near its end in a copy of the install, for this start and the next.
            fs::remove_all(beforeEnd);
            fs::copy(install, beforeEnd, fs::copy_options::recursive);
            endgameInto(beforeEnd);
            plan.install = beforeEnd.string();
            ending = plan;
            endsAfter = 0;
        }
        if (scene == KillScene::LastMove && endsAfter > 0) {
            plan.install = beforeEnd.string();
            plan.seed = ending.seed;
            plan.date = ending.date;
            plan.lastMove = endsAfter;
            ++lastMovesTried;
        }
        const std::string game = tutorial                       ? "tutorial"
                                 : scene == KillScene::Daily    ? "daily " + plan.dayKey
                                 : scene == KillScene::Event    ? "event"
                                 : scene == KillScene::SignIn   ? "sign-in"
                                 : scene == KillScene::GameOver ? "a game near its end"
                                                                : "classic";
        GameMemory& memory = games[game];
        if (scene == KillScene::GameOver || (scene == KillScene::LastMove && endsAfter > 0))
            memory =
                {}; // the game near its end (played again by the last-move start) replaces the classic game

        // When to kill: a moment of the launch, of one of the first moves, of the claim,
        // of the move the game ends on, or of the game-over screen.
        const int movesFirst = std::uniform_int_distribution<int>(1, kMovesBeforeKillAtMost)(random);
        const auto spawned = ChildProcess::Clock::now();
        auto killAt = scene == KillScene::Launch ? spawned + uniform(launchTime) : spawned + kStartTimeout;
        ChildProcess child([&](int fd) { return playUntilKilled(fd, plan); });
        std::string dir;
        std::optional<SignInState> signIn;
        bool ready = false;
        bool timed = scene == KillScene::Launch;
        std::string resumedAs;
        int moving = 0;
        bool cut = false;
        auto movingSince = spawned;
        auto take = [&](const std::string& line) {
            const auto now = ChildProcess::Clock::now();
            if (trace)
                std::printf("  [%6lld ms] %s\n",
                            static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::milliseconds>(now - spawned).count()),
                            line.c_str());
            if (startsWith(line, "dir ")) {
                dir = rest(line);
            } else if (startsWith(line, "error ")) {
                ADD_FAILURE() << "the start says: " << rest(line);
                killAt = now;
            } else if (startsWith(line, "clock ")) {
                clock = std::max<int64_t>(clock, std::atoll(rest(line).c_str()));
            } else if (line == "idle") {
                // Nothing more happens in this start: it is killed a moment later.
                if (!timed)
                    killAt = now + uniform(moveTime);
                timed = true;
            } else if (startsWith(line, "resumed ")) {
                const std::string resumed = rest(line);
                resumedAs = resumed;
                if (scene == KillScene::SignIn) {
                    signIn = SignInState::parse(resumed);
                } else if (tutorial) {
                    if (memory.last == "guided" && resumed == "tutorial")
                        ADD_FAILURE() << "the tutorial came back after it was finished";
                    memory.last = resumed;
                } else {
                    if (const std::string wrong = memory.judge(resumed); !wrong.empty())
                        ADD_FAILURE() << game << ": " << wrong;
                    memory = {resumed, "", false};
                }
            } else if (line == "ready") {
                ready = true;
                if (scene == KillScene::GameOver) {
                    killAt = now + uniform(std::chrono::duration_cast<Micros>(kGameOverWindow));
                    timed = true;
                }
                if (!tutorial) {
                    const auto took = std::chrono::duration_cast<Micros>(now - spawned);
                    launchTime = (launchTime * 3 + took) / 4;
                }
            } else if (line == "last") {
                ++lastMovesAnnounced;
                if (scene == KillScene::LastMove && !timed) {
                    killAt = now + uniform(moveTime * 2);
                    timed = true;
                }
            } else if (startsWith(line, "moving ")) {
                memory.inFlight = rest(line);
                cut = true;
                movingSince = now;
                if (++moving == movesFirst && !timed && scene != KillScene::LastMove &&
                    scene != KillScene::GameOver) {
                    killAt = now + uniform(moveTime);
                    timed = true;
                }
            } else if (startsWith(line, "moved ")) {
                cut = false;
                moveTime = (moveTime * 7 + std::chrono::duration_cast<Micros>(now - movingSince)) / 8;
                memory.inFlight.clear();
                if (scene == KillScene::SignIn)
                    signIn = SignInState::parse(rest(line));
                else
                    memory.last = rest(line);
            } else if (startsWith(line, "over ")) {
                memory.over = true;
                if (scene == KillScene::GameOver)
                    endsAfter = std::atoi(rest(line).c_str());
                // The last move was not seen coming: the kill lands on the game's end instead.
                if (scene == KillScene::LastMove && !timed) {
                    killAt = now;
                    timed = true;
                }
            }
        };
        while (auto line = child.nextLine(killAt))
            take(*line);
        if (ChildProcess::Clock::now() >= spawned + kStartTimeout)
            ADD_FAILURE() << "the start reached no moment to kill in " << kStartTimeout.count() << " s";
        child.kill();
        const int status = child.wait();
        // The child is gone: what it wrote before the kill is read to the end of the pipe.
        while (auto line = child.nextLine(ChildProcess::Clock::now() + 5s))
            take(*line);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(status, 128 + SIGKILL) << "the start ended by itself before its kill";
        ++kills;
        Counts& count = counts[scene];
        ++count.kills;
        if (!ready)
            ++count.beforeReady;
        if (cut)
            ++count.inAMove;
        if (dir.empty()) {
            ++count.beforeFolder; // killed before the harness made its directory: the install is as it was
            continue;
        }
        for (const std::string& torn : tornFiles(dir, true))
            ADD_FAILURE() << "after the kill: " << torn;
        if (scene == KillScene::SignIn && signIn) {
            // The claim's gift is never lost: its record is not written before the gift.
            const auto files = SignInState::inFiles(dir);
            ASSERT_TRUE(files) << "the sign-in record does not parse";
            const bool same = files->text() == signIn->text();
            // Cut between its writes, the gift is there and the claim still open.
            const bool claimed = cut && files->rotate == signIn->rotate + 1 &&
                                 (files->freeStage == signIn->freeStage + 1 || files->freeStage == 1 ||
                                  files->freeStage == signIn->freeStage);
            EXPECT_TRUE(same || claimed)
                << "the files hold " << files->text() << " (rotate items, free claims) after "
                << signIn->text() << (cut ? " and a claim cut by the kill" : "");
        }
        if (scene == KillScene::Daily && memory.over)
            ++day; // the day is played out; the next daily start plays the next day
        if (scene == KillScene::GameOver) {
            fs::remove_all(dir); // the last-move start plays the same end again
            continue;
        }
        if (tutorial) {
            if (resumedAs == "guided") {
                fs::remove_all(newPlayer); // a new player again for the next tutorial
                memory = {};
            } else {
                keep(dir, newPlayer);
            }
            continue;
        }
        keep(dir, install);
        if (HasFailure())
            break;
    }
    std::printf("kills: %u real (asked %u) in %u starts; a move of about %.1f ms, a launch of %lld ms\n",
                kills, asked, starts, double(moveTime.count()) / 1000,
                static_cast<long long>(launchTime.count() / 1000));
    for (const KillScene scene : kKillScenes) {
        const Counts& count = counts[scene];
        std::printf(
            "  %-10s %4u kills: %u before the play began (%u before the folder was made), %u in a move\n",
            nameOf(scene), count.kills, count.beforeReady, count.beforeFolder, count.inAMove);
    }
    std::printf("  last moves replayed and killed in: %u of %u; daily levels played out: %d\n",
                lastMovesAnnounced, lastMovesTried, day - 1);
    EXPECT_EQ(kills, asked) << "starts ran out before the kills asked for";
}
