#include "GameScreens.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <string_view>
#include <unistd.h>

#include "../tests/activity/EventFixture.h"
#include "../tests/challenge/ChallengeFixture.h"
#include "AllocationCounter.h"
#include "FrameComparison.h"
#include "GLRecorder.h"
#include "activity/ActivityFinishDialog.h"
#include "activity/ActivityOverDialog.h"
#include "core/Log.h"
#include "core/Ref.h"
#include "core/RefPtr.h"
#include "framework/helper/ResManager.h"
#include "framework/ui/DialogFactory.h"
#include "game/board/ClassicSave.h"
#include "home/SettingDialog.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "storage/FileUtils.h"

namespace bench {

namespace {

using namespace korvane::test;
using Clock = std::chrono::steady_clock;

// An event that runs all year, on a level part-way along its map.
constexpr const char* kEventSchedule = "1-1-0-000101-991231";
constexpr int kEvent = 1;
constexpr int kEventLevel = 47;
constexpr int kConsentStage = 7;
// The harness's date, as the calendar keys its days.
constexpr const char* kToday = "2024,6,15";

constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 120;
constexpr double kFrameRatio = 1.25;
constexpr double kBuildMs = 16.0;
constexpr int kWorstBuilds = 5;
constexpr int kTimedBuilds = 3;
constexpr int kDefaultRounds = 500;
// Enough for the bot to clear lines from an empty board (its first ten moves place single
// squares), so that the clears' effects, and in time the star box's opening, play.
constexpr int kRoundMoves = 16;
constexpr int kTraceEvery = 50;
constexpr double kIdleSeconds = 3.0;
constexpr int kIdleFrames = 6;
// Of the game heap; the C heap and the resident set are reported beside it.
constexpr double kMemoryGrowthPercent = 5.0;
constexpr double kTexturePeakMB = 64.0;
constexpr double kPackageMB = 25.0;
constexpr double kMB = 1024.0 * 1024.0;
// A pop-up's entrance has played out.
constexpr double kPopupSeconds = 0.5;
// The shop's close button answers once its opening has played.
constexpr double kShopSeconds = 2.5;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The process's resident set, in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double treeBytes(const std::string& root)
{
    namespace fs = std::filesystem;
    std::error_code error;
    double bytes = 0;
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file(error))
            bytes += static_cast<double>(it->file_size(error));
    }
    return bytes;
}

void closePopups(GameHarness& game)
{
    DialogMgr::getInstance()->dropPopups();
    game.frames(2);
}

// A full-screen layer hides the screen under it until it goes; the shop cannot be closed
// with the back key, so each goes the way its close button takes it.
void closeLayer(GameHarness& game, const char* name)
{
    DialogMgr::getInstance()->hideFullLayer(dynamic_cast<BasicLayer*>(game.find(name)));
    game.frames(2);
}

// A tap through the real dispatch; says why when the node cannot be tapped.
bool tapOn(GameHarness& game, k2d::Node* node)
{
    if (const auto tapped = game.tap(node); !tapped) {
        std::fprintf(stderr, "korvane_bench: %s\n", tapped.message());
        return false;
    }
    return true;
}

// Taps a hub tab's button and lets the tab drop in.
bool openTab(GameHarness& game, const char* button)
{
    HomeLayer* hub = hubOf(game);
    if (!hub || !tapOn(game, hub->getMapNode(button)))
        return false;
    game.advance(kTabSeconds);
    return true;
}

// From the hub's home tab through its Play button, a few moves made.
bool openPlay(GameHarness& game, int moves)
{
    HomeLayer* hub = hubOf(game);
    if (!hub || !tapOn(game, hub->getTabLayer(HomeLayer::kHome)->getMapNode("btn_classic")))
        return false;
    game.frames(1);
    game.advance(1.5);
    Bot bot(game);
    for (int move = 0; move < moves && !GameLayerData::getIntance()->getIsGameOver(); ++move)
        bot.play(bot.choose());
    game.advance(1.0);
    return game.find("GameLayer") != nullptr;
}

void goHome(GameHarness& game)
{
    SceneManager::getInstance().gotoScene(kSceneHome);
    game.frames(1);
    game.advance(kTabSeconds);
}

// --- building screens and dialogs ---

struct Build {
    std::string name;
    // Brings the game to where the build starts (not timed).
    std::function<void()> prepare;
    // The factory call up to the node in the scene and entered.
    std::function<bool()> build;
    // Lets it settle and takes it away (not timed).
    std::function<void()> close;
};

