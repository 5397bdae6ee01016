// ChallengeKeys: the names the daily challenge shares with the rest of the game, each
// written once: its notifications, settings-store keys, files and analytics events.
#pragma once

// Posted after the remote achievement states were merged (cups page, challenge tab).
inline constexpr const char* kMsgClgUpdateAchievement = "msg_clg_updateAchievement";
// Posted by the end dialog with its win node as the object (challenge tab).
inline constexpr const char* kMsgClgFlyGoldAnim = "msg_clg_flyGoldAnim";

inline constexpr const char* kKeyClgSaveYear = "challenge_save_year";
inline constexpr const char* kKeyClgSaveVersion = "challenge_save_version";
inline constexpr const char* kKeyClgFinishCount = "challenge_finish_count";
inline constexpr const char* kKeyClgUserStart = "challenge_user_start";
inline constexpr const char* kKeyClgTaskKey = "challenge_task_key";
// The two texts of the oldest store, read once by the migration and never written.
inline constexpr const char* kKeyOldChallengeStates = "challenge_states";
inline constexpr const char* kKeyOldChallengeInfos = "game_challenge_infos";

inline constexpr const char* kFileChallengeSave = "ChallengeSave.data";
inline constexpr const char* kFileChallengeLevel = "ChallengeLevel%d.data";    // the day number
inline constexpr const char* kFileChallengeLevels = "db/DailyChallenge%d.bin"; // the year

inline constexpr const char* kEventAchievementUpload = "achievement_upload";
inline constexpr const char* kEventAchievementDownload = "achievement_download";
