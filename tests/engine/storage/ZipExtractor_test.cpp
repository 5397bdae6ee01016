/*
 * Builds small zip archives with minizip in a temporary folder, runs ZipExtractor::extract on them
 * and checks two things: the exact code returned and what the folder holds afterwards. Most tests
 * go from writeZip, sometimes through breakSignature, to extract, and then compare folder.list()
 * with a full list of names, so a leftover staging folder or temporary file fails them as surely
 * as a missing file. Tests that loop over cases with a TempFolder of their own keep one case's
 * files out of the next. The tests about disk room run extract in a forked child, which reports
 * back only through its exit code.
 */
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "storage/ZipExtractor.h"

namespace k2d {
namespace {

using korvane::test::TempFolder;

// The zip format keeps the host system in the high byte of "version made by", and 3 stands for
// Unix. It tells a reader that the upper half of the external attributes holds a Unix mode,
// without which a symbolic link entry could not be recognised as one.
constexpr unsigned long kMadeByUnix = (3u << 8) | 20u;
// The file type bits of a symbolic link (0120000) together with permissions 0777, as st_mode would
// hold them.
constexpr unsigned long kSymlinkMode = 0120777;

// The member order matters, because the tests fill entries by position: {"link", "/etc/passwd",
// true} is a symbolic link, and {"event_9.bin", "levels", false, true} is an ordinary file with a
// wrong CRC. For a link, content is the path it points to.
struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
    bool wrongCrc = false; // stored as it is, with a CRC that does not match
};

// Writes an archive of the given entries; names are stored exactly as given.
void writeZip(const std::string& path, const std::vector<ZipEntry>& entries)
{
    // APPEND_STATUS_CREATE starts the archive afresh, so a test can call writeZip again on the
    // same path and get only the new entries. The ASSERT macros return from this helper alone; the
    // calling test goes on after a failure here.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        // The Unix mode belongs in the upper 16 bits of the external attributes; the lower bits
        // are for DOS attributes and stay zero.
        if (entry.symlink)
            info.external_fa = kSymlinkMode << 16;
        // In raw mode minizip writes the bytes as they come and leaves the size and the CRC to the
        // caller, which is the way to get a false CRC into the archive. Method 0 (stored) goes
        // with it, since the content is not deflated here and has to be labelled that way.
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
            // Flipping the lowest bit gives a sum that differs from the true one whatever the
            // content is. The size passed is the true one, so the CRC is the only thing wrong with
            // the entry.
            ASSERT_EQ(zipCloseFileInZipRaw(zip, entry.content.size(), crc ^ 1u), ZIP_OK);
        } else
            ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

class ZipExtractorTest : public ::testing::Test {
protected:
    std::string archive() const { return folder / "9-2.zip"; }
    // Neither this folder nor its parent "data" exists at the start, so a test that does not
    // create them also shows whether extract made them.
    std::string target() const { return folder / "data/activity"; }

    TempFolder folder;
};

// The entries cover the shapes a name can take: a folder entry, a file whose folder "img/deep" has
// no entry of its own, a name starting with "./", which must land without it, and a file of no
// bytes.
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
    // The names are compared in byte order, which is why "eventFixed_9.txt" stands before
    // "event_9.bin": 'F' sorts before '_'.
    EXPECT_EQ(folder.list(),
              (std::vector<std::string>{"9-2.zip", "data", "data/activity", "data/activity/empty.txt",
                                        "data/activity/eventFixed_9.txt", "data/activity/event_9.bin",
                                        "data/activity/img", "data/activity/img/deep",
                                        "data/activity/img/deep/banner.png"}));

    // Extracting again replaces the files in place and keeps the others.
    writeZip(archive(), {{"event_9.bin", "newer levels"}});
    // The trailing slash must name the same folder as before. The new archive has a single entry,
    // so the banner checked below can only have come from the first extraction.
    EXPECT_EQ(ZipExtractor::extract(archive(), target() + "/"), ZipExtractor::kOk);
    EXPECT_EQ(folder.read("data/activity/event_9.bin"), "newer levels");
    EXPECT_EQ(folder.read("data/activity/img/deep/banner.png"), big);
    EXPECT_EQ(folder.list().size(), 9u) << "nothing beside the folder";
}

