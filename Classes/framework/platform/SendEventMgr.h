// SendEventMgr: the analytics events that need memory across games or launches: play
// days, the games of the first week with their attribution events, the first and second
// classic games, score milestones, the end of a classic game, power-up use and the
// daily-challenge states. Its counters and once-only flags live in the settings store;
// it sends through PlatformHelper. Game thread only.
#pragma once

#include <cstdint>
#include <string>

#include "framework/helper/StoredProperty.h"

// Its accessors are virtual, as the store's are; nothing derives from it.
class SendEventMgr final {
public:
    static SendEventMgr* getInstance();

    STORED_INT_OPS(virtual, TodayDate, mTodayDate)
    STORED_INT_OPS(virtual, TodayPlays, mTodayPlays)
    STORED_INT_OPS(virtual, FirstOpen, mFirstOpen)
    STORED_INT_OPS(virtual, PlayTimes, mPlayTimes)
    STORED_FLAG_OPS(virtual, FB_GameFirstPutCell, mFirstPutCell)
    STORED_FLAG_OPS(virtual, FB_GameFirstPlay, mFirstPlay)
    STORED_FLAG_OPS(virtual, FB_GameSecondPlay, mSecondPlay)
    STORED_FLAG_OPS(virtual, FB_ScoreFirst10000, mFirst10000)
    STORED_FLAG_OPS(virtual, FB_ScoreFirst15000, mFirst15000)
    STORED_FLAG_OPS(virtual, FB_ScoreFirst20000, mFirst20000)

    void init();
    void sendGameDays();
    void sendPlayTimes();
    void send_Classic_Plays();
    void send_Classic_Score(int newTotal);
    void send_Classic_Over(bool isNewBest, int reliveTimes);
    void send_Classic_Magnet();
    void send_Classic_OpenBox();
    // 0 restart, 1 success, 2 fail, 3 start; any other value sends nothing.
    void send_Challenge_State(int type);
    void send_Challenge_placeCell();

    // "in_challenge": a day key "year,month,day" as YYYYMMDD, any other key as it is.
    static std::string challengeDay(const std::string& dayKey);

private:
    // The singleton, set once by the first getInstance and never freed.
    static SendEventMgr* _instance;

    SendEventMgr() = default;
    void sendChallenge(const std::string& name);

    StoredProperty<int> mTodayDate{"total_today_date"};
    StoredProperty<int> mTodayPlays{"total_anthor_day"};
    StoredProperty<int> mFirstOpen{"key_20152_first_open"};
    StoredProperty<int> mPlayTimes{"key_20152_play_times"};
    StoredProperty<bool> mFirstPutCell{"first_put_cell"};
    StoredProperty<bool> mFirstPlay{"game_first_play"};
    StoredProperty<bool> mSecondPlay{"game_second_play"};
    StoredProperty<bool> mFirst10000{"first10000"};
    StoredProperty<bool> mFirst15000{"first15000"};
    StoredProperty<bool> mFirst20000{"first20000"};
    int64_t mLaunchTime = 0;
};
