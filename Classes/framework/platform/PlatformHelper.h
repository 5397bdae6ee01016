// PlatformHelper: the game's one entry to the app's Java delegate `OrvelloDelegate`:
// analytics and attribution events, remote configuration, short messages, rating, web
// pages, sharing and a few device queries. It forwards each call to one static Java
// method through its CJavaHelper (`mJavaHelper`) and hands the Java result back unchanged; it never calls
// back into the game. Game thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/platform/CJavaHelper.h"

namespace k2d {
class Image;
}

// The app's Java classes that the game calls, in one place.
inline constexpr const char* kDelegateClass = "com/korvane/game/sdk/OrvelloDelegate";
inline constexpr const char* kConsentClass = "com/korvane/game/sdk/GdprSdk";
inline constexpr const char* kGameServiceClass = "com/korvane/game/GameServiceLibrary";

// Joins the items, each followed by the separator, then drops the last character.
std::string Vec_To_Str(const std::vector<std::string>& items, const std::string& separator);

class PlatformHelper {
public:
    static PlatformHelper* getInstance()
    {
        static PlatformHelper instance;
        return &instance;
    }

    PlatformHelper* init();

    bool isAppDebug();
    std::string getVersionName();
    int getVersionCode();
    // Screen insets; this platform has none.
    float getPhoneBottomH() { return 0.f; }
    float getPhoneTopH() { return 0.f; }

    void openWebUrl(const std::string& url);
    void doShareText(const std::string& text);
    // Sharing a picture with its texts is part of the facade's interface, but this game
    // shares text alone: it does nothing and calls no Java method.
    void doShare(const std::string& /*text*/, k2d::Image* /*image*/, const std::string& /*link*/) {}
    void doAlert(const std::string& text);
    void doRate(bool inApp);
    bool isNetworkConnected();
    void doSendEmail(const char* subject, const char* body);
    bool contain7Days();
    bool isChromeBook();
    void clearFirebaseCache();

    void doEventByName(const std::string& name);
    void doEventByValue(const std::string& name, const std::string& key, const std::string& value);
    void doEventByValue(const std::string& name, const std::string& key, int value);
    void doEventByParam(const std::string& name, const std::string& keys, const std::string& values);
    void doEventByParam(const std::string& name, const std::vector<std::string>& keys,
                        const std::vector<std::string>& values);
    void doEventByValue2(const std::string& name, const std::string& key1, int value1,
                         const std::string& key2, int value2);
    void doEventByValue2(const std::string& name, const std::string& key1, const std::string& value1,
                         const std::string& key2, const std::string& value2);
    void doEventByFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void doEventAdjust(const std::string& token);
    void doEventFacebook(const std::string& name);

    void updateRemoteConfig();
    int getRemoteInt(const std::string& name);
    bool getRemoteBool(const std::string& name);
    std::string getRemoteString(const std::string& name);
    float getRemoteFloat(const std::string& name);

private:
    PlatformHelper();
    ~PlatformHelper() = default;
    PlatformHelper(const PlatformHelper&) = delete;
    PlatformHelper& operator=(const PlatformHelper&) = delete;

    const CJavaHelper mJavaHelper; // bound to kDelegateClass
    bool mInited = false;
};
