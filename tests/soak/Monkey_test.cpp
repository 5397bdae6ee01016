// The monkey over the whole game beside the real desktop Java side: a seeded stream of
// random input, device changes and ad outcomes, mixed with the bot's play, under the
// sanitizers that the build has. By default a short run with a fixed seed; the soak runs
// set KORVANE_MONKEY_SEED and KORVANE_MONKEY_EVENTS (a failure prints both for a replay).
// Each seed starts either a fresh install (the tutorial first) or one past the tutorial,
// on a date drawn from December 2021 to the end of 2027 (a year's end, a leap day and the
// window's edges among them), with one of the seven packaged events offered or event 9,
// which only a download from a server on 127.0.0.1 brings. In the middle of the run the
// game is quit through its quit confirmation or killed (its files taken as they lie) and
// the same install started again, a day or more on now and then and offered another
// event. Each start is a process of its own, as on a phone, with its own JVM; the
// server runs in the test's. At the end the saved classic game must load and keep the rules; the restarts,
// the events played, the resident growth and the growth of the heap held through
// operator new (the game's, the engine's and any other C++ code's) are printed, and the
// latter must stay within a bound. Under ASan, LeakSanitizer reports what is left at exit
// (./check soak: tests/soak/lsan.supp leaves out the JVM's and the drivers' own).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "EventNine.h"
#include "GameHarness.h"
#include "LoopbackServer.h"
#include "Monkey.h"
#include "PlatformJvm.h"
#include "SettingsFile.h"
#include "TempFolder.h"
#include "activity/ActivityConfigMgr.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameLayerData.h"
#include "game/board/ShapeTable.h"
#ifdef KORVANE_MONKEY_HEAP
#include "AllocationCounter.h"
#endif
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KORVANE_MONKEY_LEAK_CHECK 1
#endif

namespace fs = std::filesystem;
using korvane::test::GameHarness;
using korvane::test::HarnessOptions;
using korvane::test::Monkey;
using korvane::test::TempFolder;

