// From launch to the splash's first frame the game may take at most half a second more
// than a bare JVM that opens the same window. Each run is a process of its own that shows
// one frame and leaves; the medians of a few runs of each are compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "TempFolder.h"

namespace {

constexpr int kRuns = 5;
constexpr double kAllowedExtraSeconds = 0.5;
constexpr const char* kWindow = "432x768";

std::string environment()
{
    std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    if (*KORVANE_PRELOAD)
        env += "LD_PRELOAD=" KORVANE_PRELOAD " ASAN_OPTIONS=handle_segv=0:detect_leaks=0 ";
    return env;
}

// Seconds from starting the command to its end; negative when it failed.
double timed(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return status == 0 ? took.count() : -1.0;
}

double median(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

TEST(LaunchTimeTest, TheSplashShowsWithinHalfASecondOfABareWindow)
{
    const korvane::test::TempFolder folder;
    const std::filesystem::path dir = folder.root();

    const std::string bare = environment() + KORVANE_JAVA
                             " -cp " KORVANE_BARE_JAR
                             " com.korvane.launchtest.BareWindow " KORVANE_BARE_LIBRARY " 432 768"
                             " >/dev/null 2>&1";
    // A fresh writable directory each time: a first start, the slowest.
    const auto game = [&dir](int run) {
        return environment() +
               KORVANE_JAVA " -cp " KORVANE_HOST_JAR " com.korvane.host.Main --package " KORVANE_PACKAGE
                            " --data-dir " +
               (dir / std::to_string(run)).string() + " --size " + kWindow +
               " --set frames=1 >/dev/null 2>&1";
    };
    // One of each first, so that neither pays for a cold disk cache.
    ASSERT_GE(timed(bare), 0.0);
    ASSERT_GE(timed(game(-1)), 0.0);

    std::vector<double> bareTimes;
    std::vector<double> gameTimes;
    for (int run = 0; run < kRuns; ++run) {
        bareTimes.push_back(timed(bare));
        gameTimes.push_back(timed(game(run)));
        ASSERT_GE(bareTimes.back(), 0.0) << "the bare window did not run";
        ASSERT_GE(gameTimes.back(), 0.0) << "the game did not run";
    }
    const double bareSeconds = median(bareTimes);
    const double gameSeconds = median(gameTimes);
    RecordProperty("bare_seconds", std::to_string(bareSeconds));
    RecordProperty("game_seconds", std::to_string(gameSeconds));
    std::printf("launch to first frame: bare JVM window %.3f s, game splash %.3f s, %+.3f s\n", bareSeconds,
                gameSeconds, gameSeconds - bareSeconds);
    if (*KORVANE_PRELOAD)
        GTEST_SKIP() << "sanitised builds are too slow to say anything about time";
    EXPECT_LE(gameSeconds - bareSeconds, kAllowedExtraSeconds);
}

} // namespace
