// The daily-challenge model: catalogue, progress, level in progress and cups. Files are
// read and written whole; every rule that needs no state lives in ChallengeDates,
// ChallengeRecords and ChallengeMigration.
#include "challenge/DailyChallengeMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "challenge/ChallengeDates.h"
#include "challenge/ChallengeMigration.h"
#include "challenge/ChallengeRecords.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

using namespace challenge;

namespace {

// Passed with the log line and both save-failure notes, so the model's messages share one name.
constexpr const char* kTag = "DailyChallengeMgr";
// A version-1 saved level kept no target; its progress was measured against this.
constexpr float kOldLevelTarget = 6000.f;

// Month records exist for exactly this range, since the constructor walks the same bounds. A month
// that passes here can therefore be dereferenced from monthCache without a null check.
bool inWindow(int year, int month)
{
    return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= kMonthsInYear;
}

// Zeros mean "no date": day 0 fails isDayOfMonth, and dayNumberOf turns a zero in any part into 0.
struct Date {
    int year = 0, month = 0, day = 0;
};

Date split(const std::string& key)
{
    Date d;
    CLG_Str_To_Int(key, d.year, d.month, d.day);
    return d;
}

// Guards the index day - 1 into a month's progress array. It does not look at which month it is;
// the length of a given month comes from daysInMonth.
bool isDayOfMonth(int day)
{
    return day >= 1 && day <= kMaxDaysInMonth;
}

// The catalogue's copy for a day: its planes, no pieces, score 0.
void copyLevel(const ChallengeInfo& from, ChallengeInfo& to)
{
    // Emptied first, so that nothing of the level held before, such as its score or pieces,
    // carries over into the new day.
    to = ChallengeInfo{};
    to.key = from.key;
    to.covers = from.covers;
    to.fileNums = from.fileNums;
}

} // namespace

DailyChallengeMgr* DailyChallengeMgr::getInstance()
{
    // Built on the first call, and nothing here deletes it, so pointers to it stay good for the
    // whole run.
    static DailyChallengeMgr* instance = new DailyChallengeMgr();
    return instance;
}

// Takes the date once; a run that passes midnight keeps the day it started with. The selected
// month starts as today's, after the clamp.
DailyChallengeMgr::DailyChallengeMgr() : levelCache(std::make_unique<ChallengeInfo>())
{
    const std::tm now = k2d::Clock::localTime();
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 2 is March 2024.
    endedYear = now.tm_year + 1900;
    curMonth = now.tm_mon + 1;
    curDay = now.tm_mday;
    formatValidDate(endedYear, curMonth, curDay);
    selYear = endedYear;
    selMonth = curMonth;
    // Gives every month of the window an empty record up front. saveChallengeCache and the day
    // update dereference monthCache on the strength of this, so no record may be erased later.
    for (int year = kFirstYear; year <= kLastYear; ++year)
        for (int month = 1; month <= kMonthsInYear; ++month)
            challengeCaches[monthKey(year, month)] = {int16_t(year), int16_t(month), 0, {}};
}

DailyChallengeMgr::~DailyChallengeMgr()
{
    // The callback set by loadRemoteAchievement captures this, so it must not outlive the object.
    GameCenterPlatform::getInstance()->clearAchievementInfosCallback();
}

// --- dates and catalogue ---

int DailyChallengeMgr::getStartYear() const
{
    // An unset 0, or anything up to the first year, reads as the first year; a stored 2024 is
    // returned as it is. The upper end is held by init, which lowers a start year later than
    // today's.
    return userStartYear.get() >= kFirstYear + 1 ? userStartYear.get() : kFirstYear;
}

int DailyChallengeMgr::getEndedYear() const
{
    return std::min(endedYear, kLastYear);
}

void DailyChallengeMgr::formatValidDate(int& year, int& month, int& day)
{
    clampToWindow(year, month, day);
}

void DailyChallengeMgr::loadChallengeConfig()
{
    // Pointers handed out earlier by the catalogue getters end with this call, so callers must
    // fetch them again. The index goes before the records it points into.
    challengeInfos.clear();
    records.clear();
    for (int year = getStartYear(); year <= getEndedYear(); ++year)
        loadChallengeConfigBinary(year);
}

