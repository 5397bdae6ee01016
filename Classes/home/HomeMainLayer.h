// HomeMainLayer: the hub's home tab, where a player lands: the entry to today's daily
// challenge with the month's progress, the entry to a classic game, and a top row with
// the rotate-power counter that opens the shop, the daily sign-in (with a red point while
// a free claim waits) and the settings. A debug build adds a small debug menu.
//
// It sits between the hub (HomeLayer) and the screens and pop-ups it opens: a game
// through the scene manager, the settings and sign-in dialogs and the shop by name.
#pragma once

#include "home/HomeLayerBase.h"

class HomeMainLayer : public HomeLayerBase {
public:
    static constexpr const char* kLayout = "ui/home/HomeMain.csb";
    static constexpr const char* kRedPointKey = "update_sign_red_state";
    static constexpr const char* kLoopAnimation = "loop";
    static constexpr float kRedPointEvery = 1.f;
    static constexpr float kRedPointFade = 0.5f;
    static constexpr int kDebugMenuZ = 99;
    // The big buttons' captions stay clear of their icons.
    static constexpr float kCaptionWidth = 300.f;

    HomeMainLayer() = default;
    bool init() { return HomeLayerBase::init(); }

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void runOpenTimeline() override;

    void msgRefreshUserRotate(k2d::Ref* sender);
    void updateSignRedPoint();
    void debugView();
    // Shows the event level the debug menu just set.
    void showDebugLevel(int level);

private:
    int mYear = 0;
    int mMonth = 0;
    int mDay = 0;
};
