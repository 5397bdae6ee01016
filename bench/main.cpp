// korvane_bench: the renderer's figures on the play-screen scene, each beside its target.
//
//   draw calls a frame      at most 3 (the background, the sheet, and room for one more)
//   heap allocations        none in a steady frame
//   frame time              within 1.25 x the bare GL loop drawing the same quads
//
// The frame is the Director's whole frame (scheduler, visit, batch, draw) plus glFinish;
// the two loops run interleaved so that load on the machine hits both alike. Google
// Benchmark reports the two frames as well. Exits 1 when a target is missed.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AllocationCounter.h"
#include "BareLoop.h"
#include "Figure.h"
#include "PlayScreen.h"
#ifdef KORVANE_BENCH_GAME
#include "GamePlayScreen.h"
#include "GameScreens.h"
#include "TourScreens.h"
#endif
#include "desktop/GLWindow.h"
#include "render/FrameDrawer.h"
#include "render/GLDevice.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "scene/View.h"

namespace {

constexpr int kWidth = 432;
constexpr int kHeight = 768;
constexpr int kWarmUp = 30;
constexpr int kAllocationFrames = 120;
constexpr int kTimedRounds = 300;

using bench::Figure;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Rig {
    std::unique_ptr<k2d::GLWindow> window;
    k2d::Renderer renderer;
    bench::PlayScreen screen;
    std::unique_ptr<bench::BareLoop> bare;
    // The two pictures compared stay for the whole run, as the game's figures after the
    // engine's were first taken with them held: the game heap's growth is a share of a
    // total that counts them (some 2.6 MB).
    k2d::Image enginePicture;
    k2d::Image barePicture;

    bool open()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        k2d::WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        window = k2d::GLWindow::create(options);
        if (!window || !renderer.init()) {
            return false;
        }
        k2d::Director* director = k2d::Director::getInstance();
        director->setView(k2d::View::create("bench", {kWidth, kHeight}));
        director->getView()->setDesignResolutionSize(bench::kDesignWidth, bench::kDesignHeight,
                                                     k2d::ResolutionPolicy::ShowAll);
        director->setRenderer(&renderer);
        director->setSceneDrawer([this](k2d::Scene& scene) {
            k2d::drawFrame(renderer, scene, k2d::Director::getInstance()->getView(), kWidth, kHeight);
        });
        screen = bench::buildPlayScreen();
        director->runWithScene(screen.scene);
        bare = std::make_unique<bench::BareLoop>(screen);
        k2d::GLDevice::instance().forgetState();
        return true;
    }

    void engineFrame() { k2d::Director::getInstance()->mainLoop(1.f / 60.f); }
    void bareFrame()
    {
        bare->frame();
        k2d::GLDevice::instance().forgetState();
    }
};

Rig* gRig = nullptr;

void BM_EngineFrame(benchmark::State& state)
{
    for (auto _ : state) {
        gRig->engineFrame();
        glFinish();
    }
}

void BM_BareGLFrame(benchmark::State& state)
{
    for (auto _ : state) {
        gRig->bareFrame();
        glFinish();
    }
}

void writeJson(const std::string& path, const std::vector<Figure>& figures)
{
    std::ofstream out(path);
    out << "{\n  \"figures\": [\n";
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        out << "    {\"name\": \"" << f.name << "\", \"value\": " << f.value << ", \"target\": ";
        if (f.hasTarget())
            out << "\"" << f.comparison << " " << f.target << "\"";
        else
            out << "null";
        const char* met = f.ok() ? "true" : "false";
        out << ", \"unit\": \"" << f.unit << "\", \"ok\": " << (f.hasTarget() ? met : "null");
        if (f.note)
            out << ", \"note\": \"" << f.note << "\"";
        out << "}" << (i + 1 < figures.size() ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
}

// Figures handed from one program of the bench to another, one a line, tab-separated.
void writeFigures(const std::string& path, const std::vector<Figure>& figures)
{
    std::ofstream out(path);
    out.precision(17);
    for (const Figure& f : figures)
        out << f.name << '\t' << f.value << '\t' << f.comparison << '\t' << f.target << '\t' << f.unit << '\t'
            << (f.note ? f.note : "") << '\n';
}

#ifdef KORVANE_BENCH_GAME
std::vector<Figure> readFigures(const std::string& path)
{
    std::ifstream in(path);
    std::vector<Figure> figures;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 5)
            continue;
        const char* note = fields.size() > 5 && !fields[5].empty() ? bench::keep(fields[5]) : nullptr;
        figures.push_back({bench::keep(fields[0]), std::stod(fields[1]), bench::keep(fields[2]),
                           std::stod(fields[3]), bench::keep(fields[4]), note});
    }
    return figures;
}

// The tour meets the game's managers new, as in test_screens: they live as long as the
// process, so it runs in a program of its own, after the figures above and alone.
std::vector<Figure> tourInItsOwnProgram()
{
    char path[] = "/tmp/korvane-bench-tour-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0)
        close(fd);
    std::fflush(stdout);
    std::fflush(stderr);
    char name[] = "korvane_bench";
    char tour[] = "--tour";
    char figuresTo[] = "--figures";
    char* arguments[] = {name, tour, figuresTo, path, nullptr};
    pid_t child = 0;
    int status = 0;
    const bool ran = fd >= 0 &&
                     posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) == 0 &&
                     waitpid(child, &status, 0) == child;
    std::vector<Figure> figures = ran ? readFigures(path) : std::vector<Figure>{};
    if (fd >= 0)
        unlink(path);
    // It exits 1 when a target is missed; anything else, or no figures, is a failure to run.
    const bool exited = ran && WIFEXITED(status) && WEXITSTATUS(status) <= 1;
    if (!exited || figures.empty())
        figures.push_back({"tour_program_failed", 1, "<=", 0, "programs"});
    return figures;
}
#endif

