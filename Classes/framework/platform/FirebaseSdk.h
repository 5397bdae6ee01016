// FirebaseSdk: the bridge to the SDK's analytics class: events by name or with typed
// parameters in a bundle, the analytics pseudo identifier, and typed remote values.
// Game thread only.
#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "framework/platform/EventParam.h"

inline constexpr const char* kFirebaseSdkClass = "com/vorn/gamesdk/Firebase/FirebaseSdk";

class FirebaseSdk : public k2d::Ref {
public:
    static FirebaseSdk* getInstance();
    virtual bool init() { return true; }

    std::string getUserPseudoId();
    void logEvent(const std::string& name);
    void logEvent(const std::string& name, const std::vector<FirebaseEventParam>& params);
    bool getRemoteConfigUpdateStatus();
    int getIntRemoteConfig(const std::string& key);
    std::string getStringRemoteConfig(const std::string& key);
    double getDoubleRemoteConfig(const std::string& key);
    bool getBoolRemoteConfig(const std::string& key);

private:
    FirebaseSdk() = default;
};
