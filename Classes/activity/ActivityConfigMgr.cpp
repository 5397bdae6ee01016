/*
 * Decides which event runs by comparing the remote offer, held in mInfo, with the stored event,
 * held in the manager's own id fields. init has to come first: it restores the stored values,
 * parses the offer and, when the content can be played, loads the levels. A new downloadable event
 * waits for download(), whose result comes back as a notification to one of two replace handlers.
 * Each switch of event follows one order: the old event's level goes into the history, the ids are
 * replaced and saved, then the level and the unfinished save are reset.
 */
#include "activity/ActivityConfigMgr.h"

#include <algorithm>
#include <cstdio>

#include "activity/ActivityGameData.h"
#include "activity/ActivityNotify.h"
#include "activity/EventArchiveCheck.h"
#include "activity/EventHistory.h"
#include "activity/EventLevelCodec.h"
#include "activity/EventOnlineValue.h"
#include "activity/EventSpecialLevels.h"
#include "activity/EventStateBlock.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Random.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/CDownAsset.h"
#include "framework/platform/PlatformConfig.h"
#include "framework/platform/PlatformHelper.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace {

constexpr const char* kTag = "CDownAsset";
constexpr const char* kCurrentKey = "activity_curr_info";
constexpr const char* kHistoryKey = "activity_history_data";
// The won reward level whose reward is not credited yet (missing or 0: nothing owed). Read
// from the store each time, never cached: what the store holds is what a kill leaves.
constexpr const char* kOwedRewardKey = "activity_reward_owed";
constexpr const char* kRemoteKey = "event_online";
constexpr const char* kRemoteEvent = "e_event_remote_get";
constexpr const char* kContentFolder = "activity/";
constexpr const char* kArchivePath = "/Korvane/%d-%d.zip";
constexpr const char* kLevelFile = "activity/event_%d.bin";
constexpr const char* kFixedFile = "activity/eventFixed_%d.txt";
// Number of the level file that is read when the requested config has no file of its own.
constexpr int kFallbackConfig = 1;
constexpr int kRememberedEvent = 7; // the built-in event whose progress a new device may pick up

// Patterns with a single placeholder leave b unused, which printf formatting permits. Text beyond
// 95 characters would be cut off.
std::string formatted(const char* pattern, int a, int b = 0)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Position of a level in a special-level table, or -1.
template <size_t N>
int indexIn(const std::array<int, N>& table, int level)
{
    const auto it = std::find(table.begin(), table.end(), level);
    return it == table.end() ? -1 : int(it - table.begin());
}

} // namespace

ActivityConfigMgr* ActivityConfigMgr::getInstance()
{
    static ActivityConfigMgr* instance = new ActivityConfigMgr();
    return instance;
}

namespace {

// The level of the event's save in the writable directory, when one is there and readable.
bool savedLevelOf(int eventId, int& level)
{
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + ActivityGameData::kSaveFile;
    std::vector<uint8_t> bytes;
    if (!files.isFileExist(path) || !files.readFile(path, bytes))
        return false;
    const auto block = EventStateBlock::fromBytes(bytes);
    // A save of another event, or one with a level below 1, does not count. The output is written
    // only on success, so the caller's default level survives a failure.
    if (!block || block->activityId != eventId || block->level < 1)
        return false;
    level = block->level;
    return true;
}

} // namespace

ActivityConfigMgr::ActivityConfigMgr() : mInfo(std::make_unique<_ActSpecialLevelInfo>()) {}

ActivityConfigMgr::~ActivityConfigMgr()
{
    // The observers registered for a download capture this, so they must not outlive the manager.
    k2d::NotificationCenter::getInstance().removeAllObservers(this);
}

void ActivityConfigMgr::init()
{
    if (mInitDone)
        return;
    init(PlatformHelper::getInstance()->getRemoteString(kRemoteKey));
}

