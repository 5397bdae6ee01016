// Content archives that fail, served from 127.0.0.1 to the event manager as a start of
// the game meets them: a missing, broken or refused update of the running event keeps it
// with the player's level and unfinished level and is fetched again at a later start; a
// new event whose archive is broken, hostile, without end or carries a junk level file
// leaves nothing in "activity/", plays a packaged set, and is fetched again at a later start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "GameHarness.h"
#include "LoopbackServer.h"
#include "PlatformJvm.h"
#include "RealTimeWait.h"
#include "TempFolder.h"
#include "ZipOf.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityNotify.h"
#include "core/NotificationCenter.h"
#include "storage/UserDefault.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using platformtest::HttpServer;
using platformtest::PlatformJvm;

namespace {

const fs::path kPackaged = fs::path(KORVANE_BINARY_DIR) / "package/assets/activity";
constexpr const char* kNoServer = "https://127.0.0.1:1";

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string packagedLevels(int set)
{
    return readFile(kPackaged / ("event_" + std::to_string(set) + ".bin"));
}

// An event's archive: its levels (a packaged set's, so they are sound) and some art.
std::vector<std::pair<std::string, std::string>> eventPack(int event, int levelsOf)
{
    const std::string n = std::to_string(event);
    return {{"badge_" + n + ".png", "badges"},
            {"event_" + n + ".bin", packagedLevels(levelsOf)},
            {"eventFixed_" + n + ".txt", "1|11,9,8"},
            {"picture_" + n + ".png", "pictures"}};
}

// The archive of (name, content) entries with one byte of its last entry's data turned.
std::string brokenLast(const std::vector<std::pair<std::string, std::string>>& entries, const fs::path& at)
{
    std::string zip = platformtest::zipOf(entries, at);
    const size_t directory = zip.find(std::string("PK\1\2", 4));
    zip[directory - 3] = char(zip[directory - 3] ^ 0x5a);
    return zip;
}

class EventUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformJvm::env();
        PlatformJvm::set("remote.res_host", kNoServer);
        platformtest::takeEvents();
    }
    void TearDown() override
    {
        PlatformJvm::unset("remote.res_host");
        PlatformJvm::unset("remote.res_fallback_host");
    }

    // One start of the game's event: the manager decides on `offered` with the archive
    // served by `server`, and the download, if any, runs to its end.
    void start(ActivityConfigMgr& mgr, const HttpServer& server, const std::string& offered)
    {
        PlatformJvm::set("remote.res_fallback_host", server.url(""));
        bool finished = false;
        k2d::NotificationCenter::getInstance().addObserver(this, kMsgEventUpdateFinish,
                                                           [&](k2d::Ref*) { finished = true; });
        mgr.init(offered);
        mgr.download();
        waitInRealTime([&mgr] { return mgr.getSpecialInfo().state != ActivityConfigMgr::kDownloading; },
                       [this] { game().frames(1); },
                       {.limit = std::chrono::seconds(30), .pause = std::chrono::milliseconds(5)});
        k2d::NotificationCenter::getInstance().removeAllObservers(this);
        EXPECT_NE(mgr.getSpecialInfo().state, ActivityConfigMgr::kDownloading) << "the download ended";
        game().frames(2);
    }

    std::string stored() { return k2d::UserDefault::getInstance().getStringForKey("activity_curr_info", ""); }
    // Whether the analytics events since the last look hold one starting with `event`.
    static bool reported(const std::string& event)
    {
        bool found = false;
        for (const std::string& line : platformtest::takeEvents())
            found = found || line.rfind(event, 0) == 0;
        return found;
    }
    std::string activity(const std::string& name) { return game().writableDir() + "activity/" + name; }
    // The first level record loaded, as bytes, to tell level sets apart.
    static std::string firstRecord(const ActivityConfigMgr& mgr)
    {
        const ActivityConfigInfo* level = mgr.getActivityConfigInfo(1);
        return level ? std::string(level->squareLayer.begin(), level->squareLayer.end()) : "";
    }
    static std::string firstRecordOf(const std::string& file) { return file.substr(115, 100); }

    // Event 10, version 1, installed with the levels of set 3; the player at level 5 with
    // a level left unfinished.
    void installEventTen(ActivityConfigMgr& mgr)
    {
        fs::create_directories(activity(""));
        std::ofstream(activity("event_10.bin"), std::ios::binary) << packagedLevels(3);
        k2d::UserDefault::getInstance().setStringForKey("activity_curr_info", "10-10-10-1");
        mgr.set__activityCurLevel(5);
        std::ofstream(game().writableDir() + "EventSave.data", std::ios::binary) << std::string(392, '\0');
    }

    // A new install: its own writable directory and settings.
    void freshGame()
    {
        harness.reset();
        harness.emplace(HarnessOptions{.date = {2024, 1, 15}});
    }

    std::optional<GameHarness> harness;
    GameHarness& game() { return *harness; }
    const TempFolder folder;
    const fs::path work = folder.root();
};