// Adds to what is loaded and clears nothing; a day that is already there gets the newer record in
// the index.
void DailyChallengeMgr::loadChallengeConfigBinary(int year)
{
    if (year < kFirstYear || year > kLastYear)
        return;
    const auto bytes =
        k2d::FileUtils::getInstance().getDataFromFile(qvlib::str_Format(kFileChallengeLevels, year));
    for (CatalogueRecord& record : decodeLevels(bytes)) {
        // Held by unique_ptr so that growth of the vector moves only the owners: the addresses
        // kept in challengeInfos stay the same.
        records.push_back(std::make_unique<ChallengeInfo>(std::move(record.info)));
        challengeInfos[record.monthKey][record.day] = records.back().get();
    }
}

// The first number of the key picks the month, the second the day in it. Null means the catalogue
// has no such day, which is also the case for years outside the start and end year, as those are
// not loaded.
ChallengeInfo* DailyChallengeMgr::getChallengeInfo(const std::string& key) const
{
    const std::vector<int> at = CLG_Str_To_Vec(key);
    const auto month = challengeInfos.find(at[0]);
    if (month == challengeInfos.end())
        return nullptr;
    const auto day = month->second.find(at[1]);
    return day == month->second.end() ? nullptr : day->second;
}

std::vector<ChallengeInfo*> DailyChallengeMgr::getMonthChallengeInfos(int year, int month) const
{
    std::vector<ChallengeInfo*> list;
    // Looked up with find, so asking for a month without levels adds no empty entry. The inner map
    // is ordered, which puts the list in day order.
    if (const auto found = challengeInfos.find(monthKey(year, month)); found != challengeInfos.end())
        for (const auto& [day, info] : found->second)
            list.push_back(info);
    return list;
}

std::vector<ChallengeInfo*> DailyChallengeMgr::getCurrentMonthChallengeInfos(bool reset)
{
    // Brings the selection back to today's month as clamped to the window; without it the month
    // selected last is kept.
    if (reset) {
        selYear = endedYear;
        selMonth = curMonth;
    }
    return getMonthChallengeInfos(selYear, selMonth);
}

// With move false this only looks: the step is made on copies and the selection stays. Range is
// not checked here, so a step past the catalogue gives an empty list; isValidLastMonth tells
// beforehand.
std::vector<ChallengeInfo*> DailyChallengeMgr::getPreviousMonthChallengeInfos(bool move)
{
    int year = selYear, month = selMonth;
    previousMonth(year, month);
    if (move)
        selYear = year, selMonth = month;
    return getMonthChallengeInfos(year, month);
}

std::vector<ChallengeInfo*> DailyChallengeMgr::getNextMonthChallengeInfos(bool move)
{
    int year = selYear, month = selMonth;
    nextMonth(year, month);
    if (move)
        selYear = year, selMonth = month;
    return getMonthChallengeInfos(year, month);
}

std::vector<std::vector<ChallengeInfo*>> DailyChallengeMgr::getMonthChallengeInfosVec() const
{
    // Both neighbours are worked out from copies, so the selection does not change. The result
    // holds three lists in the order previous, selected, next, and a list may be empty.
    int beforeYear = selYear, beforeMonth = selMonth, afterYear = selYear, afterMonth = selMonth;
    previousMonth(beforeYear, beforeMonth);
    nextMonth(afterYear, afterMonth);
    return {getMonthChallengeInfos(beforeYear, beforeMonth), getMonthChallengeInfos(selYear, selMonth),
            getMonthChallengeInfos(afterYear, afterMonth)};
}

bool DailyChallengeMgr::isValidMonth(int year, int month) const
{
    return year >= getStartYear() && year <= getEndedYear() && month >= 1 && month <= kMonthsInYear;
}

bool DailyChallengeMgr::isValidLastMonth(int year, int month) const
{
    // The parameters are copies, so stepping them leaves the caller's month alone. Checking the
    // year is enough, because a step leaves the range only by crossing a year's end: from January
    // of the start year it lands in the year before and fails.
    previousMonth(year, month);
    return year >= getStartYear() && year <= getEndedYear();
}