void ActivityConfigMgr::init(const std::string& remoteValue)
{
    if (mInitDone)
        return;
    // Set before the work starts, so whichever init overload runs first decides the event and any
    // later call does nothing.
    mInitDone = true;
    // A reward won just before the game last ended, and never shown, is paid before the
    // offered event can replace the one it was won in.
    payOwedReward();
    // The stored event and level must be in memory before the offer is parsed: parsing compares
    // the ids and may file the current level in the history.
    readCurrentActivity();
    readLastShowTipYDay(0);
    read__activityCurLevel(1);
    read__activityLoopId(1);
    parseActivityOnline(remoteValue);
    // The installed content stays playable while its update downloads.
    if (mInfo->state == kReady || mInfo->state == kDownloading)
        load();
}

void ActivityConfigMgr::readCurrentActivity()
{
    mEventId = 0;
    mActivityId = 0;
    mConfigId = 1;
    mVersion = 1;
    const std::string value = k2d::UserDefault::getInstance().getStringForKey(kCurrentKey, "");
    if (value.empty())
        return;
    // Missing or unreadable pieces leave the defaults set above: "9-3-3" gives event 9, activity 3
    // and config 3, with version still 1.
    const auto pieces = qvlib::str_Split(value, "-");
    int* fields[] = {&mEventId, &mActivityId, &mConfigId, &mVersion};
    for (size_t i = 0; i < pieces.size() && i < std::size(fields); ++i)
        if (const auto n = event_online::parseNumber(pieces[i], true))
            *fields[i] = *n;
}

void ActivityConfigMgr::saveCurrentActivity()
{
    char value[64];
    // The order must match the field list in readCurrentActivity. Event 12 in version 2 on
    // fallback set 3 is stored as "12-3-3-2".
    std::snprintf(value, sizeof value, "%d-%d-%d-%d", mEventId, mActivityId, mConfigId, mVersion);
    k2d::UserDefault::getInstance().setStringForKey(kCurrentKey, value);
}

void ActivityConfigMgr::forgetSavedLevel()
{
    ActivityGameData::getInstance()->clearCache();
}

void ActivityConfigMgr::parseActivityOnline(const std::string& value)
{
    _ActSpecialLevelInfo& info = *mInfo;
    info.rawValue = value;
    k2d::logInfo(kTag, "CDownAsset ------> event %s", value.c_str());
    const auto offered = event_online::parseOnlineValue(value);
    // On a first parse the window is still 0 to 0 here, so isStartActivity stays false although
    // the state is ready; init still loads a level set.
    if (!offered) {
        k2d::logInfo(kTag, "CDownAsset ------> event remote config parse fail!");
        info.state = kReady;
        return;
    }
    // Starts from an event that plays its own content; the branches below put the stored activity
    // and config back where the installed content goes on running.
    info.eventId = info.activityId = info.configId = offered->eventId;
    info.version = offered->version;
    info.randomFlag = offered->randomFlag;
    info.startTime = static_cast<time_t>(offered->start);
    info.endTime = static_cast<time_t>(offered->end);

    if (offered->eventId == mEventId && offered->version == mVersion) {
        info.state = kReady;
        info.activityId = mActivityId;
        info.configId = mConfigId;
        // A downloadable event whose content never arrived plays a fallback set; its
        // archive is fetched again at each start inside the window until it lands.
        if (runsOnFallbackSet() && insideWindow())
            downloadActivity(offered->eventId, offered->version);
        return;
    }
    PlatformHelper::getInstance()->doEventByValue(kRemoteEvent, "activity_id", offered->eventId);

    // A built-in event is switched to at once, even outside its window, which isStartActivity
    // checks separately. A new version of the built-in event already stored does not enter here:
    // stored 5 version 1 and offered 5 version 2 goes on to the download below.
    if (offered->eventId <= kBuiltInEvents && offered->eventId != mEventId) {
        // Must run before the ids change, because it files the current level under the event still
        // stored in them.
        updateHistoryData();
        int level = 1;
        // With no stored event, a history entry of level 2 or more for this event supplies the
        // starting level. A readable save, checked next, takes precedence over it.
        if (offered->eventId == kRememberedEvent && mEventId == 0) {
            const auto it = mHistory.find(kRememberedEvent);
            if (it != mHistory.end() && it->second.y >= 2)
                level = it->second.y;
        }
        // No event in the store (a first start, or a store lost with its copy) while a
        // readable save of this event is there: that is the player's level in it, kept.
        const bool savedHere = mEventId == 0 && savedLevelOf(offered->eventId, level);
        set__activityCurLevel(level);
        if (!savedHere)
            forgetSavedLevel();
        mEventId = mActivityId = mConfigId = offered->eventId;
        mVersion = offered->version;
        saveCurrentActivity();
        info.state = kReady;
        return;
    }
    const int64_t now = k2d::Clock::now();
    // The window includes its start and excludes its end, as in insideWindow.
    if (now < offered->start || now >= offered->end)
        info.state = kOutsideWindow;
    else if (offered->eventId != mEventId)
        info.state = kWaitingForContent;
    else {
        // Until the new version is in place the installed one is what runs.
        info.activityId = mActivityId;
        info.configId = mConfigId;
        downloadActivity(offered->eventId, offered->version);
    }
}

