// JniHelper: the engine's one door to the Java side of the app.
//
// It sits between the game's platform bridges (which name Java classes and methods)
// and JNI. It keeps the JavaVM from the library's load, gives any thread its JNIEnv
// (attaching a native thread on first use and detaching it when the thread ends), and
// looks classes up through the app's class loader, which it caches at load, because a
// natively started thread would otherwise see only the system classes.
//
// `callStatic<R>(classPath, method, args...)` is the one way the game calls Java: it
// derives the JNI signature from the C++ types, and when the class or method is missing
// or the method throws it returns R's default (nothing, false, 0, 0.0, ""). Every
// pending exception is logged and cleared, and every local reference it makes is freed.
// Text crosses as true UTF-8 in both directions (see Utf16.h).
//
//     bool debug = JniHelper::callStatic<bool>("com/korvane/game/sdk/OrvelloDelegate", "isAppDebug");
//     JniHelper::callStatic("com/korvane/game/sdk/OrvelloDelegate", "doEventByValue", name, key, value);
#pragma once

#include <jni.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace k2d {

class JniHelper {
public:
    // The library's load: keeps the VM and the class loader of `anchorClass` (an app
    // class in slash form). Returns the JNI version that JNI_OnLoad answers.
    static jint onLoad(JavaVM* vm, const char* anchorClass);

    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, or null without a VM.
    static JNIEnv* getEnv();

    // Every later class lookup goes through the loader that loaded `appClass`. Called at
    // load (onLoad does it), before any other thread makes a call.
    static bool setClassLoaderFrom(JNIEnv* env, jclass appClass);

    // A local reference to the class, or null (logged; no exception left pending).
    static jclass findClass(JNIEnv* env, const char* classPath);

    // A method found by class path, name and signature. The caller deletes `classId`.
    struct MethodInfo {
        JNIEnv* env = nullptr;
        jclass classId = nullptr;
        jmethodID methodId = nullptr;
    };
    static bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    static bool getMethodInfo(MethodInfo& info, const char* classPath, const char* method,
                              const char* signature);

    // Java string to UTF-8 (null gives ""), and UTF-8 to a new local Java string.
    static std::string toUtf8(JNIEnv* env, jstring text);
    static jstring newString(JNIEnv* env, std::string_view utf8);
    // The bytes of a Java byte array, any values, its whole length (null gives none).
    static std::string bytesOf(JNIEnv* env, jbyteArray bytes);

    // Logs and clears a pending exception; true when there was one.
    static bool clearException(JNIEnv* env, const char* context);

    template <typename R = void, typename... Args>
    static R callStatic(const char* classPath, const char* method, const Args&... args);

private:
    // How each C++ type crosses: its signature letter(s), its conversion to a Java
    // argument (which may make one local reference) and, for results, the call.
    template <typename T, typename = void>
    struct Type;

    template <typename T>
    using TypeOf = Type<std::decay_t<T>>;
    template <typename T, typename J, J jvalue::*Field, J (JNIEnv::*Call)(jclass, jmethodID, const jvalue*),
              char Letter>
    struct Primitive;

    static jvalue stringArg(JNIEnv* env, std::string_view utf8, jobject& local);
    static jvalue bytesArg(JNIEnv* env, const std::vector<uint8_t>& bytes, jobject& local);
    static std::vector<uint8_t> bytesResult(JNIEnv* env, jobject array);
    static std::string stringResult(JNIEnv* env, jobject text);
    static void deleteLocals(JNIEnv* env, const jobject* locals, size_t count);
};

template <>
struct JniHelper::Type<void> {
    static constexpr std::string_view signature = "V";
    static void call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a)
    {
        env->CallStaticVoidMethodA(c, m, a);
    }
};

// The primitives differ only in their letter, their jvalue field and their call.
template <typename T, typename J, J jvalue::*Field, J (JNIEnv::*Call)(jclass, jmethodID, const jvalue*),
          char Letter>
