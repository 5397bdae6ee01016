// ShopItem: one row of the shop list, a table-view cell that draws one catalogue item in
// the pack layout (packs and the online pack) or the item layout (the watch-video item
// and the bundles): background, light and particles, icon, amount, and a button whose
// look says whether it can be used. Its button hands the row to the shop's click.
//
// It sits between the shop list (ShopView), which makes, reuses and fills the rows, and
// the catalogue item it shows (owned by ShopManager).
#pragma once

#include <functional>
#include <string>

#include "widgets/TableViewCell.h"

struct _ShopItemConfig;

class ShopItem : public k2d::TableViewCell {
public:
    static constexpr const char* kLayout = "ui/shop/ShopItem.csb";
    static constexpr const char* kLightLayout = "ui/shop/ShopLight.csb";
    static constexpr float kCaptionWidth = 190.f;

    using ClickCallback = std::function<void(ShopItem*)>;

    static ShopItem* create();
    bool init();

    // Builds the row's layout; once, when the row is made.
    void initView();
    // Shows an item; index >= 0 plays the enter animation with that index, -1 none. The
    // content stands at the centre of the row, raised by offsetY.
    void initView(_ShopItemConfig* item, int index, float offsetY);
    void updateWithPack();
    void updateWithItem();
    void toUpdateLimit();
    // The watch-video row: had for a watched video, not for money.
    [[nodiscard]] bool forFree() const;
    void onRefreshLocalPrice();
    void onClickItem(k2d::Ref* sender);
    // Ends the enter animation at once: full size and shown.
    void finishEnterAnimation();

    void setClickCallback(ClickCallback callback) { mClickCallback = std::move(callback); }
    [[nodiscard]] _ShopItemConfig* getItem() const { return mItem; }
    [[nodiscard]] k2d::Node* getLayoutNode() const { return mLayoutNode; }
    // The sub-layout in use ("item1" or "item2") and a node below it.
    [[nodiscard]] k2d::Node* part(const std::string& path) const;

private:
    [[nodiscard]] k2d::Node* subLayout() const;

    _ShopItemConfig* mItem = nullptr;
    ClickCallback mClickCallback;
    k2d::Node* mLayoutNode = nullptr; // a child of the cell
};
