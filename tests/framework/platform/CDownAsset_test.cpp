// Content downloads with real libcurl against servers on 127.0.0.1: success, the
// fallback, a missing file, an untrusted certificate, a cut connection, a refused
// redirect, a full disk, a corrupt archive, an archive that tries to leave its folder,
// a name that does, an archive name taken by a link or a pipe, a body too long for any
// archive, and quitting while a transfer runs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "PlatformJvm.h"
#include "ZipOf.h"
#include "core/NotificationCenter.h"
#include "framework/platform/CDownAsset.h"

namespace platformtest {
namespace {

namespace fs = std::filesystem;

// Runs content downloads against servers on the loopback address and checks three outcomes of
// each: the analytics events written, the notifications posted and the files left on the disk.
// SetUp gives a test its own folder, archives built on the spot and one route for each kind of
// reply. The download helper starts a request and pumps the game thread until the expected number
// of events has come, while observers gather notification names in notes_. A test that makes
// several requests has to clear notes_ between them, because the helper does not.
class CDownAssetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformJvm::env();
        pumpFrames(1); // the game thread's queue exists from here on
        // The counter gives each test a new folder, downloads-1, downloads-2 and so on, so files
        // left by one test cannot satisfy the checks of another. The "save" folder is not made
        // here: a download has to cope with its absence.
        root_ = fs::path(PlatformJvm::dataDir()) / ("downloads-" + std::to_string(++run_));
        fs::create_directories(root_ / "www");
        // archive_ keeps the bytes themselves, which is why made.zip may be written over by the
        // second zipOf call below.
        archive_ = zipOf({{"level.bin", "level one"}}, root_ / "made.zip");
        http_.route("/Korvane/1-1.zip", {HttpServer::Reply::File, archive_});
        http_.route("/Korvane/nolength.zip", {HttpServer::Reply::NoLength, archive_});
        // The body is the whole archive, so the status 206 alone can make this download fail.
        http_.route("/Korvane/partial.zip", {HttpServer::Reply::Status, archive_, 206});
        http_.route("/Korvane/cut.zip", {HttpServer::Reply::Cut, archive_.substr(0, 40)});
        http_.route("/Korvane/corrupt.zip", {HttpServer::Reply::File, "this is not an archive"});
        http_.route("/Korvane/escape.zip",
                    {HttpServer::Reply::File,
                     zipOf({{"../escaped.txt", "out"}, {"inside.txt", "in"}}, root_ / "made.zip")});
        http_.route("/Korvane/big.zip", {HttpServer::Reply::File, std::string(64 * 1024, 'x')});
        http_.route("/Korvane/small.zip", {HttpServer::Reply::File, "tiny"});
        http_.route("/Korvane/to-file.zip", {HttpServer::Reply::Redirect, "file:///etc/hostname"});
        // The callbacks copy the name pointer, which stays valid after the loop because it points
        // to a string literal. The fixture itself is the observer key by which TearDown removes
        // all four.
        for (const char* name :
             {"event_update_succ", "event_update_fail", "shop_update_succ", "shop_update_fail"})
            k2d::NotificationCenter::getInstance().addObserver(
                this, name, [this, name](k2d::Ref*) { notes_.push_back(name); });
        // Drops event lines that were there before, so that a test compares its own alone.
        takeEvents();
    }
    void TearDown() override
    {
        // The callbacks write to notes_ through the fixture's pointer, so they have to go before
        // the fixture does.
        k2d::NotificationCenter::getInstance().removeAllObservers(this);
        // The setting would outlast the test, and a later one would then trust the test authority.
        PlatformJvm::unset("remote.res_ca_file");
    }

    // Runs one request to its end: `count` events, then a moment for anything extra.
    std::vector<std::string> download(int kind, const std::string& url, const std::string& fallback,
                                      const std::string& zipName, size_t count,
                                      const std::string& unzipDir = "")
    {
        const std::string save = (root_ / "save").string();
        const std::string unzip = unzipDir.empty() ? (root_ / "save" / "activity/").string() : unzipDir;
        CDownAsset::DownFile(kind, url.c_str(), fallback.c_str(), zipName.c_str(), save.c_str(),
                             unzip.c_str());
        std::vector<std::string> events;
        pumpUntil(
            [&] {
                // Events can trickle in over several polls, so each batch is added to those
                // already held.
                for (std::string& line : takeEvents())
                    events.push_back(line);
                // At least, not exactly: one poll may bring more than expected, and the surplus
                // should end the wait and show in the caller's comparison. If the twenty seconds
                // run out, the short list is returned and the comparison fails there.
                return events.size() >= count;
            },
            std::chrono::seconds(20));
        // A condition that is never true makes the pump run its full 150 ms, time for a surplus
        // event or a late notification to turn up.
        pumpUntil([] { return false; }, std::chrono::milliseconds(150));
        for (std::string& line : takeEvents())
            events.push_back(line);
        return events;
    }

