#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "../../support/FileDamage.h"
#include "../EngineTest.h"
#include "FileSizeLimit.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "core/Log.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace k2d {
namespace {

using korvane::test::FileSizeLimit;
using korvane::test::TempFolder;

// The store over a fresh writable directory, with a director stepping frames.
class UserDefaultTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        savedWritable_ = FileUtils::getInstance().getWritablePath();
        FileUtils::getInstance().setWritablePath(folder.path());
        UserDefault::destroyInstance();
    }
    void TearDown() override
    {
        UserDefault::destroyInstance();
        FileUtils::getInstance().setWritablePath(savedWritable_);
        EngineTest::TearDown();
    }
    static UserDefault& store() { return UserDefault::getInstance(); }
    // As after a restart: the file is all that is left.
    static UserDefault& reopened()
    {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    [[nodiscard]] std::string file() const { return folder.read(UserDefault::kFileName); }
    // The file without its end line, which must be "end crc32=" and eight hex digits.
    [[nodiscard]] std::string body() const
    {
        const std::string text = file();
        const size_t end = text.rfind("end crc32=");
        if (end == std::string::npos || text.size() != end + 19 || text.back() != '\n' ||
            text.find_first_not_of("0123456789abcdef", end + 10) != text.size() - 1)
            return "no sealed end line in: " + text;
        return text.substr(0, end);
    }

    TempFolder folder;
    std::string savedWritable_;
};

TEST_F(UserDefaultTest, EveryTypeSurvivesARestartAndOddTextStaysExact)
{
    const std::string odd = "line one\nline=two\\ \t\r\x01 ünï 字 end ";
    store().setBoolForKey("music", false);
    store().setIntegerForKey("game_lang", -2147483647 - 1);
    store().setFloatForKey("volume", 0.1f);
    store().setDoubleForKey("time", 1712345678.123456789);
    store().setStringForKey("name", odd);
    store().setStringForKey("key=with\nbreak", "v");
    store().setStringForKey("empty", "");

    UserDefault& again = reopened();
    EXPECT_FALSE(again.getBoolForKey("music", true));
    EXPECT_EQ(again.getIntegerForKey("game_lang", 0), -2147483647 - 1);
    EXPECT_EQ(again.getFloatForKey("volume", 0.f), 0.1f);
    EXPECT_EQ(again.getDoubleForKey("time", 0.0), 1712345678.123456789);
    EXPECT_EQ(again.getStringForKey("name"), odd);
    EXPECT_EQ(again.getStringForKey("key=with\nbreak"), "v");
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.getStringForKey("empty", "fallback"), "");
}

TEST_F(UserDefaultTest, MissingKeysAndValuesOfAnotherTypeGiveTheDefault)
{
    store().setStringForKey("word", "12abc");
    store().setStringForKey("big", "99999999999");
    store().setIntegerForKey("number", 1);
    EXPECT_TRUE(store().getBoolForKey("never", true));
    EXPECT_EQ(store().getIntegerForKey("never", 7), 7);
    EXPECT_EQ(store().getIntegerForKey("word", 7), 7);
    EXPECT_EQ(store().getIntegerForKey("big", 7), 7);
    EXPECT_TRUE(store().getBoolForKey("number", true));
    EXPECT_EQ(store().getDoubleForKey("word", 0.5), 0.5);
    EXPECT_EQ(store().getStringForKey("never", "dflt"), "dflt");
    EXPECT_EQ(store().getIntegerForKey(nullptr, 3), 3);

    store().deleteValueForKey("number");
    EXPECT_EQ(reopened().getIntegerForKey("number", 4), 4);
}

TEST_F(UserDefaultTest, ChangesAreWrittenOnceAtTheNextFrame)
{
    store().setIntegerForKey("a", 1);
    store().setIntegerForKey("b", 2);
    EXPECT_FALSE(folder.has(UserDefault::kFileName)); // nothing written inside the frame
    step(1.f / 60);
    EXPECT_EQ(body(), "korvane-settings 1\na=1\nb=2\n");
    EXPECT_FALSE(store().isDirty());

    // The same value again is no change; a later change waits for its own next frame.
    store().setIntegerForKey("a", 1);
    EXPECT_FALSE(store().isDirty());
    store().setIntegerForKey("b", 3);
    EXPECT_EQ(body(), "korvane-settings 1\na=1\nb=2\n");
    step(1.f / 60);
    EXPECT_EQ(body(), "korvane-settings 1\na=1\nb=3\n");

    // At exit the pending change is written even without another frame.
    store().setIntegerForKey("c", 4);
    UserDefault::destroyInstance();
    EXPECT_EQ(body(), "korvane-settings 1\na=1\nb=3\nc=4\n");
}