bool ActivityConfigMgr::runsOnFallbackSet() const
{
    // Only a failed download stores an activity id that differs from a downloadable event's id.
    // Event 12 with activity 3 runs on a fallback set; event 12 with activity 12 and config 4 has
    // its content and merely uses a packaged level set.
    return mEventId > kBuiltInEvents && mActivityId != mEventId;
}

bool ActivityConfigMgr::download()
{
    // Makes sure the offer has been judged before its state is read; after the first init this
    // returns at once.
    init();
    // The request is handled once per manager. The first call returns false when no event is
    // waiting for content, and later calls return true without looking at the state.
    if (mDownloadRequested)
        return true;
    mDownloadRequested = true;
    if (mInfo->state != kWaitingForContent)
        return false;
    k2d::logInfo(kTag, "CDownAsset ------> event download start");
    downloadActivity(mInfo->eventId, mInfo->version);
    return true;
}

void ActivityConfigMgr::downloadActivity(int eventId, int version)
{
    // The state and both observers are set before the download starts, so even an immediate result
    // would find its handler, and the handler's new state would not be overwritten here.
    mInfo->state = kDownloading;
    auto& centre = k2d::NotificationCenter::getInstance();
    centre.addObserver(this, kMsgEventUpdateSucc, [this](k2d::Ref* p) { replaceOnlineActivity(p); });
    centre.addObserver(this, kMsgEventUpdateFail, [this](k2d::Ref* p) { replaceOfflineActivity(p); });
    std::string saveDir = k2d::FileUtils::getInstance().getWritablePath();
    // Adds the separator only where it is missing: both "/data" and "/data/" give
    // "/data/activity/".
    const std::string contentDir =
        saveDir + (saveDir.empty() || saveDir.back() != '/' ? "/" : "") + kContentFolder;
    const std::string path = formatted(kArchivePath, eventId, version);
    const std::string primary = PlatformConfig::resourceHost() + path;
    const std::string fallback = PlatformConfig::fallbackHost() + path;
    // The version is part of the archive name, so versions of one event stay apart: event 12 in
    // version 3 is "12-3.zip".
    const std::string zipName = formatted("%d-%d.zip", eventId, version);
    // An event of a random packaged set may come without levels of its own.
    const bool ownLevels = mInfo->randomFlag <= 1;
    CDownAsset::DownFile(CDownAsset::kKindEvent, primary.c_str(), fallback.c_str(), zipName.c_str(),
                         saveDir.c_str(), contentDir.c_str(), event_archive::checkFor(eventId, ownLevels));
}

