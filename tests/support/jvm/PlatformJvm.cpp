/*
 * Runs a Java VM inside the test program and lets tests drive the game's Java and native sides
 * together. The first call that reaches jvm() builds everything in order: the VM, JniHelper's
 * access to it, the native bindings, then one temporary directory given to both sides. Later calls
 * get the same object back. VM output passes through a hook into a mutex-guarded string, which is
 * searched for warnings when the run or a child process ends.
 */
#include "PlatformJvm.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "RealTimeWait.h"
#include "TempFolder.h"
#include "java/JniHelper.h"
#include "scene/Director.h"
#include "storage/FileUtils.h"

// The game's native methods come with this one from its library into the program.
extern "C" JNIEXPORT void JNICALL Java_com_vorn_gamesdk_BaseSdk_BaseSdk_nativeRunOnGLThread(JNIEnv*, jclass,
                                                                                            jobject);

namespace platformtest {

namespace {

// Using the function's address makes the linker keep its object file; nothing calls through this
// pointer. dlsym in bindNatives can find only functions that were linked in.
[[maybe_unused]] void (*const kNativesAnchor)(JNIEnv*, jclass, jobject) =
    &Java_com_vorn_gamesdk_BaseSdk_BaseSdk_nativeRunOnGLThread;

constexpr const char* kSettings = "com/korvane/game/AppSettings";
constexpr const char* kEventKey = "remote.event_online";
constexpr const char* kTestEvent = "1-1-0-000101-991231";
constexpr const char* kHostSettings = "com/korvane/host/HostSettings";

struct Jvm {
    // JNI ties an environment to its thread, so this one is valid only on the thread that made the
    // VM.
    JNIEnv* env = nullptr;
    std::vector<NativeMethod> natives;
    // The Java side's writable directory, shared by the program's tests, gone at its end.
    std::unique_ptr<korvane::test::TempFolder> data;
    std::string dataDir;
};

// Stops the program when a setup step fails, since no later step could work. A pending Java
// exception counts as failure even when ok is true, so after a void call the callers pass true
// just to look for one.
void check(JNIEnv* env, bool ok, const char* what)
{
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "platform test JVM: %s failed\n", what);
        std::abort();
    }
}

// Everything the JVM prints, -Xcheck:jni's warnings among it, through its print hook.
std::mutex gPrintedMutex;
std::string gPrinted;

// The VM may print from several threads, and holding the lock over both the append and the echo
// keeps the two in the same order. One call keeps at most 4095 characters, while the result is the
// length of the whole message.
extern "C" jint keepPrinted(FILE* stream, const char* format, va_list args)
{
    char line[4096];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    const std::lock_guard lock(gPrintedMutex);
    gPrinted.append(line);
    std::fputs(line, stream);
    return length;
}

std::vector<NativeMethod> listNatives(JNIEnv* env)
{
    jclass catalog = env->FindClass(kCatalog);
    check(env, catalog != nullptr, "the catalogue class");
    jmethodID list = env->GetStaticMethodID(catalog, "natives", "(Ljava/lang/String;)[Ljava/lang/String;");
    jstring jar = env->NewStringUTF(KORVANE_HOST_JAR);
    check(env, list && jar, "the catalogue's list");
    auto names = static_cast<jobjectArray>(env->CallStaticObjectMethod(catalog, list, jar));
    check(env, names != nullptr, "listing the native methods");
    std::vector<NativeMethod> found;
    for (jsize i = 0; i < env->GetArrayLength(names); ++i) {
        const std::string entry =
            k2d::JniHelper::toUtf8(env, static_cast<jstring>(env->GetObjectArrayElement(names, i)));
        // An entry is class, name and signature separated by bars. For "a/B|run|()V" first is 3
        // and second is 7, which gives "a/B", then the 3 characters from 4, "run", and the rest,
        // "()V".
        const size_t first = entry.find('|');
        const size_t second = entry.find('|', first + 1);
        found.push_back(
            {entry.substr(0, first), entry.substr(first + 1, second - first - 1), entry.substr(second + 1)});
    }
    return found;
}