// The end line's sum makes a byte changed inside a value damage, which a parse alone would
// read as another value; a file of an older build, with a bare end line, is read as it stands.
TEST_F(UserDefaultTest, AValueChangedUnderItsSumIsDamageAndABareEndIsRead)
{
    store().setIntegerForKey("bestScore", 4120);
    store().setBoolForKey("music", false);
    UserDefault::destroyInstance();
    std::string text = file();
    text[text.find("4120")] = '9';
    folder.write(UserDefault::kFileName, text);
    folder.write(UserDefault::kLastGoodName, "");
    UserDefault& changed = reopened();
    EXPECT_EQ(changed.getIntegerForKey("bestScore", 0), 0);
    EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".damaged"), text);

    UserDefault::destroyInstance();
    std::filesystem::remove_all(folder.path());
    std::filesystem::create_directories(folder.path());
    folder.write(UserDefault::kFileName, "korvane-settings 1\nbestScore=4120\nmusic=false\nend\n");
    UserDefault& older = reopened();
    EXPECT_EQ(older.getIntegerForKey("bestScore", 0), 4120);
    EXPECT_FALSE(older.getBoolForKey("music", true));
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheOldFileAndIsRetriedOnTheNextChangeNotEveryFrame)
{
    store().setIntegerForKey("a", 1);
    step(1.f / 60);
    const std::string old = file();
    std::optional<korvane::test::LogCapture> log(LogLevel::Error);
    {
        const FileSizeLimit limit(old.size() + 8);
        store().setStringForKey("name", std::string(200, 'n'));
        step(1.f / 60, 30);
        EXPECT_EQ(korvane::test::LogCapture::count(), 1);
        EXPECT_EQ(file(), old);
        EXPECT_TRUE(store().isDirty());
        EXPECT_EQ(folder.list(),
                  (std::vector<std::string>{UserDefault::kFileName, UserDefault::kLastGoodName}));
    }
    log.reset();

    // The disk has room again: the next change writes everything still pending.
    store().setIntegerForKey("b", 2);
    step(1.f / 60);
    EXPECT_FALSE(store().isDirty());
    EXPECT_EQ(reopened().getStringForKey("name"), std::string(200, 'n'));
}

TEST_F(UserDefaultTest, ADamagedFileIsSetAsideAndDefaultsApply)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not a settings file", "<?xml version=\"1.0\"?><plist/>"},
        {"cut short", "korvane-settings 1\nmusic=false\nsou"},
        {"no end line", "korvane-settings 1\nmusic=false\n"},
        {"line without a value", "korvane-settings 1\nmusic\nend\n"},
        {"broken escape", "korvane-settings 1\nmusic=\\q\nend\n"},
        {"text after the end", "korvane-settings 1\nend\nmusic=false\n"},
        {"empty", ""},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(UserDefault::kFileName, c.text);
        UserDefault& damaged = reopened();
        EXPECT_TRUE(damaged.getBoolForKey("music", true));
        EXPECT_FALSE(folder.has(UserDefault::kFileName));
        // Each damaged file keeps its own name; none is overwritten.
        const std::string aside = std::string(UserDefault::kFileName) + ".damaged" +
                                  (expected.empty() ? "" : "." + std::to_string(expected.size()));
        EXPECT_EQ(folder.read(aside), c.text);
        expected.push_back(aside);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.list(), expected);

    // The store works on after setting the file aside.
    store().setBoolForKey("music", false);
    EXPECT_FALSE(reopened().getBoolForKey("music", true));
}

