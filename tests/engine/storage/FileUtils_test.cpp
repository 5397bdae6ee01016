/*
 * Checks file lookup, reading, whole-file writing and folder handling against real temporary
 * folders. The fixture points the shared FileUtils instance at a writable "data" folder and the
 * search paths "pack" and "base", and restores the instance after each test. Tests lay files out
 * directly through TempFolder, call FileUtils, then look at the disk again, so a result is judged
 * by what is really there as well as by the return value.
 */
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "storage/FileSystem.h"
#include "storage/FileUtils.h"

namespace k2d {
namespace {

using korvane::test::TempFolder;

// A writable directory and two packaged folders; FileUtils is restored afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    // FileUtils is a single instance for the process, so its paths are saved before they are
    // changed. The "data" folder is not created here; tests that write to it make it first.
    void SetUp() override
    {
        saved_ = files().getSearchPaths();
        savedWritable_ = files().getWritablePath();
        files().setWritablePath(root / "data");
        files().setSearchPaths({root / "pack", root / "base"});
        files().clearMissingFiles();
    }
    void TearDown() override
    {
        files().setSearchPaths(saved_);
        files().setWritablePath(savedWritable_);
        // The listener may capture a test's locals by reference, so it must not stay installed
        // once the test body has returned.
        files().setMissingFileListener(nullptr);
        files().clearMissingFiles();
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    TempFolder root;
    std::vector<std::string> saved_;
    std::string savedWritable_;
};

TEST_F(FileUtilsTest, TheWritableDirectoryLeadsThenSearchPathsInOrder)
{
    root.write("base/db/a.json", "base");
    root.write("pack/db/a.json", "pack");
    root.write("base/db/b.json", "base only");
    // Both folders hold db/a.json, and "pack" wins because it comes first in the search paths.
    EXPECT_EQ(files().fullPathForFilename("db/a.json"), root / "pack/db/a.json");
    EXPECT_EQ(files().getStringFromFile("db/b.json"), "base only");

    // A downloaded copy overrides the packaged one as soon as it exists.
    root.write("data/db/a.json", "downloaded");
    // The same name was resolved to "pack" a moment ago, so an earlier lookup must not hide a file
    // that appears later in the writable directory.
    EXPECT_EQ(files().getStringFromFile("db/a.json"), "downloaded");

    // The second argument puts the path in front. "base" was already listed, so it moves instead
    // of appearing twice, and stored paths end in "/".
    files().addSearchPath(root / "base", true);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{root / "base/", root / "pack/"}));
    EXPECT_EQ(files().getWritablePath(), root / "data/");
    // A relative writable directory is made absolute, so save paths built on it stay put.
    files().setWritablePath("saves/./here");
    EXPECT_EQ(files().getWritablePath(), std::filesystem::current_path().string() + "/saves/here/");

