// ActivityConfigMgr: which timed event the player sees, and its levels. It reads the
// remote value "event_online", compares it with the event stored on the device and keeps
// it, switches to a built-in event, waits for a new event's content archive (and starts
// its download), or marks it outside its date window. A finished download switches to
// the downloaded content; a failed one to the next of five built-in fallback sets, except
// that a failed download of the event already running keeps what it runs and is tried
// again at a later start, as is the content of an event that runs on a fallback set. It
// loads the event's level records and fixed piece orders, the saved unfinished level,
// the player's current level, the event history with its badges, and the once-a-day
// gate of the event announcement.
//
// It sits between remote configuration and the content download (platform), the
// settings store, the packaged or downloaded level files, and every event screen, which
// read the current event and level here. Game thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activity/ActSpecialLevelInfo.h"
#include "activity/ActivityTypes.h"
#include "core/Ref.h"
#include "framework/helper/StoredProperty.h"

class ActivityConfigMgr : public k2d::Ref {
public:
    // States of the offered event.
    enum State : int32_t {
        kUndecided = 0,
        kWaitingForContent = 1,
        kDownloading = 2,
        kDownloaded = 3,
        kReady = 4,
        kOutsideWindow = 5,
    };
    static constexpr int kBuiltInEvents = 7;
    static constexpr int kFallbackSets = 5;

    static ActivityConfigMgr* getInstance();
    // A manager of its own (tests); the game uses the one instance.
    ActivityConfigMgr();
    ~ActivityConfigMgr() override;

    // Once per process; later calls return at once.
    void init();
    // The same with the remote value given (what init reads from remote configuration).
    void init(const std::string& remoteValue);
    // Starts the pending content download; true when the shop download is seen to.
    bool download();

    [[nodiscard]] int getCurActivityId() const { return mActivityId; }
    [[nodiscard]] int getCurActivityLevel() const { return get__activityCurLevel(); }
    [[nodiscard]] bool isStartActivity() const;
    [[nodiscard]] bool isDownloading() const { return mInfo->state == kDownloading; }
    [[nodiscard]] bool canShowTipDialog() const;
    void toShowTipDialog();
    [[nodiscard]] std::string getLastEventsTime() const;

    STORED_INT(LastShowTipYDay, mLastShowTipYDay)
    STORED_INT(__activityCurLevel, mCurLevel)
    STORED_INT(__activityLoopId, mLoopId)

    // The internal steps, by the names the other parts use.
    void readCurrentActivity();
    void saveCurrentActivity();
    void parseActivityOnline(const std::string& value);
    void downloadActivity(int eventId, int version);
    void load();
    void replaceOnlineActivity(k2d::Ref* payload);
    void replaceOfflineActivity(k2d::Ref* payload);

    // --- level files ---
    void toloadLevelConfig(int configId);
    ActivityConfigInfo* getActivityConfigInfo(int level) const;
    [[nodiscard]] int getAllLevelNums() const { return int(mLevels.size()); }
    [[nodiscard]] bool isMaxLevel(const int& level) const { return level >= getAllLevelNums(); }
    fixedCellInfo* getActivityFixedInfo(int level) const;
    [[nodiscard]] bool isBadgeLevel(const int& level) const;
    [[nodiscard]] bool isPictureLevel(const int& level) const;
    [[nodiscard]] bool isRewardLevel(const int& level) const;
    [[nodiscard]] int getBadgeId(const int& level) const;
    [[nodiscard]] int getPictureId(const int& level) const;
    [[nodiscard]] int getRewardInfo(const int& level) const;
    [[nodiscard]] int getFrontPictureCellNum(const int& activityId, const int& level) const;
    // Adds the reward of `level`, a won reward level, to the player's powers; returns the
    // amount (0, and nothing added, for a level without a reward). The caller credits each
    // win once. A reward owed for `level` is settled by it, in the same write of the store.
    int creditWonReward(int level);

    // --- the reward of a won level still owed ---
    // A win of the current level, called as the level counter moves on from it, in the same
    // frame (so in the same write of the store): a reward level's reward is marked owed until
    // it is credited, so that a game left before the tab shows the win (a kill, another road
    // off the result) keeps it. A reward still owed from an earlier win is credited first.
    void oweRewardOf(int level);
    // Credits the reward still owed and clears the mark in the same write; returns the amount
    // (0 when nothing is owed). Run at each start and by the event map.
    int payOwedReward();
    // The won reward level whose reward is not credited yet; 0 for none.
    [[nodiscard]] int getOwedRewardLevel() const;

    // --- history and badges ---
    void loadHistoryData();
    void updateHistoryData();
    std::vector<std::vector<_Vec3Int>> getAllBadgeInfo();

    // What was decided, for the screens' looks and the tests.
    [[nodiscard]] const _ActSpecialLevelInfo& getSpecialInfo() const { return *mInfo; }
    [[nodiscard]] int getCurEventId() const { return mEventId; }
    [[nodiscard]] int getCurConfigId() const { return mConfigId; }
    [[nodiscard]] int getCurVersion() const { return mVersion; }
    [[nodiscard]] const std::map<int, _Vec2Int>& getHistory() const { return mHistory; }

    ActivityConfigMgr(const ActivityConfigMgr&) = delete;
    ActivityConfigMgr& operator=(const ActivityConfigMgr&) = delete;

private:
    [[nodiscard]] bool insideWindow() const;
    [[nodiscard]] bool runsOnFallbackSet() const;
    void keepInstalledActivity();
    void forgetSavedLevel();

    StoredProperty<int> mLastShowTipYDay{"activity_show_tip_yday"};
    StoredProperty<int> mCurLevel{"activity_level_id"};
    StoredProperty<int> mLoopId{"activity_loop_id"};
    // The stored event, persisted together as "activity_curr_info".
    int mEventId = 0;
    int mActivityId = 0;
    int mConfigId = 1;
    int mVersion = 1;
    bool mInitDone = false;
    bool mDownloadRequested = false;
    bool mHistoryLoaded = false;
    std::unique_ptr<_ActSpecialLevelInfo> mInfo;
    std::map<int, _Vec2Int> mHistory;
    std::map<int, std::unique_ptr<ActivityConfigInfo>> mLevels;
    std::map<int, std::unique_ptr<fixedCellInfo>> mFixed;
};
