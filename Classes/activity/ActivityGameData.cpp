/*
 * Holds one event level in a state block and moves that block to and from the save file. gameInit
 * goes on with the block in memory or builds a new one from the level record; during play the
 * accessors read and write it, and addTargetCache declares the win itself. loadCache brings back
 * the block alone, so gameInit has to follow it to supply the record, the result and the jewel
 * bookkeeping. saveCache writes nothing until gameSave or a successful loadCache has set mHasSave.
 */
#include "activity/ActivityGameData.h"

#include <algorithm>
#include <vector>

#include "activity/ActivityConfigMgr.h"
#include "activity/EventLevelCodec.h"
#include "core/Log.h"
#include "core/Random.h"
#include "game/board/ShapeTable.h"
#include "storage/FileUtils.h"

namespace {

constexpr const char* kTag = "ActivityGameData";
constexpr int kSide = 10;
constexpr int kFirstJewel = 11;
constexpr int kLastJewel = 13;
constexpr int kFirstColour = 1;
constexpr int kLastColour = 7;
constexpr int kTraySlots = 3;

std::string savePath()
{
    return k2d::FileUtils::getInstance().getWritablePath() + ActivityGameData::kSaveFile;
}

bool inside(int row, int col)
{
    return row >= 0 && row < kSide && col >= 0 && col < kSide;
}

// A null record becomes an empty optional, so later code tests mLevelInfo and mFixed instead of
// the manager's pointers.
template <class T>
std::optional<T> copyOf(const T* record)
{
    return record ? std::optional<T>(*record) : std::nullopt;
}

} // namespace

ActivityGameData* ActivityGameData::getInstance()
{
    static ActivityGameData instance;
    return &instance;
}

ActivityGameData::ActivityGameData() = default;
ActivityGameData::~ActivityGameData() = default;

bool ActivityGameData::isNeedEx(int kind)
{
    return kind >= kFirstJewel && kind <= kLastJewel;
}

// An index past the record's counts needs 0: with two counts, need(2) is 0, and won() takes that
// target as met.
int ActivityGameData::need(size_t k) const
{
    return mLevelInfo && k < mLevelInfo->targetCounts.size() ? mLevelInfo->targetCounts[k] : 0;
}

void ActivityGameData::copyLayersFromRecord()
{
    if (!mLevelInfo) {
        mBlock->square.fill(0);
        mBlock->cover.fill(0);
        mBlock->under.fill(0);
        return;
    }
    mBlock->square = mLevelInfo->squareLayer;
    mBlock->cover = mLevelInfo->coverLayer;
    mBlock->under = mLevelInfo->underLayer;
}

// Puts the fixed piece order back to its start and empties the slots. Type -1 is what marks a slot
// empty; colour and target 0 go with it.
void ActivityGameData::clearPlay()
{
    mBlock->fixedIndex = 0;
    mBlock->slotType.fill(-1);
    mBlock->slotColour.fill(0);
    mBlock->slotTarget.fill(0);
}

// The target jewels of the level: what each needs and how many lie on the board.
void ActivityGameData::bookTargets()
{
    for (size_t k = 0; k < EventStateBlock::kTargets; ++k) {
        const int t = mBlock->targetIds[k];
        // Just the jewel ids 11 to 13 are booked. Other targets are still counted in the block,
        // but getTouchTarget does not offer them.
        if (isNeedEx(t))
            mTargets[t] = {0, 0, need(k)};
    }
}

