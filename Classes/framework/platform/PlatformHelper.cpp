#include "framework/platform/PlatformHelper.h"

#include <cstdarg>
#include <cstdio>

#include "framework/platform/CJavaHelper.h"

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

// Held for the whole run, like the object itself.
PlatformHelper::PlatformHelper() : mJavaHelper(new CJavaHelper(kDelegateClass)) {}

PlatformHelper* PlatformHelper::init()
{
    mInited = true;
    return this;
}

bool PlatformHelper::isAppDebug()
{
    return mJavaHelper->call_Java_Bool_Void("isAppDebug");
}

std::string PlatformHelper::getVersionName()
{
    return mJavaHelper->call_Java_String_Void("getVersionName");
}

int PlatformHelper::getVersionCode()
{
    return mJavaHelper->call_Java_Int_Void("getVersionCode");
}

void PlatformHelper::openWebUrl(std::string url)
{
    mJavaHelper->call_Java_Void_String("openWebUrl", std::move(url));
}

void PlatformHelper::doShareText(std::string text)
{
    mJavaHelper->call_Java_Void_String("doShareText", std::move(text));
}

void PlatformHelper::doAlert(std::string text)
{
    mJavaHelper->call_Java_Void_String("alert", std::move(text));
}

void PlatformHelper::doRate(bool inApp)
{
    mJavaHelper->call_Java_Void_Bool("doRate", inApp);
}

bool PlatformHelper::isNetworkConnected()
{
    return mJavaHelper->call_Java_Bool_Void("isNetworkConnected");
}

void PlatformHelper::doSendEmail(const char* subject, const char* body)
{
    mJavaHelper->call_Java_Void_String2("doSendEmail", subject ? subject : "", body ? body : "");
}

bool PlatformHelper::contain7Days()
{
    return mJavaHelper->call_Java_Bool_Void("contain7Days");
}

bool PlatformHelper::isChromeBook()
{
    return mJavaHelper->call_Java_Bool_Void("isChromeBook");
}

void PlatformHelper::clearFirebaseCache()
{
    mJavaHelper->call_Java_Void_Void("clearFirebaseCache");
}

void PlatformHelper::doEventByName(std::string name)
{
    mJavaHelper->call_Java_Void_String("doEventByName", std::move(name));
}

void PlatformHelper::doEventByValue(std::string name, std::string key, std::string value)
{
    mJavaHelper->call_Java_Void_String3("doEventByValue", std::move(name), std::move(key), std::move(value));
}

void PlatformHelper::doEventByValue(std::string name, std::string key, int value)
{
    doEventByValue(std::move(name), std::move(key), std::to_string(value));
}

void PlatformHelper::doEventByParam(std::string name, std::string keys, std::string values)
{
    mJavaHelper->call_Java_Void_String3("doEventByParam", std::move(name), std::move(keys),
                                        std::move(values));
}

void PlatformHelper::doEventByParam(std::string name, std::vector<std::string> keys,
                                    std::vector<std::string> values)
{
    doEventByParam(std::move(name), Vec_To_Str(std::move(keys), kParamSeparator),
                   Vec_To_Str(std::move(values), kParamSeparator));
}

void PlatformHelper::doEventByValue2(std::string name, std::string key1, int value1, std::string key2,
                                     int value2)
{
    doEventByValue2(std::move(name), std::move(key1), std::to_string(value1), std::move(key2),
                    std::to_string(value2));
}

void PlatformHelper::doEventByValue2(std::string name, std::string key1, std::string value1, std::string key2,
                                     std::string value2)
{
    doEventByParam(std::move(name), {std::move(key1), std::move(key2)},
                   {std::move(value1), std::move(value2)});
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
    doEventByName(std::move(name));
}

void PlatformHelper::doEventAdjust(std::string token)
{
    mJavaHelper->call_Java_Void_String("doEventAdjust", std::move(token));
}

void PlatformHelper::doEventFacebook(std::string name)
{
    mJavaHelper->call_Java_Void_String("doEventFacebook", std::move(name));
}

void PlatformHelper::updateRemoteConfig()
{
    mJavaHelper->call_Java_Void_Void("updateRemoteConfig");
}

int PlatformHelper::getRemoteInt(std::string name)
{
    return mJavaHelper->call_Java_Int_String("getRemoteIntValue", std::move(name));
}

bool PlatformHelper::getRemoteBool(std::string name)
{
    return mJavaHelper->call_Java_Bool_String("getRemoteBoolValue", std::move(name));
}

std::string PlatformHelper::getRemoteString(std::string name)
{
    return mJavaHelper->call_Java_String_String("getRemoteStringValue", std::move(name));
}

float PlatformHelper::getRemoteFloat(std::string name)
{
    return mJavaHelper->call_Java_Float_String("getRemoteFloatValue", std::move(name));
}
