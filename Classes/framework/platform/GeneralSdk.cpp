#include "framework/platform/GeneralSdk.h"

#include "framework/platform/CJavaHelper.h"
#include "java/JniHelper.h"

namespace {

constexpr CJavaHelper kGeneral(kGeneralSdkClass);

} // namespace

GeneralSdk* GeneralSdk::getInstance()
{
    static GeneralSdk* const instance = new GeneralSdk();
    return instance;
}

bool GeneralSdk::checkChromeBook()
{
    return kGeneral.call<bool>("checkChromeBook");
}

void GeneralSdk::doRate()
{
    kGeneral.call("doRate");
}

void GeneralSdk::doShareText(const std::string& text)
{
    kGeneral.call("doShareText", text);
}

void GeneralSdk::copyToClipboard(const std::string& text)
{
    kGeneral.call("copyToClipboard", text);
}

void GeneralSdk::showToast(const std::string& text)
{
    kGeneral.call("doAlert", text);
}

int GeneralSdk::getTotalMemory()
{
    return kGeneral.call<int>("getTotalMemory");
}

int GeneralSdk::getAvailableMemory()
{
    return kGeneral.call<int>("getAvailableMemory");
}

std::string GeneralSdk::generateRandomUUIDString(int kind)
{
    return kGeneral.call<std::string>("generateRandomUUIDString", kind);
}

void GeneralSdk::openWebUrl(const std::string& url)
{
    kGeneral.call("openWebUrl", url);
}

void GeneralSdk::sendEmail(const std::string& a, const std::string& b, const std::string& c)
{
    kGeneral.call("sendEmail", a, b, c);
}
