#include "framework/platform/PlatformConfig.h"

#include <iterator>
#include <string_view>

#include "framework/platform/PlatformHelper.h"

namespace PlatformConfig {

namespace {

constexpr int kSecondBoardAbove = 100000;
constexpr int kThirdBoardAbove = 1000000;

std::string remote(const char* name)
{
    return PlatformHelper::getInstance()->getRemoteString(name);
}

struct Achievement {
    std::string_view id; // as the game-services account names it, 18 characters
    int month;           // year * 100 + month
};

// The monthly cups' achievements, one a month of the challenge's years; fixed when the
// library loads, so a remote value can neither add a month nor move one.
constexpr Achievement kAchievements[] = {
    {"korvane.cup.202201", 202201}, {"korvane.cup.202202", 202202}, {"korvane.cup.202203", 202203},
    {"korvane.cup.202204", 202204}, {"korvane.cup.202205", 202205}, {"korvane.cup.202206", 202206},
    {"korvane.cup.202207", 202207}, {"korvane.cup.202208", 202208}, {"korvane.cup.202209", 202209},
    {"korvane.cup.202210", 202210}, {"korvane.cup.202211", 202211}, {"korvane.cup.202212", 202212},
    {"korvane.cup.202301", 202301}, {"korvane.cup.202302", 202302}, {"korvane.cup.202303", 202303},
    {"korvane.cup.202304", 202304}, {"korvane.cup.202305", 202305}, {"korvane.cup.202306", 202306},
    {"korvane.cup.202307", 202307}, {"korvane.cup.202308", 202308}, {"korvane.cup.202309", 202309},
    {"korvane.cup.202310", 202310}, {"korvane.cup.202311", 202311}, {"korvane.cup.202312", 202312},
    {"korvane.cup.202401", 202401}, {"korvane.cup.202402", 202402}, {"korvane.cup.202403", 202403},
    {"korvane.cup.202404", 202404}, {"korvane.cup.202405", 202405}, {"korvane.cup.202406", 202406},
    {"korvane.cup.202407", 202407}, {"korvane.cup.202408", 202408}, {"korvane.cup.202409", 202409},
    {"korvane.cup.202410", 202410}, {"korvane.cup.202411", 202411}, {"korvane.cup.202412", 202412},
    {"korvane.cup.202501", 202501}, {"korvane.cup.202502", 202502}, {"korvane.cup.202503", 202503},
    {"korvane.cup.202504", 202504}, {"korvane.cup.202505", 202505}, {"korvane.cup.202506", 202506},
    {"korvane.cup.202507", 202507}, {"korvane.cup.202508", 202508}, {"korvane.cup.202509", 202509},
    {"korvane.cup.202510", 202510}, {"korvane.cup.202511", 202511}, {"korvane.cup.202512", 202512},
};
static_assert(std::size(kAchievements) == kAchievementMonths);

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
    for (const Achievement& entry : kAchievements)
        if (entry.month == yearMonth)
            return std::string(entry.id);
    return {};
}

int achievementMonth(const std::string& id)
{
    for (const Achievement& entry : kAchievements)
        if (entry.id == id)
            return entry.month;
    return 0;
}

std::string attributionToken(int n)
{
    if (n < 1 || n > kAttributionTokenCount)
        return {};
    return listItem(remote(kAttributionTokens), n - 1);
}

} // namespace PlatformConfig
