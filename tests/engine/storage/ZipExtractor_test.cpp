#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "storage/ZipExtractor.h"

namespace k2d {
namespace {

constexpr unsigned long kMadeByUnix = (3u << 8) | 20u;
constexpr unsigned long kSymlinkMode = 0120777;

struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
    bool wrongCrc = false; // stored as it is, with a CRC that does not match
};

// Writes an archive of the given entries; names are stored exactly as given.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        if (entry.symlink)
            info.external_fa = kSymlinkMode << 16;
        const int raw = entry.wrongCrc ? 1 : 0;
        const int method = entry.wrongCrc ? 0 : Z_DEFLATED;
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          method, Z_DEFAULT_COMPRESSION, raw, -MAX_WBITS, DEF_MEM_LEVEL,
                                          Z_DEFAULT_STRATEGY, nullptr, 0, kMadeByUnix, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())),
                  ZIP_OK);
        if (entry.wrongCrc) {
            const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                                    static_cast<uInt>(entry.content.size()));
            ASSERT_EQ(zipCloseFileInZipRaw(zip, entry.content.size(), crc ^ 1u), ZIP_OK);
        } else
            ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

class ZipExtractorTest : public ::testing::Test {
protected:
    std::string archive() const { return folder / "9-2.zip"; }
    std::string target() const { return folder / "data/activity"; }

    TempFolder folder;
};

TEST_F(ZipExtractorTest, AGoodArchiveLandsWholeWithItsFolders)
{
    const std::string big(200000, 'z');
    writeZip(archive(), {{"event_9.bin", "levels"},
                         {"img/", ""},
                         {"img/deep/banner.png", big},
                         {"./eventFixed_9.txt", "1,2,3"},
                         {"empty.txt", ""}});
    ASSERT_EQ(ZipExtractor::extract(archive(), target()), ZipExtractor::kOk);
    EXPECT_EQ(folder.read("data/activity/event_9.bin"), "levels");
    EXPECT_EQ(folder.read("data/activity/img/deep/banner.png"), big);
    EXPECT_EQ(folder.read("data/activity/eventFixed_9.txt"), "1,2,3");
    EXPECT_EQ(folder.list(),
              (std::vector<std::string>{"9-2.zip", "data", "data/activity", "data/activity/empty.txt",
                                        "data/activity/eventFixed_9.txt", "data/activity/event_9.bin",
                                        "data/activity/img", "data/activity/img/deep",
                                        "data/activity/img/deep/banner.png"}));

    // Extracting again replaces the files in place.
    writeZip(archive(), {{"event_9.bin", "newer levels"}});
    EXPECT_EQ(ZipExtractor::extract(archive(), target() + "/"), ZipExtractor::kOk);
    EXPECT_EQ(folder.read("data/activity/event_9.bin"), "newer levels");
}