// Binds each native method to the function of its JNI name in this program; a method
// without one stays unbound (the resolution test names it).
void bindNatives(JNIEnv* env, const std::vector<NativeMethod>& natives)
{
    for (const NativeMethod& method : natives) {
        // RTLD_DEFAULT searches the program and its loaded libraries, so a function must be
        // exported as a dynamic symbol to be found.
        void* function = dlsym(RTLD_DEFAULT, method.symbol().c_str());
        if (!function)
            continue;
        jclass type = env->FindClass(method.classPath.c_str());
        check(env, type != nullptr, method.classPath.c_str());
        // JNINativeMethod has plain char pointers for its strings, hence the casts.
        const JNINativeMethod binding{const_cast<char*>(method.name.c_str()),
                                      const_cast<char*>(method.signature.c_str()), function};
        check(env, type && env->RegisterNatives(type, &binding, 1) == JNI_OK, method.symbol().c_str());
    }
}

// Kept outside jvm() so that it can be read without making a JVM.
std::atomic<bool> gStarted{false};
// The process that made the JVM: a child that made its own lets its folder go as it ends.
pid_t gStartedIn = 0;

// The static's initialiser runs once, even if threads race to it. Code inside it must use the
// local object and never call jvm() or the PlatformJvm getters, which would enter the same
// initialisation again.
Jvm& jvm()
{
    static Jvm made = [] {
        gStarted = true;
        gStartedIn = getpid();
        Jvm jvm;
        std::string classPath =
            std::string("-Djava.class.path=") + KORVANE_HOST_JAR + ":" + KORVANE_PLATFORM_CATALOG_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {classPath.data(), nullptr},
            {const_cast<char*>("-Djava.awt.headless=true"), nullptr},
            {const_cast<char*>("-Xmx256m"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepPrinted)},
        };
        // JNI_FALSE makes the VM refuse options it does not recognise, so a mistyped one ends in
        // the abort below.
        JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
        JavaVM* vm = nullptr;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK)
            std::abort();
        jvm.env = static_cast<JNIEnv*>(env);
        k2d::JniHelper::setJavaVM(vm);
        // This thread does not return to Java, which would free its local references. The frame
        // collects those made during setup until PopLocalFrame drops them together.
        jvm.env->PushLocalFrame(256);
        check(jvm.env, k2d::JniHelper::setClassLoaderFrom(jvm.env, jvm.env->FindClass(kSettings)),
              "the loader");
        jvm.natives = listNatives(jvm.env);
        // Done before the Java calls below, so that a native method reached from one of them
        // already has its function.
        bindNatives(jvm.env, jvm.natives);

        jvm.data = std::make_unique<korvane::test::TempFolder>();
        jvm.dataDir = jvm.data->root().string();
        k2d::FileUtils::getInstance().setWritablePath(jvm.dataDir);
        JNIEnv* e = jvm.env;
        jclass paths = e->FindClass("java/nio/file/Paths");
        jmethodID get =
            e->GetStaticMethodID(paths, "get", "(Ljava/lang/String;[Ljava/lang/String;)Ljava/nio/file/Path;");
        jstring text = e->NewStringUTF(jvm.dataDir.c_str());
        // Paths.get takes a variable number of strings, which JNI sees as an array, so having no
        // further parts means passing an empty one.
        jobjectArray more = e->NewObjectArray(0, e->FindClass("java/lang/String"), nullptr);
        check(e, get && text && more, "the path's parts");
        jobject dir = e->CallStaticObjectMethod(paths, get, text, more);
        check(e, dir != nullptr, "the path");
        jclass host = e->FindClass(kHostSettings);
        jmethodID set = host ? e->GetStaticMethodID(host, "setDataDir", "(Ljava/nio/file/Path;)V") : nullptr;
        check(e, set != nullptr, "the host's settings");
        e->CallStaticVoidMethod(host, set, dir);
        check(e, true, "the writable directory");
        // The tests set dates of their own, and the Java side's weekly event schedule follows
        // the real calendar: the tests' event is the first one, in a window that holds them all.
        jclass settings = e->FindClass(kSettings);
        jmethodID put = settings
                            ? e->GetStaticMethodID(settings, "set", "(Ljava/lang/String;Ljava/lang/String;)V")
                            : nullptr;
        check(e, put != nullptr, "the settings' override");
        e->CallStaticVoidMethod(settings, put, e->NewStringUTF(kEventKey), e->NewStringUTF(kTestEvent));
        check(e, true, "the tests' event");
        // Null means that no reference is carried out of the frame; what the object keeps is plain
        // C++ data and the environment.
        jvm.env->PopLocalFrame(nullptr);
        return jvm;
    }();
    return made;
}