std::vector<Build> builds(GameHarness& game)
{
    SceneManager& scenes = SceneManager::getInstance();
    DialogMgr* dialogs = DialogMgr::getInstance();
    const auto screen = [&](const char* name, eSceneType type, std::function<void()> prepare = {}) {
        return Build{name, std::move(prepare),
                     [&scenes, type] {
                         scenes.gotoScene(type);
                         return true;
                     },
                     [&game] {
                         game.frames(1);
                         game.advance(kTabSeconds);
                     }};
    };
    const auto onHub = [&game] {
        if (!hubOf(game))
            goHome(game);
    };
    // `label` names the build when a dialog is built in two places.
    const auto dialog = [&](const char* name, int param = -1, std::function<void()> prepare = {},
                            const char* label = nullptr) {
        return Build{label ? label : name, prepare ? std::move(prepare) : std::function<void()>(onHub),
                     [dialogs, name, param] { return dialogs->show(name, param) != nullptr; },
                     [&game] {
                         game.advance(kPopupSeconds);
                         closePopups(game);
                     }};
    };
    const auto layer = [&](const char* name) {
        return Build{name, onHub, [dialogs, name] { return dialogs->showFullLayer(name) != nullptr; },
                     [&game, name] {
                         game.advance(kPopupSeconds);
                         closeLayer(game, name);
                     }};
    };
    const auto onPlay = [&game, &scenes] {
        if (!game.find("GameLayer")) {
            scenes.gotoScene(kSceneClassicGame);
            game.frames(1);
            game.advance(1.5);
        }
    };
    const auto startDayPrep = [] {
        DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
        challenge->toLoad(kToday);
        GameData::getInstance()->setChallengeKey(kToday);
        challenge->setClgLevelTaskKey(kToday);
    };
    const auto startEventPrep = [] {
        useEvent(kEvent, kEventLevel);
        ActivityGameData* run = ActivityGameData::getInstance();
        run->loadCache();
        run->gameFail();
        run->gameInit(kEventLevel);
    };
    const auto withData = [&](const char* name, const std::function<BasicDialog*()>& make) {
        return Build{name, onHub,
                     [dialogs, make] {
                         BasicDialog* made = make();
                         if (made)
                             dialogs->show(made);
                         return made != nullptr;
                     },
                     [&game] {
                         game.advance(kPopupSeconds);
                         closePopups(game);
                     }};
    };
    const std::map<int, _GameTopData> targets = {{11, {11, 1, 2, 0, 5}}};
    return {
        screen("hub_home", kSceneHome),
        screen("hub_records", kSceneHomeClassic),
        screen("hub_calendar", kSceneHomeChallenge),
        screen("hub_event_map", kSceneHomeEvent, [] { useEvent(kEvent, kEventLevel); }),
        screen("play_classic", kSceneClassicGame),
        screen("play_daily", kSceneChallengeGame, startDayPrep),
        screen("play_event", kSceneEventGame, startEventPrep),
        screen("game_over", kSceneGameOver),
        dialog("SettingDialog"),
        dialog("SignInDialog"),
        dialog("RateLayerDialog"),
        dialog("RewardAdsDialog"),
        dialog("RewardGDPRDialog", kConsentStage),
        dialog("ActivityEnterDialog"),
        dialog("ActivityGuideDialog"),
        dialog("SettingDialog", SettingDialog::kFromGame, onPlay, "SettingDialog in play"),
        dialog("ReviveDialog", 0, onPlay),
        withData("OverChallengeDialog",
                 [] {
                     auto* made = dynamic_cast<OverChallengeDialog*>(
                         DialogFactory::getDialogByName("OverChallengeDialog"));
                     if (made) {
                         made->setFinishState(false);
                         made->setFinishPercent(57.9f);
                     }
                     return made;
                 }),
        withData("ActivityOverDialog",
                 [targets] {
                     auto* made = dynamic_cast<ActivityOverDialog*>(
                         DialogFactory::getDialogByName("ActivityOverDialog"));
                     if (made)
                         made->setData(false, targets);
                     return made;
                 }),
        withData("ActivityFinishDialog",
                 [targets] {
                     auto* made = dynamic_cast<ActivityFinishDialog*>(
                         DialogFactory::getDialogByName("ActivityFinishDialog"));
                     if (made)
                         made->setData(targets);
                     return made;
                 }),
        layer("ShopView"),
        layer("CupDisplayLayer"),
        layer("ActivityBadgeView"),
    };
}