bool DailyChallengeMgr::isValidNextMonth(int year, int month) const
{
    nextMonth(year, month);
    return year >= getStartYear() && year <= getEndedYear();
}

// --- progress ---

ChallengeCache* DailyChallengeMgr::monthCache(int year, int month)
{
    // Uses find and not [], which would add a blank record under a key outside the window.
    const auto found = challengeCaches.find(monthKey(year, month));
    return found == challengeCaches.end() ? nullptr : &found->second;
}

const ChallengeCache* DailyChallengeMgr::getMonthCache(int year, int month) const
{
    const auto found = challengeCaches.find(monthKey(year, month));
    return found == challengeCaches.end() ? nullptr : &found->second;
}

// The order matters: the counters are read first, the version then decides how progress is loaded
// and what the start year is, and the catalogue follows because its range depends on the start
// year. The level left in play comes last, since it needs both the catalogue and the progress.
void DailyChallengeMgr::init()
{
    if (isInit)
        return;
    isInit = true;
    readClgFinishCount(0);
    const int saveYear = readClgSaveYear(0);
    // A store without the key reads as version 1, so a first start and the oldest store take the
    // same branch below.
    const int version = readClgSaveVersion(1);
    readClgLevelTaskKey("");
    const int startYear = readUserStartYear(0);
    // Only fills in the value held in memory; the store gets its key with the first
    // saveChallengeCache.
    if (saveYear == 0)
        clgSaveYear.assign(endedYear);
    if (version == 2) {
        setClgSaveVersion(kSaveVersion);
        setUserStartYear(kFirstYear);
        loadChallengeCache();
    } else if (version == 1) {
        // The store says first start or an old install; a readable progress file says the
        // store was lost. Then the file's months are kept and the old data laid over them.
        const int recoveredFrom = recoverProgressFile();
        bool hadOldData = false;
        migrateOldStore(hadOldData);
        setClgSaveVersion(kSaveVersion);
        // Old data opens the calendar from the first year, a recovered file from the year it
        // reports, and a fresh install from today's year. A new player in 2024 thus sees no months
        // of 2022 or 2023.
        setUserStartYear(hadOldData ? kFirstYear : recoveredFrom ? recoveredFrom : endedYear);
        saveChallengeCache();
    } else {
        if (startYear == 0)
            setUserStartYear(endedYear);
        else if (startYear > endedYear)
            setUserStartYear(std::max(endedYear, kFirstYear));
        loadChallengeCache();
    }
    loadChallengeConfig();
    // A task key left set means the app ended while that day was played: its board is in
    // its level file, and its progress is measured again from it.
    if (!clgLevelTaskKey.empty() && toLoad(clgLevelTaskKey) && getChallengeInfo(clgLevelTaskKey)) {
        // Without a readable level file toLoad supplies the catalogue's copy at score 0, so the
        // day's progress falls to 0 along with the lost board. A day already finished is not
        // touched.
        storeScoreProgress(clgLevelTaskKey, levelCache->score);
        saveChallengeCache();
    }
}

int DailyChallengeMgr::recoverProgressFile()
{
    std::vector<uint8_t> bytes;
    const std::string path = progressFilePath();
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    if (!files.isFileExist(path) || !files.readFile(path, bytes))
        return 0;
    // The saved year is lost with the store, so the count is that of the full window: 4 years of
    // 12 months, 48 records.
    const std::vector<ChallengeCache> months =
        decodeProgress(bytes, size_t(kLastYear - kFirstYear + 1) * kMonthsInYear);
    if (months.empty())
        return 0;
    int firstPlayed = 0;
    int finished = 0;
    for (const ChallengeCache& month : months) {
        challengeCaches[monthKey(month.year, month.month)] = month;
        finished += month.finishCount;
        const bool played =
            std::any_of(month.progress.begin(), month.progress.end(), [](float p) { return p > 0.f; });
        // Keeps the smallest year with progress, whatever order the records come in; 0 stands for
        // none found yet.
        if (played && (!firstPlayed || month.year < firstPlayed))
            firstPlayed = month.year;
    }
    // Every finish counted, replays included, is at least every day finished.
    if (getClgFinishCount() < finished)
        setClgFinishCount(finished);
    k2d::logWarn(kTag, "the challenge's store was lost; its progress file is kept");
    // Not 0 on this path, because init takes 0 to mean that there was no file. The result is also
    // held to today's year, so the start year cannot pass the end year.
    return firstPlayed ? std::min(firstPlayed, getEndedYear()) : endedYear;
}