void ActivityConfigMgr::replaceOnlineActivity(k2d::Ref*)
{
    k2d::logInfo(kTag, "CDownAsset ------> event_update_succ");
    // Drops the success and failure observers together, so one download has one outcome; the next
    // download registers its own pair.
    k2d::NotificationCenter::getInstance().removeAllObservers(this);
    _ActSpecialLevelInfo& info = *mInfo;
    info.state = kDownloaded;
    updateHistoryData();
    // Kept because the next line overwrites the id. It tells a new event, which starts at level 1,
    // from a new version of the same event, which keeps the player's level.
    const int previous = mEventId;
    mEventId = mActivityId = mConfigId = info.activityId = info.configId = info.eventId;
    mVersion = info.version;
    // Only the config changes here, so the levels come from a packaged set while the badges still
    // follow the event's own activity id.
    if (info.randomFlag > 1)
        mConfigId = info.configId = k2d::Random::intRange(1, kFallbackSets);
    saveCurrentActivity();
    if (previous != mEventId)
        set__activityCurLevel(1);
    // The unfinished level belongs to the content just replaced, so it is cleared before load
    // reads the cache again.
    forgetSavedLevel();
    load();
    // Posted after load, so listeners that query the manager find the new levels in place.
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
}

void ActivityConfigMgr::replaceOfflineActivity(k2d::Ref*)
{
    k2d::logInfo(kTag, "CDownAsset ------> event_update_fail");
    k2d::NotificationCenter::getInstance().removeAllObservers(this);
    _ActSpecialLevelInfo& info = *mInfo;
    // A failed download also ends as downloaded: from here on there is a set to play, and both
    // isStartActivity and canShowTipDialog accept this state.
    info.state = kDownloaded;
    if (info.eventId == mEventId) {
        keepInstalledActivity();
        return;
    }
    // The clamp keeps a stored number outside the range from naming a set that does not exist: 0
    // becomes 1 and 9 becomes 5.
    const int set = std::clamp(get__activityLoopId(), 1, kFallbackSets);
    info.activityId = info.configId = set;
    // Files the old event's level while the stored ids still name that event; they are replaced
    // just below.
    updateHistoryData();
    mEventId = info.eventId;
    mActivityId = mConfigId = set;
    mVersion = info.version;
    saveCurrentActivity();
    set__activityCurLevel(1);
    forgetSavedLevel();
    // Moves the rotation on for the next failed download of a new event: 4 is followed by 5, and 5
    // by 1.
    set__activityLoopId(set < kFallbackSets ? set + 1 : 1);
    load();
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
}

// A failed download of the event already running (a new version, or the content it never
// got) changes nothing: the installed version or fallback set goes on with the player's
// level and unfinished level, and the stored version stays, so a later start fetches the
// archive again.
void ActivityConfigMgr::keepInstalledActivity()
{
    k2d::logInfo(kTag, "CDownAsset ------> event %d-%d kept, version %d not installed", mEventId, mVersion,
                 mInfo->version);
    // Points the offer back at the installed content. mVersion is left alone, so at the next start
    // the versions still differ if the same offer returns.
    mInfo->activityId = mActivityId;
    mInfo->configId = mConfigId;
    // The levels as installed; the unfinished level, read at the start, stays as it is.
    toloadLevelConfig(mConfigId);
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
}

void ActivityConfigMgr::load()
{
    // Takes the config from the offer's record, so callers must have set mInfo->configId before
    // they call this.
    toloadLevelConfig(mInfo->configId);
    ActivityGameData::getInstance()->loadCache();
}

bool ActivityConfigMgr::insideWindow() const
{
    const int64_t now = k2d::Clock::now();
    return mInfo->startTime <= now && now < mInfo->endTime;
}

bool ActivityConfigMgr::isStartActivity() const
{
    const int32_t s = mInfo->state;
    // A running download counts as started here, while canShowTipDialog leaves it out and holds
    // the announcement back until the content is settled.
    return (s == kDownloading || s == kDownloaded || s == kReady) && insideWindow();
}

bool ActivityConfigMgr::canShowTipDialog() const
{
    const int32_t s = mInfo->state;
    return mInfo->eventId >= 1 && (s == kDownloaded || s == kReady) && insideWindow() &&
           event_online::dayOfYear(k2d::Clock::now()) != getLastShowTipYDay();
}

