/*
 * Forwards analytics events and remote value reads to static methods of one Java class through a
 * shared CJavaHelper. Most methods are a single typed call whose template argument names the Java
 * return type. The event with parameters is the exception: it builds an Android Bundle through
 * JavaObjects, so it spells out its JNI signature itself.
 */
#include "framework/platform/FirebaseSdk.h"

#include <array>

#include "framework/platform/CJavaHelperCalls.h"
#include "framework/platform/JavaObjects.h"
#include "java/JniHelper.h"

using k2d::JniHelper;

namespace {

constexpr const char* kBundleClass = "android/os/Bundle";

// The analytics SDK's bridge, made on first use.
const CJavaHelper& javaFirebase()
{
    static const CJavaHelper helper(kFirebaseSdkClass);
    return helper;
}

// The bundle's setter of each kind, indexed by EventParam::Kind.
struct BundlePut {
    const char* method;
    const char* signature;
};
// The order must follow EventParam::Kind, and the value type in each signature must match the
// jvalue member that logEvent fills for that kind: kind 2 picks putBoolean, whose Z reads value.z.
constexpr BundlePut kBundlePuts[] = {
    {"putInt", "(Ljava/lang/String;I)V"},
    {"putString", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"putBoolean", "(Ljava/lang/String;Z)V"},
    {"putDouble", "(Ljava/lang/String;D)V"},
};

} // namespace

FirebaseSdk* FirebaseSdk::getInstance()
{
    static FirebaseSdk* const instance = new FirebaseSdk();
    return instance;
}

std::string FirebaseSdk::getUserPseudoId()
{
    return javaFirebase().call<std::string>("getUserPseudoId");
}

void FirebaseSdk::logEvent(const std::string& name)
{
    javaFirebase().call("logEvent", name);
}

void FirebaseSdk::logEvent(const std::string& name, const std::vector<FirebaseEventParam>& params)
{
    // The local reference count grows with the parameter count, because each text parameter makes
    // a Java string of its own.
    javaFirebase().callWithObjects(
        "logEvent", "(Ljava/lang/String;Landroid/os/Bundle;)V", JavaObjects::localsFor(params.size()),
        [&](JNIEnv* env) {
            const jobject bundle = JavaObjects::newObject(env, kBundleClass);
            for (const FirebaseEventParam& param : params) {
                // The kind is a plain integer, so it is checked before it indexes the table. A
                // kind of 4 or -1 skips that parameter only; the others are still sent.
                if (param.kind < 0 || param.kind >= static_cast<int32_t>(std::size(kBundlePuts)))
                    continue;
                jvalue value{};
                switch (param.kind) {
                case EventParam::Int:
                    // A value stored under another type gives the default: kind Int over a stored
                    // double sends 0.
                    value.i = param.as<int32_t>();
                    break;
                case EventParam::Text:
                    value.l = JniHelper::newString(env, param.as<std::string>());
                    break;
                case EventParam::Flag:
                    value.z = param.as<bool>() ? JNI_TRUE : JNI_FALSE;
                    break;
                default:
                    // Only Double reaches this case, since the range check has already dropped
                    // unknown kinds.
                    value.d = param.as<double>();
                    break;
                }
                const BundlePut& put = kBundlePuts[param.kind];
                JavaObjects::callKeyed(env, bundle, kBundleClass, put.method, put.signature, param.key,
                                       value);
            }
            // The arguments stand in the signature's order, name first and then the filled bundle.
            return std::array<jvalue, 2>{{{.l = JniHelper::newString(env, name)}, {.l = bundle}}};
        });
}

bool FirebaseSdk::getRemoteConfigUpdateStatus()
{
    return javaFirebase().call<bool>("getRemoteConfigUpdateStatus");
}

int FirebaseSdk::getIntRemoteConfig(const std::string& key)
{
    return javaFirebase().call<int>("getIntRemoteConfig", key);
}

std::string FirebaseSdk::getStringRemoteConfig(const std::string& key)
{
    return javaFirebase().call<std::string>("getStringRemoteConfig", key);
}

double FirebaseSdk::getDoubleRemoteConfig(const std::string& key)
{
    return javaFirebase().call<double>("getDoubleRemoteConfig", key);
}

bool FirebaseSdk::getBoolRemoteConfig(const std::string& key)
{
    // The Java name says Boolean in full, unlike this method's.
    return javaFirebase().call<bool>("getBooleanRemoteConfig", key);
}
