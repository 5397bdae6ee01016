/*
 * Passes each request straight to a static method of one Java class through a shared CJavaHelper
 * and returns its answer unchanged. No method keeps state or depends on another having run first.
 */
#include "framework/platform/GeneralSdk.h"

#include "framework/platform/CJavaHelperCalls.h"

namespace {

// The general SDK's bridge, made on first use.
const CJavaHelper& javaGeneral()
{
    // The static is local, so the helper is built at the first request and then shared by all
    // later ones.
    static const CJavaHelper helper(kGeneralSdkClass);
    return helper;
}

} // namespace

GeneralSdk* GeneralSdk::getInstance()
{
    // Made on the first call and never deleted, so the pointer may be kept.
    static GeneralSdk* const instance = new GeneralSdk();
    return instance;
}

bool GeneralSdk::checkChromeBook()
{
    return javaGeneral().call<bool>("checkChromeBook");
}

void GeneralSdk::doRate()
{
    javaGeneral().call("doRate");
}

void GeneralSdk::doShareText(const std::string& text)
{
    javaGeneral().call("doShareText", text);
}

void GeneralSdk::copyToClipboard(const std::string& text)
{
    javaGeneral().call("copyToClipboard", text);
}

void GeneralSdk::showToast(const std::string& text)
{
    javaGeneral().call("doAlert", text);
}

int GeneralSdk::getTotalMemory()
{
    return javaGeneral().call<int>("getTotalMemory");
}

int GeneralSdk::getAvailableMemory()
{
    return javaGeneral().call<int>("getAvailableMemory");
}

std::string GeneralSdk::generateRandomUUIDString(int kind)
{
    return javaGeneral().call<std::string>("generateRandomUUIDString", kind);
}

void GeneralSdk::openWebUrl(const std::string& url)
{
    javaGeneral().call("openWebUrl", url);
}

void GeneralSdk::sendEmail(const std::string& a, const std::string& b, const std::string& c)
{
    // The three texts reach Java in the order given here.
    javaGeneral().call("sendEmail", a, b, c);
}
