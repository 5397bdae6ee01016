// The monkey over the whole game beside the real desktop Java side: a seeded stream of
// random input, device changes and ad outcomes, mixed with the bot's play, under the
// sanitizers that the build has. By default a short run with a fixed seed; the soak runs
// set KORVANE_MONKEY_SEED and KORVANE_MONKEY_EVENTS (a failure prints both for a replay).
// Each seed starts either a fresh install (the tutorial first) or one past the tutorial,
// on a date drawn from December 2021 to the end of 2027 (a year's end, a leap day and the
// window's edges among them), with one of the seven packaged events offered. At the end
// the saved classic game must load and keep the rules, and the resident growth is printed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "GameHarness.h"
#include "Monkey.h"
#include "PlatformJvm.h"
#include "core/Log.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameLayerData.h"
#include "game/board/ShapeTable.h"

namespace fs = std::filesystem;
using korvane::test::GameHarness;
using korvane::test::HarnessOptions;
using korvane::test::Monkey;

namespace {

constexpr uint32_t kShortSeed = 1;
constexpr long kShortEvents = 1500;

long fromEnv(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end && *end == '\0' && value >= 0 ? value : fallback;
}

// A million events of the game's chatter would fill the disk: warnings and errors only.
void warningsOnly(k2d::LogLevel level, std::string_view tag, std::string_view message)
{
    if (level >= k2d::LogLevel::Warn)
        std::fprintf(stderr, "%s: %.*s: %.*s\n", level == k2d::LogLevel::Warn ? "W" : "E", int(tag.size()),
                     tag.data(), int(message.size()), message.data());
}

// An install whose player finished the tutorial some games ago: the settings store's own
// file (a version line, key=value lines in byte order, "end").
std::string playedInstall(uint32_t seed)
{
    const fs::path dir = fs::temp_directory_path() / ("korvane-monkey-" + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream out(dir / "settings.txt");
    out << "korvane-settings 1\nplayTimes=" << 3 + seed % 20 << "\ntoturialGuided=true\nend\n";
    return dir.string();
}

// Dates a player may start on: edges of the challenge's window, year ends and a leap day,
// then any day of the years around it.
korvane::test::Date startDate(uint32_t seed)
{
    static constexpr korvane::test::Date kEdges[] = {{2021, 12, 1, 0, 0, 5},    {2021, 12, 31, 23, 59, 30},
                                                     {2022, 1, 1, 0, 0, 0},     {2024, 2, 29, 12, 0, 0},
                                                     {2024, 12, 31, 23, 58, 0}, {2025, 12, 31, 23, 59, 0},
                                                     {2026, 1, 1, 0, 1, 0},     {2027, 12, 31, 23, 59, 50}};
    std::mt19937 random(seed * 7919u);
    if (random() % 3 == 0)
        return kEdges[random() % std::size(kEdges)];
    const int year = 2021 + int(random() % 7);
    const int month = year == 2021 ? 12 : 1 + int(random() % 12);
    return {year, month, 1 + int(random() % 28), int(random() % 24), int(random() % 60), 0};
}

// The resident set in kB, from the kernel's own count.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Empty when the classic game in `dir` loads and keeps the rules, else what is wrong.
std::string savedGameFault(const std::string& dir)
{
    std::ifstream in(dir + GameLayerData::kSaveFile, std::ios::binary);
    if (!in)
        return {}; // no game saved
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto record = classic_save::decode(bytes);
    if (!record)
        return "the saved classic game does not load (" + std::to_string(bytes.size()) + " bytes)";
    if (record->score < 0)
        return "the saved score is " + std::to_string(record->score);
    for (const uint8_t square : record->board)
        if (square &&
            (classic_save::decodeSquare(square).colour < 1 || classic_save::decodeSquare(square).colour > 7))
            return "a saved square has colour " + std::to_string(classic_save::decodeSquare(square).colour);
    for (const classic_save::TraySlot& slot : record->tray)
        if (slot.type != 0xFF && !shapes::isValidType(slot.type))
            return "a saved tray piece has type " + std::to_string(slot.type);
    return {};
}

} // namespace

TEST(Monkey, RandomPlayLeavesNoReportAndNeverSticks)
{
    const auto seed = static_cast<uint32_t>(fromEnv("KORVANE_MONKEY_SEED", kShortSeed));
    const long events = fromEnv("KORVANE_MONKEY_EVENTS", kShortEvents);
    k2d::setLogSink(warningsOnly);
    // The Java side first, so that the game's calls reach it; links stay unopened.
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("web.opener", "true");
    platformtest::PlatformJvm::set("consent.region", seed % 2 ? "outside" : "inside");
    const bool fresh = seed % 3 == 0;
    // One of the seven packaged events, offered over the whole window.
    const int event = 1 + int(seed % 7);
    platformtest::PlatformJvm::set("remote.event_online", std::to_string(event) + "-1-1-211201-271231");
    HarnessOptions options;
    options.date = startDate(seed);
    options.seed = seed;
    options.cSeed = seed;
    if (!fresh)
        options.restoreFrom = playedInstall(seed);
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    if (!fresh)
        fs::remove_all(options.restoreFrom);
    const std::string dir = game.writableDir();
    std::printf("monkey: seed %u, %ld events, %s install, from %04d-%02d-%02d %02d:%02d, event %d offered\n",
                seed, events, fresh ? "a fresh" : "a played", options.date.year, options.date.month,
                options.date.day, options.date.hour, options.date.minute, event);
    std::fflush(stdout);

    const long residentBefore = residentKb();
    Monkey monkey(game, seed);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(monkey.run(events));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("monkey: seed %u: %ld events in %.1f s, %.0f events/s\n", seed, monkey.eventsRun(), seconds,
                seconds > 0 ? double(monkey.eventsRun()) / seconds : 0.0);
    std::printf("%s\n", monkey.seenNote().c_str());
    std::printf("monkey: seed %u: resident %ld MB -> %ld MB\n", seed, residentBefore / 1024,
                residentKb() / 1024);
    game.frames(2); // the settings store writes at the start of a frame
    EXPECT_EQ(savedGameFault(dir), "");
    k2d::setLogSink(nullptr);
}
