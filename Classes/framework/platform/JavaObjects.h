// JavaObjects: the few Java objects that the SDK bridges build by hand (maps, bundles,
// boxed values) for the static methods whose arguments are objects, and one static call
// with object arguments. Every local reference made inside a JavaFrame goes with it.
#pragma once

#include <jni.h>

#include <string>

struct EventParam;

namespace JavaObjects {

// A frame of local references, popped (all of them freed) when it goes. A frame the VM
// could not make is logged, its exception cleared, and nothing is popped, so the caller's
// own frame is never taken; nothing may then be made in it.
class JavaFrame {
public:
    explicit JavaFrame(JNIEnv* env, jint capacity = 64);
    ~JavaFrame();
    JavaFrame(const JavaFrame&) = delete;
    JavaFrame& operator=(const JavaFrame&) = delete;

    [[nodiscard]] bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_ = false;
};

// Local references for a call with `count` parameters: each leaves at most two behind.
inline jint localsFor(size_t count)
{
    return static_cast<jint>(16 + 2 * count);
}

// A new object through a constructor without arguments, or null (logged, cleared).
jobject newObject(JNIEnv* env, const char* classPath);
// java.lang.Integer, String, Boolean or Double for the parameter's kind; null for another kind.
jobject boxed(JNIEnv* env, const EventParam& param);
// map.put(key, value) on a java.util.Map.
void put(JNIEnv* env, jobject map, const char* mapClass, jobject key, jobject value);
// Calls an instance method "(Ljava/lang/String;X)V" of the object with a key and a jvalue.
void callKeyed(JNIEnv* env, jobject object, const char* classPath, const char* method, const char* signature,
               const std::string& key, jvalue value);

// Looks up a static void method, then lets `build` make its arguments inside a frame and
// calls it; nothing is made or called when the lookup fails or the frame cannot be made.
// Exceptions are logged and cleared.
// `locals` is how many local references `build` may make. The bridges reach it through
// CJavaHelper::callWithObjects.
template <typename Build>
void callStaticVoid(const char* classPath, const char* method, const char* signature, jint locals,
                    Build build);

} // namespace JavaObjects

#include "java/JniHelper.h"

template <typename Build>
void JavaObjects::callStaticVoid(const char* classPath, const char* method, const char* signature,
                                 jint locals, Build build)
{
    k2d::JniHelper::MethodInfo info;
    if (!k2d::JniHelper::getStaticMethodInfo(info, classPath, method, signature))
        return;
    JNIEnv* env = info.env;
    {
        JavaFrame frame(env, locals);
        if (frame.pushed()) {
            const auto args = build(env);
            if (!env->ExceptionCheck())
                env->CallStaticVoidMethodA(info.classId, info.methodId, args.data());
            k2d::JniHelper::clearException(env, method);
        }
    }
    env->DeleteLocalRef(info.classId);
}