void DailyChallengeMgr::migrateOldStore(bool& hadOldData)
{
    k2d::UserDefault& store = k2d::UserDefault::getInstance();
    const std::string states = store.getStringForKey(kKeyOldChallengeStates, "");
    const std::string levels = store.getStringForKey(kKeyOldChallengeInfos, "");
    // Goes by the raw text, before parsing: an old store counts as such even if no entry in it can
    // be used.
    hadOldData = !states.empty() || !levels.empty();
    if (!states.empty()) {
        int finished = 0;
        for (const OldDayState& state : parseOldStates(states)) {
            // Only state 1 is a finished day. Others are skipped here; their partial progress
            // comes from the saved levels below.
            if (state.state != 1)
                continue;
            // The update keeps a day outside the month records out of them.
            const Date d = split(state.key);
            updateChallengeCache(d.year, d.month, d.day, ChallengeCache::kFinished);
            ++finished;
        }
        setClgFinishCount(finished);
    }
    for (ChallengeInfo& level : parseOldLevels(levels)) {
        // Date and progress are taken before the level is moved into levelCache, after which its
        // key and score can no longer be relied on.
        const Date d = split(level.key);
        // A score of 3000 gives 0.5. Finished days were entered above and the update leaves those
        // alone, so a leftover level cannot lower them.
        const float progress = float(level.score) / kOldLevelTarget;
        *levelCache = std::move(level);
        // A level file already there and readable is a later game of that day: kept.
        if (!hasReadableLevelFile(levelCache->key))
            saveLevelCache();
        updateChallengeCache(d.year, d.month, d.day, progress);
    }
    // Each migrated level is in its own file now; none of them is being played.
    initLevelCache();
}

// Sets one day's progress in memory; callers write the file with saveChallengeCache. A value below
// the stored one replaces it, as toFailed needs, unless the day is finished.
void DailyChallengeMgr::updateChallengeCache(int year, int month, int day, float progress)
{
    if (!inWindow(year, month) || !isDayOfMonth(day))
        return;
    ChallengeCache* cache = monthCache(year, month);
    float& stored = cache->progress[size_t(day - 1)];
    // Finished is final. This also keeps finishCount exact, since a day can be counted only on the
    // one update that finishes it.
    if (stored >= ChallengeCache::kFinished)
        return;
    // NaN would slip past every comparison and be stored, and infinity would count as finished;
    // both become 0.
    if (!std::isfinite(progress))
        progress = 0.f;
    if (progress >= ChallengeCache::kFinished)
        ++cache->finishCount;
    stored = progress;
}

// Replaces the whole month's record and so, unlike the update for one day, can also take finished
// days back. The remote merge calls it with kFinished only.
void DailyChallengeMgr::updateChallengeCache(int year, int month, float progress)
{
    if (!inWindow(year, month))
        return;
    if (!std::isfinite(progress))
        progress = 0.f;
    ChallengeCache cache{int16_t(year), int16_t(month), 0, {}};
    const int days = daysInMonth(year, month);
    // Matches what isChallengeFinish compares: for February 2024 the count becomes 29, and the
    // entries past day 29 stay 0.
    if (progress >= ChallengeCache::kFinished)
        cache.finishCount = int16_t(days);
    for (int d = 0; d < days; ++d)
        cache.progress[size_t(d)] = progress;
    challengeCaches[monthKey(year, month)] = cache;
}

std::string DailyChallengeMgr::progressFilePath()
{
    return k2d::FileUtils::getInstance().getWritablePath() + kFileChallengeSave;
}