// Applies the JNI escapes one character at a time, so an underscore made from a slash is not
// escaped again: "com/a_b" becomes "com_a_1b".
std::string mangle(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '/')
            out += '_';
        else if (c == '_')
            out += "_1";
        else
            out += c;
    }
    return out;
}

} // namespace

std::string NativeMethod::symbol() const
{
    // The short form of the JNI name, which carries no argument signature.
    return "Java_" + mangle(classPath) + "_" + mangle(name);
}

JNIEnv* PlatformJvm::env()
{
    return jvm().env;
}

const std::vector<NativeMethod>& PlatformJvm::natives()
{
    return jvm().natives;
}

const std::string& PlatformJvm::dataDir()
{
    return jvm().dataDir;
}

void PlatformJvm::set(const std::string& key, const std::string& value)
{
    // This does not go through jvm(), which is what gives JniHelper its VM, so something must have
    // made the JVM first.
    k2d::JniHelper::callStatic(kSettings, "set", key, value);
}

void PlatformJvm::unset(const std::string& key)
{
    k2d::JniHelper::callStatic(kSettings, "unset", key);
}

bool PlatformJvm::started()
{
    return gStarted;
}

std::string PlatformJvm::output()
{
    // Must come before the lock: making the JVM can print, and keepPrinted takes the same mutex.
    jvm();
    const std::lock_guard lock(gPrintedMutex);
    return gPrinted;
}

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    // The limit is real time, not a number of frames.
    return korvane::test::waitInRealTime(done, korvane::test::directorFrame,
                                         {.limit = limit, .pause = std::chrono::milliseconds(2)});
}

void pumpFrames(int frames)
{
    // Each loop is passed a fixed 1/60, not a measured time. A count of zero or less runs nothing.
    for (int i = 0; i < frames; ++i)
        k2d::Director::getInstance()->mainLoop(1.f / 60.f);
}

// Each line is handed out once, so a call also clears what earlier tests left in the shared
// directory. A missing file gives no lines and is created empty.
std::vector<std::string> takeEvents()
{
    const std::string path = PlatformJvm::dataDir() + "/events.log";
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    in.close();
    std::ofstream(path, std::ios::trunc).close();
    return lines;
}

namespace {

// The JVM of this process checked every JNI call and warned about none; nothing to check
// in a process that never made one (a parent whose children ran the game).
void expectNoJniWarnings()
{
    // Has to come first, because output() would make a JVM just to look at its messages.
    if (!PlatformJvm::started())
        return;
    const std::string printed = PlatformJvm::output();
    // The whole output is searched, but a failure shows only its first 4000 characters.
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed.substr(0, 4000);
}

// At the end of the run.
class NoJniWarnings : public ::testing::Environment {
public:
    void TearDown() override { expectNoJniWarnings(); }
};
// GoogleTest owns and deletes the registered environment. Registration happens during static
// initialisation, before the tests run.
const auto* const kNoJniWarnings = ::testing::AddGlobalTestEnvironment(new NoJniWarnings);

} // namespace

// A fork copies only the calling thread, not the JVM's own threads, so a body that needs a JVM
// must start from a parent that has not made one.
bool inAChildProcess(const std::function<void()>& body)
{
    // Text still buffered here would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        body();
        // The child ends without the test program's own end, which checks the parent only.
        expectNoJniWarnings();
        // _exit runs no static destructors, so the folder is removed by hand. The process check
        // keeps a child from deleting a directory that belongs to its parent.
        if (gStarted && gStartedIn == getpid())
            jvm().data.reset();
        // _exit does not flush the stdio buffers either.
        std::fflush(nullptr);
        // The child inherits the state of the current test, so a failure recorded before the fork
        // counts too.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal, such as the abort in check(), did not exit normally and gives
    // false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace platformtest