namespace {

constexpr uint32_t kShortSeed = 1;
constexpr long kShortEvents = 1500;
// Events of a start before the game is quit or killed and started again, at least and at
// most; the first start's are fewer, so that the short run restarts.
constexpr long kStartLow = 300;
constexpr long kStartHigh = 6000;
constexpr long kFirstStartHigh = 1200;
// The packaged events, and the one only a download brings.
constexpr int kPackagedEvents = 7;
constexpr int kDownloadedEvent = 9;
// Real seconds for a download in flight to end.
constexpr double kDownloadPatience = 30.0;
// The heap held through operator new may grow by this much over a run: the sound
// engine's record of requests up to its bound and the caches filling (some 0.5 MB), with
// room for the driver's shader compiler, which allocates through it too.
constexpr double kHeapGrowthBoundMb = 8.0;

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

// An install whose player finished the tutorial some games ago, written into `into`: the
// settings store's own file (a version line, key=value lines in byte order, "end").
std::string playedInstall(const TempFolder& into, uint32_t seed)
{
    korvane::test::writeSettingsFile(
        into.root(), {{"playTimes", std::to_string(3 + seed % 20)}, {"toturialGuided", "true"}});
    return into.root().string();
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

// The bytes the C library holds for its callers, the GL driver's storage most of it.
double cHeapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The bytes held through operator new, where the build counts them (not under the
// sanitizers, whose own operator new stays in place); negative elsewhere.
double ownHeapMb()
{
#ifdef KORVANE_MONKEY_HEAP
    malloc_trim(0);
    return double(bench::liveNewBytes()) / (1024.0 * 1024.0);
#else
    return -1.0;
#endif
}

korvane::test::Date dateAt(int64_t secondsSince1970)
{
    const std::tm local = k2d::Clock::localTime(secondsSince1970);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// The remote value that offers `event` over the whole window: a packaged one at version 1,
// the downloaded one at the version its archive carries.
std::string offered(int event)
{
    return std::to_string(event) + (event == kDownloadedEvent ? "-2" : "-1") + "-1-211201-271231";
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

// One start of the install: what it is given and what it reports back.
struct Start {
    uint32_t seed = 0;
    long firstEvent = 0;
    long events = 0;
    int event = 0;
    korvane::test::Date date;
    bool fresh = false;
    bool last = false;
    bool quit = false; // at its end, else killed
    // Reported by the start's process.
    int64_t clockAtEnd = 0;
    int eventRunning = 0;
    bool downloaded = false;
    long residentBefore = 0, residentAfter = 0;
    double heapBefore = 0, heapAfter = 0, cHeapBefore = 0, cHeapAfter = 0;
};

// The start in the child process: the monkey plays its events, then the game is quit or
// its files are taken as they lie; the install is kept in `keep` for the next start.
void playOneStart(Start& start, uint32_t replaySeed, const fs::path& keep, const std::string& serverUrl,
                  const fs::path& report)
{
    platformtest::PlatformJvm::env();
    platformtest::PlatformJvm::set("web.opener", "true");
    platformtest::PlatformJvm::set("consent.region", start.seed % 2 ? "outside" : "inside");
    platformtest::PlatformJvm::set("remote.res_host", "https://127.0.0.1:1");
    platformtest::PlatformJvm::set("remote.res_fallback_host", serverUrl);
    platformtest::PlatformJvm::set("remote.event_online", offered(start.event));
    HarnessOptions options;
    options.date = start.date;
    options.seed = start.seed;
    options.cSeed = start.seed;
    const bool first = start.firstEvent == 0;
    const TempFolder played; // the harness copies it as it starts
    if (first && !start.fresh)
        options.restoreFrom = playedInstall(played, start.seed);
    else if (!first)
        options.restoreFrom = keep.string();
    {
        GameHarness game(options);
        ASSERT_TRUE(game.started());
        start.residentBefore = residentKb();
        start.heapBefore = ownHeapMb();
        start.cHeapBefore = cHeapMb();
        Monkey monkey(game, start.seed, start.firstEvent, replaySeed);
        EXPECT_TRUE(monkey.run(start.events));
        if (::testing::Test::HasFailure())
            return;
        // A download in flight lands before the start ends, so that the next one plays it.
        game.drawUntil(
            [] {
                return ActivityConfigMgr::getInstance()->getSpecialInfo().state !=
                       ActivityConfigMgr::kDownloading;
            },
            kDownloadPatience);
        start.eventRunning = ActivityConfigMgr::getInstance()->getCurActivityId();
        start.downloaded = fs::exists(game.writableDir() + "activity/event_9.bin");
        if (start.last) {
            std::printf("%s\n", monkey.seenNote().c_str());
            game.frames(2); // the settings store writes at the start of a frame
            EXPECT_EQ(savedGameFault(game.writableDir()), "");
        } else if (start.quit) {
            ASSERT_TRUE(monkey.quit());
        } else {
            game.frames(2);
        }
        start.clockAtEnd = k2d::Clock::now();
        start.residentAfter = residentKb();
        start.heapAfter = ownHeapMb();
        start.cHeapAfter = cHeapMb();
        fs::remove_all(keep);
        fs::copy(game.writableDir(), keep, fs::copy_options::recursive);
    }
    std::ofstream(report) << start.clockAtEnd << " " << start.eventRunning << " " << start.downloaded << " "
                          << start.residentBefore << " " << start.residentAfter << " " << start.heapBefore
                          << " " << start.heapAfter << " " << start.cHeapBefore << " " << start.cHeapAfter
                          << "\n";
#ifdef KORVANE_MONKEY_LEAK_CHECK
    // The start ends as a killed app does, without the program's own end: the leaks of
    // this start are looked for here (when the run asks for it).
    __lsan_do_leak_check();
#endif
}

// The events of each start, the event offered, quit or killed: all drawn from the seed,
// so that a replay with the same seed walks the same starts.
std::vector<Start> planStarts(uint32_t seed, long events)
{
    std::mt19937 plan(seed * 104729u);
    std::vector<Start> starts;
    int event = 1 + int(seed % (kPackagedEvents + 1));
    for (long done = 0; done < events;) {
        Start start;
        start.seed = seed + 1000u * uint32_t(starts.size());
        start.firstEvent = done;
        start.events =
            std::min(events - done, std::uniform_int_distribution<long>(
                                        kStartLow, starts.empty() ? kFirstStartHigh : kStartHigh)(plan));
        // The first restart meets the downloaded event, as when a server rolls a new one
        // out; later ones now and then another event.
        if (starts.size() == 1 && event <= kPackagedEvents)
            event = kDownloadedEvent;
        else if (starts.size() > 1 && plan() % 2 == 0)
            event = 1 + int(plan() % (kPackagedEvents + 1));
        start.event = event > kPackagedEvents ? kDownloadedEvent : event;
        start.fresh = seed % 3 == 0;
        start.quit = plan() % 2 == 0;
        done += start.events;
        start.last = done >= events;
        starts.push_back(start);
    }
    return starts;
}

} // namespace

TEST(Monkey, RandomPlayLeavesNoReportAndNeverSticks)
{
    const auto seed = static_cast<uint32_t>(fromEnv("KORVANE_MONKEY_SEED", kShortSeed));
    const long events = fromEnv("KORVANE_MONKEY_EVENTS", kShortEvents);
    k2d::setLogSink(warningsOnly);
    // Event 9's archive, served as the content server's mirror; the main host is down.
    const TempFolder folder;
    const fs::path work = folder.root();
    const fs::path zip =
        platformtest::packEventNine(work, KORVANE_SOURCE_DIR, KORVANE_ASSETC, KORVANE_EVENTGEN);
    std::ifstream zipIn(zip, std::ios::binary);
    platformtest::HttpServer server;
    server.route("/Korvane/9-2.zip", {platformtest::HttpServer::Reply::File,
                                      std::string{std::istreambuf_iterator<char>(zipIn), {}}});

    std::vector<Start> starts = planStarts(seed, events);
    std::mt19937 later(seed * 7u + 3u);
    const fs::path keep = work / "install";
    const fs::path report = work / "report";
    std::set<int> offeredEvents, running;
    int quits = 0, kills = 0;
    bool downloaded = false;
    long resident = 0, residentGrowth = 0;
    double heapGrowth = 0, cHeapGrowth = 0;
    const auto clock = std::chrono::steady_clock::now();
    for (size_t i = 0; i < starts.size(); ++i) {
        Start& start = starts[i];
        // The first start on its own date; each next one where the last left the clock,
        // a day or more on now and then.
        start.date =
            i == 0 ? startDate(seed)
                   : dateAt(starts[i - 1].clockAtEnd +
                            (later() % 3 == 0 ? int64_t(1 + later() % 40) * 86400 : int64_t(later() % 3600)));
        std::printf("monkey: seed %u: start %zu, events %ld to %ld, %s install, on %04d-%02d-%02d %02d:%02d, "
                    "event %d "
                    "offered\n",
                    seed, i + 1, start.firstEvent, start.firstEvent + start.events,
                    i > 0         ? "the same"
                    : start.fresh ? "a fresh"
                                  : "a played",
                    start.date.year, start.date.month, start.date.day, start.date.hour, start.date.minute,
                    start.event);
        std::fflush(stdout);
        fs::remove(report);
        const bool passed =
            platformtest::inAChildProcess([&] { playOneStart(start, seed, keep, server.url(""), report); });
        std::ifstream in(report);
        if (!passed || !(in >> start.clockAtEnd >> start.eventRunning >> start.downloaded >>
                         start.residentBefore >> start.residentAfter >> start.heapBefore >> start.heapAfter >>
                         start.cHeapBefore >> start.cHeapAfter)) {
            ADD_FAILURE() << "start " << i + 1 << " of seed " << seed << " failed (its output is above)";
            break;
        }
        offeredEvents.insert(start.event);
        running.insert(start.eventRunning);
        downloaded = downloaded || start.downloaded;
        if (!start.last)
            (start.quit ? quits : kills)++;
        resident = std::max(resident, start.residentAfter);
        residentGrowth = std::max(residentGrowth, start.residentAfter - start.residentBefore);
        heapGrowth = std::max(heapGrowth, start.heapAfter - start.heapBefore);
        cHeapGrowth = std::max(cHeapGrowth, start.cHeapAfter - start.cHeapBefore);
        std::printf(
            "monkey: seed %u: start %zu %s: resident %ld MB -> %ld MB, C heap %.1f MB -> %.1f MB, held "
            "through operator new %.2f MB -> %.2f MB\n",
            seed, i + 1,
            start.last   ? "ended"
            : start.quit ? "quit"
                         : "killed",
            start.residentBefore / 1024, start.residentAfter / 1024, start.cHeapBefore, start.cHeapAfter,
            start.heapBefore, start.heapAfter);
        if (start.heapBefore >= 0) {
            EXPECT_LE(start.heapAfter - start.heapBefore, kHeapGrowthBoundMb)
                << "start " << i + 1 << ": the heap held through operator new grew";
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - clock).count();
    const long ran = starts.back().firstEvent + starts.back().events;
    std::string offeredText, runningText;
    for (const int e : offeredEvents)
        offeredText += " " + std::to_string(e);
    for (const int e : running)
        runningText += " " + std::to_string(e);
    std::printf("monkey: seed %u: %ld events in %.1f s, %.0f events/s\n", seed,
                ::testing::Test::HasFailure() ? 0 : ran, seconds, seconds > 0 ? double(ran) / seconds : 0.0);
    std::printf(
        "monkey: seed %u: %zu starts, %d restarts (%d quits, %d kills); events offered%s, running at the "
        "starts' ends%s; event %d %s\n",
        seed, starts.size(), quits + kills, quits, kills, offeredText.c_str(), runningText.c_str(),
        kDownloadedEvent, downloaded ? "downloaded" : "not downloaded");
    if (starts.front().heapBefore >= 0) {
        std::printf(
            "monkey: seed %u: the most a start grew: resident %ld MB (to %ld MB), C heap %.1f MB (mostly "
            "the GL driver's), held through operator new %.2f MB\n",
            seed, residentGrowth / 1024, resident / 1024, cHeapGrowth, heapGrowth);
    } else {
        std::printf("monkey: seed %u: the most a start grew: resident %ld MB (to %ld MB); the heaps are not "
                    "counted under the sanitizers, LeakSanitizer looks for leaks when asked\n",
                    seed, residentGrowth / 1024, resident / 1024);
    }
    k2d::setLogSink(nullptr);
}
