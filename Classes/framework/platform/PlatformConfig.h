// PlatformConfig: the app's configuration that the game needs from the platform, read by
// name from the platform's remote configuration, whose defaults the app ships: the two
// content hosts (and the certificate authority a test host is signed by), the terms and
// privacy pages, the three leaderboards and the ten attribution tokens. The values live on
// the app's side, in one place; nothing here names a real service. The 48 monthly
// achievements are the one fixed table of identifiers built into the library.
#pragma once

#include <array>
#include <string>

#include "core/Geometry.h"

namespace PlatformConfig {

// Remote-configuration names of the values below.
inline constexpr const char* kResourceHost = "res_host";
inline constexpr const char* kFallbackHost = "res_fallback_host";
inline constexpr const char* kCaFile = "res_ca_file";
inline constexpr const char* kTermsUrl = "terms_url";
inline constexpr const char* kPrivacyUrl = "privacy_url";
inline constexpr const char* kLeaderboardIds = "leaderboard_ids";
inline constexpr const char* kAttributionTokens = "attribution_tokens";

// The months that have an achievement: January 2022 to December 2025.
inline constexpr int kAchievementMonths = 48;
inline constexpr int kAttributionTokenCount = 10;

// "https://host[:port]" and "http://host[:port]", without a trailing slash.
std::string resourceHost();
std::string fallbackHost();
// A PEM file of extra trusted authorities for downloads; empty trusts the system's.
std::string caFile();
std::string termsUrl();
std::string privacyUrl();

// The leaderboard of a best score: the first up to 100000, the second above it, the third
// above 1000000.
std::string leaderboardId(int bestScore);
// The achievement of a month (year * 100 + month, 202201 to 202512), or "", from the fixed
// table.
std::string achievementId(int yearMonth);
// The month of an achievement identifier, or 0.
int achievementMonth(const std::string& id);
// Attribution token n (1 to 10), or "".
std::string attributionToken(int n);

// Three squares across, three squares up and a block of four, as points on the board.
// They belong to this header's interface although nothing reads them; each source file
// that includes it carries its own copy.
constexpr std::array<k2d::Vec2, 3> kLineAcross{k2d::Vec2{4, 4}, k2d::Vec2{5, 4}, k2d::Vec2{6, 4}};
constexpr std::array<k2d::Vec2, 3> kLineUp{k2d::Vec2{4, 3}, k2d::Vec2{4, 4}, k2d::Vec2{4, 5}};
constexpr std::array<k2d::Vec2, 4> kBlockOfFour{k2d::Vec2{4, 4}, k2d::Vec2{4, 5}, k2d::Vec2{5, 4},
                                                k2d::Vec2{5, 5}};

// Piece `index` of a comma-separated list, or "" (a plain rule, tested as such).
std::string listItem(const std::string& list, int index);

} // namespace PlatformConfig
