#include "framework/platform/GameCenterPlatform.h"

#include "core/Log.h"
#include "framework/platform/GameThread.h"
#include "framework/platform/PlatformHelper.h"

GameCenterPlatform* GameCenterPlatform::getInstance()
{
    // A screen's shown report may make it on a Java thread when it comes first. That is
    // safe: a local static is made once whichever thread asks, and the constructor touches
    // nothing but its own fields (no Java call, no engine state).
    static GameCenterPlatform* const instance = _instance = new GameCenterPlatform();
    return instance;
}

GameCenterPlatform* GameCenterPlatform::_instance = nullptr;

GameCenterPlatform::GameCenterPlatform() : mJavaHelper(kGameServiceClass) {}

bool GameCenterPlatform::isGooglePlayServicesAvailable()
{
    return mJavaHelper.call_Java_Bool_Void("isGooglePlayServicesAvailable");
}

bool GameCenterPlatform::isConnected()
{
    return mJavaHelper.call_Java_Bool_Void("isConnected");
}

void GameCenterPlatform::reConnectGameService()
{
    mJavaHelper.call_Java_Void_Void("reConnectGameService");
}

void GameCenterPlatform::connectForcely()
{
    mJavaHelper.call_Java_Void_Void("connectForcely");
}

// The interface takes its identifiers by value; they are only read.
// NOLINTBEGIN(performance-unnecessary-value-param)
void GameCenterPlatform::submitScore(std::string leaderboardId, int score)
{
    mJavaHelper.call_Java_Void_StringInt("submitScore", leaderboardId, score);
}

void GameCenterPlatform::showLeaderboard(std::string leaderboardId)
{
    mJavaHelper.call_Java_Void_String("showLeaderboard", leaderboardId);
}

void GameCenterPlatform::unlockAchievement(std::string achievementId)
{
    mJavaHelper.call_Java_Void_String("unlockAchievement", achievementId);
}

void GameCenterPlatform::incrementAchievement(std::string achievementId, int steps)
{
    mJavaHelper.call_Java_Void_StringInt("incrementAchievement", achievementId, steps);
}

// The Java method's name is singular.
void GameCenterPlatform::showAchievements()
{
    mJavaHelper.call_Java_Void_Void("showAchievement");
}

void GameCenterPlatform::getAchievementInfos(std::function<void(std::string)> onInfos)
{
    mAchievementInfos.set(std::move(onInfos));
    mJavaHelper.call_Java_Void_Void("getAchievementInfos");
}

std::string GameCenterPlatform::getTopScore(std::string leaderboardId)
{
    return mJavaHelper.call_Java_String_String("getTopScore", leaderboardId);
}

std::string GameCenterPlatform::getRank(std::string leaderboardId)
{
    return mJavaHelper.call_Java_String_String("getLeaderboardRank", leaderboardId);
}
// NOLINTEND(performance-unnecessary-value-param)

void GameCenterPlatform::sendActivityEvent(const std::string& name, int value)
{
    mJavaHelper.call_Java_Void_StringInt("sendActivityEvent", name, value);
}

// The singleton is never freed, so the queued task may hold it.
void GameCenterPlatform::onAchievementShowed(bool shown)
{
    runOnGameThread([this, shown] { mAchievementShowed.fireOnce(shown); });
}

void GameCenterPlatform::onLeaderboardShowed(bool shown)
{
    runOnGameThread([this, shown] { mLeaderboardShowed.fireOnce(shown); });
}

// The callback stays: every later list reaches it too.
void GameCenterPlatform::onAchievementInfos(std::string infos)
{
    k2d::logInfo("GameService", "GameService-Platform onAchievementInfos %s", infos.c_str());
    mAchievementInfos.fire(std::move(infos));
}
