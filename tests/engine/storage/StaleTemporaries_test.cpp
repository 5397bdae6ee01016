// A kill during a whole-file write leaves the write's temporary beside the old file; the
// next start (setting the writable directory) removes it, and only it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "storage/FileSystem.h"
#include "storage/FileUtils.h"

namespace k2d {

namespace {

using korvane::test::TempFolder;

// The number of a process that has just ended (and been reaped), so it runs no more.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

} // namespace

TEST(StaleTemporaries, ADeadWritersTemporaryGoesWhenTheWritableDirectoryIsSetOthersStay)
{
    TempFolder folder;
    const std::string dead = std::to_string(endedProcess());
    const std::string live = std::to_string(::getppid());
    folder.write("SaveGame.data", "old");
    folder.write("SaveGame.data.tmp" + dead + "-3", "ne");
    folder.write("settings.txt.tmp" + live + "-0", "a live writer's");
    folder.write("notes.tmp", "no writer named");
    folder.write("sub/inner.tmp" + dead + "-1", "not this folder's");

    FileUtils& files = FileUtils::getInstance();
    const std::string before = files.getWritablePath();
    files.setWritablePath(folder.path());
    files.setWritablePath(before);

    namespace fs = std::filesystem;
    EXPECT_FALSE(fs::exists(folder / ("SaveGame.data.tmp" + dead + "-3")));
    EXPECT_TRUE(fs::exists(folder / "SaveGame.data"));
    EXPECT_TRUE(fs::exists(folder / ("settings.txt.tmp" + live + "-0")));
    EXPECT_TRUE(fs::exists(folder / "notes.tmp"));
    EXPECT_TRUE(fs::exists(folder / ("sub/inner.tmp" + dead + "-1")));
    EXPECT_EQ(FileSystem::removeStaleTemporaries(folder.path()), 0) << "nothing is left to remove";
}

} // namespace k2d
