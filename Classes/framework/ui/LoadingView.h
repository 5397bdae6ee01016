// LoadingView: the spinner that blocks the screen while the game waits for the platform
// (a leaderboard, a consent form). A full-window modal layer over a dark mask; when the
// wait outlasts its timeout it tells the player "network_error" and removes itself.
// The dialog manager shows and hides it.
#pragma once

#include "framework/ui/BasicLayer.h"

class LoadingView : public BasicLayer {
public:
    static constexpr const char* kName = "LoadingView";
    static constexpr float kDefaultTimeout = 5.f;

    static LoadingView* create() { return k2d::makeNode<LoadingView>(); }
    LoadingView();
    ~LoadingView() override;

    void setTimeoutData(float seconds) { mTimeout = seconds; }
    void initView() override;
    void onTimeoutCallback();

private:
    float mTimeout = 0.f;
};