struct Timed {
    std::string name;
    double ms;
};

// Each build again and again in a row. The first fills the caches; the images it loaded
// are then held through the other passes, so that a screen whose sheets go with it (on the
// next frame) still finds them loaded: the figure is a build once its files are loaded,
// not the decoding of its pictures. Of the next three the fastest counts, as the
// machine's other work only ever adds to a build's time.
std::vector<Timed> timeBuilds(GameHarness& game)
{
    k2d::TextureCache& textures = k2d::TextureCache::getInstance();
    std::vector<Timed> timed;
    for (Build& b : builds(game)) {
        double best = 1e9;
        std::vector<std::string> loadedBefore;
        std::vector<std::string> pinnedKeys;
        std::vector<k2d::RefPtr<k2d::Texture2D>> pinned;
        for (int pass = 0; pass <= kTimedBuilds; ++pass) {
            if (b.prepare)
                b.prepare();
            if (pass == 0)
                loadedBefore = textures.getTextureKeys();
            const auto start = Clock::now();
            const bool built = b.build();
            const double ms = msSince(start);
            if (!built)
                std::fprintf(stderr, "korvane_bench: %s was not built\n", b.name.c_str());
            else if (pass > 0)
                best = std::min(best, ms);
            if (pass == 0) {
                for (const std::string& key : textures.getTextureKeys())
                    if (std::find(loadedBefore.begin(), loadedBefore.end(), key) == loadedBefore.end()) {
                        pinnedKeys.push_back(key);
                        pinned.emplace_back(textures.getTextureForKey(key));
                    }
            }
            b.close();
        }
        // Let go of the held images as the screen would have on its own.
        pinned.clear();
        for (const std::string& key : pinnedKeys)
            ResManager::getInstance()->unloadImage(key);
        timed.push_back({b.name, best});
    }
    goHome(game);
    std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) { return a.ms > b.ms; });
    return timed;
}

// --- rounds through the screens ---

struct Snapshot {
    int64_t objects = 0;
    size_t textures = 0;
    double textureBytes = 0;
    double resident = 0;
    // What the game and the engine hold through operator new.
    double gameHeap = 0;
    // All the C heap holds for its callers: the game heap, the text and image libraries'
    // caches and, above all, the GL driver's own storage.
    double cHeap = 0;
};

Snapshot snapshot(GameHarness& game)
{
    // The hub idles a while: the delayed unloads of the screens left behind run, and the
    // driver frees the storage of deleted textures once the frames that drew them end.
    for (int i = 0; i < kIdleFrames; ++i) {
        game.advance(kIdleSeconds / kIdleFrames);
        game.drawFrames(1);
    }
    glFinish();
    // What the process holds for its data, not the pages the C library keeps on its free
    // lists: the same memory freed and taken again in other sizes would otherwise count.
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return {k2d::Ref::liveCount(),
            k2d::TextureCache::getInstance().getTextureCount(),
            static_cast<double>(liveTextureBytes()),
            residentBytes(),
            static_cast<double>(liveNewBytes()),
            static_cast<double>(heap.uordblks + heap.hblkhd)};
}

void look(GameHarness& game, double seconds)
{
    game.advance(seconds);
    game.drawFrames(1);
}

// Says once what a round could not reach.
bool reached(bool ok, const char* what)
{
    static std::vector<std::string> told;
    if (!ok && std::find(told.begin(), told.end(), what) == told.end()) {
        told.emplace_back(what);
        std::fprintf(stderr, "korvane_bench: a round did not reach %s\n", what);
    }
    return ok;
}

