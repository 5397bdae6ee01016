/*
 * Connects native code to Java: it finds the JNI environment of the current thread, looks up
 * classes and methods, and converts strings and byte arrays in both directions. onLoad comes
 * first, since it stores the VM that getEnv needs and the class loader that findClass prefers. The
 * method lookups go through lookUp, which combines getEnv and findClass and fills a MethodInfo.
 * Classes and call arguments are handed out as local references that the caller has to delete.
 */
#include "java/JniHelper.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "core/Log.h"
#include "java/Utf16.h"

namespace k2d {

namespace {

constexpr const char* kTag = "jni";
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Atomic because getEnv may read it on any thread.
std::atomic<JavaVM*> gVm{nullptr};

// The app's class loader: a global reference and its loadClass, set once at load.
std::mutex gLoaderMutex;
jobject gLoader = nullptr;
// Belongs to the class of gLoader, so the two are read and replaced together under the mutex.
jmethodID gLoadClass = nullptr;

// A thread that the engine attached is detached again when it ends; threads that Java
// started (or that attached themselves) are left as they are.
struct ThreadAttachment {
    // Stays null on threads the engine did not attach, and then the destructor does nothing.
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm)
            vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment tAttachment;

// Local references that die with the scope, for the lookups below.
class LocalRef {
public:
    // Takes over the reference, which may be null; copying is disabled because two owners would
    // delete it twice.
    LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef()
    {
        if (object_)
            env_->DeleteLocalRef(object_);
    }
    [[nodiscard]] jobject get() const { return object_; }

private:
    JNIEnv* env_;
    jobject object_;
};

// A failed lookup throws; its one log line says what was missing instead.
bool dropException(JNIEnv* env)
{
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

} // namespace

jint JniHelper::onLoad(JavaVM* vm, const char* anchorClass)
{
    setJavaVM(vm);
    JNIEnv* env = getEnv();
    if (!env)
        return JNI_ERR;
    // During the load FindClass still sees the loader of the class that loads the library.
    const LocalRef anchor(env, env->FindClass(anchorClass));
    // A missing app class does not fail the load. The exception still has to be cleared, as most
    // JNI calls are not allowed while one is pending.
    if (dropException(env) || !anchor.get()) {
        logError(kTag, "the app class %s is not there; only system classes will be found", anchorClass);
    } else {
        setClassLoaderFrom(env, static_cast<jclass>(anchor.get()));
    }
    return kJniVersion;
}

void JniHelper::setJavaVM(JavaVM* vm)
{
    gVm.store(vm);
}

JavaVM* JniHelper::getJavaVM()
{
    return gVm.load();
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = gVm.load();
    if (!vm) {
        // Game tests run without Java: every call gives its default, and this is said once.
        static std::once_flag told;
        std::call_once(told, [] { logWarn(kTag, "no Java VM: Java calls give their defaults"); });
        return nullptr;
    }
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, kJniVersion);
    if (state == JNI_OK)
        return static_cast<JNIEnv*>(env);
    // Only a detached thread can be helped by attaching; other states, such as an unsupported
    // version, are errors.
    if (state != JNI_EDETACHED) {
        logError(kTag, "GetEnv failed (%d)", state);
        return nullptr;
    }
    JavaVMAttachArgs args{kJniVersion, const_cast<char*>("k2d-native"), nullptr};
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
        logError(kTag, "could not attach the thread to Java");
        return nullptr;
    }
    // Set only after a successful attach, so the thread detaches itself when it ends. Later calls
    // on this thread succeed in GetEnv and do not come here.
    tAttachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::setClassLoaderFrom(JNIEnv* env, jclass appClass)
{
    const LocalRef classClass(env, env->GetObjectClass(appClass));
    const jmethodID getLoader = env->GetMethodID(static_cast<jclass>(classClass.get()), "getClassLoader",
                                                 "()Ljava/lang/ClassLoader;");
    // A null method ID must not be called; the exception left by its failed lookup is cleared just
    // below.
    const LocalRef loader(env, getLoader ? env->CallObjectMethod(appClass, getLoader) : nullptr);
    if (clearException(env, "getClassLoader") || !loader.get()) {
        logError(kTag, "the app class has no class loader of its own");
        return false;
    }
    const LocalRef loaderClass(env, env->GetObjectClass(loader.get()));
    const jmethodID loadClass = env->GetMethodID(static_cast<jclass>(loaderClass.get()), "loadClass",
                                                 "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearException(env, "loadClass") || !loadClass)
        return false;

    const std::lock_guard lock(gLoaderMutex);
    if (gLoader)
        env->DeleteGlobalRef(gLoader);
    // The local reference dies with this call, while the loader is needed later and on other
    // threads, so a global one is made.
    gLoader = env->NewGlobalRef(loader.get());
    gLoadClass = loadClass;
    return gLoader != nullptr;
}

// On a thread attached from native code, FindClass sees only the system's classes, so the stored
// loader is asked when there is one. The result is a local reference the caller deletes.
jclass JniHelper::findClass(JNIEnv* env, const char* classPath)
{
    if (!env || !classPath)
        return nullptr;
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        const std::lock_guard lock(gLoaderMutex);
        loader = gLoader;
        loadClass = gLoadClass;
    }
    jclass found = nullptr;
    if (loader) {
        std::string dotted = classPath;
        // loadClass wants dots where FindClass wants slashes: java/lang/String becomes
        // java.lang.String.
        std::replace(dotted.begin(), dotted.end(), '/', '.');
        const LocalRef name(env, newString(env, dotted));
        if (name.get())
            found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name.get()));
    } else {
        found = env->FindClass(classPath);
    }
    if (dropException(env) || !found) {
        logWarn(kTag, "class %s not found", classPath);
        return nullptr;
    }
    return found;
}

