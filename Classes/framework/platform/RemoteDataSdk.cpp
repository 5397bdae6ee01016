#include "framework/platform/RemoteDataSdk.h"

#include <array>

#include "core/Log.h"
#include "framework/platform/CJavaHelperCalls.h"
#include "framework/platform/CallbackSlot.h"
#include "framework/platform/JavaObjects.h"
#include "java/JniHelper.h"

using k2d::JniHelper;

namespace {

constexpr const char* kTreeMapClass = "java/util/TreeMap";
constexpr const char* kEmptyJson = "{}";

// The remote-data SDK's bridge, made on first use.
const CJavaHelper& javaRemoteData()
{
    static const CJavaHelper helper(kRemoteDataSdkClass);
    return helper;
}

// The slots belong to the bridge, not to the object; built empty at load.
CallbackSlot<> gPostDone;
CallbackSlot<> gUserDataDone;
CallbackSlot<int> gUserDataFailed;
CallbackSlot<std::string> gRankDone;
CallbackSlot<int> gRankFailed;
CallbackSlot<std::string> gEventStatusDone;
CallbackSlot<int> gEventStatusFailed;
CallbackSlot<> gDeleteDone;
CallbackSlot<int> gDeleteFailed;

} // namespace

RemoteDataSdk* RemoteDataSdk::getInstance()
{
    static RemoteDataSdk* const instance = new RemoteDataSdk();
    return instance;
}

void RemoteDataSdk::postUserData(Done onDone, const std::string& a, const std::string& b,
                                 const std::string& c, const RankData& rank)
{
    gPostDone.set(std::move(onDone));
    javaRemoteData().callWithObjects(
        "postUserData",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
        "Ljava/util/TreeMap;)V",
        JavaObjects::localsFor(rank.entries.size()), [&](JNIEnv* env) {
            const jobject map = JavaObjects::newObject(env, kTreeMapClass);
            for (const auto& [key, value] : rank.entries)
                JavaObjects::put(env, map, kTreeMapClass, JniHelper::newString(env, key),
                                 JniHelper::newString(env, value));
            return std::array<jvalue, 6>{{{.l = JniHelper::newString(env, a)},
                                          {.l = JniHelper::newString(env, b)},
                                          {.l = JniHelper::newString(env, c.empty() ? kEmptyJson : c)},
                                          {.l = JniHelper::newString(env, rank.second)},
                                          {.l = JniHelper::newString(env, rank.first)},
                                          {.l = map}}};
        });
}

std::string RemoteDataSdk::getUid()
{
    return javaRemoteData().call<std::string>("getUid");
}

void RemoteDataSdk::getUserDataByUid(Done onDone, Fail onFail, const std::string& uid)
{
    gUserDataDone.set(std::move(onDone));
    gUserDataFailed.set(std::move(onFail));
    javaRemoteData().call("getUserDataByUid", uid);
}

void RemoteDataSdk::getRankData(Data onDone, Fail onFail, int a, int b, bool flag)
{
    gRankDone.set(std::move(onDone));
    gRankFailed.set(std::move(onFail));
    javaRemoteData().call("getRankData", a, b, flag);
}

void RemoteDataSdk::getEventStatus(Data onDone, Fail onFail)
{
    gEventStatusDone.set(std::move(onDone));
    gEventStatusFailed.set(std::move(onFail));
    javaRemoteData().call("getEventStatus");
}

void RemoteDataSdk::deleteUserData(Done onDone, Fail onFail, const std::string& uid)
{
    gDeleteDone.set(std::move(onDone));
    gDeleteFailed.set(std::move(onFail));
    javaRemoteData().call("deleteUserData", uid);
}

int RemoteDataSdk::getIntValue(const std::string& key)
{
    return javaRemoteData().call<int>("getIntValue", key);
}

// Java cannot declare a second "getIntValue" that returns a long, so the long getter has
// its own name; a Java side without it gives 0.
int64_t RemoteDataSdk::getLongValue(const std::string& key)
{
    return javaRemoteData().call<int64_t>("getLongValue", key);
}

double RemoteDataSdk::getDoubleValue(const std::string& key)
{
    return javaRemoteData().call<double>("getDoubleValue", key);
}

bool RemoteDataSdk::getBoolValue(const std::string& key)
{
    return javaRemoteData().call<bool>("getBooleanValue", key);
}

std::string RemoteDataSdk::getStringValue(const std::string& key)
{
    return javaRemoteData().call<std::string>("getStringValue", key);
}

std::string RemoteDataSdk::getProperty(const std::string& key)
{
    return javaRemoteData().call<std::string>("getProperty", key);
}

void RemoteDataSdk::onPostUserData()
{
    gPostDone.fireOnce();
}

void RemoteDataSdk::onGetUserData()
{
    k2d::logInfo("RemoteData", "into onGetUserData");
    gUserDataDone.fireOnce();
}

void RemoteDataSdk::onGetUserDataFailed(int code)
{
    gUserDataFailed.fireOnce(code);
}

void RemoteDataSdk::onGetRankData(const std::string& data)
{
    gRankDone.fireOnce(data);
}

void RemoteDataSdk::onGetRankDataFailed(int code)
{
    gRankFailed.fireOnce(code);
}

void RemoteDataSdk::onGetEventStatus(const std::string& data)
{
    gEventStatusDone.fireOnce(data);
}

void RemoteDataSdk::onGetEventStatusFailed(int code)
{
    gEventStatusFailed.fireOnce(code);
}

void RemoteDataSdk::onDeleteUserDataSuccess()
{
    gDeleteDone.fireOnce();
}

void RemoteDataSdk::onDeleteUserDataFailed(int code)
{
    gDeleteFailed.fireOnce(code);
}