void DailyChallengeMgr::saveChallengeCache()
{
    // Written oldest first and for the full window, played or not, so the number of records
    // depends only on the window and matches the year stored below.
    std::vector<ChallengeCache> months;
    for (int year = kFirstYear; year <= kLastYear; ++year)
        for (int month = 1; month <= kMonthsInYear; ++month)
            months.push_back(*monthCache(year, month));
    progressSaveFailure.note(
        k2d::FileUtils::getInstance().writeDataToFile(encodeProgress(months), progressFilePath()), kTag,
        "the progress file could not be written");
    // Stored with every write, not only when it changes: a first start from 2025 on holds
    // 2025 in memory already, and a store without the key would read fewer months later.
    clgSaveYear.store(kLastYear);
}

void DailyChallengeMgr::loadChallengeCache()
{
    const int saveYear = getClgSaveYear();
    // No usable saved year means no known record count. Returning here also keeps the subtraction
    // below from going negative before it is cast to size_t.
    if (saveYear < kFirstYear)
        return;
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    const std::string path = progressFilePath();
    std::vector<uint8_t> bytes;
    // A missing, unreadable or empty file is not an error: the records stay as they were, which at
    // start-up means blank.
    if (!files.isFileExist(path) || !files.readFile(path, bytes) || bytes.empty())
        return;
    // The saved year tells how many records the file holds: 2023 gives 2 years, 24 records. The
    // later months keep their blank records.
    const size_t count = size_t(saveYear - kFirstYear + 1) * kMonthsInYear;
    for (const ChallengeCache& month : decodeProgress(bytes, count))
        if (inWindow(month.year, month.month))
            challengeCaches[monthKey(month.year, month.month)] = month;
}

bool DailyChallengeMgr::isChallengeFinish(int year, int month) const
{
    const ChallengeCache* cache = getMonthCache(year, month);
    // Relies on finishCount and not on the single days, so both updates must keep it in step with
    // the progress values.
    return cache && cache->finishCount >= daysInMonth(year, month);
}

bool DailyChallengeMgr::isChallengeFinish(int year, int month, int day) const
{
    const ChallengeCache* cache = getMonthCache(year, month);
    return cache && isDayOfMonth(day) && cache->progress[size_t(day - 1)] >= ChallengeCache::kFinished;
}

bool DailyChallengeMgr::isFinish(const std::string& key) const
{
    const Date d = split(key);
    return isChallengeFinish(d.year, d.month, d.day);
}

std::vector<int> DailyChallengeMgr::getChallengeProgress(int year, int month) const
{
    const ChallengeCache* cache = getMonthCache(year, month);
    return {cache ? int(cache->finishCount) : 0, daysInMonth(year, month)};
}

// --- the level in progress ---

int DailyChallengeMgr::dayNumberOf(const std::string& key)
{
    const Date d = split(key);
    // 0 serves as "no day" for the callers, which then touch no file.
    return d.year && d.month && d.day ? dayNumber(d.year, d.month, d.day) : 0;
}

std::string DailyChallengeMgr::levelFilePath(int day)
{
    return k2d::FileUtils::getInstance().getWritablePath() + qvlib::str_Format(kFileChallengeLevel, day);
}

// score means two things: in the catalogue's record it is the target, in the level in progress the
// points reached. 1500 points against a target of 6000 store 0.25.
void DailyChallengeMgr::storeScoreProgress(const std::string& key, int score)
{
    const ChallengeInfo* level = getChallengeInfo(key);
    // A target of 0 or less cannot be divided by; the stored progress then stays as it is.
    if (!level || level->score <= 0)
        return;
    const Date d = split(key);
    updateChallengeCache(d.year, d.month, d.day, float(score) / float(level->score));
}

bool DailyChallengeMgr::toLoad(const std::string& key)
{
    // "" names no day, yet it equals the key of an emptied level in progress: answering true
    // would start a game on a board without squares and without a target.
    if (key.empty())
        return false;
    // The level is already in memory, with moves its file may not have yet; reading the file again
    // would lose them. hasLevelCache keeps its value.
    if (levelCache->key == key)
        return true;
    // Replaces the level in memory even when it fails, so a level still needed must be saved
    // before another day is asked for. If the catalogue lacks the day too, the level stays empty.
    hasLevelCache = loadLevelCache(key);
    if (hasLevelCache)
        return true;
    const ChallengeInfo* level = getChallengeInfo(key);
    if (!level)
        return false;
    copyLevel(*level, *levelCache);
    return true;
}