TEST_F(EventUpdate, AFailedUpdateKeepsTheInstalledEventAndItsProgressAndAGoodOneTakesItsPlaceLater)
{
    const struct {
        const char* why;
        HttpServer::Route reply;
        const char* event; // the analytics event of the failure
    } cases[] = {
        {"missing", {HttpServer::Reply::Status, "", 404}, "e_event_other_fail_6"},
        {"broken",
         {HttpServer::Reply::File, brokenLast(eventPack(10, 5), work / "broken.zip")},
         "e_event_unzip_fail_"},
        {"a junk level file",
         {HttpServer::Reply::File,
          platformtest::zipOf({{"event_10.bin", std::string(316 * 80, 'j')}}, work / "junk.zip")},
         "e_event_unzip_fail_10400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        freshGame();
        {
            ActivityConfigMgr mgr;
            installEventTen(mgr);
            HttpServer server;
            server.route("/Korvane/10-2.zip", c.reply);
            start(mgr, server, "10-2-1-240101-991231");
            EXPECT_EQ(stored(), "10-10-10-1");
            EXPECT_EQ(mgr.getCurActivityId(), 10);
            EXPECT_EQ(mgr.getCurActivityLevel(), 5);
            EXPECT_EQ(mgr.get__activityLoopId(), 1) << "no fallback set was taken";
            EXPECT_TRUE(fs::exists(game().writableDir() + "EventSave.data")) << "the unfinished level stays";
            EXPECT_EQ(mgr.getAllLevelNums(), 80);
            EXPECT_EQ(firstRecord(mgr), firstRecordOf(packagedLevels(3))) << "version 1's levels";
            EXPECT_EQ(readFile(activity("event_10.bin")), packagedLevels(3));
            EXPECT_TRUE(mgr.isStartActivity());
            EXPECT_TRUE(reported(c.event)) << c.event;
        }
        // A later start, with a good version 2 on the server.
        ActivityConfigMgr later;
        HttpServer server;
        server.route("/Korvane/10-2.zip",
                     {HttpServer::Reply::File, platformtest::zipOf(eventPack(10, 5), work / "good.zip")});
        start(later, server, "10-2-1-240101-991231");
        EXPECT_EQ(stored(), "10-10-10-2");
        EXPECT_EQ(later.getCurActivityLevel(), 5) << "a new version keeps the player's level";
        EXPECT_EQ(firstRecord(later), firstRecordOf(packagedLevels(5))) << "version 2's levels";
    }
}

TEST_F(EventUpdate, ARefusedNewEventLeavesNothingPlaysAPackagedSetAndIsFetchedAgainLater)
{
    auto tooMany = eventPack(11, 2);
    for (int i = 0; i < 60; ++i)
        tooMany.push_back({"piece_" + std::to_string(i) + ".png", "x"});
    auto shadowing = eventPack(11, 2);
    shadowing.insert(shadowing.begin(), {"event_1.bin", packagedLevels(4)});
    auto junk = eventPack(11, 2);
    junk[1].second = std::string(316 * 80, char(0x7f));
    const auto file = [](std::string archive) { return HttpServer::Route{HttpServer::Reply::File, archive}; };
    const struct {
        const char* why;
        HttpServer::Route reply;
        const char* event;
    } cases[] = {
        {"a broken last entry after a level file of set 1", file(brokenLast(shadowing, work / "a.zip")),
         "e_event_unzip_fail_"},
        {"a level file of set 1 in a sound archive", file(platformtest::zipOf(shadowing, work / "b.zip")),
         "e_event_unzip_fail_10400"},
        {"a junk level file", file(platformtest::zipOf(junk, work / "c.zip")), "e_event_unzip_fail_10400"},
        {"too many entries", file(platformtest::zipOf(tooMany, work / "d.zip")), "e_event_unzip_fail_10100"},
        {"a body without end", {HttpServer::Reply::Endless, ""}, "e_event_download2_fail_63"},
    };
    const std::string good = platformtest::zipOf(eventPack(11, 2), work / "good.zip");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        freshGame();
        {
            ActivityConfigMgr mgr;
            HttpServer server;
            server.route("/Korvane/11-1.zip", c.reply);
            start(mgr, server, "11-1-1-240101-991231");
            EXPECT_EQ(mgr.getCurActivityId(), 1) << "the first fallback set";
            EXPECT_EQ(stored(), "11-1-1-1");
            EXPECT_FALSE(fs::exists(activity(""))) << "nothing of the archive stays";
            EXPECT_EQ(firstRecord(mgr), firstRecordOf(packagedLevels(1))) << "the packaged set 1";
            EXPECT_TRUE(reported(c.event)) << c.event;
        }
        ActivityConfigMgr later;
        HttpServer server;
        server.route("/Korvane/11-1.zip", {HttpServer::Reply::File, good});
        start(later, server, "11-1-1-240101-991231");
        EXPECT_EQ(stored(), "11-11-11-1") << "fetched again, and in place";
        EXPECT_EQ(firstRecord(later), firstRecordOf(packagedLevels(2)));
        EXPECT_TRUE(fs::exists(activity("event_11.bin")));
        EXPECT_FALSE(fs::exists(activity("event_1.bin")));
    }
}

} // namespace
