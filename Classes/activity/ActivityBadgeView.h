// ActivityBadgeView: the full-screen collection of the badges won in events, one row per
// event: its title, a time mark when the event ran on its own downloaded content, and
// its badges. The event tab opens it as a full-screen layer.
//
// It sits on BasicLayer and the engine's table view; the rows come from the event
// manager's badge list, and each row loads its event's badge and title sheets once.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activity/ActivityTypes.h"
#include "framework/helper/ResLease.h"
#include "framework/ui/BasicLayer.h"
#include "widgets/TableView.h"

namespace k2d {
class Widget;
}

class ActivityBadgeView : public BasicLayer, public k2d::TableViewDelegate, public k2d::TableViewDataSource {
public:
    static constexpr const char* kName = "ActivityBadgeView";
    static constexpr const char* kLayout = "ui/activity/ACT_Collection.csb";
    static constexpr const char* kBackground = "textures/bg/activity_collection.png";
    static constexpr int kBadgesPerRow = 5;

    static ActivityBadgeView* create();
    bool init();
    ActivityBadgeView() = default;
    ~ActivityBadgeView() override;

    void initListener() override {}
    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;
    void updateCollectionList() {}

    void tableCellTouched(k2d::TableView*, k2d::TableViewCell*) override {}
    k2d::Size tableCellSizeForIndex(k2d::TableView*, int) override { return mCellSize; }
    k2d::TableViewCell* tableCellAtIndex(k2d::TableView* table, int index) override;
    int numberOfCellsInTableView(k2d::TableView*) override { return int(mBadges.size()); }

    [[nodiscard]] k2d::TableView* getTable() const { return mTable; }
    [[nodiscard]] const std::map<int, ResLease>& getLoadedSheets() const { return mLoaded; }

private:
    std::map<int, ResLease> mLoaded; // the badge sheets of the events shown, by event
    ResLease mBackground{ResLease::image(kBackground)};
    k2d::Widget* mTemplate = nullptr; // the layout's hidden "cell"
    std::string mTemplateTitle;       // the frame its title shows
    k2d::TableView* mTable = nullptr;
    k2d::Size mCellSize;
    std::vector<std::vector<_Vec3Int>> mBadges;
};