TEST_F(ZipExtractorTest, AnEntryThatWouldLeaveTheFolderRefusesTheArchiveBeforeAnythingIsWritten)
{
    const struct {
        const char* why;
        ZipEntry entry;
    } cases[] = {
        {"absolute", {folder / "escape.txt", "x"}},
        {"climbs out", {"../escape.txt", "x"}},
        {"climbs out from inside", {"img/../../escape.txt", "x"}},
        {"climbs out with backslashes", {"img\\..\\..\\escape.txt", "x"}},
        {"just the parent", {"..", "x"}},
        {"drive letter", {"C:/escape.txt", "x"}},
        {"symbolic link", {"link", "/etc/passwd", true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A good entry first: the check of all names comes before any write.
        writeZip(archive(), {{"good.txt", "fine"}, c.entry});
        EXPECT_EQ(ZipExtractor::extract(archive(), target()), ZipExtractor::kEntryInfo);
        EXPECT_EQ(folder.list(), std::vector<std::string>{"9-2.zip"});
    }
    EXPECT_FALSE(folder.has("escape.txt"));
    EXPECT_TRUE(ZipExtractor::isSafeEntryName("a/..b/c.."));
}

TEST_F(ZipExtractorTest, AnEntryWithAWrongCrcLeavesThePackagedFileAndNoTemporary)
{
    folder.put("data/activity/event_9.bin", "packaged");
    writeZip(archive(), {{"event_9.bin", "half of a new file", false, true}});
    EXPECT_EQ(ZipExtractor::extract(archive(), target()), ZipExtractor::kReadErrorBase + UNZ_CRCERROR);
    EXPECT_EQ(folder.read("data/activity/event_9.bin"), "packaged");
    EXPECT_EQ(folder.list(),
              (std::vector<std::string>{"9-2.zip", "data", "data/activity", "data/activity/event_9.bin"}));
}

TEST_F(ZipExtractorTest, ArgumentsArchivesAndFoldersThatFailGiveTheirCodes)
{
    writeZip(archive(), {{"event_9.bin", "levels"}});
    folder.put("not-a-zip.zip", "<html>404 Not Found</html>");
    folder.put("blocker", "a file where a folder should be");
    const std::string truncated = folder.read("9-2.zip").substr(0, 40);
    folder.put("truncated.zip", truncated);

    const struct {
        const char* why;
        std::string archive;
        std::string target;
        int code;
    } cases[] = {
        {"no archive named", "", target(), ZipExtractor::kMissingArgument},
        {"no folder named", archive(), "", ZipExtractor::kMissingArgument},
        {"archive missing", folder / "gone.zip", target(), ZipExtractor::kArchiveNotOpened},
        {"not an archive", folder / "not-a-zip.zip", target(), ZipExtractor::kArchiveNotOpened},
        {"cut short", folder / "truncated.zip", target(), ZipExtractor::kArchiveNotOpened},
        {"folder under a file", archive(), folder / "blocker/activity", ZipExtractor::kFolderNotCreated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ZipExtractor::extract(c.archive, c.target), c.code);
    }
    EXPECT_FALSE(folder.has("data"));
}

// Overwrites the `nth` (from 0) record signature of a kind in the archive: "PK\3\4" heads
// an entry's data, "PK\1\2" its record in the directory at the end.
void breakSignature(TempFolder& folder, const std::string& name, const std::string& signature, int nth)
{
    std::string bytes = folder.read(name);
    size_t at = bytes.find(signature);
    for (int i = 0; i < nth && at != std::string::npos; ++i)
        at = bytes.find(signature, at + 1);
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = 'X';
    folder.put(name, bytes);
}

TEST_F(ZipExtractorTest, DamagedRecordsAndBlockedFilesGiveTheirCodesAndLeaveThePackagedFile)
{
    const std::string localHeader("PK\3\4", 4);
    const std::string directoryRecord("PK\1\2", 4);
    const struct {
        const char* why;
        std::string signature; // the record broken, or none
        int nth;
        int code;
    } cases[] = {
        {"the directory's first record", directoryRecord, 0, ZipExtractor::kArchiveInfo},
        {"the directory's second record", directoryRecord, 1, ZipExtractor::kNextEntryBase + UNZ_BADZIPFILE},
        {"an entry's own header", localHeader, 1, ZipExtractor::kEntryNotOpenedBase + UNZ_BADZIPFILE},
        {"a folder where the file goes", "", 0, ZipExtractor::kOutputNotCreated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder here;
        here.put("data/activity/event_9.bin", "packaged");
        here.put("data/activity/event_9.png/keep", "a folder in the way");
        writeZip(here / "9-2.zip", {{"event_9.bin", "new levels"}, {"event_9.png", "new picture"}});
        if (!c.signature.empty())
            breakSignature(here, "9-2.zip", c.signature, c.nth);
        EXPECT_EQ(ZipExtractor::extract(here / "9-2.zip", here / "data/activity"), c.code);
        // Nothing half-written stays beside what was there.
        EXPECT_EQ(here.list(),
                  (std::vector<std::string>{"9-2.zip", "data", "data/activity", "data/activity/event_9.bin",
                                            "data/activity/event_9.png", "data/activity/event_9.png/keep"}));
        const std::string first = here.read("data/activity/event_9.bin");
        EXPECT_TRUE(first == "packaged" || first == "new levels") << first;
    }
}

} // namespace
} // namespace k2d