// What the folder held before, file by file.
std::map<std::string, std::string> contentOf(const TempFolder& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.list())
        files[name] = std::filesystem::is_directory(folder / name) ? "(folder)" : folder.read(name);
    // Comparing two of these maps shows a file added, lost or changed in one step; folders count
    // by name, with a fixed mark in place of content.
    return files;
}

// Four good entries come before the one that fails, so by then there is unpacked work to throw
// away. Two of them touch what is already there: "badge_9.png" has the name of an existing file
// and "img/picture_9.png" goes into an existing folder.
TEST_F(ZipExtractorTest, AnArchiveLandsWholeOrLeavesNothingOfItself)
{
    const std::vector<ZipEntry> good = {{"event_1.bin", "shadowing levels"},
                                        {"badge_9.png", "new badges"},
                                        {"img/picture_9.png", "new pictures"},
                                        {"lang_title_9.png", "new title"}};
    const ZipExtractor::Check refuse = [](const std::string&, const std::vector<std::string>&) {
        return false;
    };
    const struct {
        const char* why;
        ZipEntry last; // the fifth entry
        ZipExtractor::Check check;
        int code;
    } cases[] = {
        {"the fifth entry's CRC is wrong",
         {"event_9.bin", "levels", false, true},
         {},
         ZipExtractor::kReadErrorBase + UNZ_CRCERROR},
        {"the caller refuses the content", {"event_9.bin", "levels"}, refuse, ZipExtractor::kContentRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder here;
        here.write("data/activity/badge_9.png", "badges of the last pack");
        here.write("data/activity/img/keep.png", "kept");
        std::vector<ZipEntry> entries = good;
        entries.push_back(c.last);
        writeZip(here / "9-2.zip", entries);
        // Taken after the archive is written, so that the archive is in both maps and only the
        // effect of extract can make them differ.
        const auto before = contentOf(here);
        EXPECT_EQ(ZipExtractor::extract(here / "9-2.zip", here / "data/activity", c.check), c.code);
        EXPECT_EQ(contentOf(here), before);
    }
}

TEST_F(ZipExtractorTest, TheCallerSeesEveryFileUnpackedBeforeItIsPutInPlace)
{
    writeZip(archive(), {{"img/", ""}, {"img/a.png", "a"}, {"event_9.bin", "levels"}});
    std::vector<std::string> seen;
    std::string staged;
    // The callback gets the staging folder with a slash at its end, so a name can be appended
    // directly, and the files relative to it. Both are copied out for the comparisons after
    // extract returns.
    const auto check = [&](const std::string& at, const std::vector<std::string>& files) {
        staged = at;
        seen = files;
        EXPECT_FALSE(folder.has("data/activity/event_9.bin")) << "not in place before the check";
        std::ifstream in(at + "event_9.bin");
        return std::string(std::istreambuf_iterator<char>(in), {}) == "levels";
    };
    EXPECT_EQ(ZipExtractor::extract(archive(), target(), check), ZipExtractor::kOk);
    // The folder entry "img/" is not reported, and the files come in archive order; sorted,
    // "event_9.bin" would be first.
    EXPECT_EQ(seen, (std::vector<std::string>{"img/a.png", "event_9.bin"}));
    EXPECT_EQ(staged, ZipExtractor::stagingFolder(target()) + "/");
    EXPECT_EQ(folder.read("data/activity/img/a.png"), "a");
}

TEST_F(ZipExtractorTest, ArchivesBeyondTheLimitsAreRefusedBeforeAnythingIsWritten)
{
    const auto many = [](uint64_t count) {
        std::vector<ZipEntry> entries;
        for (uint64_t i = 0; i < count; ++i)
            entries.push_back({"piece_" + std::to_string(i) + ".png", "x"});
        return entries;
    };
    // Two halves meet the limit exactly, and the pair with one more byte passes it by one, only
    // while kMaxTotalBytes is even. With an odd limit the rounding down would bring that pair just
    // up to the limit and its case would no longer hold.
    const std::string half(ZipExtractor::kMaxTotalBytes / 2, '\0');
    const struct {
        const char* why;
        std::vector<ZipEntry> entries;
        int code;
    } cases[] = {
        {"as many entries as allowed", many(ZipExtractor::kMaxEntries), ZipExtractor::kOk},
        {"one entry too many", many(ZipExtractor::kMaxEntries + 1), ZipExtractor::kTooManyEntries},
        {"as many bytes as allowed", {{"a.png", half}, {"b.png", half}}, ZipExtractor::kOk},
        {"one honest entry too big",
         {{"big.png", std::string(ZipExtractor::kMaxTotalBytes + 1, '\0')}},
         ZipExtractor::kTooLarge},
        {"entries too big together", {{"a.png", half}, {"b.png", half + "!"}}, ZipExtractor::kTooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder here;
        writeZip(here / "9-2.zip", c.entries);
        EXPECT_EQ(ZipExtractor::extract(here / "9-2.zip", here / "data/activity"), c.code);
        if (c.code != ZipExtractor::kOk) {
            EXPECT_EQ(here.list(), (std::vector<std::string>{"9-2.zip"}));
        }
    }
}

// A disk of `bytes` at `at`: a small in-memory file system mounted in a user and mount
// namespace of a child process of its own. False where the system allows neither.
bool smallDiskAt(const std::string& at, size_t bytes)
{
    // The ids have to be read before unshare: in the new user namespace they show as the overflow
    // id until the maps below are written.
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    // The kernel refuses gid_map from an unprivileged process until setgroups is denied, so this
    // line comes first. Each stream is a temporary that is flushed and closed at the end of its
    // statement, which keeps the writes in this order. The maps make the caller's own ids 0 inside
    // the namespace.
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    const std::string size = "size=" + std::to_string(bytes);
    return ::mount("none", at.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

// The exit status of a child that found no way to mount a small disk.
constexpr int kNoSmallDisk = 77;

// `body` in a child process of its own with a disk of `bytes` mounted at `at`; the child's
// wait status, whose exit code is body's result, or kNoSmallDisk.
int onASmallDisk(const std::string& at, size_t bytes, const std::function<int()>& body)
{
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    // The child leaves by _exit, so it runs no destructors or exit handlers and the test's objects
    // stay the parent's to clean up.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(smallDiskAt(at, bytes) ? body() : kNoSmallDisk);
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST_F(ZipExtractorTest, AnArchiveTheDiskHasNoRoomForIsRefusedBeforeAnythingIsWritten)
{
    // Beyond the spare bytes there is room for 512 KiB: the entry of 256 KiB fits and the one of
    // 768 KiB does not. A run of one letter deflates to very little, so the refusal has to come
    // from the unpacked size. The archives themselves lie outside the small disk and take none of
    // its room.
    const size_t disk = ZipExtractor::kSpareBytes + 512 * 1024;
    writeZip(folder / "fits.zip", {{"a.png", std::string(256 * 1024, 'a')}});
    writeZip(folder / "too-big.zip", {{"a.png", std::string(768 * 1024, 'a')}});
    std::filesystem::create_directories(folder / "disk");
    const int status = onASmallDisk(folder / "disk", disk, [&] {
        const int tooBig = ZipExtractor::extract(folder / "too-big.zip", folder / "disk/activity");
        // Looked at between the two extractions, because the one that fits leaves its files on the
        // disk. The outcome is folded into the exit code, since a failed EXPECT in the child would
        // not count in the parent.
        const bool empty = std::filesystem::is_empty(folder / "disk");
        const int fits = ZipExtractor::extract(folder / "fits.zip", folder / "disk/activity");
        return tooBig == ZipExtractor::kNoRoom && empty && fits == ZipExtractor::kOk ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoSmallDisk)
        GTEST_SKIP() << "no user namespaces here to mount a small disk in";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "refused with kNoRoom, nothing left, and the one that fits lands";
}

// Where the disk links no file into the staging folder (here the content folder is a
// disk of its own, so every link fails), the staging copies what the folder holds, and
// that counts against the room as the entries do.
TEST_F(ZipExtractorTest, CopiesOfTheFolderThatTheDiskCannotLinkCountAgainstItsRoom)
{
    // The entry alone, 256 KiB, would fit into the 512 KiB beyond the spare bytes. With the 1 MiB
    // already held it comes to 1.25 MiB, which does not. The held file takes nothing from this
    // disk beforehand, as it sits on the second one mounted over "activity".
    const size_t disk = ZipExtractor::kSpareBytes + 512 * 1024;
    const std::string held(1024 * 1024, 'h');
    writeZip(folder / "fits-alone.zip", {{"a.png", std::string(256 * 1024, 'a')}});
    std::filesystem::create_directories(folder / "disk");
    const int status = onASmallDisk(folder / "disk", disk, [&] {
        const std::string activity = folder / "disk/activity";
        std::filesystem::create_directory(activity);
        if (::mount("none", activity.c_str(), "tmpfs", 0, "size=2m") != 0)
            return kNoSmallDisk;
        std::ofstream(activity + "/badge_1.png", std::ios::binary) << held;
        const int result = ZipExtractor::extract(folder / "fits-alone.zip", activity);
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "disk"))
            left.push_back(std::filesystem::relative(entry.path(), folder / "disk"));
        const bool untouched = left == std::vector<std::string>{"activity", "activity/badge_1.png"};
        // 1 means a wrong code from extract and 2 means the right code but a changed folder, so
        // the failing exit status tells which it was.
        return result != ZipExtractor::kNoRoom ? 1 : untouched ? 0 : 2;
    });
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoSmallDisk)
        GTEST_SKIP() << "no user namespaces here to mount a small disk in";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "refused with kNoRoom before a byte of the copy, the folder as it was";
}

// One entry shares its name with the file behind the link and the other is new there, so both
// overwriting and adding through the link would show. The link itself gives way to a real folder.
TEST_F(ZipExtractorTest, NothingIsWrittenThroughALinkAtTheFolder)
{
    TempFolder outside;
    outside.write("event_1.bin", "a system file");
    std::filesystem::create_directories(folder / "data");
    std::filesystem::create_directory_symlink(outside.path(), folder / "data/activity");
    writeZip(archive(), {{"event_1.bin", "levels"}, {"badge_9.png", "badges"}});
    EXPECT_EQ(ZipExtractor::extract(archive(), target()), ZipExtractor::kOk);
    EXPECT_EQ(outside.list(), std::vector<std::string>{"event_1.bin"});
    EXPECT_EQ(outside.read("event_1.bin"), "a system file");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "data/activity"));
    EXPECT_EQ(folder.read("data/activity/event_1.bin"), "levels");
}

TEST_F(ZipExtractorTest, AFolderSetAsideByAKilledExtractionIsPutBackFirst)
{
    // Killed between the two moves of a swap: the folder set aside, the staging left.
    folder.write(ZipExtractor::setAsideFolder(target()).substr(folder.path().size()) + "/badge_9.png",
                 "badges");
    // Both helpers return full paths, while folder.write takes names inside the temporary folder,
    // so the leading folder.path() is cut off. The target itself does not exist at this point.
    folder.write(ZipExtractor::stagingFolder(target()).substr(folder.path().size()) + "/half.png", "half");
    writeZip(archive(), {{"event_9.bin", "levels"}});
    EXPECT_EQ(ZipExtractor::extract(archive(), target()), ZipExtractor::kOk);
    // The old badge is back beside the new file, and neither "half.png" nor the two helper folders
    // remain.
    EXPECT_EQ(folder.list(),
              (std::vector<std::string>{"9-2.zip", "data", "data/activity", "data/activity/badge_9.png",
                                        "data/activity/event_9.bin"}));
}

TEST_F(ZipExtractorTest, AnEntryThatWouldLeaveTheFolderRefusesTheArchiveBeforeAnythingIsWritten)
{
    // The absolute name points into the temporary folder, and the climbing names would end in
    // "data", one level above the target, so a file that did escape would turn up in
    // folder.list().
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
    // Two dots are refused only as a whole path component; inside a longer name such as "..b" or
    // "c.." they are ordinary characters.
    EXPECT_TRUE(ZipExtractor::isSafeEntryName("a/..b/c.."));
}

TEST_F(ZipExtractorTest, AnEntryWithAWrongCrcLeavesThePackagedFileAndNoTemporary)
{
    folder.write("data/activity/event_9.bin", "packaged");
    writeZip(archive(), {{"event_9.bin", "half of a new file", false, true}});
    // The sum can be compared only once the whole entry has been read, so the bad content has been
    // unpacked by the time the error is known. minizip's own code is added to the base, which
    // keeps the cause readable from the result.
    EXPECT_EQ(ZipExtractor::extract(archive(), target()), ZipExtractor::kReadErrorBase + UNZ_CRCERROR);
    EXPECT_EQ(folder.read("data/activity/event_9.bin"), "packaged");
    EXPECT_EQ(folder.list(),
              (std::vector<std::string>{"9-2.zip", "data", "data/activity", "data/activity/event_9.bin"}));
}

TEST_F(ZipExtractorTest, ArgumentsArchivesAndFoldersThatFailGiveTheirCodes)
{
    writeZip(archive(), {{"event_9.bin", "levels"}});
    folder.write("not-a-zip.zip", "<html>404 Not Found</html>");
    folder.write("blocker", "a file where a folder should be");
    // A local header takes 30 bytes and the name "event_9.bin" 11 more, so 40 bytes end inside the
    // name. The directory at the end of the archive, which minizip looks for on opening, is gone.
    const std::string truncated = folder.read("9-2.zip").substr(0, 40);
    folder.write("truncated.zip", truncated);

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
    // Four of the cases pass the usual target, so this shows that the arguments and the archive
    // are checked before any folder is made.
    EXPECT_FALSE(folder.has("data"));
}

// Overwrites the `nth` (from 0) record signature of a kind in the archive: "PK\3\4" heads
// an entry's data, "PK\1\2" its record in the directory at the end.
void breakSignature(TempFolder& folder, const std::string& name, const std::string& signature, int nth)
{
    std::string bytes = folder.read(name);
    size_t at = bytes.find(signature);
    // With nth 0 the first match stands; with nth 1 the loop runs once and moves to the second,
    // starting one byte on so as not to find the same place again.
    for (int i = 0; i < nth && at != std::string::npos; ++i)
        at = bytes.find(signature, at + 1);
    ASSERT_NE(at, std::string::npos);
    // Changing one byte in place turns "PK\3\4" into "PKX\4" and keeps the length, so the offsets
    // stored in the archive still point where they did.
    bytes[at + 2] = 'X';
    folder.write(name, bytes);
}

TEST_F(ZipExtractorTest, DamagedRecordsAndBlockedFilesGiveTheirCodesAndLeaveThePackagedFile)
{
    const std::string localHeader("PK\3\4", 4);
    const std::string directoryRecord("PK\1\2", 4);
    // The code tells how far extraction came: the first directory record fails as kArchiveInfo,
    // the second only on stepping to the next entry, and a broken local header only when that
    // entry is opened. In the last two, minizip's UNZ_BADZIPFILE is added to the base of the step.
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
        here.write("data/activity/event_9.bin", "packaged");
        // The file inside keeps this folder from being empty, and listing it afterwards shows that
        // the folder was not cleared to make way for the entry of the same name.
        here.write("data/activity/event_9.png/keep", "a folder in the way");
        writeZip(here / "9-2.zip", {{"event_9.bin", "new levels"}, {"event_9.png", "new picture"}});
        if (!c.signature.empty())
            breakSignature(here, "9-2.zip", c.signature, c.nth);
        EXPECT_EQ(ZipExtractor::extract(here / "9-2.zip", here / "data/activity"), c.code);
        // Nothing half-written stays beside what was there.
        EXPECT_EQ(here.list(),
                  (std::vector<std::string>{"9-2.zip", "data", "data/activity", "data/activity/event_9.bin",
                                            "data/activity/event_9.png", "data/activity/event_9.png/keep"}));
        // "event_9.bin" is the first entry and is sound in the cases that fail at the second one,
        // yet its new content must not have replaced the old.
        EXPECT_EQ(here.read("data/activity/event_9.bin"), "packaged");
    }
}

} // namespace
} // namespace k2d
