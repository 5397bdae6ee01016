// GDPRSdk: the game's side of the privacy-consent flow. The form, the region and the
// consent level belong to the app's Java class GdprSdk; this asks it, starts or re-opens
// the form and takes its one answer (onGDPRShowed, queued for the game thread). It also
// keeps the persisted, date-stamped state that paces the reward offers for players who
// have not fully consented: three offers, on three different days. Game thread only.
#pragma once

#include <functional>

#include "core/Ref.h"
#include "framework/helper/StoredProperty.h"

class GDPRSdk : public k2d::Ref {
public:
    static constexpr int kFullConsent = 2;

    static GDPRSdk* getInstance();

    virtual bool init();
    virtual bool getIsCheckedGDPR() { return isCheckedGDPR; }
    virtual void setIsCheckedGDPR(bool value) { isCheckedGDPR = value; }
    virtual int getGDPRState() { return GDPRState.get(); }
    virtual void setGDPRState(int value) { GDPRState.set(value); }
    virtual void addGDPRState(int n) { GDPRState.add(n); }
    virtual void lessGDPRState() { GDPRState.less(); }
    virtual int readGDPRState(int fallback) { return GDPRState.read(fallback); }

    bool checkIsGDPRCountry();
    bool supportGDPR();
    bool isGDPRCountry() { return mRegion; }
    bool canShowLocation();
    bool isShowedGDPR();
    void startGDPR(std::function<void(bool)> onDone);
    void updateGDPR(std::function<void(bool)> onDone);
    // The answer: marks consent handled in this run and calls the pending callback once.
    void CallCompletedFunc(bool result);
    void ClearCompletedFunc();
    int getAdLevels();

    // The reward offer due today (1 to 3), or 0.
    int checkGDPRState();
    void updateGDPRState(int digit);
    int getGDPRReward(int level);

private:
    GDPRSdk();
    void stampToday(int digit);

    bool isCheckedGDPR = false;
    StoredProperty<int> GDPRState{"key_gdpr_state"};
    bool mRegion = false;
};
