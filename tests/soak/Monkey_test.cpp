// The monkey over the whole game beside the real desktop Java side: a seeded stream of
// random input, device changes and ad outcomes, mixed with the bot's play, under the
// sanitizers that the build has. By default a short run with a fixed seed; the soak runs
// set KORVANE_MONKEY_SEED and KORVANE_MONKEY_EVENTS (a failure prints both for a replay).
// Each seed starts either a fresh install (the tutorial first) or one past the tutorial.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "GameHarness.h"
#include "Monkey.h"
#include "PlatformJvm.h"
#include "core/Log.h"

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
    HarnessOptions options;
    options.seed = seed;
    options.cSeed = seed;
    if (!fresh)
        options.restoreFrom = playedInstall(seed);
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    if (!fresh)
        fs::remove_all(options.restoreFrom);
    std::printf("monkey: seed %u, %ld events, %s install\n", seed, events, fresh ? "a fresh" : "a played");
    std::fflush(stdout);

    Monkey monkey(game, seed);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(monkey.run(events));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("monkey: seed %u: %ld events in %.1f s, %.0f events/s\n", seed, monkey.eventsRun(), seconds,
                seconds > 0 ? double(monkey.eventsRun()) / seconds : 0.0);
    std::printf("%s\n", monkey.seenNote().c_str());
    k2d::setLogSink(nullptr);
}
