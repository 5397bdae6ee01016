#include "framework/platform/PlatformHelper.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr const char* kParamSeparator = "&";
} // namespace

std::string Vec_To_Str(const std::vector<std::string>& items, const std::string& separator)
{
    std::string joined;
    for (const std::string& item : items)
        joined.append(item).append(separator);
    if (!joined.empty())
        joined.pop_back();
    return joined;
}

PlatformHelper::PlatformHelper() : mJavaHelper(kDelegateClass) {}

PlatformHelper* PlatformHelper::init()
{
    mInited = true;
    return this;
}

bool PlatformHelper::isAppDebug()
{
    return mJavaHelper.call_Java_Bool_Void("isAppDebug");
}

std::string PlatformHelper::getVersionName()
{
    return mJavaHelper.call_Java_String_Void("getVersionName");
}

int PlatformHelper::getVersionCode()
{
    return mJavaHelper.call_Java_Int_Void("getVersionCode");
}

void PlatformHelper::openWebUrl(const std::string& url)
{
    mJavaHelper.call_Java_Void_String("openWebUrl", url);
}

void PlatformHelper::doShareText(const std::string& text)
{
    mJavaHelper.call_Java_Void_String("doShareText", text);
}

void PlatformHelper::doAlert(const std::string& text)
{
    mJavaHelper.call_Java_Void_String("alert", text);
}

void PlatformHelper::doRate(bool inApp)
{
    mJavaHelper.call_Java_Void_Bool("doRate", inApp);
}

bool PlatformHelper::isNetworkConnected()
{
    return mJavaHelper.call_Java_Bool_Void("isNetworkConnected");
}

void PlatformHelper::doSendEmail(const char* subject, const char* body)
{
    mJavaHelper.call_Java_Void_String2("doSendEmail", subject ? subject : "", body ? body : "");
}

bool PlatformHelper::contain7Days()
{
    return mJavaHelper.call_Java_Bool_Void("contain7Days");
}

bool PlatformHelper::isChromeBook()
{
    return mJavaHelper.call_Java_Bool_Void("isChromeBook");
}

void PlatformHelper::clearFirebaseCache()
{
    mJavaHelper.call_Java_Void_Void("clearFirebaseCache");
}

void PlatformHelper::doEventByName(const std::string& name)
{
    mJavaHelper.call_Java_Void_String("doEventByName", name);
}

void PlatformHelper::doEventByValue(const std::string& name, const std::string& key, const std::string& value)
{
    mJavaHelper.call_Java_Void_String3("doEventByValue", name, key, value);
}

void PlatformHelper::doEventByValue(const std::string& name, const std::string& key, int value)
{
    doEventByValue(name, key, std::to_string(value));
}

void PlatformHelper::doEventByParam(const std::string& name, const std::string& keys,
                                    const std::string& values)
{
    mJavaHelper.call_Java_Void_String3("doEventByParam", name, keys, values);
}

void PlatformHelper::doEventByParam(const std::string& name, const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values)
{
    doEventByParam(name, Vec_To_Str(keys, kParamSeparator), Vec_To_Str(values, kParamSeparator));
}

void PlatformHelper::doEventByValue2(const std::string& name, const std::string& key1, int value1,
                                     const std::string& key2, int value2)
{
    doEventByValue2(name, key1, std::to_string(value1), key2, std::to_string(value2));
}

void PlatformHelper::doEventByValue2(const std::string& name, const std::string& key1,
                                     const std::string& value1, const std::string& key2,
                                     const std::string& value2)
{
    doEventByParam(name, {key1, key2}, {value1, value2});
}

void PlatformHelper::doEventByFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string name(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(name.data(), name.size() + 1, format, args);
    va_end(args);
    doEventByName(name);
}

void PlatformHelper::doEventAdjust(const std::string& token)
{
    mJavaHelper.call_Java_Void_String("doEventAdjust", token);
}

void PlatformHelper::doEventFacebook(const std::string& name)
{
    mJavaHelper.call_Java_Void_String("doEventFacebook", name);
}

void PlatformHelper::updateRemoteConfig()
{
    mJavaHelper.call_Java_Void_Void("updateRemoteConfig");
}

int PlatformHelper::getRemoteInt(const std::string& name)
{
    return mJavaHelper.call_Java_Int_String("getRemoteIntValue", name);
}

bool PlatformHelper::getRemoteBool(const std::string& name)
{
    return mJavaHelper.call_Java_Bool_String("getRemoteBoolValue", name);
}

std::string PlatformHelper::getRemoteString(const std::string& name)
{
    return mJavaHelper.call_Java_String_String("getRemoteStringValue", name);
}

float PlatformHelper::getRemoteFloat(const std::string& name)
{
    return mJavaHelper.call_Java_Float_String("getRemoteFloatValue", name);
}