    // Static because the test framework builds a new fixture object for each test.
    static inline int run_ = 0;
    fs::path root_;
    std::string archive_;
    HttpServer http_;
    std::vector<std::string> notes_;
};

TEST_F(CDownAssetTest, TrustedHttpsDownloadIsExtractedAndTheArchiveDeleted)
{
    std::ofstream(root_ / "www" / "1-1.zip", std::ios::binary) << archive_;
    const HttpsServer https((root_ / "www").string());
    ASSERT_TRUE(https.running()) << "openssl is needed for the HTTPS server";
    // Has to be set before the request starts, since the server's certificate is signed by the
    // test's own authority.
    PlatformJvm::set("remote.res_ca_file", https.caFile());

    // Kind 1 is reported under "e_event_" names and the event_update notifications, kind 2 further
    // down under "e_shop_" and shop_update.
    EXPECT_EQ(download(1, https.url("/1-1.zip"), "", "1-1.zip", 4),
              (std::vector<std::string>{"e_event_download1_start", "e_event_download1_success",
                                        "e_event_unzip_start", "e_event_unzip_success"}));
    EXPECT_EQ(notes_, std::vector<std::string>{"event_update_succ"});
    std::ifstream level(root_ / "save" / "activity" / "level.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(level), {}), "level one");
    EXPECT_FALSE(fs::exists(root_ / "save" / "1-1.zip"));

    // Without the test authority the same server is refused, and the fallback serves.
    PlatformJvm::unset("remote.res_ca_file");
    notes_.clear();
    // 60 is libcurl's code for a server certificate that could not be verified. It counts as a
    // failed first address, so the plain HTTP fallback is tried under "download2".
    EXPECT_EQ(download(2, https.url("/1-1.zip"), http_.url("/Korvane/1-1.zip"), "pack-1.zip", 6),
              (std::vector<std::string>{"e_shop_download1_start", "e_shop_download1_fail_60",
                                        "e_shop_download2_start", "e_shop_download2_success",
                                        "e_shop_unzip_start", "e_shop_unzip_success"}));
    EXPECT_EQ(notes_, std::vector<std::string>{"shop_update_succ"});
}

TEST_F(CDownAssetTest, EachFailureIsReportedInTheOrderWritten)
{
    struct Case {
        const char* what;
        std::string url;
        std::string fallback;
        std::string zipName;
        // The size of this list is also the number of events the helper waits for.
        std::vector<std::string> events;
        // May be empty: the refused redirect without a fallback is expected to post nothing, while
        // the 404 without one posts a failure.
        std::vector<std::string> notes;
    };
    // In the download events 18 is libcurl's code for a transfer that ended short and 1 its code
    // for a protocol it will not use. A refused first address still leads to the second, as the
    // ftp case shows: it fails with 1, then downloads and extracts from the fallback.
    const std::vector<Case> cases = {
        {"no length",
         http_.url("/Korvane/nolength.zip"),
         "",
         "1-1.zip",
         {"e_event_download1_start", "e_event_download1_success", "e_event_unzip_start",
          "e_event_unzip_success"},
         {"event_update_succ"}},
        {"404, no fallback",
         http_.url("/Korvane/none.zip"),
         "",
         "1-1.zip",
         {"e_event_download1_start", "e_event_other_fail_6", "e_event_download1_fail_93"},
         {"event_update_fail"}},
        {"206 counts as failed",
         http_.url("/Korvane/partial.zip"),
         "",
         "1-1.zip",
         {"e_event_download1_start", "e_event_other_fail_6", "e_event_download1_fail_93"},
         {"event_update_fail"}},
        {"cut twice",
         http_.url("/Korvane/cut.zip"),
         http_.url("/Korvane/cut.zip"),
         "1-1.zip",
         {"e_event_download1_start", "e_event_download1_fail_18", "e_event_download2_start",
          "e_event_download2_fail_18"},
         {"event_update_fail"}},
        {"redirect to a file is refused",
         http_.url("/Korvane/to-file.zip"),
         "",
         "1-1.zip",
         {"e_event_download1_start", "e_event_download1_fail_1"},
         {}},
        {"a plain-text scheme is refused",
         "ftp://127.0.0.1/Korvane/1-1.zip",
         http_.url("/Korvane/1-1.zip"),
         "1-1.zip",
         {"e_event_download1_start", "e_event_download1_fail_1", "e_event_download2_start",
          "e_event_download2_success", "e_event_unzip_start", "e_event_unzip_success"},
         {"event_update_succ"}},
        {"corrupt archive",
         http_.url("/Korvane/corrupt.zip"),
         "",
         "1-1.zip",
         {"e_event_download1_start", "e_event_download1_success", "e_event_unzip_start",
          "e_event_unzip_fail_2000"},
         {"event_update_fail"}},
        {"name leaving the folder",
         http_.url("/Korvane/1-1.zip"),
         "",
         "../1-1.zip",
         {"e_event_download1_start", "e_event_other_fail_5", "e_event_download1_fail_93"},
         {"event_update_fail"}},
    };
    // The cases share one folder and mostly one archive name, so whatever a case leaves behind is
    // met by the next.
    for (const Case& c : cases) {
        notes_.clear();
        EXPECT_EQ(download(1, c.url, c.fallback, c.zipName, c.events.size()), c.events) << c.what;
        EXPECT_EQ(notes_, c.notes) << c.what;
    }
    // From the "save" folder the name "../1-1.zip" would land here, one level up.
    EXPECT_FALSE(fs::exists(root_ / "1-1.zip")) << "the name stayed in its folder";
    EXPECT_FALSE(fs::exists(root_ / "save" / "1-1.zip")) << "a failed extraction deletes the archive";
}

TEST_F(CDownAssetTest, AnArchiveEntryCannotLeaveTheContentFolder)
{
    const std::vector<std::string> events = download(1, http_.url("/Korvane/escape.zip"), "", "1-1.zip", 4);
    // Stops the test before the fourth event is read from a list that may be shorter.
    ASSERT_EQ(events.size(), 4u);
    // Finding the prefix at position 0 is a starts-with test; the code that follows it is left
    // open.
    EXPECT_EQ(events[3].rfind("e_event_unzip_fail_", 0), 0u) << events[3];
    EXPECT_EQ(notes_, std::vector<std::string>{"event_update_fail"});
    // Taken from save/activity/, the entry "../escaped.txt" would come out at this path.
    EXPECT_FALSE(fs::exists(root_ / "save" / "escaped.txt"));
}

// Longer than any archive the extraction would take, with its length told or with no end:
// stopped as it comes, a failed transfer of each address, nothing of it left on the disk.
TEST_F(CDownAssetTest, ADownloadLongerThanAnyArchiveIsStoppedAndLeavesNothing)
{
    const auto cap = static_cast<size_t>(CDownAsset::kMaxArchiveBytes);
    // One byte over the cap is the shortest body to be refused; the at-cap route further down
    // sends exactly the cap and has to be received, so the limit itself is allowed.
    http_.route("/Korvane/long.zip", {HttpServer::Reply::File, std::string(cap + 1, 'x')});
    // No length is announced and the body does not end, so only counting the bytes as they arrive
    // can stop it.
    http_.route("/Korvane/endless.zip", {HttpServer::Reply::Endless, ""});
    http_.route("/Korvane/at-cap.zip", {HttpServer::Reply::NoLength, std::string(cap, 'x')});
    // 63 is libcurl's code for a file over the allowed size. Each address is given the same URL,
    // so the stop is seen twice.
    const std::vector<std::string> stopped = {"e_event_download1_start", "e_event_download1_fail_63",
                                              "e_event_download2_start", "e_event_download2_fail_63"};
    const struct {
        const char* what;
        const char* path;
        std::vector<std::string> events;
    } cases[] = {
        {"a length past the cap", "/Korvane/long.zip", stopped},
        {"no length and no end", "/Korvane/endless.zip", stopped},
        {"no length, as long as the cap: received, and refused as no archive",
         "/Korvane/at-cap.zip",
         {"e_event_download1_start", "e_event_download1_success", "e_event_unzip_start",
          "e_event_unzip_fail_2000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notes_.clear();
        const std::string url = http_.url(c.path);
        EXPECT_EQ(download(1, url, url, "1-1.zip", c.events.size()), c.events);
        EXPECT_EQ(notes_, std::vector<std::string>{"event_update_fail"});
        EXPECT_FALSE(fs::exists(root_ / "save" / "1-1.zip"));
        // Holds for the at-cap case too: it gets as far as the extraction, but its body of x's is
        // no archive and no content folder appears.
        EXPECT_FALSE(fs::exists(root_ / "save" / "activity"));
    }
}

// The disk cut short by a file-size limit: a write past it fails with EFBIG, as a full
// disk fails with ENOSPC (the JVM of this process already ignores SIGXFSZ).
TEST_F(CDownAssetTest, AFullDiskIsAFailedTransfer)
{
    // 2000 bytes are over the limit of 1024 set below, yet few enough to wait in the write buffer
    // until the file is closed.
    http_.route("/Korvane/fits-the-buffer.zip", {HttpServer::Reply::File, std::string(2000, 'x')});
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Starting from the saved limits keeps the hard limit unchanged, which is what lets the
    // process raise the soft one again afterwards.
    rlimit small = saved;
    small.rlim_cur = 1024;
    // A large body fails while it is written, a small one when the file is closed.
    for (const char* path : {"/Korvane/big.zip", "/Korvane/fits-the-buffer.zip"}) {
        notes_.clear();
        setrlimit(RLIMIT_FSIZE, &small);
        const auto events = download(1, http_.url(path), http_.url(path), "1-1.zip", 4);
        // The limit holds for all files this process writes, so it is lifted before the checks
        // print anything. The 23 expected below is libcurl's write error.
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(events, (std::vector<std::string>{"e_event_download1_start", "e_event_download1_fail_23",
                                                    "e_event_download2_start", "e_event_download2_fail_23"}))
            << path;
        EXPECT_EQ(notes_, std::vector<std::string>{"event_update_fail"}) << path;
    }
}

TEST_F(CDownAssetTest, TheArchiveIsNeverWrittenThroughALinkOrIntoAnythingButANewFile)
{
    const fs::path outside = root_ / "system-file";
    std::ofstream(outside) << "root:x:0:0";
    // The link or pipe is laid before the first download, so here the folder has to exist
    // beforehand.
    fs::create_directories(root_ / "save");
    const fs::path archive = root_ / "save" / "1-1.zip";
    for (const char* what : {"a link to a file", "a pipe"}) {
        SCOPED_TRACE(what);
        // Removes the link itself and not the file it points to; with nothing there it does
        // nothing.
        fs::remove(archive);
        if (std::string(what) == "a pipe")
            ASSERT_EQ(::mkfifo(archive.c_str(), 0600), 0);
        else
            fs::create_symlink(outside, archive);
        notes_.clear();
        // Opening a pipe that has no reader normally blocks the writer, so a download that opened
        // it would never get to this last event.
        EXPECT_EQ(download(1, http_.url("/Korvane/1-1.zip"), "", "1-1.zip", 4).back(),
                  "e_event_unzip_success");
        EXPECT_EQ(notes_, std::vector<std::string>{"event_update_succ"});
        std::ifstream in(outside);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "root:x:0:0");
        // Plain fs::exists would follow a link; symlink_status looks at the name itself.
        EXPECT_FALSE(fs::exists(fs::symlink_status(archive))) << "the archive is deleted after extraction";
    }
}

TEST_F(CDownAssetTest, QuittingDuringADownloadEndsCleanly)
{
    http_.route("/Korvane/stall.zip", {HttpServer::Reply::Stall, "a few bytes"});
    const std::string url = http_.url("/Korvane/stall.zip");
    const std::string save = (root_ / "save").string();
    // The JVM and the server have threads running, which a bare fork would not carry over. In this
    // style the child starts the test program afresh and runs this test from SetUp on, with a
    // server of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child waits 300 ms for the transfer to get under way, then calls exit, which runs static
    // destructors while the stalled transfer is still open. Exit code 0 shows that they neither
    // crashed nor waited for its end.
    EXPECT_EXIT(
        {
            CDownAsset::DownFile(1, url.c_str(), "", "1-1.zip", save.c_str(), "");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace platformtest
