#include "home/RateDataMgr.h"

#include "core/Clock.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {

constexpr int kDayFactor = 10;
// The count shares its number with the day: more than nine would change the day.
constexpr int kMaxStoredTimes = kDayFactor - 1;

int today()
{
    return Clock::localTime().tm_yday;
}

} // namespace

RateDataMgr* RateDataMgr::_instance = nullptr;

RateDataMgr* RateDataMgr::getInstance()
{
    if (!_instance) {
        _instance = new RateDataMgr();
        _instance->init();
    }
    return _instance;
}

void RateDataMgr::init()
{
    const UserDefault& store = UserDefault::getInstance();
    const int times = store.getIntegerForKey(kKeyRateTimes, 0);
    mShowTimes = times % kDayFactor;
    mCurYDay = times / kDayFactor;
    mRateDone = store.getBoolForKey(kKeyRateDone, false);
}

void RateDataMgr::rollDay()
{
    const int day = today();
    if (day != mCurYDay) {
        mShowTimes = 0;
        mCurYDay = day;
    }
}

bool RateDataMgr::shouldShow()
{
    rollDay();
    return !mRateDone;
}

void RateDataMgr::countShow()
{
    // The settings dialog opens the prompt without the policy, maybe on a new day.
    rollDay();
    ++mShowTimes;
    const int stored = mShowTimes < kMaxStoredTimes ? mShowTimes : kMaxStoredTimes;
    UserDefault::getInstance().setIntegerForKey(kKeyRateTimes, mCurYDay * kDayFactor + stored);
}

void RateDataMgr::markRated()
{
    mRateDone = true;
    UserDefault::getInstance().setBoolForKey(kKeyRateDone, true);
}