void ActivityConfigMgr::toShowTipDialog()
{
    setLastShowTipYDay(event_online::dayOfYear(k2d::Clock::now()));
}

std::string ActivityConfigMgr::getLastEventsTime() const
{
    return event_online::timeLeftText(int64_t(mInfo->endTime) - k2d::Clock::now());
}

// --- level files ---

void ActivityConfigMgr::toloadLevelConfig(int configId)
{
    // The set is exactly what this file holds: a shorter set loaded after a longer one
    // must not keep the old one's last levels (the map's end is the event's last level).
    mLevels.clear();
    // Both maps are emptied before any file is opened, so a missing or empty level file leaves no
    // levels and no fixed orders.
    mFixed.clear();
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    // The number actually used is kept for the fixed-order file too, so orders and levels come
    // from the same set: without event_12.bin, config 12 reads event_1.bin and eventFixed_1.txt.
    int n = configId;
    std::string path = formatted(kLevelFile, n);
    if (!files.isFileExist(path)) {
        n = kFallbackConfig;
        path = formatted(kLevelFile, n);
    }
    std::vector<uint8_t> bytes;
    if (!files.isFileExist(path) || !files.readFile(path, bytes) || bytes.empty()) {
        k2d::logWarn("ActivityConfigMgr", "no level file for config %d", configId);
        return;
    }
    for (ActivityConfigInfo& info : event_codec::decodeLevelFile(bytes)) {
        // The id is copied out before the record is moved. If a file repeats a level id, the later
        // record replaces the earlier one.
        const int id = info.levelId;
        mLevels[id] = std::make_unique<ActivityConfigInfo>(std::move(info));
    }
    const std::string fixedPath = formatted(kFixedFile, n);
    std::vector<uint8_t> text;
    // The fixed orders are optional; without them the levels stay loaded and getActivityFixedInfo
    // returns null.
    if (!files.isFileExist(fixedPath) || !files.readFile(fixedPath, text) || text.empty())
        return;
    for (auto& [level, order] : event_codec::decodeFixedOrders(std::string(text.begin(), text.end())))
        mFixed[level] = std::make_unique<fixedCellInfo>(std::move(order));
}

// The manager keeps ownership: the pointer is valid until the next toloadLevelConfig, which
// destroys the records. An unknown level gives null.
ActivityConfigInfo* ActivityConfigMgr::getActivityConfigInfo(int level) const
{
    const auto it = mLevels.find(level);
    return it == mLevels.end() ? nullptr : it->second.get();
}

fixedCellInfo* ActivityConfigMgr::getActivityFixedInfo(int level) const
{
    const auto it = mFixed.find(level);
    return it == mFixed.end() ? nullptr : it->second.get();
}

bool ActivityConfigMgr::isBadgeLevel(const int& level) const
{
    return indexIn(event_levels::kBadgeLevels, level) >= 0;
}

bool ActivityConfigMgr::isPictureLevel(const int& level) const
{
    return indexIn(event_levels::kPictureLevels, level) >= 0;
}

bool ActivityConfigMgr::isRewardLevel(const int& level) const
{
    return indexIn(event_levels::kRewardLevels, level) >= 0;
}

int ActivityConfigMgr::getBadgeId(const int& level) const
{
    const int i = indexIn(event_levels::kBadgeLevels, level);
    // 0 means that the level has no badge. The activity id is used rather than the event id, so an
    // event on a fallback set awards that set's badges.
    return i < 0 ? 0 : event_levels::kBadgeNumbers[size_t(i)] + mActivityId * event_levels::kBadgeIdFactor;
}

int ActivityConfigMgr::getPictureId(const int& level) const
{
    const int i = indexIn(event_levels::kPictureLevels, level);
    return i < 0 ? 0 : event_levels::kPictureIds[size_t(i)];
}

