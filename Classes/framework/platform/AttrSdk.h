// AttrSdk: the bridge to the SDK's attribution class: events by name, or with typed
// parameters gathered into a java.util.HashMap. Game thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/platform/EventParam.h"

inline constexpr const char* kAttrSdkClass = "com/vorn/gamesdk/AttrSdk/AttrSdk";

class AttrSdk {
public:
    static AttrSdk* getInstance();
    virtual bool init() { return true; }

    void logEvent(const std::string& name);
    // A later parameter with the same key replaces an earlier one.
    void logEvent(const std::string& name, const std::vector<AttrEventParam>& params);

protected:
    AttrSdk() = default;
    // The singleton is never freed, and nothing deletes through this class.
    ~AttrSdk() = default;
};