void ActivityGameData::gameInit(int level)
{
    ActivityConfigMgr* mgr = ActivityConfigMgr::getInstance();
    const int activity = mgr->getCurActivityId();
    mLevelInfo = copyOf(mgr->getActivityConfigInfo(level));
    mFixed = copyOf(mgr->getActivityFixedInfo(level));
    mResult = kPlaying;
    mTargets.clear();

    // The level whose block is in memory goes on from it, whatever became of its play: a
    // fresh start of the same level is the replay's work.
    if (mBlock && mBlock->activityId == activity && mBlock->level == level) {
        // A score level has no jewels to book, so nothing needs rebuilding.
        if (mBlock->mode == ActivityConfigInfo::kModeScore)
            return;
        for (size_t k = 0; k < EventStateBlock::kTargets; ++k) {
            const int t = mBlock->targetIds[k];
            // Jewels already collected count as placed. With a need of 10, 4 collected, 3 on the
            // board and 1 in the tray, the entry becomes {7, 1, 10}, which leaves two more to
            // offer.
            if (isNeedEx(t))
                mTargets[t] = {mBlock->collected[k], 0, need(k)};
        }
        for (const int8_t kind : mBlock->square)
            if (const auto it = mTargets.find(kind); it != mTargets.end())
                ++it->second.x;
        for (int slot = 0; slot < kTraySlots; ++slot)
            if (const auto it = mTargets.find(mBlock->slotTarget[size_t(slot)]); it != mTargets.end())
                ++it->second.y;
        return;
    }

    mBlock = std::make_unique<EventStateBlock>();
    mBlock->activityId = activity;
    mBlock->level = level;
    mBlock->mode = mLevelInfo ? mLevelInfo->mode : 0;
    if (mLevelInfo && mBlock->mode != ActivityConfigInfo::kModeScore) {
        // The shorter list sets the limit, because each target id is made from a kind and a
        // category at the same index.
        const size_t kinds = std::min(mLevelInfo->targetKinds.size(), mLevelInfo->targetCategories.size());
        for (size_t i = 0; i < kinds && i < EventStateBlock::kTargets; ++i)
            mBlock->targetIds[i] =
                event_codec::targetId(mLevelInfo->targetKinds[i], mLevelInfo->targetCategories[i]);
        // Has to come after the ids are filled in and before the board loop below, which adds the
        // jewels it meets to the entries made here.
        bookTargets();
    }
    if (mLevelInfo)
        for (size_t i = 0; i < ActivityConfigInfo::kCells; ++i) {
            // Cells of 0 or less are not copied; they keep what the new block starts with.
            if (mLevelInfo->squareLayer[i] > 0)
                mBlock->square[i] = mLevelInfo->squareLayer[i];
            if (mLevelInfo->coverLayer[i] > 0)
                mBlock->cover[i] = mLevelInfo->coverLayer[i];
            if (mLevelInfo->underLayer[i] > 0)
                mBlock->under[i] = mLevelInfo->underLayer[i];
            if (const auto it = mTargets.find(mBlock->square[i]); it != mTargets.end())
                ++it->second.x;
        }
    clearPlay();
}

// Starts the same level over from the record copied by gameInit, keeping level, mode and target
// ids. A level counter that a win has moved on in the manager therefore does not change what is
// replayed.
void ActivityGameData::gameReplay()
{
    if (!mBlock)
        return;
    mHasSave = false;
    mResult = kPlaying;
    mBlock->score = 0;
    mBlock->collected.fill(0);
    copyLayersFromRecord();
    clearPlay();
    // Counted afresh from the record, so a replayed level is offered all it needs.
    for (auto& [id, counts] : mTargets) {
        counts.x = int(std::count(mBlock->square.begin(), mBlock->square.end(), id));
        counts.y = 0;
    }
}

void ActivityGameData::deleteSaveFile()
{
    k2d::FileUtils::getInstance().removeFile(savePath());
}

void ActivityGameData::gameSucc()
{
    // The win can be reported twice, by addTargetCache and by the event top bar. Without this
    // check the level counter would move on twice.
    if (mResult == kWon)
        return;
    ActivityConfigMgr* mgr = ActivityConfigMgr::getInstance();
    // Marked owed in the frame that counts the win, so both reach the store in one write.
    mgr->oweRewardOf(mgr->getCurActivityLevel());
    // Follows oweRewardOf, which needs the level just won: a win at level 5 owes the reward of 5
    // and then moves the counter to 6.
    mgr->add__activityCurLevel(1);
    mResult = kWon;
    mHasSave = false;
    deleteSaveFile();
}