    // Absolute names are taken as they are; folders are not files.
    EXPECT_EQ(files().fullPathForFilename(root / "pack/db/a.json"), root / "pack/db/a.json");
    // A name that resolves to no file gives an empty string.
    EXPECT_EQ(files().fullPathForFilename("db"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, ReadsOfMissingFilesAreRecordedButExistenceChecksAreNot)
{
    std::vector<std::string> heard;
    files().setMissingFileListener([&](const std::string& name) { heard.push_back(name); });
    // This check for a missing file must leave no trace: its name appears neither in the list nor
    // in what the listener heard.
    EXPECT_FALSE(files().isFileExist("activity/event_9.bin"));
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(files().readFile("img/gone.png", bytes));
    // A failed read leaves the caller's buffer as it was.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(files().getDataFromFile("ui/gone.csb").empty());
    EXPECT_EQ(files().getMissingFiles(), (std::vector<std::string>{"img/gone.png", "ui/gone.csb"}));
    EXPECT_EQ(heard, files().getMissingFiles());

    root.write("pack/empty.txt", "");
    // An empty file is a successful read that clears the buffer, so the return value, not the
    // size, tells it from a missing one.
    EXPECT_TRUE(files().readFile("empty.txt", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(files().getMissingFiles().size(), 2u);
}

TEST_F(FileUtilsTest, WholeFileWritesReplaceAndLeaveNoTemporaries)
{
    const std::string save = root / "data/SaveGame.data";
    ASSERT_TRUE(files().createDirectory(root / "data"));
    EXPECT_TRUE(files().writeStringToFile("first version", save));
    // The new content is shorter than the old, so leftover bytes of "first version" would show in
    // the check below.
    EXPECT_TRUE(files().writeDataToFile(std::vector<uint8_t>{'n', 'e', 'w'}, save));
    EXPECT_EQ(root.read("data/SaveGame.data"), "new");
    EXPECT_EQ(root.list(), (std::vector<std::string>{"data", "data/SaveGame.data"}));

    // No folder to write into: a failure, nothing created.
    EXPECT_FALSE(files().writeStringToFile("x", root / "nowhere/file.data"));
    EXPECT_FALSE(root.has("nowhere"));
}

// The write is cut off by the file-size limit, as a full disk would cut it off.
TEST_F(FileUtilsTest, AFailedWriteLeavesTheOldFileWhole)
{
    const std::string save = root / "data/ChallengeSave.data";
    ASSERT_TRUE(files().createDirectory(root / "data"));
    ASSERT_TRUE(files().writeStringToFile("old progress", save));

    // Going over this limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write fails with an error instead. Only the soft limit is lowered, so it can be
    // raised again afterwards.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked after the limit and the handler are restored, so the test's
    // own output is not written under the limit. The 6336 bytes cannot fit within 1024.
    const bool written = files().writeStringToFile(std::string(6336, 'x'), save);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(root.read("data/ChallengeSave.data"), "old progress");
    EXPECT_EQ(root.list(), (std::vector<std::string>{"data", "data/ChallengeSave.data"}));
}

TEST_F(FileUtilsTest, FoldersAreCreatedAndRemovedWholeAndFilesRemoved)
{
    const std::string deep = root / "data/activity/a/b";
    EXPECT_TRUE(files().createDirectory(deep));
    EXPECT_TRUE(files().createDirectory(deep)); // already there: still a success
    EXPECT_TRUE(files().isDirectoryExist(deep));
    root.write("data/activity/a/b/event_1.bin", "x");
    root.write("blocker", "a file");
    // A regular file stands where a parent folder would be needed, so creation has to fail.
    EXPECT_FALSE(files().createDirectory(root / "blocker/sub"));

    EXPECT_TRUE(files().removeFile(root / "data/activity/a/b/event_1.bin"));
    EXPECT_TRUE(files().removeFile(root / "data/activity/a/b/event_1.bin")); // already gone
    root.write("data/activity/a/other.bin", "y");
    // The folder still holds a subfolder and other.bin, so removal has to be recursive.
    EXPECT_TRUE(files().removeDirectory(root / "data/activity"));
    EXPECT_FALSE(root.has("data/activity"));
}

// Every writer of the writable directory (the settings store, the saves, the download
// and the extraction) writes through these two, so none follows what an attacker put at a
// file's name.
TEST_F(FileUtilsTest, NoWriteGoesThroughALinkOrIntoAnythingButANewRegularFile)
{
    // A second folder stands for everything beyond the writable directory; a write that followed a
    // link would change its listing or the content of passwd.
    TempFolder outside;
    outside.write("passwd", "root:x:0:0");
    std::filesystem::create_directories(root / "data");
    const std::string save = root / "data/SaveGame.data";
    const struct {
        const char* what;
        std::function<void()> lay;
    } traps[] = {
        {"a link to a system file", [&] { std::filesystem::create_symlink(outside / "passwd", save); }},
        {"a dangling link", [&] { std::filesystem::create_symlink(outside / "new", save); }},
        {"a link to a folder", [&] { std::filesystem::create_directory_symlink(outside.path(), save); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(save.c_str(), 0600), 0); }},
    };
    // The first writer replaces the whole file in one call, the second opens a fresh one and
    // streams into it. Both must pass all four set-ups, which makes eight rounds.
    const std::function<bool(const std::string&)> writers[] = {
        [&](const std::string& text) { return files().writeStringToFile(text, save); },
        [&](const std::string& text) {
            std::FILE* file = FileSystem::createFresh(save);
            const bool written = file && std::fputs(text.c_str(), file) >= 0;
            // fclose comes before written in the chain, so an opened file is closed even when
            // fputs failed. Its result counts too, since buffered text may reach the disk only at
            // the close.
            return file && std::fclose(file) == 0 && written;
        },
    };
    for (const auto& write : writers)
        for (const auto& trap : traps) {
            SCOPED_TRACE(trap.what);
            // This clears what the last round left. It removes a link itself and not its target,
            // and a name that does not exist is no error.
            std::filesystem::remove(save);
            trap.lay();
            EXPECT_TRUE(write("the board"));
            EXPECT_EQ(outside.list(), std::vector<std::string>{"passwd"});
            EXPECT_EQ(outside.read("passwd"), "root:x:0:0");
            // symlink_status does not follow links, so a link that survived the write would be
            // seen as a link and not as the file it points to.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(save)));
            EXPECT_EQ(root.read("data/SaveGame.data"), "the board");
        }
    // A folder at the name is never replaced.
    std::filesystem::remove(save);
    // The folder has content, so it could not be replaced without losing something; both writers
    // must refuse and leave it whole.
    std::filesystem::create_directories(save + "/inside");
    EXPECT_FALSE(files().writeStringToFile("the board", save));
    EXPECT_EQ(FileSystem::createFresh(save), nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(save + "/inside"));
}

} // namespace
} // namespace k2d
