// Content downloads under load: many requests at once from a server on 127.0.0.1, each
// worker reporting its steps to the game thread while the game thread draws its frames,
// good archives, cut connections (then the fallback) and corrupt archives mixed; then the game
// ends and a new one starts while transfers are still running. Every request ends in one
// notification, every good archive is extracted, and nothing races (the tsan preset runs
// this program). No JVM: the analytics the steps send find no Java side and are dropped.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "RealTimeWait.h"
#include "TempFolder.h"
#include "ZipOf.h"
#include "core/NotificationCenter.h"
#include "framework/platform/CDownAsset.h"
#include "scene/Director.h"
#include "storage/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using platformtest::HttpServer;
using platformtest::zipOf;

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kEntry = "level.bin";
constexpr std::array<const char*, 4> kOutcomes{kMsgEventUpdateSucc, kMsgEventUpdateFail, kMsgShopUpdateSucc,
                                               kMsgShopUpdateFail};

class DownloadStress : public ::testing::Test {
protected:
    // The server lives as long as the program: its answering threads are detached.
    static HttpServer& server()
    {
        static HttpServer* const made = new HttpServer();
        return *made;
    }

    void SetUp() override
    {
        k2d::FileUtils::getInstance().setWritablePath(root_.string() + "/");
        // A large archive keeps transfers in flight across many frames.
        server().route("/good.zip", {HttpServer::Reply::File,
                                     zipOf({{kEntry, std::string(256 * 1024, 'k')}}, root_ / "made.zip")});
        server().route("/cut.zip", {HttpServer::Reply::Cut, "PK\x03\x04 cut short"});
        server().route("/corrupt.zip", {HttpServer::Reply::File, "this is not an archive"});
        listen();
    }

    void TearDown() override
    {
        k2d::NotificationCenter::getInstance().removeAllObservers(this);
        k2d::Director::resetInstance();
    }

    void listen()
    {
        for (const char* name : kOutcomes)
            k2d::NotificationCenter::getInstance().addObserver(this, name,
                                                               [this](k2d::Ref*) { ++outcomes_; });
    }

    // Request i: its route, its kind, and folders of its own.
    [[nodiscard]] bool good(int i) const { return i % 4 != 3; }
    void start(int i)
    {
        const std::string url =
            server().url(good(i) ? "/good.zip" : (i % 8 == 3 ? "/cut.zip" : "/corrupt.zip"));
        // Half of the good ones are cut short at their first address and take the fallback;
        // a bad one fails at both.
        const std::string first = good(i) && i % 2 ? server().url("/cut.zip") : url;
        const std::string save = (root_ / ("save-" + std::to_string(i))).string();
        const std::string unzip = (root_ / ("content-" + std::to_string(i))).string() + "/";
        CDownAsset::DownFile(i % 2 ? CDownAsset::kKindShop : CDownAsset::kKindEvent, first.c_str(),
                             url.c_str(), ("pack-" + std::to_string(i) + ".zip").c_str(), save.c_str(),
                             unzip.c_str());
    }
    [[nodiscard]] bool extracted(int i) const
    {
        return fs::exists(root_ / ("content-" + std::to_string(i)) / kEntry);
    }

    // Frames of the current director until `done` or a generous bound.
    template <typename Done>
    static bool framesUntil(Done done)
    {
        return korvane::test::waitInRealTime(
            done, korvane::test::directorFrame,
            {.limit = std::chrono::seconds(120), .pause = std::chrono::milliseconds(1)});
    }
    // `count` frames of the current director, each with a short real pause after it.
    static void framesInRealTime(int count)
    {
        korvane::test::waitInRealTime([] { return false; }, korvane::test::directorFrame,
                                      {.tries = count, .pause = std::chrono::milliseconds(2)});
    }

    const korvane::test::TempFolder folder_;
    const fs::path root_ = folder_.root();
    int outcomes_ = 0;
};

TEST_F(DownloadStress, ManyDownloadsAtOnceEachEndInOneNotification)
{
    constexpr int kRequests = 48;
    for (int i = 0; i < kRequests; ++i) {
        start(i);
        if (i % 6 == 0)
            k2d::Director::getInstance()->mainLoop(kFrame);
    }
    ASSERT_TRUE(framesUntil([&] { return outcomes_ >= kRequests; })) << outcomes_ << " of " << kRequests;
    // A moment for anything extra.
    framesInRealTime(30);
    EXPECT_EQ(outcomes_, kRequests);
    for (int i = 0; i < kRequests; ++i) {
        EXPECT_EQ(extracted(i), good(i)) << "request " << i;
        if (good(i)) {
            EXPECT_FALSE(
                fs::exists(root_ / ("save-" + std::to_string(i)) / ("pack-" + std::to_string(i) + ".zip")))
                << "the archive of request " << i << " is deleted once extracted";
        }
    }
}

TEST_F(DownloadStress, TheGameEndsAndAnotherStartsWhileTransfersRun)
{
    constexpr int kRequests = 32;
    for (int i = 0; i < kRequests; ++i)
        start(i);
    k2d::Director::getInstance()->mainLoop(kFrame);
    // The game ends with the workers still reporting; a new one starts at once.
    k2d::NotificationCenter::getInstance().removeAllObservers(this);
    k2d::Director::getInstance()->end();
    k2d::Director::getInstance()->mainLoop(kFrame);
    k2d::Director::resetInstance();
    k2d::Director::getInstance();
    // Every good archive still arrives whole; what was reported to the old game is gone.
    ASSERT_TRUE(framesUntil([&] {
        for (int i = 0; i < kRequests; ++i) {
            if (good(i) && !extracted(i))
                return false;
        }
        return true;
    }));
    // The workers' last hand-offs reach the new game's frames.
    framesInRealTime(60);
}

} // namespace