int ActivityConfigMgr::getRewardInfo(const int& level) const
{
    const int i = indexIn(event_levels::kRewardLevels, level);
    return i < 0 ? 0 : event_levels::kRewardAmounts[size_t(i)];
}

int ActivityConfigMgr::creditWonReward(int level)
{
    if (!isRewardLevel(level))
        return 0;
    const int amount = getRewardInfo(level);
    GameData::getInstance()->addRotateNum(amount);
    // Clears the mark only if it is for this level; a reward owed for another level must stay
    // owed.
    if (getOwedRewardLevel() == level)
        k2d::UserDefault::getInstance().deleteValueForKey(kOwedRewardKey);
    return amount;
}

void ActivityConfigMgr::oweRewardOf(int level)
{
    if (!isRewardLevel(level))
        return;
    // The store has room for one owed level, so an earlier debt is paid before its mark is
    // overwritten.
    payOwedReward();
    k2d::UserDefault::getInstance().setIntegerForKey(kOwedRewardKey, level);
}

int ActivityConfigMgr::payOwedReward()
{
    const int level = getOwedRewardLevel();
    if (level == 0)
        return 0;
    // The mark is removed first, so creditWonReward finds nothing left to settle. A stored level
    // that is not a reward level is dropped in the same way, with 0 returned.
    k2d::UserDefault::getInstance().deleteValueForKey(kOwedRewardKey);
    const int amount = creditWonReward(level);
    k2d::logInfo("ActivityConfigMgr", "the reward of won level %d (%d) was still owed: credited", level,
                 amount);
    return amount;
}

int ActivityConfigMgr::getOwedRewardLevel() const
{
    return k2d::UserDefault::getInstance().getIntegerForKey(kOwedRewardKey, 0);
}

int ActivityConfigMgr::getFrontPictureCellNum(const int&, const int& level) const
{
    int n = 0;
    // Counts the picture levels up to and including this one, and relies on the table being in
    // ascending order. If it held 10, 20 and 30, level 20 would give 2 and level 9 would give 0.
    for (const int picture : event_levels::kPictureLevels) {
        if (picture > level)
            break;
        ++n;
    }
    return n;
}

// --- history and badges ---

void ActivityConfigMgr::loadHistoryData()
{
    // Set even when the store is empty, so the history is read once and later calls cannot
    // overwrite the entries in memory.
    mHistoryLoaded = true;
    const std::string value = k2d::UserDefault::getInstance().getStringForKey(kHistoryKey, "");
    if (value.empty())
        return;
    k2d::logInfo("ActivityConfigMgr", "ActivityConfigMgr::loadHistoryData %s", value.c_str());
    mHistory = event_history::parse(value);
}

void ActivityConfigMgr::updateHistoryData()
{
    if (!mHistoryLoaded)
        loadHistoryData();
    const int level = getCurActivityLevel();
    // Level 1 means that nothing has been won yet, so such an event gets no entry.
    if (level < 2)
        return;
    // An entry only moves upwards: a recorded level 9 is not replaced by 9 or less, for example
    // when an event is played again from level 1.
    const auto it = mHistory.find(mEventId);
    if (it != mHistory.end() && it->second.y >= level)
        return;
    // x holds the activity whose content was played and y the level reached; parseActivityOnline
    // reads y back as a starting level.
    mHistory[mEventId] = {mActivityId, level};
    const std::string value = event_history::format(mHistory);
    k2d::logInfo("ActivityConfigMgr", "ActivityConfigMgr::saveHistoryData %s", value.c_str());
    if (!value.empty())
        k2d::UserDefault::getInstance().setStringForKey(kHistoryKey, value);
}

std::vector<std::vector<_Vec3Int>> ActivityConfigMgr::getAllBadgeInfo()
{
    if (!mHistoryLoaded)
        loadHistoryData();
    // The running event is passed separately because its history entry may be absent or behind the
    // current level; switching events is what brings it up to date.
    return event_history::badgeList(mHistory, mEventId, mActivityId, getCurActivityLevel());
}
