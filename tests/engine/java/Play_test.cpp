#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "render/Image.h"

namespace k2d {
namespace {

// The whole road of ./play without a display: the host jar parses the options, loads
// the library, the library's entry runs the game offscreen for a few frames and saves
// the last one. It must leave with status 0, draw the packaged art, log no error and
// give -Xcheck:jni nothing to say.
TEST(PlayTest, TheHostRunsTheGameAndLeavesCleanly)
{
    const korvane::test::TempFolder folder;
    const std::filesystem::path dir = folder.root();
    const std::string shot = (dir / "shot.png").string();
    const std::string log = (dir / "out.txt").string();

    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    if (*KORVANE_PRELOAD)
        command += "LD_PRELOAD=" KORVANE_PRELOAD " ASAN_OPTIONS=handle_segv=0:detect_leaks=0 ";
    command += KORVANE_JAVA " -Xcheck:jni -cp " KORVANE_HOST_JAR " com.korvane.host.Main";
    command += " --package " KORVANE_PACKAGE " --data-dir " + (dir / "data").string() + " --size 432x768";
    command += " --set frames=20 --set screenshot=" + shot;
    command += " >" + log + " 2>&1";
    const int status = std::system(command.c_str());

    std::ifstream in(log);
    const std::string output{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
    // A missing asset or Java method says so in a warning or error line.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.rfind("W/", 0) == 0 || line.rfind("E/", 0) == 0) << line;

    std::ifstream png(shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(png), std::istreambuf_iterator<char>()};
    Image image;
    ASSERT_TRUE(image.decode(bytes.data(), bytes.size(), shot));
    EXPECT_EQ(image.width(), 432);
    EXPECT_EQ(image.height(), 768);
    // The forest, the jewels, the board and the button make a picture of many colours.
    std::set<uint32_t> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            const Color4B c = image.pixel(x, y);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 2000u);
}

// A wrong command line is refused with status 2 before anything is loaded.
TEST(PlayTest, TheHostRefusesAWrongCommandLine)
{
    const char* wrong[] = {
        "--package " KORVANE_PACKAGE " --data-dir /tmp --size 432",
        "--package " KORVANE_PACKAGE " --data-dir /tmp --set novalue",
        "--package " KORVANE_PACKAGE " --data-dir /tmp --colour red",
        "--data-dir /tmp",
    };
    for (const char* arguments : wrong) {
        const std::string command =
            std::string(KORVANE_JAVA " -cp " KORVANE_HOST_JAR " com.korvane.host.Main ") + arguments +
            " 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
    }
}

// ./play itself checks its options before it installs or builds anything: each wrong one
// names the fault on standard error and leaves with status 2; --help explains them all.
TEST(PlayTest, ThePlayCommandRefusesAWrongOptionAndExplainsTheRight)
{
    const struct {
        const char* arguments;
        const char* says;
    } wrong[] = {
        {"--colour red", "unknown option '--colour'"},
        {"stray", "unknown option 'stray'"},
        {"--size 432", "--size takes WxH"},
        {"--size 0x768", "--size takes WxH"},
        {"--size", "--size needs WxH"},
        {"--data-dir", "--data-dir needs a folder"},
        {"--data-dir=", "--data-dir needs a folder"},
        {"--set novalue", "--set takes key=value"},
        {"--size 432x768 --set =x", "--set takes key=value"},
    };
    const auto run = [](const std::string& arguments, std::string& output) {
        const std::string command = std::string(KORVANE_SOURCE_DIR "/play ") + arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        output.clear();
        if (!pipe)
            return -1;
        char buffer[256];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string output;
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run(c.arguments, output), 2);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
    ASSERT_EQ(run("--help", output), 0);
    for (const char* option : {"--data-dir DIR", "--size WxH", "--set key=value", "--help"})
        EXPECT_NE(output.find(option), std::string::npos) << output;
}

} // namespace
} // namespace k2d
