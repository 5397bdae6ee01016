// HomeLayer: the home hub, the full screen a returning player lands on. It owns the
// bottom tab bar of four tabs (home, classic records, daily challenge, event) and the one
// container their layers live in; each tab is made the first time it is shown and kept
// for the life of the hub. Shortly after it shows, the hub may open one pop-up by itself
// (the daily sign-in when it is due, else the event announcement); it keeps the tab bar
// above the banner ad, pulses a light on the event tab while another is selected, and
// answers the back key with the quit confirmation.
//
// It sits between the scene manager, which builds it for scene types 2 to 5, and the tab
// layers (HomeLayerBase), the sign-in model and the dialog manager.
#pragma once

#include <array>

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicLayer.h"

class HomeLayerBase;

class HomeLayer : public BasicLayer {
public:
    enum ShowType : int { kHome = 0, kClassic = 1, kChallenge = 2, kActivity = 3 };
    static constexpr int kTabCount = 4;
    static constexpr int kTabTagBase = 100;
    static constexpr int kUnselectedLook = 0;
    static constexpr int kSelectedLook = 1;
    static constexpr const char* kLayout = "ui/home/HomeView.csb";
    static constexpr const char* kSheet = "textures/home_ui.plist";
    static constexpr const char* kSignInTipsKey = "toShowSignInTips";
    static constexpr const char* kActivityTipsKey = "toShowActivityTips";
    static constexpr float kStartUpPopupDelay = 1.f;
    static constexpr float kSwitchDelay = 1.f / 12.f;
    static constexpr float kLightPulse = 1.f;
    static constexpr float kTabLabelWidth = 160.f;

    // A tab layer's maker, given the event-win flag; the tabs of modes not in the game
    // have none.
    using TabMaker = HomeLayerBase* (*)(bool eventWin);

    static HomeLayer* create(ShowType tab, bool unused, bool eventWin);
    bool init(ShowType tab, bool unused, bool eventWin);
    HomeLayer();
    ~HomeLayer() override = default;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void onkeyBack() override;

    // Values above 3 do nothing; the bool is not used.
    void showSubView(int tab, bool unused = false);
    [[nodiscard]] float getBtnGroupPositionY(bool apply, bool bannerShown) const;
    void setActivityLightVisible(bool visible);

    void msgBannerShowed(k2d::Ref* sender);
    void msgBannerHided(k2d::Ref* sender);
    void msgChangeToChallenge(k2d::Ref* sender);
    void msgHomeToActivity(k2d::Ref* sender);
    void toShowSignInTips(float dt);
    // The event announcement: at start-up when no sign-in is due, or once the event's
    // content has arrived.
    void toShowActivityTips(float dt);
    void msgShowActivityTip(k2d::Ref* sender);

    [[nodiscard]] ShowType getCurTab() const { return mCurTab; }
    [[nodiscard]] HomeLayerBase* getTabLayer(int tab) const;
    [[nodiscard]] float getBaseY() const { return mBaseY; }

private:
    void setTabBarY(float lift);

    ShowType mCurTab = kHome;
    std::array<HomeLayerBase*, kTabCount> mTabLayers{}; // children of the container
    std::array<k2d::Node*, kTabCount> mTabButtons{};    // in the bound layout
    std::array<k2d::Node*, kTabCount> mTabLabels{};
    k2d::Node* mTabBar = nullptr;
    k2d::Node* mContainer = nullptr;
    k2d::Node* mSelectLight = nullptr;
    float mBaseY = 0.f;
    bool mEventWin = false;
    bool mSecondFlag = false;
    ResLease mSheets{ResLease::sheet(kSheet)};
};