void ActivityGameData::gameFail()
{
    mResult = kLost;
    mHasSave = false;
    deleteSaveFile();
}

void ActivityGameData::gameSave()
{
    // Keeps a finished level from writing back the save that gameSucc or gameFail deleted.
    if (mResult != kPlaying)
        return;
    mHasSave = true;
    saveCache();
}

void ActivityGameData::saveCache()
{
    if (!mBlock || !mHasSave)
        return;
    const auto bytes = mBlock->toBytes();
    // A refused write leaves the last whole save in place and the level goes on in memory.
    mSaveFailure.note(k2d::FileUtils::getInstance().writeDataToFile(bytes.data(), bytes.size(), savePath()),
                      kTag, "the event level could not be saved to %s; it goes on unsaved",
                      savePath().c_str());
}

void ActivityGameData::loadCache()
{
    // The block in memory is dropped first, so a missing, unreadable or rejected file leaves no
    // level at all rather than the previous one.
    mBlock.reset();
    mHasSave = false;
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    const std::string path = savePath();
    std::vector<uint8_t> bytes;
    if (!files.isFileExist(path) || !files.readFile(path, bytes))
        return;
    if (auto block = EventStateBlock::fromBytes(bytes)) {
        mBlock = std::make_unique<EventStateBlock>(*block);
        mHasSave = true;
    }
}

// Removes the save but leaves the block in memory, so gameInit for the same event and level still
// goes on from it. Clearing mHasSave keeps saveCache from creating the file again.
void ActivityGameData::clearCache()
{
    mHasSave = false;
    deleteSaveFile();
}

bool ActivityGameData::isScore() const
{
    return mBlock && mBlock->mode == ActivityConfigInfo::kModeScore;
}

bool ActivityGameData::isTarget(int id) const
{
    if (!mBlock || mBlock->mode == ActivityConfigInfo::kModeScore)
        return false;
    return std::find(mBlock->targetIds.begin(), mBlock->targetIds.end(), id) != mBlock->targetIds.end();
}

bool ActivityGameData::isFinishTarget(int id) const
{
    if (!mBlock || !mLevelInfo || mBlock->mode == ActivityConfigInfo::kModeScore)
        return false;
    for (size_t k = 0; k < EventStateBlock::kTargets; ++k)
        if (mBlock->targetIds[k] == id && mBlock->collected[k] >= need(k))
            return true;
    return false;
}

// Id 0 stands for the score; other ids are looked up among the targets, and an unknown one gives
// 0.
int ActivityGameData::getTargetCache(int id) const
{
    if (!mBlock)
        return 0;
    if (id == 0)
        return mBlock->score;
    for (size_t k = 0; k < EventStateBlock::kTargets; ++k)
        if (mBlock->targetIds[k] == id)
            return mBlock->collected[k];
    return 0;
}

// Dereferences the block and the level record unchecked, so callers must test both first, as
// addTargetCache does.
bool ActivityGameData::won() const
{
    // A score goal of 0 or less is never reached. Taken as reached, the first move would
    // win the level here unseen (the level counter moves on, the save goes) while the top
    // bar, which never finishes such a goal, lets the play go on unsaved until it is lost.
    if (mBlock->mode == ActivityConfigInfo::kModeScore)
        return mLevelInfo->scoreGoal > 0 && mBlock->score >= mLevelInfo->scoreGoal;
    for (size_t k = 0; k < EventStateBlock::kTargets; ++k)
        if (mBlock->collected[k] < need(k))
            return false;
    return true;
}

