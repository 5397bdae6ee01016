/*
 * Holds the player's records, counters and remote settings behind one shared object, filled on
 * first use. initData loads the stored values and the remote configuration, then resetPeriods
 * clears the month, week and day records whose time has passed. Those records are dated through
 * getRecordTime and setRecordTime, which both work with mLaunchTime, so resetPeriods sets that
 * first. During play updateBestScore raises the records and notes in mNewRecordFlags which kinds
 * were beaten, until resetNewRecord clears them.
 */
#include "app/GameData.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "app/ReturningPlayer.h"
#include "core/Clock.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/PlatformHelper.h"
#include "scene/Director.h"
#include "storage/UserDefault.h"

namespace {

constexpr const char* kNewRecordFlagKey = "new_record_flag";
constexpr const char* kTodayOpenKey = "today_open_time";
constexpr const char* kTimeSuffix = "Time";
constexpr const char* kFirstGuideStart = "first_guide_start";

// Remote-configuration names.
constexpr const char* kClassicAdLimits = "classic_adi_cfg";
constexpr const char* kChallengeAdLimits = "challenge_adi_cfg";
constexpr const char* kGiftUnlock = "Rotate_Gift_Unlock";
constexpr const char* kGiftCoolDown = "Rotate_Gift_CDTime";
constexpr const char* kEventGiftCoolDown = "Activity_Rotate_Gift_CDTime";
constexpr const char* kGiftTable = "Rotate_Gift_cfg";

constexpr float kTrayMarginOfHeight = 0.1f;

// Monday to the following Sunday share one key.
int weekKey(const std::tm& t)
{
    // Gives the day of the year of the Sunday before the week. A Wednesday with tm_yday 100 gives
    // 100 - 3 = 97, the Sunday that ends the same week gives 104 - 0 - 7 = 97, and the Monday
    // after it 105 - 1 = 104.
    return t.tm_yday - t.tm_wday - (t.tm_wday == 0 ? 7 : 0);
}

// The piece-kind bound by score, as a ladder of lower bounds.
struct CellKindBand {
    int from;
    int to;
    int kind;
};
constexpr CellKindBand kCellKindBands[] = {
    {1000, 3000, 17},   {3000, 5000, 20},   {5000, 7000, 22},   {7000, 9000, 26},       {9000, 11000, 28},
    {11000, 13000, 30}, {13000, 14000, 32}, {15000, 17000, 34}, {17000, INT32_MAX, 36},
};
constexpr int kCellKindLowest = 12;

int64_t nowSeconds()
{
    return k2d::Clock::now();
}

} // namespace

GameData* GameData::getInstance()
{
    // initData runs while this static is still being initialized, so nothing it calls may come
    // back to getInstance: entering the initialization again is undefined behaviour.
    static GameData* const instance = [] {
        auto* data = new GameData();
        data->initData();
        return data;
    }();
    return instance;
}

