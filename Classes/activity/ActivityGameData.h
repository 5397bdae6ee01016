// ActivityGameData: the state of the event level being played: its score or target
// counters, its board in three layers, the place in its fixed piece order, the four
// offered pieces (three tray slots and the parking slot), the result, and the
// bookkeeping that decides when a new piece carries a target jewel. All of it is one
// 392-byte state block (EventStateBlock), which is also "EventSave.data", the save of an
// unfinished level.
//
// The event tab and the result dialog start levels here; the event board, the tray and
// the parking slot read and write the block during play; the event top bar reads the
// counters; the event manager drops and reloads the save when the event changes. No
// value of the save or of a level file reaches outside an array through it. Game thread.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "activity/ActivityTypes.h"
#include "activity/EventStateBlock.h"
#include "core/Ref.h"
#include "storage/SaveFailure.h"

class ActivityGameData : public k2d::Ref {
public:
    static constexpr const char* kSaveFile = "EventSave.data";
    enum Result : int32_t { kPlaying = 0, kWon = 1, kLost = 2 };
    enum Layer : int { kUnderLayer = 0, kSquareLayer = 1, kCoverLayer = 2 };
    static constexpr int kParkingSlot = 3;

    static ActivityGameData* getInstance();
    ActivityGameData();
    ~ActivityGameData() override;

    void gameInit(int level);
    void gameReplay();
    void gameSucc();
    void gameFail();
    void gameSave();
    void saveCache();
    void loadCache();
    void clearCache();
    [[nodiscard]] bool hasCache() const { return mHasSave; }

    [[nodiscard]] bool isScore() const;
    [[nodiscard]] bool isTarget(int id) const;
    [[nodiscard]] bool isFinishTarget(int id) const;
    [[nodiscard]] static bool isNeedEx(int kind);
    [[nodiscard]] int getTargetCache(int id) const;
    void addTargetCache(int id, int amount);

    [[nodiscard]] int getBoardBlock(int row, int col, int layer) const;
    void setBoardBlock(int row, int col, int square, int cover, int under);
    [[nodiscard]] int getBigBlockHp(int row, int col) const;

    int getTouchBlock();
    // {type, colour, target} of slot 0..3; {-1, 0, 0} when empty, unknown or unusable.
    [[nodiscard]] _Vec3Int getTouchCache(int slot) const;
    void setTouchCache(int slot, int type, int colour, int target);
    int getTouchTarget();
    void addTouchTarget(int id);

    [[nodiscard]] int getGameResult() const { return mResult; }
    [[nodiscard]] const EventStateBlock* getStateBlock() const { return mBlock.get(); }
    [[nodiscard]] const ActivityConfigInfo* getLevelInfo() const
    {
        return mLevelInfo ? &*mLevelInfo : nullptr;
    }

    ActivityGameData(const ActivityGameData&) = delete;
    ActivityGameData& operator=(const ActivityGameData&) = delete;

private:
    [[nodiscard]] int need(size_t k) const;
    [[nodiscard]] bool won() const;
    void bookTargets();
    void copyLayersFromRecord();
    void clearPlay();
    void deleteSaveFile();

    // Copies taken when the level starts: reloading the level files replaces the manager's
    // records, and the level in play goes on with the ones its board was built from.
    std::optional<ActivityConfigInfo> mLevelInfo;
    std::optional<fixedCellInfo> mFixed;
    std::unique_ptr<EventStateBlock> mBlock;
    bool mHasSave = false;
    k2d::SaveFailure mSaveFailure;
    int32_t mResult = kPlaying;
    // Target jewel id -> {placed, offered, need}.
    std::map<int, _Vec3Int> mTargets;
};
