#include "framework/platform/JavaObjects.h"

#include "core/Log.h"
#include "framework/platform/EventParam.h"
#include "java/JniHelper.h"

using k2d::JniHelper;

namespace JavaObjects {

namespace {

constexpr const char* kTag = "JavaObjects";

jobject construct(JNIEnv* env, const char* classPath, const char* signature, const jvalue* args)
{
    const jclass type = JniHelper::findClass(env, classPath);
    if (!type)
        return nullptr;
    const jmethodID constructor = env->GetMethodID(type, "<init>", signature);
    jobject object = constructor ? env->NewObjectA(type, constructor, args) : nullptr;
    JniHelper::clearException(env, classPath);
    env->DeleteLocalRef(type);
    return object;
}

} // namespace

JavaFrame::JavaFrame(JNIEnv* env, jint capacity) : env_(env)
{
    pushed_ = env_->PushLocalFrame(capacity) == JNI_OK;
    if (!pushed_) {
        k2d::logError(kTag, "no frame for %d local references", static_cast<int>(capacity));
        JniHelper::clearException(env_, "PushLocalFrame");
    }
}

JavaFrame::~JavaFrame()
{
    if (pushed_)
        env_->PopLocalFrame(nullptr);
}

jobject newObject(JNIEnv* env, const char* classPath)
{
    return construct(env, classPath, "()V", nullptr);
}

jobject boxed(JNIEnv* env, const EventParam& param)
{
    jvalue value{};
    switch (param.kind) {
    case EventParam::Int:
        value.i = param.as<int32_t>();
        return construct(env, "java/lang/Integer", "(I)V", &value);
    case EventParam::Text:
        return JniHelper::newString(env, param.as<std::string>());
    case EventParam::Flag:
        value.z = param.as<bool>() ? JNI_TRUE : JNI_FALSE;
        return construct(env, "java/lang/Boolean", "(Z)V", &value);
    case EventParam::Double:
        value.d = param.as<double>();
        return construct(env, "java/lang/Double", "(D)V", &value);
    default:
        return nullptr;
    }
}

void put(JNIEnv* env, jobject map, const char* mapClass, jobject key, jobject value)
{
    JniHelper::MethodInfo info;
    if (!map || !JniHelper::getMethodInfo(info, mapClass, "put",
                                          "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;"))
        return;
    env->DeleteLocalRef(env->CallObjectMethod(map, info.methodId, key, value));
    JniHelper::clearException(env, "put");
    env->DeleteLocalRef(info.classId);
}

void callKeyed(JNIEnv* env, jobject object, const char* classPath, const char* method, const char* signature,
               const std::string& key, jvalue value)
{
    JniHelper::MethodInfo info;
    if (!object || !JniHelper::getMethodInfo(info, classPath, method, signature))
        return;
    const jstring jkey = JniHelper::newString(env, key);
    const jvalue args[2] = {{.l = jkey}, value};
    env->CallVoidMethodA(object, info.methodId, args);
    JniHelper::clearException(env, method);
    env->DeleteLocalRef(jkey);
    env->DeleteLocalRef(info.classId);
}

} // namespace JavaObjects
