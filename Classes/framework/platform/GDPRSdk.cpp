/*
 * Runs the consent flow and paces the reward offers that follow it. A request stores its callback
 * in the one pending slot, then either completes at once outside the consent region or asks Java,
 * whose answer comes back through CallCompletedFunc. The offers rest on one stored integer that
 * packs a date and an offer digit.
 */
#include "framework/platform/GDPRSdk.h"

#include <ctime>

#include "core/Clock.h"
#include "core/Log.h"
#include "framework/platform/CJavaHelperCalls.h"
#include "framework/platform/CallbackSlot.h"
#include "framework/platform/PlatformHelper.h"

namespace {

constexpr const char* kTag = "consent";
constexpr const char* kRemoteSwitch = "showCMP";
constexpr int kLastOfferDigit = 3;

// The one pending answer, outside the object: a new request replaces it unanswered.
CallbackSlot<bool>& pending()
{
    static CallbackSlot<bool> slot;
    return slot;
}

// The consent SDK's bridge, made on first use.
const CJavaHelper& javaConsent()
{
    static const CJavaHelper helper(kConsentClass);
    return helper;
}

// Year mod 100 and day of the year, the date part of the state.
int todayStamp()
{
    const std::tm local = k2d::Clock::localTime();
    // The day index is at most 365, so its part stays below 10000 and the last digit is free for
    // the offer: 1 February 2025 gives 250000 + 310 = 250310, and offer 1 makes it 250311.
    return (local.tm_year + 1900) % 100 * 10000 + local.tm_yday * 10;
}

} // namespace

GDPRSdk* GDPRSdk::getInstance()
{
    static GDPRSdk* const instance = new GDPRSdk();
    return instance;
}

GDPRSdk::GDPRSdk()
{
    GDPRState.read(0);
    mRegion = checkIsGDPRCountry();
}

bool GDPRSdk::init()
{
    GDPRState.read(0);
    mRegion = checkIsGDPRCountry();
    return true;
}

bool GDPRSdk::checkIsGDPRCountry()
{
    return javaConsent().call<bool>("isGDPRCountry");
}

bool GDPRSdk::supportGDPR()
{
    const int value = PlatformHelper::getInstance()->getRemoteInt(kRemoteSwitch);
    k2d::logInfo(kTag, "GdprManager getRemoteInt supportGDPR: %d", value);
    // Any value other than 1, such as 0 or 2, counts as off.
    return value == 1;
}

bool GDPRSdk::canShowLocation()
{
    return javaConsent().call<bool>("canShowLocation");
}

bool GDPRSdk::isShowedGDPR()
{
    return javaConsent().call<bool>("isShowedGDPR");
}

int GDPRSdk::getAdLevels()
{
    return javaConsent().call<int>("getAdLevels");
}

void GDPRSdk::startGDPR(std::function<void(bool)> onDone)
{
    // The slot is filled before the region test because the direct completion below fires it
    // before this method returns.
    pending().set(std::move(onDone));
    if (!mRegion) {
        k2d::logInfo(kTag, "GdprManager is not EU");
        CallCompletedFunc(true);
        return;
    }
    // Zero means never stamped, so starting the form again keeps the earlier date and digit.
    if (GDPRState.get() == 0)
        stampToday(1);
    javaConsent().call("startGDPR");
}

void GDPRSdk::updateGDPR(std::function<void(bool)> onDone)
{
    pending().set(std::move(onDone));
    if (!mRegion) {
        CallCompletedFunc(true);
        return;
    }
    javaConsent().call("updateGDPR");
}

void GDPRSdk::CallCompletedFunc(bool result)
{
    // Set before the callback runs, so the callback already sees consent as checked.
    isCheckedGDPR = true;
    pending().fireOnce(result);
}

void GDPRSdk::ClearCompletedFunc()
{
    pending().clear();
}

void GDPRSdk::stampToday(int digit)
{
    setGDPRState(todayStamp() + digit);
}

void GDPRSdk::updateGDPRState(int digit)
{
    stampToday(digit);
}

int GDPRSdk::checkGDPRState()
{
    // The form was shown but no date was stored: today is stamped, and the first offer waits for
    // another day.
    if (GDPRState.get() == 0 && isShowedGDPR()) {
        stampToday(1);
        return 0;
    }
    const int state = GDPRState.get();
    const int digit = state % 10;
    if (digit > kLastOfferDigit)
        return 0;
    // With 250311 stored, the same day gives 250310 on both sides and no offer; the next day's
    // 250320 differs, so offer 1 is due.
    if (state - digit == todayStamp())
        return 0;
    return digit;
}

int GDPRSdk::getGDPRReward(int level)
{
    // Every level other than 2 and 3 earns 5.
    return level == 3 ? 15 : level == 2 ? 10 : 5;
}
