// The open events of two starts of a fresh install, as the real Java side logs them:
// "game_first_open" once, in the first run, "game_second_open" once, in the next, and
// "open_at" and "game_open" in every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "TempFolder.h"

namespace {

// Frames enough for the splash to hand over (2.6 s) at the desktop's 60 a second.
constexpr int kFrames = 240;

std::vector<std::string> eventNames(const std::filesystem::path& log)
{
    std::vector<std::string> names;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);)
        names.push_back(line.substr(0, line.find('\t')));
    return names;
}

int countOf(const std::vector<std::string>& names, const std::string& name)
{
    int count = 0;
    for (const std::string& each : names)
        count += each == name;
    return count;
}

TEST(OpenEventsTest, FirstOpenGoesOutInTheFirstRunAndSecondOpenInTheNext)
{
    const korvane::test::TempFolder folder;
    const std::filesystem::path dir = folder.root();
    const std::filesystem::path log = dir / "events.log";
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    if (*KORVANE_PRELOAD)
        command += "LD_PRELOAD=" KORVANE_PRELOAD " ASAN_OPTIONS=handle_segv=0:detect_leaks=0 ";
    command += KORVANE_JAVA " -cp " KORVANE_HOST_JAR " com.korvane.host.Main --package " KORVANE_PACKAGE
                            " --data-dir " +
               dir.string() + " --set frames=" + std::to_string(kFrames) + " >/dev/null 2>&1";

    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> first = eventNames(log);
    EXPECT_EQ(countOf(first, "game_first_open"), 1);
    EXPECT_EQ(countOf(first, "game_second_open"), 0);
    EXPECT_EQ(countOf(first, "open_at"), 1);
    EXPECT_EQ(countOf(first, "game_open"), 1);

    std::filesystem::remove(log);
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> second = eventNames(log);
    EXPECT_EQ(countOf(second, "game_first_open"), 0);
    EXPECT_EQ(countOf(second, "game_second_open"), 1);
    EXPECT_EQ(countOf(second, "game_open"), 1);
}

} // namespace
