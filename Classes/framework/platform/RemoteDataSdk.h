// RemoteDataSdk: the bridge to the SDK's remote player-data store: post, fetch and delete
// the player's data, rank data, an event status and typed remote values. Results come
// back through native methods of the SDK's adapter class (JavaNatives.cpp), queued for
// the game thread, and reach the caller through one-shot slots: a request of a kind
// replaces the callbacks waiting for that kind. Game thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/Ref.h"

inline constexpr const char* kRemoteDataSdkClass = "com/vorn/gamesdk/RemoteData/RemoteDataSdk";

struct RankData {
    std::map<std::string, std::string> entries;
    std::string first;
    std::string second;
};

class RemoteDataSdk : public k2d::Ref {
public:
    using Done = std::function<void()>;
    using Data = std::function<void(std::string)>;
    using Fail = std::function<void(int)>;

    static RemoteDataSdk* getInstance();
    virtual bool init() { return true; }

    void postUserData(Done onDone, const std::string& a, const std::string& b, const std::string& c,
                      const RankData& rank);
    std::string getUid();
    void getUserDataByUid(Done onDone, Fail onFail, const std::string& uid);
    void getRankData(Data onDone, Fail onFail, int a, int b, bool flag);
    void getEventStatus(Data onDone, Fail onFail);
    void deleteUserData(Done onDone, Fail onFail, const std::string& uid);
    int getIntValue(const std::string& key);
    int64_t getLongValue(const std::string& key);
    double getDoubleValue(const std::string& key);
    bool getBoolValue(const std::string& key);
    std::string getStringValue(const std::string& key);
    std::string getProperty(const std::string& key);

    void onPostUserData();
    void onGetUserData();
    void onGetUserDataFailed(int code);
    void onGetRankData(const std::string& data);
    void onGetRankDataFailed(int code);
    void onGetEventStatus(const std::string& data);
    void onGetEventStatusFailed(int code);
    void onDeleteUserDataSuccess();
    void onDeleteUserDataFailed(int code);

private:
    RemoteDataSdk() = default;
};
