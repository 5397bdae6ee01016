/*
 * Puts the clock, the save file and the player's store around the plain rules of namespace signin,
 * which work on the one record held here. The file is read once, at the first getInstance; from
 * then on the record lives in memory, and here only a claim writes it out. canSignIn brings the
 * record to the current day before it answers, while the state and clock queries read it as it
 * stands.
 */
#include "home/SignInManager.h"

#include "app/GameData.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {
constexpr const char* kTag = "SignIn";
} // namespace

SignInManager* SignInManager::getInstance()
{
    // When nothing could be loaded the default record stays, and it needs no roll-over because its
    // counters are zero already.
    static SignInManager* instance = [] {
        auto* made = new SignInManager();
        if (made->loadData())
            signin::rollOver(made->mRecord, today());
        return made;
    }();
    return instance;
}

signin::Day SignInManager::today()
{
    const std::tm now = Clock::localTime();
    return {now.tm_year + 1900, now.tm_yday};
}

std::string SignInManager::filePath()
{
    return FileUtils::getInstance().getWritablePath() + kSignInFile;
}

bool SignInManager::loadData()
{
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance().readFile(filePath(), bytes))
        return false;
    const std::optional<SignInRecord> record = signin::decode(bytes);
    if (!record) {
        logWarn(kTag, "%s holds %zu bytes, not a record in range", kSignInFile, bytes.size());
        return false;
    }
    mRecord = *record;
    return true;
}

void SignInManager::saveData()
{
    mSaveFailure.note(FileUtils::getInstance().writeDataToFile(signin::encode(mRecord), filePath()), kTag,
                      "could not write %s", kSignInFile);
}

void SignInManager::toReset()
{
    signin::resetDay(mRecord);
}

void SignInManager::checkNewDay()
{
    signin::rollOver(mRecord, today());
}

bool SignInManager::canSignIn(int slot)
{
    if (slot < 0 || slot >= signin::kSlotCount)
        return false;
    // With the dialog left open past midnight the record still holds yesterday's counters, and
    // video slots claimed then would be refused today.
    signin::rollOver(mRecord, today());
    return signin::canClaim(mRecord, slot, Clock::now());
}

// Does not ask whether the slot is free: without a true from canSignIn first, a slot still cooling
// down would pay out again.
void SignInManager::toSignIn(int slot)
{
    if (slot < 0 || slot >= signin::kSlotCount)
        return;
    // The gift is on disk before the claim: a kill between the two writes leaves the claim
    // open again rather than a claim whose gift never came.
    GameData::getInstance()->addRotateNum(signin::reward(slot));
    UserDefault::getInstance().flush();
    signin::claim(mRecord, slot, Clock::now(), today());
    saveData();
}

std::vector<int32_t> SignInManager::getSignInStates(bool videoReady) const
{
    const auto states = signin::states(mRecord, videoReady, Clock::now());
    return {states.begin(), states.end()};
}

int64_t SignInManager::getFreeClock() const
{
    return signin::freeClock(mRecord, Clock::now());
}

int64_t SignInManager::getResetTimeInt() const
{
    return signin::nextMidnight(Clock::now());
}

void SignInManager::signShowTips()
{
    // Arms from the first state only, so a gate that has been shown stays shut for the rest of the
    // run.
    if (mTipsState == kTipsNotArmed)
        mTipsState = kTipsArmed;
}

bool SignInManager::canShowTips() const
{
    return mTipsState == kTipsArmed && mRecord.videoStage < signin::kVideoSlots;
}
