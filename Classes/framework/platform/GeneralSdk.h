// GeneralSdk: the bridge to the SDK's general-services Java class (Chromebook test,
// rating, sharing, clipboard, toast, memory figures, random identifiers, web pages,
// e-mail). It only forwards; the class's three native callbacks answer fixed values
// (JavaNatives.cpp). Game thread only.
#pragma once

#include <string>

#include "core/Ref.h"

inline constexpr const char* kGeneralSdkClass = "com/vorn/gamesdk/General/GeneralSdk";

class GeneralSdk : public k2d::Ref {
public:
    static GeneralSdk* getInstance();
    virtual bool init() { return true; }

    bool checkChromeBook();
    void doRate();
    void doShareText(const std::string& text);
    void copyToClipboard(const std::string& text);
    // Shown by the Java method "doAlert".
    void showToast(const std::string& text);
    int getTotalMemory();
    int getAvailableMemory();
    std::string generateRandomUUIDString(int kind);
    void openWebUrl(const std::string& url);
    void sendEmail(const std::string& a, const std::string& b, const std::string& c);

private:
    GeneralSdk() = default;
};