void GameData::initData()
{
    PlatformHelper* platform = PlatformHelper::getInstance();
    mDebugMode = false;
    mCurScoreNum = 0;
    mPreAdsState = 0;
    // Computed once, so the director must know its window size before the first getInstance. A
    // height of 1280 gives 128.
    mTouchBoardMarginBottom = kTrayMarginOfHeight * k2d::Director::getInstance()->getWinSize().height;
    mChallengeKey.clear();
    mClassicCellType.clear();
    mChallengeFinish = false;
    mChallengePercent = 0.f;
    mGameMode = kModeClassic;

    const AdLimits classic = parseAdLimits(platform->getRemoteString(kClassicAdLimits));
    mClassicScoreLimit = classic.score;
    mClassicTimeLimit = classic.seconds;
    const AdLimits challenge = parseAdLimits(platform->getRemoteString(kChallengeAdLimits));
    mChallengeScoreLimit = challenge.score;
    mChallengeTimeLimit = challenge.seconds;

    mIsNewRecord = false;
    readShakeState(false);
    for (StoredProperty<int>* scores : {&mBestScoreNum, &mBestMonthScore, &mBestWeekScore, &mBestTodayScore})
        scores->read(0);
    // The flags are read back from the store, so a kind of record already announced stays so after
    // a restart, until resetNewRecord.
    mNewRecordFlags = k2d::UserDefault::getInstance().getIntegerForKey(kNewRecordFlagKey, 0);
    for (StoredProperty<int>* counter :
         {&mGamePlayedTimes, &mShowRatePlayedTimes, &mReviveBeforeScore, &mReviveLaterAddScore,
          &mUseReviveTimes, &mClassicPropGet, &mClassicPropUse, &mCurClassicFullTime, &mCurChallengeFullTime,
          &mStarNum, &mRotateNum, &mUsedPowerBoxId, &mClassicBoxOpenScore})
        counter->read(0);

    // Has to follow the loop above, which loads the number of games played. The comparison is made
    // on the count as it was loaded.
    mIsRotatePackOpen = mGamePlayedTimes.get() >= platform->getRemoteInt(kGiftUnlock);
    mRotatePackInterval = platform->getRemoteInt(kGiftCoolDown);
    mEventRotatePackInterval = platform->getRemoteInt(kEventGiftCoolDown);

    for (StoredProperty<int>* counter : {&mLastRotatePackTime, &mLastEventRotatePackTime, &mCurGameUsedTime,
                                         &mCurGameMagnetUseTimes, &mRotatePackShowTimes})
        counter->read(0);
    readCanShowMagnetTips(true);
    mMagenetCountDown = 0;

    getComboInfo();
    resetPeriods();

    // The flag lives only in the store. A store lost with its copy reads it false; then the
    // saves decide, so that a player's games do not meet the tutorial again.
    if (!readIsToturialGuided(false) && !k2d::UserDefault::getInstance().hasKey(mIsToturialGuided.key()) &&
        returning_player::savesShowPlay())
        setIsToturialGuided(true);
    // True at each launch until the tutorial flag is set, so the event and mIsFirstOpen mean that
    // the tutorial is still open, not that this is the very first start.
    if (!getIsToturialGuided()) {
        platform->doEventByName(kFirstGuideStart);
        mIsFirstOpen = true;
    } else {
        mIsFirstOpen = false;
    }
}

// Records of a month, week or day that has passed start again; compared are only the
// month, the week key and the day of the year, never the year.
void GameData::resetPeriods()
{
    // Set before any stamp is read, because getRecordTime falls back on it.
    mLaunchTime = static_cast<int>(nowSeconds());
    const std::tm now = k2d::Clock::localTime(mLaunchTime);
    auto stamped = [this](const char* key) { return k2d::Clock::localTime(getRecordTime(key)); };

    // A record without a stamp reads as stamped now, so it is kept. One stamped on 31 January and
    // read on 1 February is set to 0 and stamped anew, which keeps later scores of February at the
    // next launch.
    if (stamped(mBestMonthScore.key()).tm_mon != now.tm_mon) {
        setBestMonthScore(0);
        setRecordTime(mBestMonthScore.key());
    }
    if (weekKey(stamped(mBestWeekScore.key())) != weekKey(now)) {
        setBestWeekScore(0);
        setRecordTime(mBestWeekScore.key());
    }
    if (stamped(mBestTodayScore.key()).tm_yday != now.tm_yday) {
        setBestTodayScore(0);
        setRecordTime(mBestTodayScore.key());
    }
    const int opened = getRecordTime(kTodayOpenKey);
    // A missing stamp reads as mLaunchTime and so has today's date; the first test catches that
    // case and writes the first stamp.
    if (opened == mLaunchTime || k2d::Clock::localTime(opened).tm_yday != now.tm_yday)
        setRecordTime(kTodayOpenKey);
}

void GameData::getComboInfo()
{
    const std::vector<comboInfo> table =
        parseComboTable(PlatformHelper::getInstance()->getRemoteString(kGiftTable));
    // Appends to the list, so a second call would enter the table twice; initData calls this once.
    mComboInfos.insert(mComboInfos.end(), table.begin(), table.end());
}

int GameData::getRecordTime(const char* key)
{
    return k2d::UserDefault::getInstance().getIntegerForKey((std::string(key) + kTimeSuffix).c_str(),
                                                            mLaunchTime);
}

void GameData::setRecordTime(const char* key)
{
    // Writes the launch time, not the moment of the call, so a record is dated by when
    // resetPeriods last ran.
    k2d::UserDefault::getInstance().setIntegerForKey((std::string(key) + kTimeSuffix).c_str(), mLaunchTime);
}

