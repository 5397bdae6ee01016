#include "framework/platform/GeneralSdk.h"

#include "java/JniHelper.h"

namespace {

template <typename R = void, typename... Args>
R callGeneral(const char* method, const Args&... args)
{
    return k2d::JniHelper::callStatic<R>(kGeneralSdkClass, method, args...);
}

} // namespace

GeneralSdk* GeneralSdk::getInstance()
{
    static GeneralSdk* const instance = new GeneralSdk();
    return instance;
}

bool GeneralSdk::checkChromeBook()
{
    return callGeneral<bool>("checkChromeBook");
}

void GeneralSdk::doRate()
{
    callGeneral("doRate");
}

void GeneralSdk::doShareText(const std::string& text)
{
    callGeneral("doShareText", text);
}

void GeneralSdk::copyToClipboard(const std::string& text)
{
    callGeneral("copyToClipboard", text);
}

void GeneralSdk::showToast(const std::string& text)
{
    callGeneral("doAlert", text);
}

int GeneralSdk::getTotalMemory()
{
    return callGeneral<int>("getTotalMemory");
}

int GeneralSdk::getAvailableMemory()
{
    return callGeneral<int>("getAvailableMemory");
}

std::string GeneralSdk::generateRandomUUIDString(int kind)
{
    return callGeneral<std::string>("generateRandomUUIDString", kind);
}

void GeneralSdk::openWebUrl(const std::string& url)
{
    callGeneral("openWebUrl", url);
}

void GeneralSdk::sendEmail(const std::string& a, const std::string& b, const std::string& c)
{
    callGeneral("sendEmail", a, b, c);
}
