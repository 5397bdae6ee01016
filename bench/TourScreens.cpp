/*
 * Takes the game through the screen tour and turns each stop into benchmark figures. The tour
 * calls measure() while a screen is up, and whatever needs the live game, its textures or its
 * framebuffer is gathered there into a Screen. The table and the figures are made from those
 * records once the harness is gone. Figures carry plain C strings, so text built here passes
 * through keep() to outlast the Screen it came from.
 */
#include "TourScreens.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/screens/ScreenTour.h"
#include "BatchBreaks.h"
#include "DriverClock.h"
#include "FrameComparison.h"
#include "GameHarness.h"
#include "core/Log.h"

namespace bench {

namespace {

using korvane::test::GameHarness;

constexpr double kFrameRatio = 1.1;
constexpr double kDrawCalls = 20;
constexpr FramePlan kPlan{.warmUp = 6, .pairWarmUp = 3, .timedPairs = 50, .alternate = true};

// The desktop's window, as the bench's other figures; KORVANE_BENCH_TOUR_SHAPE=WxH takes
// another (720x1280 draws the very pictures test_screens takes by default).
korvane::test::HarnessOptions shape()
{
    // The default size stands unless both numbers parse and are positive: "720x" or "0x1280"
    // changes nothing.
    korvane::test::HarnessOptions options;
    if (const char* asked = std::getenv("KORVANE_BENCH_TOUR_SHAPE")) {
        int width = 0;
        int height = 0;
        if (std::sscanf(asked, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            options.width = width;
            options.height = height;
        }
    }
    return options;
}

// What is kept of one stop. causes and sequence stay empty for a screen within the draw-call
// target, and printTable passes over those.
struct Screen {
    std::string name;
    FrameComparison frames;
    double gameCpuMs = 0.0; // outside the GL driver, the median frame
    // Why its batches break, told while the textures it drew are still cached.
    std::string causes;
    std::string sequence;
};

// Takes a copy because it sorts. An even count gives the upper middle value, so 1, 2, 3, 4 gives
// 3; an empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The failures the tour and the harness reported outside any test.
int faultsSoFar()
{
    // googletest files assertions made outside a running test under the ad hoc result. The count
    // runs from the start of the process, so the caller takes a difference.
    const ::testing::TestResult& result = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
    int faults = 0;
    for (int i = 0; i < result.total_part_count(); ++i)
        faults += result.GetTestPartResult(i).failed() ? 1 : 0;
    return faults;
}

Screen measure(GameHarness& game, const std::string& name)
{
    Screen screen{name, {}, 0.0, {}, {}};
    std::vector<double> gameCpu;
    // compareFrames calls this for the engine's side, and each call adds one sample. The driver's
    // share is taken off the thread's CPU time: 5 ms in all with 3 ms in the driver leaves 2 ms
    // for the game.
    const auto frame = [&game, &gameCpu] {
        const double cpu = threadCpuSeconds();
        const double driver = driverCpuSeconds();
        game.drawStill(1);
        gameCpu.push_back(((threadCpuSeconds() - cpu) - (driverCpuSeconds() - driver)) * 1e3);
    };
    screen.frames = compareFrames(frame, kPlan);
    screen.gameCpuMs = median(gameCpu);
    // The same limit as in printTable, so every screen listed there has its causes filled in.
    if (screen.frames.engineCalls > kDrawCalls) {
        screen.causes = breakCauses(screen.frames.recorded);
        screen.sequence = batchSequence(screen.frames.recorded);
    }
    // Saved after the comparison, so reading back and writing the picture enter none of the times.
    if (const char* dir = std::getenv("KORVANE_BENCH_PICTURES")) {
        std::filesystem::create_directories(dir);
        (void)game.capture().savePNG(std::string(dir) + "/" + name + ".png");
    }
    return screen;
}

void printTable(const std::vector<Screen>& screens)
{
    std::printf("\n%-28s %8s %8s %6s %13s %9s %8s %6s %8s %6s\n", "tour screen", "frame ms", "bare ms",
                "ratio", "95% range", "cpu ratio", "game cpu", "calls", "vertices", "unlike");
    for (const Screen& s : screens) {
        const FrameComparison& r = s.frames;
        std::printf("%-28s %8.3f %8.3f %6.3f %6.3f-%6.3f %9.3f %8.3f %6u %8u %6u%s\n", s.name.c_str(),
                    r.engineMs, r.bareMs, r.pairRatio, r.pairLow, r.pairHigh, r.cpuPairRatio, s.gameCpuMs,
                    r.engineCalls, r.engineVertices, r.differing,
                    r.alike() ? "" : "  (the bare loop drew otherwise!)");
    }
    // A second pass, so that the long batch listings do not break up the table.
    for (const Screen& s : screens) {
        if (s.frames.engineCalls <= kDrawCalls)
            continue;
        std::printf("%s, %u draw calls; the batches break at: %s\n  %s\n", s.name.c_str(),
                    s.frames.engineCalls, s.causes.c_str(), s.sequence.c_str());
    }
}

void addFigures(const Screen& s, std::vector<Figure>& figures)
{
    const FrameComparison& r = s.frames;
    // A bare loop that drew less, or otherwise, than the frame would flatter it: such a
    // figure fails.
    Figure ratio{keep("tour_" + s.name + "_frame_vs_bare_gl"), r.alike() ? r.pairRatio : 1e9,
                 "<=", kFrameRatio, "x"};
    // The note explains a figure without changing its verdict. A range of 1.05-1.16 holds 1.1 and
    // gets it; 1.12-1.20 lies wholly above and is a plain miss.
    if (r.alike() && r.pairLow <= kFrameRatio && kFrameRatio < r.pairHigh) {
        char note[96];
        std::snprintf(note, sizeof note, "noise-bound: its 95%% range %.3f-%.3f holds the target", r.pairLow,
                      r.pairHigh);
        // The buffer ends with this block, so the figure needs a kept string.
        ratio.note = keep(note);
    }
    figures.push_back(ratio);
    figures.push_back({keep("tour_" + s.name + "_draw_calls"), static_cast<double>(r.engineCalls),
                       "<=", kDrawCalls, "calls"});
}

} // namespace

std::vector<Figure> measureTourScreens()
{
    // Set before the harness starts, so warnings from start-up show too. The views need not end in
    // a null, hence the explicit lengths.
    k2d::setLogSink([](k2d::LogLevel level, std::string_view tag, std::string_view message) {
        if (level >= k2d::LogLevel::Warn)
            std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()),
                         message.data());
    });
    std::vector<Screen> screens;
    // The baseline is read before the harness exists and the total after its scope closes, so
    // failures reported during start-up or teardown count as well.
    const int faultsBefore = faultsSoFar();
    {
        GameHarness game(shape());
        // If the game does not start, no screen is measured and only the two closing figures come
        // back, with tour_screens_timed at 0.
        if (game.started())
            korvane::test::tourScreens(
                game, [&](const std::string& name) { screens.push_back(measure(game, name)); });
    }
    const int faults = faultsSoFar() - faultsBefore;
    k2d::setLogSink(nullptr);
    printTable(screens);
    std::vector<Figure> figures;
    for (const Screen& s : screens)
        addFigures(s, figures);
    figures.push_back({"tour_faults", static_cast<double>(faults), "<=", 0, "faults"});
    // Carries no target; it shows how many stops the figures above cover.
    figures.push_back({"tour_screens_timed", static_cast<double>(screens.size()), kNoTarget, 0, "screens"});
    return figures;
}

} // namespace bench