// Returns true only when a kind of record is beaten for the first time since the flags were
// cleared. With all bests at 300 and no flags, 350 raises the four records and returns true; 360
// then raises them again but returns false. An equal score is no record.
bool GameData::updateBestScore(int score)
{
    bool changed = false;
    auto mark = [this, &changed](int bit) {
        if (!(mNewRecordFlags & bit)) {
            mNewRecordFlags |= bit;
            changed = true;
        }
    };
    auto storeFlags = [this] {
        k2d::UserDefault::getInstance().setIntegerForKey(kNewRecordFlagKey, mNewRecordFlags);
    };

    if (score > mBestScoreNum.get()) {
        setBestScoreNum(score);
        mark(kRecordAllTime);
    }
    if (score > mBestMonthScore.get()) {
        setBestMonthScore(score);
        setRecordTime(mBestMonthScore.key());
        mark(kRecordMonth);
    }
    if (score > mBestWeekScore.get()) {
        setBestWeekScore(score);
        setRecordTime(mBestWeekScore.key());
        mark(kRecordWeek);
    }
    if (score > mBestTodayScore.get()) {
        setBestTodayScore(score);
        setRecordTime(mBestTodayScore.key());
        if (!(mNewRecordFlags & kRecordToday)) {
            // Storing here also saves the bits marked above, since all the flags share one number.
            mNewRecordFlags |= kRecordToday;
            storeFlags();
            return true;
        }
    }
    if (changed)
        storeFlags();
    return changed;
}

void GameData::resetNewRecord()
{
    // Memory and store are cleared together; otherwise the next launch would load the old bits and
    // updateBestScore would not report those records.
    mNewRecordFlags = 0;
    k2d::UserDefault::getInstance().setIntegerForKey(kNewRecordFlagKey, 0);
}

int GameData::rotatePackageCount(int n) const
{
    return comboCount(mComboInfos, n);
}

bool GameData::canShowPackage() const
{
    // A stamp of 0, the default, lies so far back that the wait counts as over. With an interval
    // of 300 and a stamp of 1000, the answer turns true at 1300.
    return nowSeconds() - mLastRotatePackTime.get() >= mRotatePackInterval;
}

bool GameData::canEventShowPackage() const
{
    // Has its own stamp and interval, so showing one package does not delay the other.
    return nowSeconds() - mLastEventRotatePackTime.get() >= mEventRotatePackInterval;
}

// Scores from 14000 to 14999 have no band of their own and take the lowest bound.
int GameData::getMaxCellKind() const
{
    for (const CellKindBand& band : kCellKindBands) {
        // The lower end belongs to the band and the upper end does not: a score of 3000 gives 20,
        // not 17. Below 1000 no band matches and the result is 12.
        if (mCurScoreNum >= band.from && mCurScoreNum < band.to)
            return band.kind;
    }
    return kCellKindLowest;
}

std::string GameData::modeString(int mode) const
{
    static constexpr const char* kNames[] = {"classic", "challenge", "activity"};
    // -1 names the mode now running: the store reads its own member.
    const int which = mode == kCurrentMode ? mGameMode : mode;
    // Any number outside 0 to 2 gives the fallback name, so the table is not read past its ends.
    return which >= 0 && which < 3 ? kNames[which] : "unknow";
}

// Stores the number as encoded decimal text. It must be read back through loadIntDataByKey or
// loadStringDataByKey, which decode it; a plain integer read would not.
void GameData::saveDataByKeyValue(const std::string& key, int value)
{
    const std::string digits = std::to_string(value);
    k2d::UserDefault::getInstance().setStringForKey(
        key.c_str(),
        kesuSaveData(reinterpret_cast<const unsigned char*>(digits.data()), unsigned(digits.size())));
}

int GameData::loadIntDataByKey(const std::string& key, int def) const
{
    const k2d::UserDefault& store = k2d::UserDefault::getInstance();
    // The key is looked up first, so the default stands for a missing entry only, and a stored 0
    // comes back as 0.
    if (!store.hasKey(key.c_str()))
        return def;
    // Text that decodes to no number reads as 0, as a number written over would.
    return std::atoi(kesuParseData(store.getStringForKey(key.c_str())).c_str());
}

// Decodes as loadIntDataByKey does but keeps the text: a 42 saved by saveDataByKeyValue comes back
// as its two digits.
std::string GameData::loadStringDataByKey(const std::string& key, const std::string& def) const
{
    const k2d::UserDefault& store = k2d::UserDefault::getInstance();
    if (!store.hasKey(key.c_str()))
        return def;
    return kesuParseData(store.getStringForKey(key.c_str()));
}