struct JniHelper::Primitive {
    static constexpr char kLetter[] = {Letter};
    static constexpr std::string_view signature{kLetter, 1};
    static jvalue arg(JNIEnv*, T v, jobject&)
    {
        jvalue j{};
        j.*Field = static_cast<J>(v);
        return j;
    }
    // A Java boolean is true when it is not zero.
    static T call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a)
    {
        return static_cast<T>((env->*Call)(c, m, a));
    }
};

template <>
struct JniHelper::Type<bool> : Primitive<bool, jboolean, &jvalue::z, &JNIEnv::CallStaticBooleanMethodA, 'Z'> {
};
template <>
struct JniHelper::Type<int32_t> : Primitive<int32_t, jint, &jvalue::i, &JNIEnv::CallStaticIntMethodA, 'I'> {
};
template <>
struct JniHelper::Type<int64_t> : Primitive<int64_t, jlong, &jvalue::j, &JNIEnv::CallStaticLongMethodA, 'J'> {
};
template <>
struct JniHelper::Type<float> : Primitive<float, jfloat, &jvalue::f, &JNIEnv::CallStaticFloatMethodA, 'F'> {
};
template <>
struct JniHelper::Type<double>
    : Primitive<double, jdouble, &jvalue::d, &JNIEnv::CallStaticDoubleMethodA, 'D'> {
};

// std::string, std::string_view and C strings all travel as java.lang.String.
template <typename T>
struct JniHelper::Type<T, std::enable_if_t<std::is_convertible_v<const T&, std::string_view>>> {
    static constexpr std::string_view signature = "Ljava/lang/String;";
    static jvalue arg(JNIEnv* env, const T& v, jobject& local)
    {
        if constexpr (std::is_pointer_v<T>)
            return stringArg(env, v ? std::string_view(v) : std::string_view(), local); // null: ""
        else
            return stringArg(env, v, local);
    }
    static std::string call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a)
    {
        return stringResult(env, env->CallStaticObjectMethodA(c, m, a));
    }
};

template <>
struct JniHelper::Type<std::vector<uint8_t>> {
    static constexpr std::string_view signature = "[B";
    static jvalue arg(JNIEnv* env, const std::vector<uint8_t>& v, jobject& local)
    {
        return bytesArg(env, v, local);
    }
    static std::vector<uint8_t> call(JNIEnv* env, jclass c, jmethodID m, const jvalue* a)
    {
        return bytesResult(env, env->CallStaticObjectMethodA(c, m, a));
    }
};

template <typename R, typename... Args>
R JniHelper::callStatic(const char* classPath, const char* method, const Args&... args)
{
    static_assert(!std::is_same_v<R, std::string_view> && !std::is_pointer_v<R>,
                  "a Java string comes back as std::string");
    std::string signature = "(";
    (signature.append(TypeOf<Args>::signature), ...);
    signature.append(")").append(Type<R>::signature);

    MethodInfo info;
    if (!getStaticMethodInfo(info, classPath, method, signature.c_str()))
        return R();

    JNIEnv* env = info.env;
    std::array<jobject, sizeof...(Args) + 1> locals{}; // +1: never a zero-sized array
    size_t made = 0;
    bool argsOk = true;
    [[maybe_unused]] auto convert = [&](const auto& value) {
        if (!argsOk)
            return jvalue{}; // no JNI call while an exception is pending
        jobject local = nullptr;
        const jvalue j = TypeOf<decltype(value)>::arg(env, value, local);
        if (local)
            locals[made++] = local;
        if (env->ExceptionCheck())
            argsOk = false;
        return j;
    };
    const std::array<jvalue, sizeof...(Args) + 1> values{convert(args)...};

    auto finish = [&] {
        clearException(env, method);
        deleteLocals(env, locals.data(), made);
        env->DeleteLocalRef(info.classId);
    };
    if constexpr (std::is_void_v<R>) {
        if (argsOk)
            Type<R>::call(env, info.classId, info.methodId, values.data());
        finish();
    } else {
        R result = argsOk ? Type<R>::call(env, info.classId, info.methodId, values.data()) : R();
        if (env->ExceptionCheck())
            result = R();
        finish();
        return result;
    }
}

} // namespace k2d
