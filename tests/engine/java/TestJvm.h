// The one JVM of the JNI test program (a process can hold only one), made on first use
// with -Xcheck:jni and the host jar on its class path. The probe class is not on that
// path: it comes from its own jar through a class loader made here, the way an app's
// classes come from the app's loader, and JniHelper is told to use that loader.
#pragma once

#include <jni.h>

#include <string>

namespace k2d::test {

class TestJvm {
public:
    static constexpr const char* kProbe = "com/korvane/jnitest/JniProbe";

    // The main thread's environment, with JniHelper set up on the VM and the probe's loader.
    static JNIEnv* env();
};

// Collects what the JVM prints on stdout (where -Xcheck:jni writes its warnings) while it lives.
class JvmOutput {
public:
    JvmOutput();
    ~JvmOutput();
    JvmOutput(const JvmOutput&) = delete;
    JvmOutput& operator=(const JvmOutput&) = delete;
    // Stops collecting and returns the text.
    std::string take();

private:
    int saved_ = -1;
    int file_ = -1;
};

} // namespace k2d::test
