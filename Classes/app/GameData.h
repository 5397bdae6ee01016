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

#define RUN_VALUE(Type, Name)                                                                                \
public:                                                                                                      \
    Type get##Name() const                                                                                   \
    {                                                                                                        \
        return m##Name;                                                                                      \
    }                                                                                                        \
    void set##Name(Type value)                                                                               \
    {                                                                                                        \
        m##Name = std::move(value);                                                                          \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m##Name{};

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
    RUN_VALUE(bool, IsRotatePackOpen)
    RUN_VALUE(int, RotatePackInterval)
    RUN_VALUE(int, EventRotatePackInterval)
    RUN_VALUE(int, MagenetCountDown)
    RUN_VALUE(bool, IsFirstOpen)

public:
    STORED_FLAG(ShakeState, mShakeState)
    STORED_INT(GamePlayedTimes, mGamePlayedTimes)
    STORED_INT(ShowRatePlayedTimes, mShowRatePlayedTimes)
    STORED_INT(BestScoreNum, mBestScoreNum)
    STORED_INT(ReviveBeforeScore, mReviveBeforeScore)
    STORED_INT(ReviveLaterAddScore, mReviveLaterAddScore)
    STORED_INT(UseReviveTimes, mUseReviveTimes)
    STORED_INT(ClassicPropGet, mClassicPropGet)
    STORED_INT(ClassicPropUse, mClassicPropUse)
    STORED_INT(CurGameUsedTime, mCurGameUsedTime)
    STORED_INT(CurClassicFullTime, mCurClassicFullTime)
    STORED_INT(CurChallengeFullTime, mCurChallengeFullTime)
    STORED_INT(StarNum, mStarNum)
    STORED_INT(RotateNum, mRotateNum)
    STORED_INT(UsedPowerBoxId, mUsedPowerBoxId)
    STORED_INT(ClassicBoxOpenScore, mClassicBoxOpenScore)
    STORED_INT(LastRotatePackTime, mLastRotatePackTime)
    STORED_INT(LastEventRotatePackTime, mLastEventRotatePackTime)
    STORED_INT(CurGameMagnetUseTimes, mCurGameMagnetUseTimes)
    STORED_INT(RotatePackShowTimes, mRotatePackShowTimes)
    STORED_FLAG(CanShowMagnetTips, mCanShowMagnetTips)
    STORED_INT(BestMonthScore, mBestMonthScore)
    STORED_INT(BestWeekScore, mBestWeekScore)
    STORED_INT(BestTodayScore, mBestTodayScore)
    STORED_FLAG(IsToturialGuided, mIsToturialGuided)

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
    // "classic", "challenge", "activity" or "unknow"; -1 is the current mode.
    std::string modeString(int mode) const;

    // Values kept in the store as Base64 text: an integer as its decimal digits, a string
    // as it is; a missing key reads as the default.
    void saveDataByKeyValue(const std::string& key, int value);
    int loadIntDataByKey(const std::string& key, int def) const;
    std::string loadStringDataByKey(const std::string& key, const std::string& def) const;

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

private:
    GameData() = default;
    void initData();
    void resetPeriods();

    bool mDebugMode = false;
    StoredProperty<bool> mShakeState{"game_shake_state"};
    StoredProperty<int> mGamePlayedTimes{"playTimes"};
    StoredProperty<int> mShowRatePlayedTimes{"show_rate_play_times"};
    StoredProperty<int> mBestScoreNum{"bestScoreNum"};
    StoredProperty<int> mReviveBeforeScore{"revive_before_score"};
    StoredProperty<int> mReviveLaterAddScore{"revive_later_add_score"};
    StoredProperty<int> mUseReviveTimes{"use_revive_times"};
    StoredProperty<int> mClassicPropGet{"classic_prop_get"};
    StoredProperty<int> mClassicPropUse{"classic_prop_use"};
    StoredProperty<int> mCurGameUsedTime{"cur_game_used_time"};
    StoredProperty<int> mCurClassicFullTime{"cur_classic_used_time"};
    StoredProperty<int> mCurChallengeFullTime{"cur_challenge_used_time"};
    StoredProperty<int> mStarNum{"star_num"};
    StoredProperty<int> mRotateNum{"rotate_num"};
    StoredProperty<int> mUsedPowerBoxId{"used_power_box_id"};
    StoredProperty<int> mClassicBoxOpenScore{"classic_box_open_score"};
    StoredProperty<int> mLastRotatePackTime{"last_rotate_pack_time"};
    StoredProperty<int> mLastEventRotatePackTime{"last_event_rotate_pack_time"};
    std::vector<comboInfo> mComboInfos;
    StoredProperty<int> mCurGameMagnetUseTimes{"cur_magnet_use_times"};
    StoredProperty<int> mRotatePackShowTimes{"rotate_pack_show_times"};
    StoredProperty<bool> mCanShowMagnetTips{"first_magnet_highrisk"};
    StoredProperty<int> mBestMonthScore{"BestMonthScore"};
    StoredProperty<int> mBestWeekScore{"BestWeekScore"};
    StoredProperty<int> mBestTodayScore{"BestTodayScore"};
    StoredProperty<bool> mIsToturialGuided{"toturialGuided"};
    int mLaunchTime = 0;
    int mNewRecordFlags = 0;
};

#undef RUN_VALUE