// Whatever happened to the file, the values of the last write are read from its copy, and
// the file is whole again after the next frame.
TEST_F(UserDefaultTest, ADamagedFileIsReadFromItsLastGoodCopy)
{
    const TempFolder outside;
    outside.write("target", "a file of someone else's\n");
    for (const korvane::test::Damage damage : korvane::test::kEveryDamage) {
        SCOPED_TRACE(korvane::test::nameOf(damage));
        UserDefault::destroyInstance();
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        store().setBoolForKey("toturialGuided", true);
        store().setIntegerForKey("challenge_save_version", 3);
        UserDefault::destroyInstance();
        korvane::test::damageFile(folder / UserDefault::kFileName, damage, outside / "target");

        UserDefault& again = reopened();
        EXPECT_TRUE(again.getBoolForKey("toturialGuided", false));
        EXPECT_EQ(again.getIntegerForKey("challenge_save_version", 1), 3);
        step(1.f / 60);
        EXPECT_EQ(file(), folder.read(UserDefault::kLastGoodName));
        EXPECT_TRUE(reopened().getBoolForKey("toturialGuided", false));
        EXPECT_EQ(outside.read("target"), "a file of someone else's\n");
    }
}

// With both the file and its copy damaged, defaults apply, and neither is read again.
TEST_F(UserDefaultTest, ADamagedFileAndADamagedCopyGiveTheDefaults)
{
    store().setBoolForKey("music", false);
    UserDefault::destroyInstance();
    folder.write(UserDefault::kFileName, "korvane-settings 1\nmusic=fal");
    folder.write(UserDefault::kLastGoodName, "");
    EXPECT_TRUE(reopened().getBoolForKey("music", true));
    EXPECT_EQ(folder.read(std::string(UserDefault::kFileName) + ".damaged"), "korvane-settings 1\nmusic=fal");
}

// Whatever stands at the copy's name and is not a file of the store's own never keeps the
// store from its second copy: a link or a pipe is replaced, a folder is set aside with what
// is in it, in one line, and the writes after it say nothing.
TEST_F(UserDefaultTest, AnythingButAFileAtTheCopysNameIsReplacedOnceAndTheCopyIsWritten)
{
    namespace fs = std::filesystem;
    const TempFolder outside;
    const std::string copy = UserDefault::kLastGoodName;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> lay;
        bool setAside;
        const char* kept; // a file inside that must survive the setting aside
    } cases[] = {
        {"a folder", [](const fs::path& at) { fs::create_directory(at); }, true, nullptr},
        {"a folder with files in it",
         [](const fs::path& at) {
             fs::create_directories(at / "inside");
             std::ofstream(at / "inside" / "kept") << "kept";
         },
         true, "inside/kept"},
        {"a dangling link", [&outside](const fs::path& at) { fs::create_symlink(outside / "new", at); },
         false, nullptr},
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::destroyInstance();
        fs::remove_all(folder.path());
        fs::create_directories(folder.root() / UserDefault::kFileName);
        c.lay(folder.root() / copy);
        store(); // the folder in the file's place is set aside as it loads
        const korvane::test::LogCapture log(LogLevel::Warn);
        for (int round = 1; round <= 3; ++round) {
            store().setIntegerForKey("round", round);
            step(1.f / 60);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.root() / copy)));
            EXPECT_EQ(folder.read(copy), file());
        }
        EXPECT_EQ(korvane::test::LogCapture::count(), c.setAside ? 1 : 0);
        EXPECT_EQ(fs::is_directory(fs::symlink_status(folder.root() / (copy + ".damaged"))), c.setAside);
        if (c.kept) {
            EXPECT_EQ(folder.read(copy + ".damaged/" + c.kept), "kept");
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "new")));

        // With the file lost, the copy brings back the last write.
        UserDefault::destroyInstance();
        fs::remove(folder.root() / UserDefault::kFileName);
        EXPECT_EQ(reopened().getIntegerForKey("round", 0), 3);
    }
}

// With every spare name taken the damaged file stays where it is, and a run that cannot
// set it aside writes nothing over it.
TEST_F(UserDefaultTest, ADamagedFileThatCannotBeSetAsideIsNeverOverwritten)
{
    const std::string name = UserDefault::kFileName;
    folder.write(name + ".damaged", "earlier");
    for (int n = 1; n < 100; ++n)
        folder.write(name + ".damaged." + std::to_string(n), "earlier");
    folder.write(name, "korvane-settings 1\nmusic=fal");
    store().setBoolForKey("music", false);
    step(1.f / 60);
    UserDefault::destroyInstance();
    EXPECT_EQ(file(), "korvane-settings 1\nmusic=fal");
}

} // namespace
} // namespace k2d