// The hub's tabs, the main dialogs and a game, back on the hub's home tab.
bool round(GameHarness& game)
{
    // Every round plays the same game from an empty board, so the first meets every
    // effect the last does.
    game.seed(1, 1);
    const auto fresh = classic_save::encode(classic_save::Record{});
    k2d::FileUtils::getInstance().writeDataToFile(fresh.data(), fresh.size(),
                                                  game.writableDir() + GameLayerData::kSaveFile);
    GameLayerData::getIntance()->loadGameInfo();
    bool ok = true;
    for (const char* tab : {"BRoot/classic", "BRoot/challenge", "BRoot/activity", "BRoot/home"}) {
        ok = reached(openTab(game, tab), tab) && ok;
        game.drawFrames(1);
    }
    DialogMgr* dialogs = DialogMgr::getInstance();
    for (const char* name : {"SettingDialog", "SignInDialog", "RateLayerDialog", "ActivityGuideDialog"}) {
        ok = reached(dialogs->show(name, -1) != nullptr, name) && ok;
        look(game, kPopupSeconds);
        closePopups(game);
    }
    ok = reached(openTab(game, "BRoot/home"), "BRoot/home") && ok;
    HomeLayer* hub = hubOf(game);
    ok = reached(hub && tapOn(game, hub->getTabLayer(HomeLayer::kHome)->getMapNode("TRoot/btn_shop")),
                 "the shop") &&
         ok;
    look(game, kShopSeconds);
    auto* shop = dynamic_cast<BasicLayer*>(game.find("ShopView"));
    ok = reached(shop && tapOn(game, shop->getMapNode("TRoot/btn_close")), "the shop's close button") && ok;
    game.advance(kPopupSeconds);
    ok = reached(!DialogMgr::getInstance()->hasFullLayer(), "the shop's closing") && ok;
    ok = reached(openPlay(game, kRoundMoves), "the play screen") && ok;
    game.drawFrames(1);
    goHome(game);
    game.drawFrames(1);
    return ok;
}

double growthPercent(double first, double last)
{
    return first > 0 ? 100.0 * (last - first) / first : 1e9;
}

// The three measures of memory side by side, and which one the target applies to and why.
void printMemory(const Snapshot& first, const Snapshot& last)
{
    std::printf("memory after the first and the last round:\n");
    const auto line = [](const char* what, double a, double b, const char* note) {
        std::printf("  %-13s %8.2f / %8.2f MB  %+6.1f %%  %s\n", what, a / kMB, b / kMB, growthPercent(a, b),
                    note);
    };
    char target[64];
    std::snprintf(target, sizeof target, "held through operator new: the %g %% target", kMemoryGrowthPercent);
    line("game heap", first.gameHeap, last.gameHeap, target);
    line("C heap", first.cHeap, last.cHeap, "all of malloc, the GL driver's share included: no target");
    line("resident", first.resident, last.resident, "the whole process: no target");
    std::printf(
        "  The target is on the game heap: under the software rasteriser the C heap is nearly all the "
        "GL driver's\n  own storage (%.0f of its %.0f MB are not held through operator new), which rises "
        "and falls by\n  tens of MB between rounds, and between two idles in a row, with the driver's own "
        "timing while\n  the game holds the same; the resident set follows it.\n",
        (last.cHeap - last.gameHeap) / kMB, last.cHeap / kMB);
}

int rounds()
{
    const char* given = std::getenv("KORVANE_BENCH_ROUNDS");
    const int n = given ? std::atoi(given) : kDefaultRounds;
    return std::max(n, 2);
}

} // namespace