// Starts the day over from the catalogue. The level file stays on disk until the next save or
// clear, and an unknown key leaves the level in memory unchanged.
void DailyChallengeMgr::reLoad(const std::string& key)
{
    hasLevelCache = false;
    if (const ChallengeInfo* level = getChallengeInfo(key))
        copyLevel(*level, *levelCache);
}

bool DailyChallengeMgr::hasReadableLevelFile(const std::string& key)
{
    const int day = dayNumberOf(key);
    std::vector<uint8_t> bytes;
    // Decoded into a local, because during migration levelCache holds the very level that is
    // waiting to be saved.
    ChallengeInfo level;
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    return day && files.isFileExist(levelFilePath(day)) && files.readFile(levelFilePath(day), bytes) &&
           decodeLevelFile(bytes, level);
}

bool DailyChallengeMgr::loadLevelCache(const std::string& key)
{
    initLevelCache();
    const int day = dayNumberOf(key);
    if (!day)
        return false;
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    const std::string path = levelFilePath(day);
    std::vector<uint8_t> bytes;
    // The decoder writes straight into levelCache, so a failed read empties it again and no
    // half-read board is left behind.
    if (!files.isFileExist(path) || !files.readFile(path, bytes) || !decodeLevelFile(bytes, *levelCache)) {
        initLevelCache();
        return false;
    }
    // Set from the argument so that the next toLoad of this day finds it in memory by its key.
    levelCache->key = key;
    return true;
}

void DailyChallengeMgr::saveLevelCache()
{
    const int day = dayNumberOf(levelCache->key);
    // An incomplete level or one without a valid date is not written, and a file from an earlier
    // save stays as it is.
    if (!levelCache->isComplete() || !day)
        return;
    levelSaveFailure.note(
        k2d::FileUtils::getInstance().writeDataToFile(encodeLevelFile(*levelCache), levelFilePath(day)), kTag,
        "the level file of %d could not be written", day);
}

void DailyChallengeMgr::clearLevelCache(const std::string& /*key*/)
{
    // Taken before initLevelCache, which empties the key the file name is worked out from.
    const int day = dayNumberOf(levelCache->key);
    if (!day)
        return;
    initLevelCache();
    k2d::FileUtils::getInstance().removeFile(levelFilePath(day));
}

void DailyChallengeMgr::initLevelCache()
{
    *levelCache = ChallengeInfo{};
}

// The progress is written before the task key and the level file go. If the app ends in between,
// the next start still finds the day finished, and measuring the level again cannot undo that.
void DailyChallengeMgr::toFinish(const std::string& key)
{
    // Split first, since the steps below empty the task key and the level, and key may refer to
    // the level's own string.
    const Date d = split(key);
    if (!isDayOfMonth(d.day))
        return;
    updateChallengeCache(d.year, d.month, d.day, ChallengeCache::kFinished);
    saveChallengeCache();
    setClgLevelTaskKey("");
    clearLevelCache(key);
    addClgFinishCount(1);
    // Asked after the update, so the day that completes the month counts. Replaying a day of a
    // finished month sends the unlock again.
    if (isChallengeFinish(d.year, d.month))
        toUnlockAchievement(d.year, d.month);
}

void DailyChallengeMgr::toFailed(const std::string& key)
{
    const Date d = split(key);
    if (!isDayOfMonth(d.day))
        return;
    // Has no effect on a finished day: losing a replay does not cost the day its mark.
    updateChallengeCache(d.year, d.month, d.day, 0.f);
    saveChallengeCache();
    setClgLevelTaskKey("");
    clearLevelCache(key);
}

void DailyChallengeMgr::toReplay(const std::string& key)
{
    // A replay drops the board and the partial progress just as a loss does, and a finished day
    // stays finished.
    toFailed(key);
}

