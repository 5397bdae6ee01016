// DailyChallengeMgr: the model of the daily challenge, one for the whole run. It holds
//   - the date window and today's date, read once and kept inside 2022 to 2025;
//   - the level catalogue from the packaged files, by month key and day, and the month
//     the calendar has selected;
//   - the progress of every day of the 48 months ("ChallengeSave.data") with the
//     settings-store counters, and the start-up sequence that migrates older stores;
//   - the level in progress ("ChallengeLevel%d.data" for each day) that the board, tray
//     and parking slot read and write, and the task key that marks a level being played
//     across a restart;
//   - the monthly cups: the unlock of a finished month's achievement and the merge of the
//     achievement states the game service reports.
// The screens (calendar, challenge tab, cups page, end dialog), the home tab, the top bar
// and the end of a game call it; it calls the game-services facade and the analytics.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "challenge/ChallengeCache.h"
#include "challenge/ChallengeInfo.h"
#include "challenge/ChallengeKeys.h"
#include "framework/helper/StoredProperty.h"
#include "storage/SaveFailure.h"

// Its accessors are virtual, as the store's are; nothing derives from it.
class DailyChallengeMgr final {
public:
    using DayMap = std::map<int, ChallengeInfo*>;
    using MonthMap = std::map<int, DayMap>;
    // The save version of the current store; 1 is the oldest (text) store, 2 a progress
    // file read as it stands.
    static constexpr int kSaveVersion = 3;

    static DailyChallengeMgr* getInstance();
    // Reads today's date from the clock. The game has one (getInstance); tests make more.
    DailyChallengeMgr();
    ~DailyChallengeMgr();
    DailyChallengeMgr(const DailyChallengeMgr&) = delete;
    DailyChallengeMgr& operator=(const DailyChallengeMgr&) = delete;

    // --- dates and catalogue ---
    [[nodiscard]] int getStartYear() const;
    [[nodiscard]] int getEndedYear() const;
    [[nodiscard]] std::vector<int> getCurDate() const { return {endedYear, curMonth, curDay}; }
    static void formatValidDate(int& year, int& month, int& day);
    void loadChallengeConfig();
    void loadChallengeConfigBinary(int year);
    [[nodiscard]] ChallengeInfo* getChallengeInfo(const std::string& key) const;
    [[nodiscard]] std::vector<ChallengeInfo*> getMonthChallengeInfos(int year, int month) const;
    std::vector<ChallengeInfo*> getCurrentMonthChallengeInfos(bool reset);
    std::vector<ChallengeInfo*> getPreviousMonthChallengeInfos(bool move);
    std::vector<ChallengeInfo*> getNextMonthChallengeInfos(bool move);
    [[nodiscard]] std::vector<std::vector<ChallengeInfo*>> getMonthChallengeInfosVec() const;
    [[nodiscard]] bool isValidMonth(int year, int month) const;
    [[nodiscard]] bool isValidLastMonth(int year, int month) const;
    [[nodiscard]] bool isValidNextMonth(int year, int month) const;
    [[nodiscard]] const MonthMap& getChallengeInfos() const { return challengeInfos; }

    // --- progress ---
    STORED_INT_OPS(virtual, ClgSaveYear, clgSaveYear)
    STORED_INT_OPS(virtual, ClgSaveVersion, clgSaveVersion)
    STORED_INT_OPS(virtual, ClgFinishCount, clgFinishCount)
    STORED_INT_OPS(virtual, UserStartYear, userStartYear)
    void init();
    void updateChallengeCache(int year, int month, int day, float progress);
    void updateChallengeCache(int year, int month, float progress);
    void saveChallengeCache();
    void loadChallengeCache();
    [[nodiscard]] bool isChallengeFinish(int year, int month) const;
    [[nodiscard]] bool isChallengeFinish(int year, int month, int day) const;
    [[nodiscard]] bool isFinish(const std::string& key) const;
    // {finished days of the month (0 without a record), days in the month}.
    [[nodiscard]] std::vector<int> getChallengeProgress(int year, int month) const;
    [[nodiscard]] const ChallengeCache* getMonthCache(int year, int month) const;

    // --- the level in progress ---
    bool toLoad(const std::string& key);
    void reLoad(const std::string& key);
    [[nodiscard]] bool hasCache() const { return hasLevelCache; }
    bool loadLevelCache(const std::string& key);
    void saveLevelCache();
    void clearLevelCache(const std::string& key);
    void initLevelCache();
    void toFinish(const std::string& key);
    void toFailed(const std::string& key);
    void toReplay(const std::string& key);
    void toSync(const std::string& key);
    [[nodiscard]] float getClgLevelPercent(const std::string& key) const;
    [[nodiscard]] virtual std::string getClgLevelTaskKey() const { return clgLevelTaskKey; }
    virtual void setClgLevelTaskKey(const std::string& key);
    virtual std::string readClgLevelTaskKey(const std::string& fallback);
    [[nodiscard]] virtual int getSelYear() const { return selYear; }
    virtual void setSelYear(int year) { selYear = year; }
    [[nodiscard]] virtual int getSelMonth() const { return selMonth; }
    virtual void setSelMonth(int month) { selMonth = month; }
    // The level in progress itself, which the board, tray and parking slot fill in.
    [[nodiscard]] ChallengeInfo* getLevelCache() const { return levelCache.get(); }

    // --- monthly cups ---
    void toUnlockAchievement(int year, int month);
    void loadRemoteAchievement();
    void parseRemoteAchievement(const std::string& text);
    // Month key -> every day of the month finished, for every month of the years shown.
    [[nodiscard]] std::map<int, bool> showAchievementList() const;
    // The same for one year; empty outside the years shown.
    [[nodiscard]] std::map<int, bool> showAchievementList(int year) const;

private:
    [[nodiscard]] ChallengeCache* monthCache(int year, int month);
    // The day's progress from a level's score against its day's target; nothing without
    // a target to measure against.
    void storeScoreProgress(const std::string& key, int score);
    void migrateOldStore(bool& hadOldData);
    // Reads a progress file that the store does not account for (its keys were lost): every
    // month in range is kept. Returns the first year with progress (today's year when none
    // has any), 0 when there is no readable file.
    int recoverProgressFile();
    static bool hasReadableLevelFile(const std::string& key);
    // Day number of a key, 0 when any of its parts is 0.
    static int dayNumberOf(const std::string& key);
    static std::string levelFilePath(int dayNumber);
    static std::string progressFilePath();

    bool isInit = false;
    StoredProperty<int> clgSaveYear{kKeyClgSaveYear};
    StoredProperty<int> clgSaveVersion{kKeyClgSaveVersion};
    StoredProperty<int> clgFinishCount{kKeyClgFinishCount};
    StoredProperty<int> userStartYear{kKeyClgUserStart};
    std::string clgLevelTaskKey;
    int selYear = 0;
    int selMonth = 0;
    MonthMap challengeInfos; // pointers into `records`
    // Owns the catalogue's records that `challengeInfos` points at, so that emptying or
    // reloading the catalogue frees them without deletes by hand.
    std::vector<std::unique_ptr<ChallengeInfo>> records;
    std::map<int, ChallengeCache> challengeCaches;
    std::unique_ptr<ChallengeInfo> levelCache;
    k2d::SaveFailure progressSaveFailure;
    k2d::SaveFailure levelSaveFailure; // the day files', one row for all days
    bool hasLevelCache = false;
    int endedYear = 0;
    int curMonth = 0;
    int curDay = 0;
};
