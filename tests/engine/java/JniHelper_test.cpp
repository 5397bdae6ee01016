#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "TestJvm.h"
#include "core/Log.h"
#include "java/JniHelper.h"

namespace k2d {
namespace {

using korvane::test::LogCapture;
using test::JvmOutput;
using test::TestJvm;

constexpr const char* kProbe = TestJvm::kProbe;

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override { env_ = TestJvm::env(); }
    void TearDown() override { EXPECT_FALSE(env_->ExceptionCheck()) << "an exception was left pending"; }

    JNIEnv* env_ = nullptr;
};

TEST_F(JniHelperTest, CallsStaticMethodsOfEverySignature)
{
    const int before = JniHelper::callStatic<int>(kProbe, "pings");
    JniHelper::callStatic(kProbe, "ping");
    EXPECT_EQ(JniHelper::callStatic<int>(kProbe, "pings"), before + 1);

    EXPECT_TRUE(JniHelper::callStatic<bool>(kProbe, "truth"));
    EXPECT_TRUE(JniHelper::callStatic<bool>(kProbe, "not", false));
    EXPECT_FALSE(JniHelper::callStatic<bool>(kProbe, "not", true));
    EXPECT_EQ(JniHelper::callStatic<int>(kProbe, "add", 40, -2), 38);
    EXPECT_EQ(JniHelper::callStatic<int64_t>(kProbe, "twice", int64_t{1} << 40), int64_t{1} << 41);
    EXPECT_FLOAT_EQ(JniHelper::callStatic<float>(kProbe, "half", 3.f), 1.5f);
    EXPECT_DOUBLE_EQ(JniHelper::callStatic<double>(kProbe, "sum", 0.25, 0.5), 0.75);
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "join", std::string("a"), 7, true, int64_t{-5}, 2.5),
              "a|7|true|-5|2.5");

    // C strings and string views are Java strings too; an empty text is an empty string, not null.
    JniHelper::callStatic(kProbe, "store", "stored");
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "stored"), "stored");
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "echo", std::string_view("view")), "view");
    EXPECT_FALSE(JniHelper::callStatic<bool>(kProbe, "isNull", ""));
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "none"), "");

    const std::vector<uint8_t> bytes{0, 1, 255, 0, 7};
    EXPECT_EQ(JniHelper::callStatic<std::vector<uint8_t>>(kProbe, "reversed", bytes),
              (std::vector<uint8_t>{7, 0, 255, 1, 0}));
}

TEST_F(JniHelperTest, MissingClassOrMethodGivesTheDefaultWithOneLogLine)
{
    const LogCapture log;
    EXPECT_FALSE(JniHelper::callStatic<bool>("com/korvane/NoSuchClass", "truth"));
    EXPECT_EQ(JniHelper::callStatic<int>(kProbe, "noSuchMethod"), 0);
    EXPECT_EQ(JniHelper::callStatic<int>(kProbe, "add", 1), 0); // add is (II)I, not (I)I
    EXPECT_EQ(JniHelper::callStatic<double>(kProbe, "sum", 1.f, 2.f), 0.0);
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "echo", 5), "");
    JniHelper::callStatic(kProbe, "ping", 1);
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_EQ(LogCapture::take().size(), 6u);

    JniHelper::MethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kProbe, "pings", "()V"));
    EXPECT_EQ(info.classId, nullptr);
    // Instance methods are looked up the same way (a queued Runnable's run).
    EXPECT_FALSE(JniHelper::getMethodInfo(info, "java/lang/Runnable", "walk", "()V"));
    ASSERT_TRUE(JniHelper::getMethodInfo(info, "java/lang/Runnable", "run", "()V"));
    env_->DeleteLocalRef(info.classId);
    // The same names with the right signature still work.
    EXPECT_EQ(JniHelper::callStatic<int>(kProbe, "add", 1, 2), 3);
}

TEST_F(JniHelperTest, AThrowingMethodIsLoggedAndClearedAndGivesTheDefault)
{
    const LogCapture log;
    JniHelper::callStatic(kProbe, "fail");
    EXPECT_EQ(JniHelper::callStatic<int>(kProbe, "failInt"), 0);
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "failString"), "");
    EXPECT_FALSE(env_->ExceptionCheck());
    const auto lines = LogCapture::take();
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
        EXPECT_NE(line.find("java.lang.IllegalStateException: probe failure"), std::string::npos) << line;
}

