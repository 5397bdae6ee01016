// GameCenterPlatform: the game's side of the platform's game service (sign-in,
// leaderboards, achievements). Requests go to static methods of the app's Java class
// GameServiceLibrary through its CJavaHelper (`mJavaHelper`); the class's native callbacks (JavaNatives.cpp)
// queue their answers for the game thread, where the callbacks below run, each one hop
// from the Java thread. Screens clear the shown callbacks they set when they go. Game
// thread only, but for the two shown reports, which come from any thread and queue.
#pragma once

#include <functional>
#include <string>

#include "core/Ref.h"
#include "framework/platform/CJavaHelper.h"
#include "framework/platform/CallbackSlot.h"

class GameCenterPlatform : public k2d::Ref {
public:
    static GameCenterPlatform* getInstance();
    GameCenterPlatform* init() { return this; }

    virtual int getTopScore() { return mTopScore; }
    virtual void setTopScore(int score) { mTopScore = score; }
    virtual int getTmpRank() { return mTmpRank; }
    virtual void setTmpRank(int rank) { mTmpRank = rank; }

    bool isGooglePlayServicesAvailable();
    bool isConnected();
    void reConnectGameService();
    void connectForcely();
    void submitScore(std::string leaderboardId, int score);
    void showLeaderboard(std::string leaderboardId);
    void unlockAchievement(std::string achievementId);
    void incrementAchievement(std::string achievementId, int steps);
    void showAchievements();
    void getAchievementInfos(std::function<void(std::string)> onInfos);
    // Its owner empties the kept achievement-list callback when it goes.
    void clearAchievementInfosCallback() { mAchievementInfos.clear(); }
    std::string getTopScore(std::string leaderboardId);
    std::string getRank(std::string leaderboardId);
    void sendActivityEvent(const std::string& name, int value);

    // One-shot: the next report of the screen calls it; an empty function clears it.
    void setAchievementShowed(std::function<void(bool)> callback)
    {
        mAchievementShowed.set(std::move(callback));
    }
    void setLeaderboardShowed(std::function<void(bool)> callback)
    {
        mLeaderboardShowed.set(std::move(callback));
    }

    // A screen's report, from any thread: queues the one-shot callback's call (and its
    // emptying) for the game thread's next pass.
    void onAchievementShowed(bool shown);
    void onLeaderboardShowed(bool shown);
    // Answers, already on the game thread (the native callbacks queue them).
    void onAchievementInfos(std::string infos);
    void getNetworkTime(std::function<void(std::string)> callback) { mNetworkTime.set(std::move(callback)); }
    void onUpdateNetworkTime(std::string time) { mNetworkTime.fire(std::move(time)); }
    void onFinish() { mFinish.fire(); }
    void onUnFinshed() { mUnfinished.fire(); }
    void onGameCenterConnected() { mConnected.fire(); }
    // Called on every report that the player is signed in, and kept; an empty function
    // clears it. The game-over screen clears it when it goes.
    void setConnected(std::function<void()> callback) { mConnected.set(std::move(callback)); }

private:
    // The singleton, set once by the first getInstance and never freed.
    static GameCenterPlatform* _instance;

    GameCenterPlatform();

    CallbackSlot<bool> mAchievementShowed;
    CallbackSlot<bool> mLeaderboardShowed;
    CallbackSlot<> mFinish;
    CallbackSlot<> mUnfinished;
    int mTopScore = 88245;
    int mTmpRank = -1;
    CallbackSlot<> mConnected;
    CallbackSlot<std::string> mAchievementInfos;
    const CJavaHelper mJavaHelper; // bound to kGameServiceClass
    CallbackSlot<std::string> mNetworkTime;
};