void ActivityGameData::addTargetCache(int id, int amount)
{
    if (!mBlock || !mLevelInfo)
        return;
    const bool score = mBlock->mode == ActivityConfigInfo::kModeScore;
    // Id 0 is accepted on score levels and the other ids on target levels; a mismatch changes
    // nothing and cannot trigger a win.
    if ((id != 0 && score) || (id == 0 && !score))
        return;
    if (id != 0) {
        for (size_t k = 0; k < EventStateBlock::kTargets; ++k)
            if (mBlock->targetIds[k] == id)
                mBlock->collected[k] += amount;
    } else {
        mBlock->score += amount;
    }
    if (won())
        gameSucc();
}

int ActivityGameData::getBoardBlock(int row, int col, int layer) const
{
    if (!mBlock || !inside(row, col))
        return 0;
    // Cells lie row by row: row 2, column 3 is index 23.
    const size_t i = size_t(row * kSide + col);
    switch (layer) {
    case kUnderLayer:
        return mBlock->under[i];
    case kSquareLayer:
        return mBlock->square[i];
    case kCoverLayer:
        return mBlock->cover[i];
    default:
        return 0;
    }
}

void ActivityGameData::setBoardBlock(int row, int col, int square, int cover, int under)
{
    if (!mBlock || !inside(row, col))
        return;
    const size_t i = size_t(row * kSide + col);
    // The layers store one signed byte per cell, so values must lie within -128 to 127.
    mBlock->square[i] = static_cast<int8_t>(square);
    mBlock->cover[i] = static_cast<int8_t>(cover);
    mBlock->under[i] = static_cast<int8_t>(under);
}

int ActivityGameData::getBigBlockHp(int row, int col) const
{
    return getBoardBlock(row, col, kSquareLayer);
}

// Hands out the next type of the fixed order, or -1 when there is none. The index moves on just
// for a valid type, so once the end or an invalid entry is reached, later calls keep returning -1.
int ActivityGameData::getTouchBlock()
{
    if (!mBlock || !mFixed)
        return -1;
    const int at = mBlock->fixedIndex;
    if (at < 0 || at >= int(mFixed->types.size()))
        return -1;
    const int type = mFixed->types[size_t(at)];
    if (!shapes::isValidType(type))
        return -1;
    ++mBlock->fixedIndex;
    return type;
}

_Vec3Int ActivityGameData::getTouchCache(int slot) const
{
    if (!mBlock || slot < 0 || slot >= EventStateBlock::kSlots)
        return {-1, 0, 0};
    const int type = mBlock->slotType[size_t(slot)];
    if (!shapes::isValidType(type))
        return {-1, 0, 0};
    const int colour = mBlock->slotColour[size_t(slot)];
    const int target = mBlock->slotTarget[size_t(slot)];
    // setTouchCache stores values as given, so they are brought into range on reading: colour 9
    // becomes 7, colour 0 becomes 1, and a target outside 11 to 13 becomes 0.
    return {type, std::clamp(colour, kFirstColour, kLastColour), isNeedEx(target) ? target : 0};
}

void ActivityGameData::setTouchCache(int slot, int type, int colour, int target)
{
    if (!mBlock || slot < 0 || slot >= EventStateBlock::kSlots)
        return;
    mBlock->slotType[size_t(slot)] = type;
    mBlock->slotColour[size_t(slot)] = colour;
    mBlock->slotTarget[size_t(slot)] = target;
}

// Picks at random among the unfinished jewels whose placed and offered counts together are below
// the need. With a need of 5 and 2 placed, a jewel qualifies while 2 are offered but not with 3.
// Returns 0 when none qualifies. Nothing is booked here; addTouchTarget does that.
int ActivityGameData::getTouchTarget()
{
    std::vector<int> candidates;
    for (const auto& [id, counts] : mTargets) {
        const bool finished = isFinishTarget(id);
        if (!finished && counts.x + counts.y < counts.z)
            candidates.push_back(id);
    }
    if (candidates.empty())
        return 0;
    return candidates[size_t(k2d::Random::intRange(0, int(candidates.size()) - 1))];
}

void ActivityGameData::addTouchTarget(int id)
{
    if (const auto it = mTargets.find(id); it != mTargets.end())
        ++it->second.y;
}