TEST_F(JniHelperTest, TextCrossesAsTrueUtf8BothWays)
{
    struct Case {
        std::string utf8;
        const char* javaUnits; // what Java holds, UTF-16 in hex
        std::string back;      // what comes back
    };
    const Case cases[] = {
        {"", "", ""},
        {"Kor", "004B 006F 0072", "Kor"},
        {"\u00e9\u4e2d", "00E9 4E2D", "\u00e9\u4e2d"},
        {"\U0001F600", "D83D DE00", "\U0001F600"}, // beyond the BMP: one surrogate pair
        {std::string("a\0b", 3), "0061 0000 0062", std::string("a\0b", 3)},
        // Invalid bytes: each maximal bad prefix becomes one U+FFFD.
        {"\xff", "FFFD", "\ufffd"},
        {"\xe2\x82x", "FFFD 0078", "\ufffdx"},                                   // truncated
        {"\xc0\xaf", "FFFD FFFD", "\ufffd\ufffd"},                               // overlong
        {"\xed\xa0\x80", "FFFD FFFD FFFD", "\ufffd\ufffd\ufffd"},                // an encoded surrogate
        {"\xf4\x90\x80\x80", "FFFD FFFD FFFD FFFD", "\ufffd\ufffd\ufffd\ufffd"}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "units", c.utf8), c.javaUnits) << c.javaUnits;
        EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "echo", c.utf8), c.back) << c.javaUnits;
    }
    // From Java: a pair becomes one 4-byte character, a lone surrogate U+FFFD.
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "fromUnits", "D83D DE00"), "\U0001F600");
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "fromUnits", "0061 D800 0062"), "a\ufffdb");
    EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "fromUnits", "DE00 D83D"), "\ufffd\ufffd");
}

// -Xcheck:jni warns on stdout as soon as a thread holds more local references than it
// planned for, so 100,000 calls without a warning leak none: on success, on a missing
// method and on a throwing one.
TEST_F(JniHelperTest, AHundredThousandCallsLeakNoLocalReference)
{
    const LogCapture log;
    std::string output;
    std::thread([&] {
        JvmOutput jvm;
        const std::vector<uint8_t> bytes{1, 2, 3};
        for (int i = 0; i < 100000; ++i) {
            switch (i % 4) {
            case 0:
                EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "echo", "x"), "x");
                break;
            case 1:
                EXPECT_EQ(JniHelper::callStatic<std::vector<uint8_t>>(kProbe, "reversed", bytes).size(), 3u);
                break;
            case 2:
                JniHelper::callStatic(kProbe, "noSuchMethod", "x");
                break;
            default:
                EXPECT_EQ(JniHelper::callStatic<std::string>(kProbe, "failString"), "");
            }
        }
        output = jvm.take();

        // The check itself works: holding 40 references, past the 32 planned, shows.
        JNIEnv* env = JniHelper::getEnv();
        JvmOutput leak;
        std::vector<jobject> held;
        for (int i = 0; i < 40; ++i)
            held.push_back(env->NewStringUTF("held"));
        for (jobject object : held)
            env->DeleteLocalRef(object);
        EXPECT_NE(leak.take().find("JNI local refs"), std::string::npos);
    }).join();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output.substr(0, 2000);
    EXPECT_EQ(LogCapture::take().size(), 50000u);
}

TEST_F(JniHelperTest, ANativeThreadIsAttachedFindsAppClassesAndIsDetachedAtItsEnd)
{
    // The probe is not on the system class path: only the cached loader finds it.
    EXPECT_EQ(env_->FindClass(kProbe), nullptr);
    env_->ExceptionClear();

    std::string name;
    int sum = 0;
    std::thread([&] {
        name = JniHelper::callStatic<std::string>(kProbe, "threadName");
        sum = JniHelper::callStatic<int>(kProbe, "add", 2, 3);
    }).join();
    EXPECT_EQ(name, "k2d-native");
    EXPECT_EQ(sum, 5);
    EXPECT_EQ(JniHelper::callStatic<int>(kProbe, "threadsNamed", "k2d-native"), 0);
    // The main thread belongs to Java already and stays attached.
    EXPECT_EQ(JniHelper::getEnv(), env_);
}

} // namespace
} // namespace k2d
