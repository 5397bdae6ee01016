/*
 * Sends attribution events to Java in two ways: a bare name goes to the static method logEvent,
 * while a name with parameters goes to trackEvent with a HashMap filled here.
 */
#include "framework/platform/AttrSdk.h"

#include <array>

#include "framework/platform/CJavaHelperCalls.h"
#include "framework/platform/JavaObjects.h"
#include "java/JniHelper.h"

namespace {
constexpr const char* kMapClass = "java/util/HashMap";
// The attribution SDK's bridge, made on first use.
const CJavaHelper& javaAttr()
{
    static const CJavaHelper helper(kAttrSdkClass);
    return helper;
}
} // namespace

AttrSdk* AttrSdk::getInstance()
{
    static AttrSdk* const instance = new AttrSdk();
    return instance;
}

void AttrSdk::logEvent(const std::string& name)
{
    javaAttr().call("logEvent", name);
}

void AttrSdk::logEvent(const std::string& name, const std::vector<AttrEventParam>& params)
{
    // An empty list still takes this path and sends an empty map. The frame's size grows with the
    // list, because the keys and values made below are local references.
    javaAttr().callWithObjects(
        "trackEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V", JavaObjects::localsFor(params.size()),
        [&](JNIEnv* env) {
            const jobject map = JavaObjects::newObject(env, kMapClass);
            for (const AttrEventParam& param : params) {
                const jobject value = JavaObjects::boxed(env, param);
                // A value that could not be boxed leaves out its own parameter; the rest of the
                // event still goes.
                if (value)
                    JavaObjects::put(env, map, kMapClass, k2d::JniHelper::newString(env, param.key), value);
            }
            return std::array<jvalue, 2>{{{.l = k2d::JniHelper::newString(env, name)}, {.l = map}}};
        });
}
