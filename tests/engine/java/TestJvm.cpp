/*
 * Runs one Java VM inside the test process for every JNI test and captures what is printed on the
 * process's stdout. The first call of env() creates the VM, registers it with JniHelper, loads the
 * probe class and passes it to JniHelper for its class loader; later calls return the stored
 * pointer. A setup step that fails aborts the process. JvmOutput works apart from the VM, by
 * swapping file descriptor 1.
 */
#include "TestJvm.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <gtest/gtest.h>

#include "java/JniHelper.h"

namespace k2d::test {

namespace {

JNIEnv* createVm()
{
    // The option array keeps a raw pointer into this string, so it must outlive JNI_CreateJavaVM.
    std::string classPath = std::string("-Djava.class.path=") + KORVANE_HOST_JAR;
    JavaVMOption options[] = {
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xmx256m"), nullptr},
    };
    // JNI_FALSE means unrecognised options are not ignored: the VM then refuses to start.
    JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        ADD_FAILURE() << "no JVM";
        std::abort();
    }
    JniHelper::setJavaVM(vm);
    return static_cast<JNIEnv*>(env);
}

// new URLClassLoader(new URL[] {new URL("file:" + jar)}).loadClass(probe), in plain JNI.
jclass loadProbe(JNIEnv* env)
{
    jclass urlClass = env->FindClass("java/net/URL");
    jobject url = env->NewObject(urlClass, env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V"),
                                 env->NewStringUTF((std::string("file:") + KORVANE_JNI_PROBE_JAR).c_str()));
    jobjectArray urls = env->NewObjectArray(1, urlClass, url);
    jclass loaderClass = env->FindClass("java/net/URLClassLoader");
    jobject loader =
        env->NewObject(loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // loadClass takes the dotted name, while FindClass and kProbe use slashes.
    auto probe = static_cast<jclass>(
        env->CallObjectMethod(loader, loadClass, env->NewStringUTF("com.korvane.jnitest.JniProbe")));
    if (env->ExceptionCheck() || !probe) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "no probe class in " << KORVANE_JNI_PROBE_JAR;
        std::abort();
    }
    return probe;
}

// The VM is taken down after the last test, so that none of its threads still runs (and
// checks the process's signal handlers) while the process exits.
class VmTearDown : public ::testing::Environment {
public:
    void TearDown() override
    {
        if (JavaVM* vm = JniHelper::getJavaVM()) {
            // Cleared first, so that nobody gets a VM from JniHelper while it is being destroyed.
            JniHelper::setJavaVM(nullptr);
            vm->DestroyJavaVM();
        }
    }
};
// Registered during static initialisation, before the tests run; gtest owns and deletes the
// object.
[[maybe_unused]] ::testing::Environment* const gVmTearDown =
    ::testing::AddGlobalTestEnvironment(new VmTearDown);

} // namespace

JNIEnv* TestJvm::env()
{
    static JNIEnv* const env = [] {
        JNIEnv* e = createVm();
        // The setup's own local references go with this frame.
        e->PushLocalFrame(32);
        const bool cached = JniHelper::setClassLoaderFrom(e, loadProbe(e));
        e->PopLocalFrame(nullptr);
        if (!cached)
            std::abort();
        return e;
    }();
    return env;
}

JvmOutput::JvmOutput()
{
    // Text buffered earlier must reach the real stdout, not the capture file.
    std::fflush(stdout);
    char name[] = "/tmp/korvane-jvm-outXXXXXX";
    file_ = mkstemp(name);
    // The open descriptor keeps the nameless file alive until take() closes it.
    unlink(name);
    saved_ = dup(STDOUT_FILENO);
    dup2(file_, STDOUT_FILENO);
}

JvmOutput::~JvmOutput()
{
    // Does nothing after an explicit take(), which leaves saved_ at -1.
    take();
}

std::string JvmOutput::take()
{
    if (saved_ < 0)
        return {};
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
    std::string text;
    char buffer[4096];
    // Descriptor 1 shared this file's offset, which the writes moved to the end.
    lseek(file_, 0, SEEK_SET);
    for (ssize_t n; (n = read(file_, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(file_);
    return text;
}

} // namespace k2d::test
