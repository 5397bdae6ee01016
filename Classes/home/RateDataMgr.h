// RateDataMgr: what the rate prompt remembers: whether the player has rated, and how many
// prompts opened on the current day (counted and stored, gating nothing). Both live in
// the settings store: "rate_done", and "rate_times" = day of the year x 10 + the count.
//
// It sits between the rate policy and dialog and the settings store.
#pragma once

#include "core/Ref.h"

inline constexpr const char* kKeyRateTimes = "rate_times";
inline constexpr const char* kKeyRateDone = "rate_done";

class RateDataMgr : public k2d::Ref {
public:
    // Made and initialised by its first user; never freed.
    static RateDataMgr* getInstance();

    void init();
    // Starts a new day's count when the day changed; then whether the player has not rated.
    bool shouldShow();
    // One more prompt today, stored at once.
    void countShow();
    // The player rated; stored at once.
    void markRated();

    virtual int getShowTimes() { return mShowTimes; }
    virtual void setShowTimes(int times) { mShowTimes = times; }
    virtual int getCurYDay() { return mCurYDay; }
    virtual void setCurYDay(int day) { mCurYDay = day; }
    virtual bool getIsRateDone() { return mRateDone; }
    virtual void setIsRateDone(bool done) { mRateDone = done; }

    static RateDataMgr* _instance;

private:
    RateDataMgr() = default;
    ~RateDataMgr() override = default;
    void rollDay();

    int mShowTimes = 0;
    int mCurYDay = 0;
    bool mRateDone = false;
};
