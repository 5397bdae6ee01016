// ShopView: the full-screen shop. Under a top bar with the rotate-power counter and a
// close button it lists the catalogue in a table view, one ShopItem a row, rows popping
// in one after another until the player first drags the list. The watch-video row is the
// free item: with a rewarded video loaded its button reads free, and a watched video
// grants one rotate power that flies into the counter.
//
// It sits between the screens that open it as the full-screen layer (home tab, rotate
// refill offer) and ShopManager, the ads facade and the engine's table view.
#pragma once

#include <vector>

#include "core/RefPtr.h"
#include "framework/helper/ResLease.h"
#include "framework/ui/BasicLayer.h"
#include "home/ShopItem.h"
#include "widgets/TableViewDataSource.h"

namespace k2d {
class TableView;
}

struct _ShopItemConfig;

class ShopView : public BasicLayer, public k2d::TableViewDataSource, public k2d::TableViewDelegate {
public:
    static constexpr const char* kName = "ShopView";
    static constexpr const char* kLayout = "ui/shop/ShopView.csb";
    static constexpr const char* kSheet = "textures/shop.plist";
    static constexpr const char* kLightSheet = "textures/shop_light.plist";
    static constexpr const char* kVideoPollKey = "update_reward_admob_state";
    static constexpr const char* kVideoLoadKey = "delay_load_reward";
    static constexpr float kRowWidth = 720.f;
    static constexpr float kPackRowHeight = 280.f;
    static constexpr float kItemRowHeight = 180.f;
    static constexpr float kTopMargin = 140.f;

    static ShopView* create() { return k2d::makeNode<ShopView>(); }
    bool init() { return BasicLayer::init(); }
    ShopView() = default;
    ~ShopView() override;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    int numberOfCellsInTableView(k2d::TableView* table) override;
    k2d::Size tableCellSizeForIndex(k2d::TableView* table, int idx) override;
    k2d::TableViewCell* tableCellAtIndex(k2d::TableView* table, int idx) override;
    void tableCellTouched(k2d::TableView* table, k2d::TableViewCell* cell) override;

    void onClickItem(ShopItem* row);
    void onWatchVideoFinish();
    void onMsgVideoLoaded(k2d::Ref* sender);

    [[nodiscard]] k2d::TableView* getTableView() const { return mTableView; }
    [[nodiscard]] const std::vector<_ShopItemConfig*>& getItems() const { return mItems; }
    [[nodiscard]] const std::vector<k2d::RefPtr<ShopItem>>& getRows() const { return mRows; }
    [[nodiscard]] bool isBusy() const { return mBusy; }
    [[nodiscard]] bool isAnimatingRows() const { return mAnimateRows; }

private:
    bool onListMove();
    void pollVideo();
    // The first row made that shows the watch-video item.
    [[nodiscard]] ShopItem* watchVideoRow() const;
    [[nodiscard]] float rowHeight(int idx) const;

    bool mAnimateRows = false;
    bool mBusy = false;
    float mTopMargin = kTopMargin;
    float mBottomMargin = 0.f;
    k2d::TableView* mTableView = nullptr;     // in the layout root
    std::vector<k2d::RefPtr<ShopItem>> mRows; // every row the table made, in order
    std::vector<_ShopItemConfig*> mItems;     // owned by ShopManager
    bool mVideoReady = false;
    ResLease mSheets{ResLease::sheet(kSheet), ResLease::sheet(kLightSheet)};
};
