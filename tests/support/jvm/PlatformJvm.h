// The one JVM of the platform tests (a process holds only one): made on first use with
// -Xcheck:jni, the host jar and the test catalogue on its class path, the engine's JNI door
// set up on it, every native method of the host's classes bound to this program's
// functions of the same JNI name, and a fresh writable directory for the Java side. What
// the JVM prints (its -Xcheck:jni warnings among it) is kept, and checked at the end of
// the run and of every child process that made a JVM of its own.
#pragma once

#include <jni.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platformtest {

inline constexpr const char* kCatalog = "com/korvane/platformtest/NativeCatalog";

struct NativeMethod {
    std::string classPath;
    std::string name;
    std::string signature;
    // Java_<class>_<name>, as the JVM looks it up.
    [[nodiscard]] std::string symbol() const;
};

class PlatformJvm {
public:
    static JNIEnv* env();
    // Every native method that the host's classes declare.
    static const std::vector<NativeMethod>& natives();
    // The Java side's writable directory for this run.
    static const std::string& dataDir();
    // A Java-side setting above every other layer, and its removal.
    static void set(const std::string& key, const std::string& value);
    static void unset(const std::string& key);
    // What the JVM printed so far.
    static std::string output();
    // Whether this process has made its JVM (a child of a fork makes its own).
    static bool started();
};

// Runs `body` in a child process of its own, which ends without any cleanup, as a killed
// app does; true when it passed. Its failures print as they come, and so does any warning
// that -Xcheck:jni printed in the child's JVM, which fails it too.
bool inAChildProcess(const std::function<void()>& body);

// Frames of the game thread until `done` or the time is up; true when done.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5));
// A few frames, for work queued a hop or two away.
void pumpFrames(int frames);

// The lines of events.log in the writable directory, and the file emptied.
std::vector<std::string> takeEvents();

} // namespace platformtest
