#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "TestJvm.h"

namespace k2d {
namespace {

// The product shows Java its load hook and native methods and nothing else, so the
// engine and the libraries linked into it cannot clash with anything in the process.
TEST(LibraryTest, ExportsOnlyTheJniFunctions)
{
    const std::string command = std::string("nm -D --defined-only --format=just-symbols ") + KORVANE_LIBRARY;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string symbol(line);
        symbol.erase(symbol.find_last_not_of("\r\n") + 1);
        symbols.insert(symbol);
    }
    ASSERT_EQ(pclose(pipe), 0) << command;

    EXPECT_TRUE(symbols.count("JNI_OnLoad"));
    EXPECT_TRUE(symbols.count("Java_com_korvane_host_GameHost_nativeRun"));
    for (const std::string& symbol : symbols)
        EXPECT_TRUE(symbol == "JNI_OnLoad" || symbol.rfind("Java_", 0) == 0) << symbol;
}

// System.load resolves every symbol of the library and runs its JNI_OnLoad, which finds
// the host's class on the class path.
TEST(LibraryTest, LoadsIntoAJvm)
{
    JNIEnv* env = test::TestJvm::env();
    env->PushLocalFrame(8);
    jclass system = env->FindClass("java/lang/System");
    env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, "load", "(Ljava/lang/String;)V"),
                              env->NewStringUTF(KORVANE_LIBRARY));
    const bool threw = env->ExceptionCheck();
    if (threw) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    env->PopLocalFrame(nullptr);
    EXPECT_FALSE(threw);
}

} // namespace
} // namespace k2d
