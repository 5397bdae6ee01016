// The child processes that the roads run in check their own JVM: a JNI warning printed
// there fails the child, while the parent, which never makes a JVM, has none to check.
#include <gtest/gtest.h>

#include "PlatformJvm.h"

namespace {

TEST(ChildProcess, AJniWarningInTheChildsJvmFailsIt)
{
    EXPECT_TRUE(platformtest::inAChildProcess([] { platformtest::PlatformJvm::env(); }));
    EXPECT_FALSE(platformtest::inAChildProcess([] {
        JNIEnv* env = platformtest::PlatformJvm::env();
        // A call made while an exception is pending is what -Xcheck:jni warns about.
        env->FindClass("com/korvane/no/SuchClass");
        env->FindClass("java/lang/String");
        env->ExceptionClear();
    }));
    EXPECT_FALSE(platformtest::PlatformJvm::started()) << "the parent made no JVM";
}

} // namespace