namespace {

template <typename Lookup>
bool lookUp(JniHelper::MethodInfo& info, const char* classPath, const char* method, const char* signature,
            Lookup lookup)
{
    // Reset first, so a failed lookup never leaves an earlier result in info.
    info = {};
    JNIEnv* env = JniHelper::getEnv();
    if (!env || !method || !signature)
        return false;
    const jclass classId = JniHelper::findClass(env, classPath);
    if (!classId)
        return false;
    const jmethodID methodId = lookup(env, classId, method, signature);
    if (dropException(env) || !methodId) {
        logWarn(kTag, "method %s%s not found in %s", method, signature, classPath);
        env->DeleteLocalRef(classId);
        return false;
    }
    // The class reference passes to the caller, and like env it is valid only on this thread.
    info = {env, classId, methodId};
    return true;
}

} // namespace

bool JniHelper::getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* method,
                                    const char* signature)
{
    return lookUp(
        info, classPath, method, signature,
        [](JNIEnv* env, jclass c, const char* m, const char* s) { return env->GetStaticMethodID(c, m, s); });
}

bool JniHelper::getMethodInfo(MethodInfo& info, const char* classPath, const char* method,
                              const char* signature)
{
    return lookUp(
        info, classPath, method, signature,
        [](JNIEnv* env, jclass c, const char* m, const char* s) { return env->GetMethodID(c, m, s); });
}

// Reads UTF-16 and converts it here, because JNI's own UTF functions use a modified form that
// writes characters beyond U+FFFF as two surrogates. Such a character counts as 2 in length.
std::string JniHelper::toUtf8(JNIEnv* env, jstring text)
{
    if (!env || !text)
        return {};
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    static_assert(sizeof(jchar) == sizeof(char16_t));
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    if (clearException(env, "GetStringRegion"))
        return {};
    return utf16ToUtf8(utf16);
}

jstring JniHelper::newString(JNIEnv* env, std::string_view utf8)
{
    const std::u16string utf16 = utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
}

std::string JniHelper::bytesOf(JNIEnv* env, jbyteArray bytes)
{
    if (!env || !bytes)
        return {};
    std::string out(static_cast<size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    if (clearException(env, "GetByteArrayRegion"))
        return {};
    return out;
}

bool JniHelper::clearException(JNIEnv* env, const char* context)
{
    if (!env || !env->ExceptionCheck())
        return false;
    // The exception is fetched before it is cleared, and cleared before the calls below, which are
    // not allowed while it is pending.
    const LocalRef thrown(env, env->ExceptionOccurred());
    env->ExceptionClear();

    // Its toString() names the exception and its message; a failure there is dropped.
    std::string text = "an exception";
    const LocalRef thrownClass(env, env->GetObjectClass(thrown.get()));
    const jmethodID toString =
        env->GetMethodID(static_cast<jclass>(thrownClass.get()), "toString", "()Ljava/lang/String;");
    if (toString) {
        const LocalRef described(env, env->CallObjectMethod(thrown.get(), toString));
        // toString() may itself throw; then the default text stays.
        if (!env->ExceptionCheck() && described.get())
            text = toUtf8(env, static_cast<jstring>(described.get()));
    }
    env->ExceptionClear();
    logWarn(kTag, "%s: Java threw %s", context ? context : "?", text.c_str());
    return true;
}

// The argument and local name the same reference, so local must be deleted only after the Java
// call, for instance with deleteLocals.
jvalue JniHelper::stringArg(JNIEnv* env, std::string_view utf8, jobject& local)
{
    jvalue j{};
    local = newString(env, utf8);
    j.l = local;
    return j;
}

jvalue JniHelper::bytesArg(JNIEnv* env, const std::vector<uint8_t>& bytes, jobject& local)
{
    jvalue j{};
    const jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    // If the array could not be created, the argument is null and nothing is copied.
    if (array)
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
    local = array;
    j.l = array;
    return j;
}

// Takes ownership of the array and deletes its reference on every path. A pending exception gives
// an empty result and is left for the caller to clear.
std::vector<uint8_t> JniHelper::bytesResult(JNIEnv* env, jobject array)
{
    const LocalRef owned(env, array);
    if (!array || env->ExceptionCheck())
        return {};
    const auto bytes = static_cast<jbyteArray>(array);
    std::vector<uint8_t> out(static_cast<size_t>(env->GetArrayLength(bytes)));
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// Owns the reference and treats a pending exception as bytesResult does.
std::string JniHelper::stringResult(JNIEnv* env, jobject text)
{
    const LocalRef owned(env, text);
    if (!text || env->ExceptionCheck())
        return {};
    return toUtf8(env, static_cast<jstring>(text));
}

// A native thread has no Java frame to return from, so its local references would otherwise pile
// up until it detaches.
void JniHelper::deleteLocals(JNIEnv* env, const jobject* locals, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        env->DeleteLocalRef(locals[i]);
}

} // namespace k2d