// For a game that is left and may be resumed: unlike toFinish and toFailed it keeps the level and
// its file. It does not write the level file; that is up to saveLevelCache.
void DailyChallengeMgr::toSync(const std::string& key)
{
    const Date d = split(key);
    if (!isDayOfMonth(d.day) || !getChallengeInfo(key))
        return;
    hasLevelCache = levelCache->score > 0;
    storeScoreProgress(key, levelCache->score);
    saveChallengeCache();
    setClgLevelTaskKey("");
}

float DailyChallengeMgr::getClgLevelPercent(const std::string& key) const
{
    const Date d = split(key);
    const ChallengeCache* cache = getMonthCache(d.year, d.month);
    return cache && isDayOfMonth(d.day) ? cache->progress[size_t(d.day - 1)] : 0.f;
}

void DailyChallengeMgr::setClgLevelTaskKey(const std::string& key)
{
    // Spares the settings store a write when nothing changes.
    if (key == clgLevelTaskKey)
        return;
    clgLevelTaskKey = key;
    k2d::UserDefault::getInstance().setStringForKey(kKeyClgTaskKey, clgLevelTaskKey);
}

std::string DailyChallengeMgr::readClgLevelTaskKey(const std::string& fallback)
{
    clgLevelTaskKey = k2d::UserDefault::getInstance().getStringForKey(kKeyClgTaskKey, fallback);
    return clgLevelTaskKey;
}

// --- monthly cups ---

void DailyChallengeMgr::toUnlockAchievement(int year, int month)
{
    const std::string id = PlatformConfig::achievementId(monthKey(year, month));
    // An empty id means the month has no achievement on this platform, so neither the event nor
    // the unlock is sent.
    if (id.empty())
        return;
    PlatformHelper::getInstance()->doEventByName(kEventAchievementUpload);
    GameCenterPlatform::getInstance()->unlockAchievement(id);
}

void DailyChallengeMgr::loadRemoteAchievement()
{
    PlatformHelper::getInstance()->doEventByName(kEventAchievementDownload);
    GameCenterPlatform::getInstance()->getAchievementInfos([this](const std::string& text) {
        parseRemoteAchievement(text);
        // Posted after the merge, so that listeners read the updated months. It is posted for an
        // empty answer too.
        k2d::NotificationCenter::getInstance().postNotification(kMsgClgUpdateAchievement);
    });
}

// Takes entries split by commas, each an id and a state split by a bar, as in "a|1,b|0". It merges
// both ways: a month unlocked there is completed here, and a month finished only here is unlocked
// there.
void DailyChallengeMgr::parseRemoteAchievement(const std::string& text)
{
    if (text.empty())
        return;
    bool unlockedThere = false;
    for (const std::string& entry : qvlib::str_Split(text, ",")) {
        const auto parts = qvlib::str_Split(entry, "|");
        int state = 0;
        // One malformed entry is passed over and the rest still count.
        if (parts.size() < 2 || !parseInt(parts[1], state))
            continue;
        const int month = PlatformConfig::achievementMonth(parts[0]);
        if (!month)
            continue;
        if (state == 1) {
            // The month number splits by hundreds: 202403 gives year 2024 and month 3.
            updateChallengeCache(month / 100, month % 100, ChallengeCache::kFinished);
            unlockedThere = true;
        } else if (isChallengeFinish(month / 100, month % 100)) {
            toUnlockAchievement(month / 100, month % 100);
        }
    }
    // One write after the loop covers all entries; without an unlocked one no unlock changed the
    // progress, and the file is left alone.
    if (unlockedThere)
        saveChallengeCache();
}

std::map<int, bool> DailyChallengeMgr::showAchievementList() const
{
    std::map<int, bool> list;
    for (int year = getStartYear(); year <= getEndedYear(); ++year)
        list.merge(showAchievementList(year));
    return list;
}

std::map<int, bool> DailyChallengeMgr::showAchievementList(int year) const
{
    std::map<int, bool> list;
    if (year < getStartYear() || year > getEndedYear())
        return list;
    for (int month = 1; month <= kMonthsInYear; ++month)
        list[monthKey(year, month)] = isChallengeFinish(year, month);
    return list;
}
