#include "framework/platform/PlatformConfig.h"

#include "framework/platform/PlatformHelper.h"

namespace PlatformConfig {

namespace {

constexpr int kSecondBoardAbove = 100000;
constexpr int kThirdBoardAbove = 1000000;

std::string remote(const char* name)
{
    return PlatformHelper::getInstance()->getRemoteString(name);
}

} // namespace

std::string listItem(const std::string& list, int index)
{
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = list.find(',', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const size_t end = list.find(',', start);
    return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string resourceHost()
{
    return remote(kResourceHost);
}

std::string fallbackHost()
{
    return remote(kFallbackHost);
}

std::string caFile()
{
    return remote(kCaFile);
}

std::string termsUrl()
{
    return remote(kTermsUrl);
}

std::string privacyUrl()
{
    return remote(kPrivacyUrl);
}

std::string leaderboardId(int bestScore)
{
    const int board = bestScore > kThirdBoardAbove ? 2 : bestScore > kSecondBoardAbove ? 1 : 0;
    return listItem(remote(kLeaderboardIds), board);
}

std::string achievementId(int yearMonth)
{
    const int index = (yearMonth / 100 - kFirstAchievementYear) * 12 + yearMonth % 100 - 1;
    if (yearMonth % 100 < 1 || yearMonth % 100 > 12 || index < 0 || index >= kAchievementMonths)
        return {};
    return listItem(remote(kAchievementIds), index);
}

int achievementMonth(const std::string& id)
{
    if (id.empty())
        return 0;
    const std::string ids = remote(kAchievementIds);
    for (int index = 0; index < kAchievementMonths; ++index) {
        if (listItem(ids, index) == id)
            return (kFirstAchievementYear + index / 12) * 100 + index % 12 + 1;
    }
    return 0;
}

std::string attributionToken(int n)
{
    if (n < 1 || n > kAttributionTokenCount)
        return {};
    return listItem(remote(kAttributionTokens), n - 1);
}

} // namespace PlatformConfig
