// GameData: the one store of the player's persisted counters and flags and of the state
// that several screens share during a run: the game mode, the score of the game in
// progress, the daily-challenge day being played, the interstitial limits and the
// rotate-gift settings from remote configuration, and the best scores of all time, the
// month, the week and the day. Persisted values sit in the engine's settings store under
// fixed keys; everything here runs on the game thread.
#pragma once

#include <string>
#include <vector>

#include "app/RemoteValues.h"
#include "framework/helper/StoredProperty.h"

// One line a property of the table, in the table's order: it declares the property's
// virtual operations (get, set, add, less, read as far as it has them) and its value
// together, so both the operations and the members keep that order. A run value has get
// and set; a persisted integer or flag is a StoredProperty under its key.
#define RUN_VALUE(Type, Name)                                                                                \
public:                                                                                                      \
    virtual Type get##Name() const                                                                           \
    {                                                                                                        \
        return m##Name;                                                                                      \
    }                                                                                                        \
    virtual void set##Name(Type value)                                                                       \
    {                                                                                                        \
        m##Name = std::move(value);                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m##Name{};

#define PERSISTED_INT(Name, key)                                                                             \
public:                                                                                                      \
    STORED_INT_OPS(virtual, Name, m##Name)                                                                   \
private:                                                                                                     \
    StoredProperty<int> m##Name{key};

#define PERSISTED_FLAG(Name, key)                                                                            \
public:                                                                                                      \
    STORED_FLAG_OPS(virtual, Name, m##Name)                                                                  \
private:                                                                                                     \
    StoredProperty<bool> m##Name{key};

class GameData {
public:
    static constexpr int kModeClassic = 0;
    static constexpr int kModeChallenge = 1;
    static constexpr int kModeEvent = 2;
    // Bits of the new-record flags.
    static constexpr int kRecordAllTime = 1;
    static constexpr int kRecordMonth = 2;
    static constexpr int kRecordWeek = 4;
    static constexpr int kRecordToday = 8;

    static GameData* getInstance();

private:
    bool mDebugMode = false;

    RUN_VALUE(int, PreAdsState)
    RUN_VALUE(int, ClassicScoreLimit)
    RUN_VALUE(int, ClassicTimeLimit)
    RUN_VALUE(int, ChallengeScoreLimit)
    RUN_VALUE(int, ChallengeTimeLimit)
    RUN_VALUE(float, TouchBoardMarginBottom)
    RUN_VALUE(int, CurScoreNum)
    RUN_VALUE(bool, IsNewRecord)
    RUN_VALUE(int, GameMode)
    RUN_VALUE(std::string, ChallengeKey)
    RUN_VALUE(bool, ChallengeFinish)
    RUN_VALUE(float, ChallengePercent)
    RUN_VALUE(std::string, ClassicCellType)
    PERSISTED_FLAG(ShakeState, "game_shake_state")
    PERSISTED_INT(GamePlayedTimes, "playTimes")
    PERSISTED_INT(ShowRatePlayedTimes, "show_rate_play_times")
    PERSISTED_INT(BestScoreNum, "bestScoreNum")
    PERSISTED_INT(ReviveBeforeScore, "revive_before_score")
    PERSISTED_INT(ReviveLaterAddScore, "revive_later_add_score")
    PERSISTED_INT(UseReviveTimes, "use_revive_times")
    PERSISTED_INT(ClassicPropGet, "classic_prop_get")
    PERSISTED_INT(ClassicPropUse, "classic_prop_use")
    PERSISTED_INT(CurGameUsedTime, "cur_game_used_time")
    PERSISTED_INT(CurClassicFullTime, "cur_classic_used_time")
    PERSISTED_INT(CurChallengeFullTime, "cur_challenge_used_time")
    PERSISTED_INT(StarNum, "star_num")
    PERSISTED_INT(RotateNum, "rotate_num")
    PERSISTED_INT(UsedPowerBoxId, "used_power_box_id")
    PERSISTED_INT(ClassicBoxOpenScore, "classic_box_open_score")
    PERSISTED_INT(LastRotatePackTime, "last_rotate_pack_time")
    PERSISTED_INT(LastEventRotatePackTime, "last_event_rotate_pack_time")
    RUN_VALUE(bool, IsRotatePackOpen)
    RUN_VALUE(int, RotatePackInterval)
    RUN_VALUE(int, EventRotatePackInterval)

    std::vector<comboInfo> mComboInfos;

    PERSISTED_INT(CurGameMagnetUseTimes, "cur_magnet_use_times")
    PERSISTED_INT(RotatePackShowTimes, "rotate_pack_show_times")
    PERSISTED_FLAG(CanShowMagnetTips, "first_magnet_highrisk")
    RUN_VALUE(int, MagenetCountDown)
    PERSISTED_INT(BestMonthScore, "BestMonthScore")
    PERSISTED_INT(BestWeekScore, "BestWeekScore")
    PERSISTED_INT(BestTodayScore, "BestTodayScore")
    PERSISTED_FLAG(IsToturialGuided, "toturialGuided")
    RUN_VALUE(bool, IsFirstOpen)

    int mLaunchTime = 0;
    int mNewRecordFlags = 0;

public:
    // The debug-build flag, set once at start-up.
    [[nodiscard]] bool getDebugMode() const { return mDebugMode; }
    void setDebugMode(bool debug) { mDebugMode = debug; }

    void getComboInfo();
    [[nodiscard]] const std::vector<comboInfo>& getComboInfos() const { return mComboInfos; }
    int getRecordTime(const char* key);
    void setRecordTime(const char* key);
    bool updateBestScore(int score);
    void resetNewRecord();
    [[nodiscard]] int getNewRecordFlags() const { return mNewRecordFlags; }
    int rotatePackageCount(int n) const;
    bool canShowPackage() const;
    bool canEventShowPackage() const;
    int getMaxCellKind() const;
    // "classic", "challenge", "activity" or "unknow" for a mode number; kCurrentMode (-1)
    // stands for the mode now running (the running mode's object asks GameMode::analyticsName).
    static constexpr int kCurrentMode = -1;
    std::string modeString(int mode) const;

    // Values kept in the store as Base64 text: an integer as its decimal digits, a string
    // as it is; a missing key reads as the default.
    void saveDataByKeyValue(const std::string& key, int value);
    int loadIntDataByKey(const std::string& key, int def) const;
    std::string loadStringDataByKey(const std::string& key, const std::string& def) const;

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

private:
    // Never destroyed, so the destructor is neither virtual nor open to callers.
    GameData() = default;
    ~GameData() = default;
    void initData();
    void resetPeriods();
};

#undef RUN_VALUE
#undef PERSISTED_INT
#undef PERSISTED_FLAG
