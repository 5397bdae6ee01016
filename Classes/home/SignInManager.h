// SignInManager: the daily sign-in's model for the running game. It keeps the day's
// sign-in record, loaded from and saved to "SignInSave.data" in the writable directory,
// grants the rotate powers of a claim, and holds the gate that lets the home hub open the
// sign-in dialog by itself once a run, after the player has been in a game. The rules
// themselves are the plain functions of SignInRecord.h; this adds the clock, the file and
// the player's store.
//
// It sits between the sign-in dialog, the home hub and home tab, the play screen (which
// arms the gate) and GameData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "home/SignInRecord.h"
#include "storage/SaveFailure.h"

inline constexpr const char* kSignInFile = "SignInSave.data";

class SignInManager : public k2d::Ref {
public:
    // The automatic pop-up's gate.
    enum TipsState : int32_t { kTipsNotArmed = 0, kTipsArmed = 1, kTipsShown = 2 };

    static SignInManager* getInstance();

    // False, the record left as it was, when the file is missing or shorter than a record.
    bool loadData();
    void saveData();
    // A new day's counters in memory; the sign day stays and nothing is saved.
    void toReset();
    // The day check of the dialog's midnight: the counters start again when the day the
    // clock now shows comes after the last claimed one (a clock set back does not).
    void checkNewDay();

    // Rolls the day over first; false for a slot outside 0 to 3.
    bool canSignIn(int slot);
    // Grants the slot's reward and saves; a slot outside 0 to 3 does nothing.
    void toSignIn(int slot);
    // The four slots as the dialog draws them (no day check).
    [[nodiscard]] std::vector<int32_t> getSignInStates(bool videoReady) const;
    [[nodiscard]] int32_t getSignInReward(int slot) const { return signin::reward(slot); }

    [[nodiscard]] int32_t getFreeStage() const { return mRecord.freeStage; }
    [[nodiscard]] int32_t getAdmobStage() const { return mRecord.videoStage; }
    [[nodiscard]] int64_t getFreeTimeInt() const { return mRecord.freeTime; }
    [[nodiscard]] int64_t getFreeClock() const;
    [[nodiscard]] int64_t getResetTimeInt() const;
    [[nodiscard]] const SignInRecord& getRecord() const { return mRecord; }

    void signShowTips();
    [[nodiscard]] bool canShowTips() const;
    void toShowTips() { mTipsState = kTipsShown; }
    [[nodiscard]] int32_t getTipsState() const { return mTipsState; }

    [[nodiscard]] static std::string filePath();

    SignInManager(const SignInManager&) = delete;
    SignInManager& operator=(const SignInManager&) = delete;

private:
    SignInManager() = default;
    ~SignInManager() override = default;
    static signin::Day today();

    int32_t mTipsState = kTipsNotArmed;
    SignInRecord mRecord;
    k2d::SaveFailure mSaveFailure;
};
