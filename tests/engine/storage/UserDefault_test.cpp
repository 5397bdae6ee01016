#include <string>

#include <gtest/gtest.h>

#include "../EngineTest.h"
#include "TempFolder.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace k2d {
namespace {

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
    EXPECT_EQ(file(), "korvane-settings 1\na=1\nb=2\nend\n");
    EXPECT_FALSE(store().isDirty());

    // The same value again is no change; a later change waits for its own next frame.
    store().setIntegerForKey("a", 1);
    EXPECT_FALSE(store().isDirty());
    store().setIntegerForKey("b", 3);
    EXPECT_EQ(file(), "korvane-settings 1\na=1\nb=2\nend\n");
    step(1.f / 60);
    EXPECT_EQ(file(), "korvane-settings 1\na=1\nb=3\nend\n");

    // At exit the pending change is written even without another frame.
    store().setIntegerForKey("c", 4);
    UserDefault::destroyInstance();
    EXPECT_EQ(file(), "korvane-settings 1\na=1\nb=3\nc=4\nend\n");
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
        folder.put(UserDefault::kFileName, c.text);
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

} // namespace
} // namespace k2d