// The engine's own figures on the play-screen scene; `summary` gets the frame's times. The
// rig stays open while the game's figures are taken after them.
std::vector<Figure> engineFigures(Rig& rig, std::string& summary)
{
    if (!rig.open()) {
        std::fprintf(stderr, "korvane_bench: no GL context\n");
        return {{"engine_gl_context", 1, "<=", 0, "missing"}};
    }
    gRig = &rig;
    for (int i = 0; i < kWarmUp; ++i) {
        rig.engineFrame();
        rig.bareFrame();
    }
    glFinish();

    rig.engineFrame();
    const k2d::FrameStats stats = rig.renderer.getFrameStats();
    // Both loops must draw the same picture, or the time figure compares unlike work.
    rig.enginePicture = rig.renderer.readViewport();
    const k2d::Image& enginePicture = rig.enginePicture;
    rig.bareFrame();
    rig.barePicture = rig.renderer.readViewport();
    const k2d::Image& barePicture = rig.barePicture;
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const k2d::Color4B a = enginePicture.pixel(x, y);
            const k2d::Color4B b = barePicture.pixel(x, y);
            const auto off = [](uint8_t p, uint8_t q) { return std::abs(int(p) - int(q)) > 2; };
            differing += off(a.r, b.r) || off(a.g, b.g) || off(a.b, b.b) ? 1 : 0;
        }
    }

    bench::countAllocations(true);
    const uint64_t before = bench::allocationCount();
    for (int i = 0; i < kAllocationFrames; ++i) {
        rig.engineFrame();
    }
    const uint64_t allocations = bench::allocationCount() - before;
    bench::countAllocations(false);

    std::vector<double> engineMs;
    std::vector<double> bareMs;
    std::vector<double> rendererMs;
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kTimedRounds; ++i) {
        const auto t0 = Clock::now();
        rig.engineFrame();
        glFinish();
        const auto t1 = Clock::now();
        rig.bareFrame();
        glFinish();
        const auto t2 = Clock::now();
        engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        rendererMs.push_back(rig.renderer.getFrameStats().cpuMs);
        bareMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double engine = median(engineMs);
    const double bareLoop = median(bareMs);

    benchmark::RegisterBenchmark("engine_frame", BM_EngineFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_gl_frame", BM_BareGLFrame)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    char line[160];
    std::snprintf(line, sizeof line,
                  "%-44s %12.3f   (%u quads; bare GL loop %.3f ms, renderer CPU %.3f ms)\n",
                  "engine_frame_ms", engine, stats.quads, bareLoop, median(rendererMs));
    summary = line;
    return {
        {"draw_calls_per_frame", static_cast<double>(stats.drawCalls), "<=", 3, "calls"},
        {"heap_allocations_per_steady_frame", static_cast<double>(allocations) / kAllocationFrames, "<=", 0,
         "allocations"},
        {"frame_time_vs_bare_gl", engine / bareLoop, "<=", 1.25, "x"},
        {"pixels_unlike_the_bare_gl_picture", static_cast<double>(differing), "<=", 0, "pixels"},
    };
}

} // namespace

int main(int argc, char** argv)
{
    std::string jsonPath;
    std::string figuresPath;
    bool tourOnly = false;
    bool playOnly = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json" && i + 1 < argc) {
            jsonPath = argv[++i];
        } else if (arg == "--figures" && i + 1 < argc) {
            figuresPath = argv[++i];
        } else if (arg == "--tour") {
            tourOnly = true;
        } else if (arg == "--play") {
            playOnly = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    Rig rig;
    std::string summary;
    std::vector<Figure> figures;
    if (!tourOnly)
        figures = engineFigures(rig, summary);
#ifdef KORVANE_BENCH_GAME
    // The game's own screens, after the engine's figures.
    if (!tourOnly) {
        for (const Figure& f : bench::measureGamePlayScreen())
            figures.push_back(f);
    }
    if (!tourOnly && !playOnly) {
        for (const Figure& f : bench::measureGameScreens())
            figures.push_back(f);
    }
    if (!playOnly) {
        for (const Figure& f : tourOnly ? bench::measureTourScreens() : tourInItsOwnProgram())
            figures.push_back(f);
    }
#endif
    bool allOk = true;
    // A program that hands its figures on leaves the table to the one that takes them.
    if (figuresPath.empty())
        std::printf("\n%-44s %12s   %s\n", "figure", "value", "target");
    for (const Figure& f : figures) {
        allOk = allOk && f.ok();
        if (!figuresPath.empty())
            continue;
        if (f.hasTarget())
            std::printf("%-44s %12.3f   %s %g %s  %s%s%s\n", f.name, f.value, f.comparison, f.target, f.unit,
                        f.ok() ? "ok" : "MISSED", f.note ? "  " : "", f.note ? f.note : "");
        else
            std::printf("%-44s %12.3f   %s, no target\n", f.name, f.value, f.unit);
    }
    std::printf("%s", summary.c_str());
    if (!jsonPath.empty()) {
        writeJson(jsonPath, figures);
    }
    if (!figuresPath.empty()) {
        writeFigures(figuresPath, figures);
    }
    k2d::Director::resetInstance();
    return allOk ? 0 : 1;
}
