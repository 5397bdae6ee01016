// The desktop Java side's files in the writable directory: the event log it appends to and
// the small state files it writes whole are never written through a link or into anything
// but a regular file of their own, whatever an attacker put at their names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "PlatformJvm.h"
#include "TempFolder.h"

namespace platformtest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemText = "root:x:0:0:root:/root:/bin/bash\n";

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void callStatic(const char* className, const char* method, const std::string& argument)
{
    JNIEnv* env = PlatformJvm::env();
    jclass type = env->FindClass(className);
    ASSERT_NE(type, nullptr) << className;
    jmethodID id = env->GetStaticMethodID(type, method, "(Ljava/lang/String;)V");
    ASSERT_NE(id, nullptr) << method;
    jstring text = env->NewStringUTF(argument.c_str());
    env->CallStaticVoidMethod(type, id, text);
    ASSERT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(type);
}

// What this process writes to its standard error while one of these lives (the Java side's
// System.err among it), kept in a file in place of the terminal.
class StderrCapture {
public:
    explicit StderrCapture(fs::path file) : file_(std::move(file)), saved_(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    ~StderrCapture()
    {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // The lines so far that contain `part`.
    [[nodiscard]] int count(const std::string& part) const
    {
        std::ifstream in(file_);
        int found = 0;
        for (std::string line; std::getline(in, line);)
            found += line.find(part) != std::string::npos ? 1 : 0;
        return found;
    }

private:
    fs::path file_;
    int saved_;
};

class HostFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformJvm::env();
        std::ofstream(outside) << kSystemText;
        fs::create_directories(outsideFolder);
    }

    // Something other than a regular file of the game's at `at`.
    struct Trap {
        const char* what;
        std::function<void(const fs::path&)> lay;
    };
    std::vector<Trap> traps() const
    {
        return {
            {"a link to a system file", [this](const fs::path& at) { fs::create_symlink(outside, at); }},
            {"a dangling link",
             [this](const fs::path& at) { fs::create_symlink(outsideFolder / "new", at); }},
            {"a link to a folder",
             [this](const fs::path& at) { fs::create_directory_symlink(outsideFolder, at); }},
            {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        };
    }
    void expectOutsideUntouched() const
    {
        EXPECT_EQ(readAll(outside), kSystemText);
        EXPECT_TRUE(fs::is_empty(outsideFolder));
    }

    const fs::path data = PlatformJvm::dataDir();
    // What a link may point to, outside the writable directory.
    const korvane::test::TempFolder elsewhere;
    const fs::path outside = elsewhere.root() / "system";
    const fs::path outsideFolder = elsewhere.root() / "folder";
};

TEST_F(HostFiles, TheEventLogIsNeverAppendedToThroughALinkOrAPipe)
{
    const fs::path log = data / "events.log";
    for (const Trap& trap : traps()) {
        SCOPED_TRACE(trap.what);
        fs::remove(log);
        trap.lay(log);
        callStatic("com/korvane/game/EventLog", "write", "level_start");
        expectOutsideUntouched();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(log)));
        EXPECT_EQ(takeEvents(), std::vector<std::string>{"level_start"});
    }
    // A folder in its place: nothing is written, and the game goes on.
    fs::remove(log);
    fs::create_directories(log / "inside");
    callStatic("com/korvane/game/EventLog", "write", "level_start");
    EXPECT_TRUE(fs::is_empty(log / "inside"));
    fs::remove_all(log);
}

// A refused write drops its event, as the game goes on; of the refusals in a row only the
// first is logged, and a write that succeeds ends the row.
TEST_F(HostFiles, RefusedEventLogWritesAreLoggedOnceARow)
{
    const fs::path log = data / "events.log";
    const std::string refusal = "korvane-host: cannot write events.log";
    const StderrCapture said(elsewhere.root() / "stderr");
    const auto writeRefused = [&log](int events) {
        fs::remove(log);
        fs::create_directories(log / "inside");
        for (int i = 0; i < events; ++i)
            callStatic("com/korvane/game/EventLog", "write", "level_start");
        fs::remove_all(log);
    };
    callStatic("com/korvane/game/EventLog", "write", "level_end"); // no row from an earlier test
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"level_end"});
    writeRefused(5);
    EXPECT_EQ(said.count(refusal), 1);

    callStatic("com/korvane/game/EventLog", "write", "level_end");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"level_end"});
    writeRefused(3);
    EXPECT_EQ(said.count(refusal), 2);
}

TEST_F(HostFiles, AStateFileIsWrittenWholeAsANewFileWhateverStandsAtItsNames)
{
    const fs::path state = data / "game-services.properties";
    int n = 0;
    for (const fs::path& name : {state, fs::path(state.string() + ".tmp")})
        for (const Trap& trap : traps()) {
            SCOPED_TRACE(name.filename().string() + ": " + trap.what);
            fs::remove(state);
            fs::remove(state.string() + ".tmp");
            trap.lay(name);
            const std::string achievement = "trap_" + std::to_string(++n);
            callStatic("com/korvane/game/GameServiceLibrary", "unlockAchievement", achievement);
            expectOutsideUntouched();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(state)));
            EXPECT_NE(readAll(state).find("achievement." + achievement + "=1"), std::string::npos);
            EXPECT_FALSE(fs::exists(fs::symlink_status(state.string() + ".tmp")));
        }
    fs::remove(state);
}

} // namespace
} // namespace platformtest
