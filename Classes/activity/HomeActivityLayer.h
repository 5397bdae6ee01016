// HomeActivityLayer: the event tab of the home hub. While the event runs it shows the
// event's level map, a path of level icons two to a row that scrolls under a fixed
// frame, with the play button on the current level, the time left, and the badge,
// rules and settings buttons; before the event starts a coming-soon panel, and while its
// content downloads a downloading panel. Opened just after a badge or reward level was
// won, it plays that level's completion over the new map: the badge flies onto its icon,
// or the reward box opens and the reward is credited (once); then the path grows on to
// the next level. Built without a win, it credits a reward still owed from a win that
// never reached it.
//
// It sits on HomeLayerBase and the engine's table view, and reads everything it shows
// from the event manager; its play button hands the level to the event's run state.
#pragma once

#include "core/RefPtr.h"
#include "framework/helper/ResLease.h"
#include "home/HomeLayerBase.h"
#include "widgets/TableView.h"

namespace k2d {
class ImageView;
class Sprite;
} // namespace k2d

class ActivityHomeCell;

class HomeActivityLayer : public HomeLayerBase,
                          public k2d::TableViewDelegate,
                          public k2d::TableViewDataSource {
public:
    static constexpr const char* kLayout = "ui/home/HomeActivity.csb";
    static constexpr const char* kSheet = "textures/activity_home.plist";
    static constexpr const char* kComingSoonImage = "textures/bg/coming_soon.png";
    static constexpr int kTagRules = 10000;
    static constexpr int kTagPlay = 10001;
    static constexpr int kTagSettings = 10002;
    static constexpr float kRowWidth = 708.f;
    static constexpr float kMapWidth = 720.f;
    static constexpr float kGrowthTick = 0.005f;

    static HomeActivityLayer* createLayer(bool eventWin);
    bool init(bool eventWin);
    HomeActivityLayer() = default;
    ~HomeActivityLayer() override;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void showDialog(float delay) override;
    void hideDialog() override;

    void tableCellTouched(k2d::TableView*, k2d::TableViewCell*) override {}
    k2d::Size tableCellSizeForIndex(k2d::TableView* table, int index) override;
    k2d::TableViewCell* tableCellAtIndex(k2d::TableView* table, int index) override;
    int numberOfCellsInTableView(k2d::TableView* table) override;

    void msgRefreshMap(k2d::Ref* payload);
    void updateView();

    // The completion of the level before the current one.
    void showSpecialLevelCompletedAni();
    void showRewardLevelCompletedAni();
    void showNextLevelAni(int badgeId);
    void showRewardNextLevelAni(int kind, int amount);
    void onProgressLoad(float dt);
    void onProgressLoad1(float dt);
    void onProgressLoad2(float dt);

    [[nodiscard]] k2d::TableView* getMapTable() const { return mTable; }
    [[nodiscard]] int getCurLevel() const { return mCurLevel; }
    [[nodiscard]] unsigned getLastRow() const { return mLastRow; }
    // The tab was made just after a badge or reward level was won.
    [[nodiscard]] bool wasOpenedForAWin() const { return mOpenedForAWin; }

private:
    // The steps of updateView: the looks of a running event or of its panel, the earlier
    // build dropped, the coming-soon or downloading panel, the map with its play button,
    // the map scrolled to the level, the time left and the end of the event, and the
    // completion of the level just won.
    void showLooks(bool map);
    void dropBuilt();
    void buildPanel(bool started);
    void buildMap();
    void centreMap();
    void showTimeAndEnd();
    void playTheWin();
    // The preparation common to both completions: the rows in view as they were before
    // the win (false without a map), then the won level's icon and path pieces (false
    // when its row or icon is not in view).
    bool drawBeforeTheWin();
    bool takeWonLevel();
    void landBadge();
    void openedBox();
    // Shows a path piece at height 0 and grows it in `stage` (1 to 3).
    bool startGrowth(k2d::ImageView* piece, int stage);
    void growTick(int stage);
    void redrawMap();
    [[nodiscard]] ActivityHomeCell* cellOfRow(int row) const;
    [[nodiscard]] k2d::Node* addDimming(uint8_t opacity, int z);

    k2d::TableView* mTable = nullptr;  // a child of the layer
    k2d::Node* mPanelLayout = nullptr; // the coming-soon or downloading layout in "panel_come"
    int mCurLevel = 0;
    unsigned mLastRow = 0;
    int mLevelCount = 0;
    bool mEventWin = false;
    bool mOpenedForAWin = false;
    int mActivityId = 0;
    // The completion in progress. The icon and path pieces belong to the map's cells, which
    // a rebuild of the map (new content arriving) drops while the completion still plays:
    // held here, they outlive it, and the completion ends by drawing the new map.
    int mWonLevel = 0;
    k2d::RefPtr<k2d::ImageView> mGrowing;
    k2d::RefPtr<k2d::Node> mNextOverlay;
    int mFullHeight = 0;
    int mGrowCounter = 0;
    k2d::Sprite* mFlying = nullptr; // a child of the layer
    k2d::RefPtr<k2d::Sprite> mDoneIcon;
    ResLease mMapSheets; // the event's art of the map shown
    // Its sheet, and the coming-soon picture once shown; let go of before the map's art.
    ResLease mSheets{ResLease::sheet(kSheet)};
};