std::vector<Figure> measureGameScreens()
{
    k2d::setLogSink([](k2d::LogLevel level, std::string_view tag, std::string_view message) {
        if (level >= k2d::LogLevel::Warn)
            std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()),
                         message.data());
    });
    GameHarness game;
    if (!game.started()) {
        std::fprintf(stderr, "korvane_bench: the game did not start\n");
        return {};
    }
    resetTexturePeak();
    ActivityConfigMgr::getInstance()->init(kEventSchedule);
    enterHub(game);
    useEvent(kEvent, kEventLevel);
    game.advance(kSettleSeconds);
    closePopups(game);

    // The hub, the calendar and the event map through the tab bar, the play screen
    // through the home tab's Play.
    struct Screen {
        const char* name;
        std::function<bool()> reach;
    };
    const Screen screens[] = {
        {"hub", [&game] { return openTab(game, "BRoot/classic") && openTab(game, "BRoot/home"); }},
        {"calendar", [&game] { return openTab(game, "BRoot/challenge"); }},
        {"event_map", [&game] { return openTab(game, "BRoot/activity"); }},
        {"play", [&game] { return openTab(game, "BRoot/home") && openPlay(game, 8); }},
    };
    static std::string frameNames[std::size(screens)];
    std::vector<Figure> figures;
    std::printf("\n%-12s %9s %9s %9s %9s %7s %7s %9s\n", "screen", "frame ms", "bare ms", "vertices", "bare",
                "calls", "bare", "unlike px");
    for (size_t i = 0; i < std::size(screens); ++i) {
        frameNames[i] = std::string(screens[i].name) + "_frame_vs_bare_gl";
        if (!screens[i].reach()) {
            std::fprintf(stderr, "korvane_bench: could not reach %s\n", screens[i].name);
            figures.push_back({frameNames[i].c_str(), 1e9, "<=", kFrameRatio, "x"});
            continue;
        }
        const FrameComparison r = compareFrames([&game] { game.drawFrames(1); },
                                                {.warmUp = kWarmUpFrames, .timedPairs = kTimedFrames});
        std::printf("%-12s %9.3f %9.3f %9u %9u %7u %7zu %9u%s\n", screens[i].name, r.engineMs, r.bareMs,
                    r.engineVertices, r.bareVertices, r.engineCalls, r.bareCalls, r.differing,
                    r.skipped ? "  (draws not recorded!)" : "");
        // A bare loop that drew less, or otherwise, than the frame would flatter it: such a
        // figure fails.
        figures.push_back({frameNames[i].c_str(), r.alike() ? r.ratio : 1e9, "<=", kFrameRatio, "x"});
    }
    goHome(game);

    const int total = rounds();
    const char* traceGiven = std::getenv("KORVANE_BENCH_TRACE");
    const bool trace = traceGiven != nullptr;
    const int traceEvery = trace && std::atoi(traceGiven) > 0 ? std::atoi(traceGiven) : kTraceEvery;
    bool allReached = round(game);
    const Snapshot first = snapshot(game);
    const std::string firstTextures = k2d::TextureCache::getInstance().getCachedTextureInfo();
    const auto start = Clock::now();
    for (int i = 1; i < total; ++i) {
        allReached = round(game) && allReached;
        if (trace && (i + 1) % traceEvery == 0) {
            const Snapshot now = snapshot(game);
            std::printf("round %d: %lld objects, %zu textures, game heap %.3f MB, C heap %.1f MB, %.1f MB "
                        "resident\n",
                        i + 1, static_cast<long long>(now.objects), now.textures, now.gameHeap / kMB,
                        now.cHeap / kMB, now.resident / kMB);
        }
    }
    const Snapshot last = snapshot(game);
    if (trace)
        std::printf("textures after the first round:\n%s\nafter the last:\n%s\n", firstTextures.c_str(),
                    k2d::TextureCache::getInstance().getCachedTextureInfo().c_str());
    std::printf("\n%d rounds, %.1f s; after the first and the last: %lld / %lld objects, %zu / %zu textures, "
                "%.2f / %.2f MB of textures%s\n",
                total, msSince(start) / 1000.0, static_cast<long long>(first.objects),
                static_cast<long long>(last.objects), first.textures, last.textures, first.textureBytes / kMB,
                last.textureBytes / kMB, allReached ? "" : " (a screen was not reached!)");
    printMemory(first, last);

    figures.push_back({"rounds_live_objects_growth", allReached ? double(last.objects - first.objects) : 1e9,
                       "<=", 0, "objects"});
    figures.push_back({"rounds_cached_textures_growth", double(last.textures) - double(first.textures),
                       "<=", 0, "textures"});
    figures.push_back(
        {"rounds_texture_bytes_growth", (last.textureBytes - first.textureBytes) / kMB, "<=", 0, "MB"});
    figures.push_back({"rounds_game_heap_growth", growthPercent(first.gameHeap, last.gameHeap),
                       "<=", kMemoryGrowthPercent, "%"});
    figures.push_back({"rounds_c_heap_growth", growthPercent(first.cHeap, last.cHeap), kNoTarget, 0, "%"});
    figures.push_back(
        {"rounds_resident_memory_growth", growthPercent(first.resident, last.resident), kNoTarget, 0, "%"});

    goHome(game);
    const std::vector<Timed> timed = timeBuilds(game);
    std::printf("\nslowest builds (of %zu):", timed.size());
    for (size_t i = 0; i < timed.size() && i < size_t(kWorstBuilds); ++i)
        std::printf("  %s %.2f ms", timed[i].name.c_str(), timed[i].ms);
    std::printf("\n");
    static std::string worstName;
    worstName = "build_worst_ms (" + (timed.empty() ? std::string("none") : timed.front().name) + ")";
    figures.push_back({worstName.c_str(), timed.empty() ? 1e9 : timed.front().ms, "<=", kBuildMs, "ms"});

    figures.push_back(
        {"texture_memory_peak", static_cast<double>(peakTextureBytes()) / kMB, "<", kTexturePeakMB, "MB"});
    figures.push_back({"packaged_assets", treeBytes(GameHarness::packageDir()) / kMB, "<", kPackageMB, "MB"});
    k2d::setLogSink(nullptr);
    return figures;
}

} // namespace bench
